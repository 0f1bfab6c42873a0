// player.h: one windowed player: its ports, session and windows, wired in the start-up order.
#pragma once

#include "engine/app/named_file.h"
#include "engine/app/session.h"
#include "engine/map/map_model.h"
#include "engine/tools/item_tool.h"
#include "ui/app/file_dialogs.h"
#include "ui/app/message_boxes.h"
#include "ui/app/status_feedback.h"
#include "engine/map/map_view.h"
#include "ui/map/level_images.h"
#include "ui/windows/game_windows.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zolv::qt {

class ItemListWindow;
class MainWindow;
class ProcedureViewerWindow;
class WelcomeWindow;

struct PlayerOptions {
    std::filesystem::path programDir;
    /** The engine's pauses (progress finished, refused verb) return at once; for tests. */
    bool instantPauses = false;
    /** Called once the program has ended (the engine's close handling is through). */
    std::function<void()> onEnd;
};

/**
 * Owns everything one windowed player has. The windows are made once, here,
 * and shown or hidden as the display model says; every click goes to an
 * engine operation.
 */
class Player : public DisplayPort, public Application, public WindowPlaces {
public:
    explicit Player(PlayerOptions options);
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /** The program start: settings, folders, the Welcome screen; then file, installed or loaded, when given. */
    void Start(const std::optional<std::filesystem::path>& file = std::nullopt);
    /** A master file is installed as Install does, a position loaded as Load or Open do, with their questions. */
    void OpenFile(const std::filesystem::path& path);

    Session& GetSession() { return m_session; }
    WelcomeWindow& Welcome() const { return *m_welcome; }
    MainWindow& Main() const { return *m_main; }
    ItemListWindow& ItemList() const { return *m_itemList; }
    ProcedureViewerWindow& Viewer() const { return *m_viewer; }
    QtGameWindows& Windows() { return m_windows; }
    MapModel& Map() { return m_map; }
    MapView& MapPageView() { return m_mapView; }
    StatusFeedback& Feedback() { return m_status; }
    bool Ended() const { return m_ended; }

    /** The window message boxes and dialogs belong to: a modal window first, else the one shown. */
    QWidget* ActiveWindow() const;

    void DisplayChanged(DisplayPart part) override;
    void EndProgram() override;
    /** The main window, its splitters, the report, conversation, Item List and viewer windows. */
    void StoreWindowPlaces(Settings& settings) override;

private:
    void ShowWindows();
    void RepaintStatus(StatusBarId bar);
    void ApplyPlaces();
    /** Gives the application the palette of the theme in the preferences, when it changed. */
    void ApplyThemeOfPreferences();
    Ports MakePorts();

    PlayerOptions m_options;
    MessageBoxes m_dialogs;
    QtFileDialogs m_fileDialogs;
    NamedFileDialogs m_namedFiles;
    StatusFeedback m_status;
    QtGameWindows m_windows;
    Session m_session;
    ItemListTool m_tool;
    LevelImages m_mapImages;
    MapModel m_map;
    MapView m_mapView;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<WelcomeWindow> m_welcome;
    std::unique_ptr<ItemListWindow> m_itemList;
    std::unique_ptr<ProcedureViewerWindow> m_viewer;
    bool m_mainShownBefore = false;
    /** The theme the application's palette has; none before the first. */
    std::optional<Theme> m_theme;
    bool m_ended = false;
};

} // namespace zolv::qt
