// main_window.h: the main window (TMainForm): tool bar, pages, menus and status bar.
#pragma once

#include "engine/app/session.h"
#include "engine/map/map_view.h"

#include <QMainWindow>

#include <array>
#include <filesystem>
#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QTabWidget;
class QTimer;
class QToolButton;

namespace zolv::qt {

class GamePage;
class LevelImages;
class MapPage;
class TabGuard;
class PreferenceMenus;
class PanelStatusBar;
class TranscriptWindow;

/** The commands of the menus and the tool bar: one QAction each, states set in one place (RenderMenus). */
struct MainActions {
    QAction* fileNew = nullptr;
    QAction* fileOpen = nullptr;
    QAction* fileSave = nullptr;
    QAction* fileSaveAs = nullptr;
    QAction* fileWelcome = nullptr;
    QAction* fileQuickInstall = nullptr;
    QAction* fileTranscript = nullptr;
    QAction* fileExit = nullptr;
    /** Undo Turn: enabled while a turn can be undone. */
    QAction* editUndo = nullptr;
    /** Examine (1) ... Hint (7): the tool-bar buttons and the Action menu entries. */
    std::array<QAction*, 7> verbs{};
    QActionGroup* verbGroup = nullptr;
    QAction* cycleThrough = nullptr;
    QAction* defaultAction = nullptr;
    QMenu* setDefaultMenu = nullptr;
    std::array<QAction*, 7> setDefault{};
    QAction* switchLayout = nullptr;
    QAction* itemList = nullptr;
    QAction* viewProcedures = nullptr;
    QAction* viewBreakpointsOnly = nullptr;
    QMenu* toolsMenu = nullptr;
    QAction* gettingStarted = nullptr;
    QAction* testingHelp = nullptr;
    QAction* gameHelp = nullptr;
    QAction* aboutZolv = nullptr;
    QAction* aboutGame = nullptr;
    QMenu* actionMenu = nullptr;
    /** The Main Game page's View menu (the map page has its own). */
    QMenu* layoutViewMenu = nullptr;
    /** The tool bar's verbs (pnlCursorIcons) and map tools (pnlZoom). */
    QAction* verbPanel = nullptr;
    QAction* zoomPanel = nullptr;
    /** The key that cycles the action mode. */
    QAction* cycleMode = nullptr;
    /** Keys of the compass directions 1 to 10. */
    std::array<QAction*, 10> directions{};
};

class MainWindow : public QMainWindow {
public:
    /** openFile installs or loads a file dropped onto the window. */
    MainWindow(Session& session, MapView& mapView, LevelImages& mapImages,
               std::function<void(const std::filesystem::path&)> openFile);

    /** Renders one part of the display model. */
    void Render(DisplayPart part);
    void RenderStatus();
    /** Everything, as when the window is first shown. */
    void RenderAll();

    GamePage& Page() const { return *m_page; }
    MapPage& MapPageWidget() const { return *m_mapPage; }
    const MainActions& Actions() const { return m_actions; }
    QTabWidget& Pages() const { return *m_pages; }
    PanelStatusBar& Status() const { return *m_status; }
    QToolButton* ToolButton(const QAction* action) const;
    /** What Tools > Item List does: show the Item List window. */
    void SetItemListOpener(std::function<void()> open) { m_openItemList = std::move(open); }
    /** The Transcript window, once File > Transcript... has made it; null before. */
    TranscriptWindow* Transcript() const { return m_transcript; }
    PreferenceMenus& Preferences() const { return *m_preferences; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void RenderMenus();
    void LayOutStatusPanels();
    /** Runs an engine command unless the program is ending. */
    void Run(const std::function<void()>& command);
    void ShowAboutZolv();
    void ShowAboutGame();
    void ShowTranscript();
    /**
     * Undo Turn's state and the open Transcript window follow the turns: they
     * are brought up to date once the engine is back in the event loop, as
     * a turn's records are complete only when its action has finished.
     */
    void FollowTurns();

    Session& m_session;
    std::function<void(const std::filesystem::path&)> m_openFile;
    std::function<void()> m_openItemList;
    MainActions m_actions;
    PreferenceMenus* m_preferences = nullptr;
    QTabWidget* m_pages;
    GamePage* m_page;
    MapView& m_mapView;
    MapPage* m_mapPage;
    TabGuard* m_pageGuard;
    PanelStatusBar* m_status;
    std::vector<QToolButton*> m_toolButtons;
    TranscriptWindow* m_transcript = nullptr;
    QTimer* m_followTurns;
    bool m_running = false;
};

} // namespace zolv::qt
