// map_page.h: tbsMap, the Map page: the level tabs and pictures, the map's tool bar buttons and View menu, its windows.
#pragma once

#include "engine/map/map_view.h"
#include "ui/map/level_images.h"

#include <QWidget>

#include <array>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace zolv::qt {

class CompassWindow;
class LevelPicture;
class RoomDescriptionWindow;
class RoomNotesWindow;
class TabGuard;

/** The map's commands: one QAction each, shared by the tool-bar button and the View menu entry. */
struct MapActions {
    QAction* centreCurrent = nullptr;
    QAction* centreSelected = nullptr;
    QAction* lock = nullptr;
    QAction* description = nullptr;
    QAction* notes = nullptr;
    QAction* compass = nullptr;
    /** Zoom x4, x2, x1 (zoom indexes 1, 2, 4). */
    std::array<QAction*, 3> zoom{};
    QActionGroup* zoomGroup = nullptr;
    QMenu* viewMenu = nullptr;
};

class MapPage : public QWidget {
public:
    /** mainWindow owns the page's small windows, which stay on top of it. */
    MapPage(Session& session, MapView& view, LevelImages& images, QWidget* mainWindow, QWidget* parent);
    ~MapPage() override;

    /** Puts the map's buttons into the tool bar panel pnlZoom. */
    void AddToolBarButtons(QWidget& panel);
    /** Adds the map's View menu to the menu bar, before the entry before. */
    QMenu* AddViewMenu(QMenuBar& menuBar, QAction* before);

    /** The level tabs, the buttons and entries, the windows and their texts, from the display model. */
    void Render();
    /** The floating compass's buttons, with the main compass. */
    void RenderCompass();
    /** A level's picture, scroll position, colour and tab caption. */
    void RenderLevel(int level);

    void ApplyPlaces(const Settings& settings);
    void StorePlaces(Settings& settings) const;

    const MapActions& Actions() const { return m_actions; }
    QTabWidget& LevelTabs() const { return *m_tabs; }
    QScrollArea& ScrollBox(int level) const { return *m_scrolls[static_cast<std::size_t>(level - 1)]; }
    LevelPicture& Picture(int level) const { return *m_pictures[static_cast<std::size_t>(level - 1)]; }
    RoomDescriptionWindow& DescriptionWindow() const { return *m_description; }
    RoomNotesWindow& NotesWindow() const { return *m_notes; }
    CompassWindow& Compass() const { return *m_compass; }
    QToolButton* Button(const QAction* action) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateActions();
    void ReportScrollBoxSizes();
    void RenderWindows();
    void RenderActions();
    /** Runs an engine command unless the program is ending. */
    void Run(const std::function<void()>& command);

    Session& m_session;
    MapView& m_view;
    LevelImages& m_images;
    QTabWidget* m_tabs;
    TabGuard* m_guard;
    std::array<QScrollArea*, 5> m_scrolls{};
    std::array<LevelPicture*, 5> m_pictures{};
    MapActions m_actions;
    std::vector<QToolButton*> m_buttons;
    RoomDescriptionWindow* m_description;
    RoomNotesWindow* m_notes;
    CompassWindow* m_compass;
    bool m_rendering = false;
};

} // namespace zolv::qt
