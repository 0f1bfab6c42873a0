// session.h: one running player: the program-wide state, the game database and the ports.
#pragma once

#include "engine/app/display_model.h"
#include "engine/app/preferences.h"
#include "engine/app/program_state.h"
#include "engine/app/progress.h"
#include "engine/app/settings_file.h"
#include "engine/app/undo_history.h"
#include "engine/database/game_database.h"
#include "engine/map/map_updates.h"
#include "engine/procedures/catalogue_dispatcher.h"
#include "engine/procedures/runner_state.h"
#include "engine/ports/ports.h"
#include "engine/tools/name_lists.h"
#include "engine/world/transcript.h"
#include "engine/world/world_state.h"

#include <array>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace zolv {

/**
 * Calls into subsystems that plug into game initialisation and the start of a
 * game. Each is optional; an empty one is skipped.
 */
struct GameHooks {
    /** Map preparation and the redraw of the visible levels. */
    std::function<void()> prepareMaps;
    /** Clears the map view records and the selection. */
    std::function<void()> resetMapView;
    /** Builds the testing tool's name lists and tree (testing mode only). */
    std::function<void()> buildNameLists;
    /** Runs the introduction procedure at the top level, its context zeros but Person Room = the current room. */
    std::function<void(int procedure)> runIntroduction;
    /** Rebuilds what the refresh flags ask for. */
    std::function<void()> refreshDisplay;
    /** The turn processing at the end of a player action. */
    std::function<void()> endTurn;
    /** Clears the map selection and the notes window's text (Quick Install from the map page). */
    std::function<void()> clearMapSelection;
    /** Asks whether to keep a modified room note before the game's tables are saved, replaced or closed. */
    std::function<void()> offerToSaveMapNote;
    /** Scrolls the map to the current room (the Item List's Move To while the Map page is shown). */
    std::function<void()> centreOnCurrentRoom;
};

/** Fixed texts of fatal errors. */
inline constexpr const char* kFatalSuffix =
    "This is a fatal error - please check your setup and re-install if necessary.";

/**
 * Everything one running player owns. Nothing here is global, so tests can run
 * several sessions side by side. The ports must outlive the session.
 */
class Session {
public:
    Session(std::filesystem::path programDir, Ports ports);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::filesystem::path& ProgramDir() const { return m_programDir; }
    std::filesystem::path PDataDir() const { return m_programDir / "PData"; }
    std::filesystem::path SavedGamesDir() const { return m_programDir / "Saved Games"; }
    std::filesystem::path MasterFilesDir() const { return m_programDir / "Master Files"; }
    std::filesystem::path SettingsPath() const { return m_programDir / "ZPPos.dat"; }
    std::filesystem::path PreferencesPath() const { return m_programDir / kPreferencesFile; }

    Ports& GetPorts() { return m_ports; }
    GameDatabase& Db() { return m_db; }
    Settings& UserSettings() { return m_settings; }
    /** Our own preferences (theme, zoom, recent games); written when one changes. */
    Preferences& Prefs() { return m_preferences; }
    ProgramState& State() { return m_state; }
    WorldState& World() { return m_world; }
    PlayState& Play() { return m_play; }
    DisplayModel& Display() { return m_display; }
    RunnerState& Runner() { return m_runner; }
    /** The game's check and action catalogues, for the runner. */
    ProcedureDispatcher& Catalogue() { return m_catalogue; }
    /** The name lists of the testing tools and the procedure texts. */
    NameLists& Names() { return m_names; }
    GameHooks& Hooks() { return m_hooks; }
    /** The map the world reports changes to; never null (a do-nothing map until one is attached). */
    MapUpdates& Map() { return *m_map; }
    /** Attaches a map; it must outlive the session. Null detaches it. */
    void SetMap(MapUpdates* map) { m_map = map != nullptr ? map : &m_noMap; }
    std::mt19937& Random() { return m_random; }
    /** The undo records of the game in memory (see turn_records.h). */
    UndoHistory& Undo() { return m_undo; }
    /** The narration of the turns since the game was started or loaded. */
    Transcript& GameTranscript() { return m_transcript; }

    Progress& ProgressOf(StatusBarId bar) { return m_progress[static_cast<std::size_t>(bar)]; }
    /** The pause after a finished progress display; actions set it to 0 around map redraws. */
    int& FinishPauseMs() { return m_finishPauseMs; }

    /** Tells the front end a part of the display model changed. */
    void Changed(DisplayPart part) { m_ports.display.DisplayChanged(part); }

    /** Disconnects the database; on an engine error shows the fatal error and closes the program. */
    bool CloseDatabase();
    /**
     * Shows message as an error and closes the program: offers to save a
     * modified game (a fatal error cannot be cancelled), writes the settings,
     * closes the database and writes the memory tables back, then ends.
     */
    void FatalError(const std::string& message);
    /**
     * The main window's close handling: asks to save (Cancel keeps the program
     * running: false), then writes the settings, closes the database, writes
     * the memory tables back and ends the program.
     */
    bool CloseMainWindow();
    /**
     * Ends the program when no game is in memory: writes the settings and
     * ends, leaving the working directory as the last game left it.
     */
    void CloseWithoutGame();
    /** True once the program is closing; nothing more should run. */
    bool Ending() const { return m_ending; }

private:
    /** Hands the window places over and writes the settings file. */
    void WriteSettings();
    void ShutDown();
    /** Writes what an action under way has kept back, before the program may save and close. */
    void WriteOpenAction();

    std::filesystem::path m_programDir;
    Ports m_ports;
    GameDatabase m_db;
    Settings m_settings;
    Preferences m_preferences;
    ProgramState m_state;
    WorldState m_world;
    PlayState m_play;
    DisplayModel m_display;
    RunnerState m_runner;
    CatalogueDispatcher m_catalogue;
    NameLists m_names;
    GameHooks m_hooks;
    MapUpdates m_noMap;
    MapUpdates* m_map = &m_noMap;
    std::mt19937 m_random;
    UndoHistory m_undo;
    Transcript m_transcript;
    int m_finishPauseMs = kFinishPauseMs;
    std::array<Progress, 2> m_progress;
    bool m_ending = false;
};

} // namespace zolv
