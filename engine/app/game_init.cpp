// game_init.cpp: game initialisation and the start-of-game sequence.
#include "engine/app/game_init.h"

#include "engine/app/action_modes.h"
#include "engine/app/appearance.h"
#include "engine/app/game_settings.h"
#include "engine/app/turn_records.h"
#include "engine/common/files.h"
#include "engine/procedures/runner.h"

#include <algorithm>

namespace zolv {

namespace {

// Builds the running game's state from the tables in PData and then starts play. InitialiseGame
// loads the memory tables and opens the game tables first, because the helpers read their rows
// through them; the results go to WorldState, ProgramState and DisplayModel.
// RunStartOfGameSequence relies on that state: the turn counter and introduction number decide
// whether the introduction runs, and the end state decides whether the main window appears.
void ReadCurrentRoom(Session& session)
{
    WorldState& world = session.World();
    // Nothing of the previous game's texts and refresh marks may leak into this one.
    world.messages = MessageState{};
    world.narration = NarrationState{};
    world.environmentBuffer.clear();
    world.refresh = RefreshFlags{};
    const PplRow* player = session.Db().Memory().mtPpl.Find(1);
    world.currentRoom = player ? player->PRm : 0;
    world.litState = kLitUnknown;
    world.mapParent = 0;
    // Only a room row with MDrawType 2 sets mapParent; a missing row or another draw type leaves
    // the 0 assigned above.
    if (const auto room = session.Db().Get(TableId::R).Find("RNum", {world.currentRoom})) {
        if (room->Int("MDrawType") == 2)
            world.mapParent = room->Int("MParent");
    }
}

// The levels are described by R rows with negative numbers: level 3 is looked up as RNum -3 and
// fills levelTabVisible[2]. A null RDrawType hides the tab, as does any value other than 2.
void ShowLevelTabs(Session& session)
{
    Table& rooms = session.Db().Get(TableId::R);
    for (int level = 1; level <= 5; ++level) {
        const Value drawType = rooms.Lookup("RNum", {-level}, "RDrawType");
        session.Display().mapPage.levelTabVisible[static_cast<std::size_t>(level - 1)] =
            !drawType.IsNull() && drawType.AsInt() == 2;
    }
}

void ResetPagesAndMenus(Session& session)
{
    DisplayModel& display = session.Display();
    MapPageModel& map = display.mapPage;
    map.lockDown = map.roomDescDown = map.roomNotesDown = false;
    display.mainPageShown = true;
    map.roomDescWindowTag = 1;
    map.roomDescWindowVisible = map.roomNotesWindowVisible = map.compassWindowVisible = false;
    map.levelShown = 1;

    ControlsModel& controls = display.controls;
    controls.actionMenuVisible = true;
    controls.mapViewMenuVisible = false;
    controls.layoutViewMenuVisible = true;
    controls.zoomIndex = kZoomX4;
    controls.actionButtonsVisible = true;
    controls.zoomPanelVisible = false;
}

// Both values come from the player's settings, not from the game's tables, so they carry over from
// one game to the next.
void ReadMousePreferences(Session& session)
{
    const Settings& settings = session.UserSettings();
    // Only 1 is Cycle Through; any other stored value gives the default.
    SetRightMouseMode(session, settings.Get(SettingPos::RightMouse) == kRightMouseCycle
                                   ? RightMouseMode::CycleThrough
                                   : RightMouseMode::DefaultAction);
    // Look in Direction and Hint may not be offered by the next game: fall back to Use.
    SetDefaultAction(session, std::clamp(settings.Get(SettingPos::DefaultAction), kModeExamine, kModeUse));
}

void ReadHelpEntries(Session& session)
{
    GameDatabase& db = session.Db();
    ControlsModel& controls = session.Display().controls;
    const auto helpFile = SettingsText(db, 6);
    controls.gameHelpVisible = helpFile && !helpFile->empty();
    // The fallback caption serves only a missing row; a row with empty text gives an empty
    // caption. While the entry is hidden the old caption is left alone.
    if (controls.gameHelpVisible)
        controls.gameHelpCaption = SettingsText(db, 1).value_or("Help with the current game");
    // Any positive value shows this entry, while ReadSwitches turns testing mode on only for
    // exactly 1. A stored 2 therefore shows the help entry without testing mode.
    controls.testingHelpVisible = GVValue(db, -6) > 0;
}

// Each on/off option is on only when its value is exactly 1. GVValue gives 0 for a missing row or
// value, so an option the game does not store is off.
void ReadSwitches(Session& session)
{
    GameDatabase& db = session.Db();
    ProgramState& state = session.State();
    GameOptions& options = state.options;
    options.throwDir = GVValue(db, 0) == 1;
    state.turnCounter = GVValue(db, -1);
    options.lookDir = GVValue(db, -2) == 1;
    options.testingMode = GVValue(db, -6) == 1;
    options.flagNewChoices = GVValue(db, -7) == 1;
    options.hintsMode = GVValue(db, -8) == 1;
    options.mapUpdateMode = GVValue(db, -12) == 1;
    state.scoreMode = GVValue(db, -9);
    state.score = state.scoreMode >= 1 ? GVValue(db, -11) : 0;
    // The panel is both the previous text and the target. ScoreText returns a new string, so for a
    // mode it does not know the panel gets its own text back.
    std::string& scorePanel = session.Display().mainStatus.panels[2];
    scorePanel = ScoreText(state.scoreMode, state.score, GVValue(db, -10), scorePanel);
}

} // namespace

// With score 15 and maximum 60, mode 1 gives "Score: 15 out of 60" and mode 2 gives "Score: 15%".
// Mode 2 ignores the maximum: the score is printed as a percentage without any calculation.
std::string ScoreText(int scoreMode, int score, int maximum, const std::string& previous)
{
    switch (scoreMode) {
    case 0:
        return {};
    case 1:
        return "Score: " + std::to_string(score) + " out of " + std::to_string(maximum);
    case 2:
        return "Score: " + std::to_string(score) + "%";
    default:
        return previous;
    }
}

std::optional<std::filesystem::path> StoredPositionFile(const std::string& storedPath,
                                                        const std::filesystem::path& programDir)
{
    namespace fs = std::filesystem;
    const fs::path stored(storedPath);
    // Also refuses "", "Untitled" and the paths of other systems.
    if (!stored.is_absolute())
        return std::nullopt;
    std::error_code ec;
    // Links are resolved before the extension and folder checks, so a link is judged by the file
    // it leads to. A path that does not exist fails here through ec.
    const fs::path file = fs::canonical(stored, ec);
    if (ec || !fs::is_regular_file(file, ec) || ToUpper(file.extension().string()) != ".ZVG")
        return std::nullopt;
    // PData lies inside programDir and would pass the first test, hence the separate second one.
    if (!ResolvesInside(file, programDir) || ResolvesInside(file, programDir / "PData"))
        return std::nullopt;
    return file;
}

// LoadPosition calls this once the new tables are in PData. The order matters: rows can be read
// only after the tables are open, and the hint controls, item list menu and name lists depend on
// options that ReadSwitches has just set.
void InitialiseGame(Session& session, StatusBarId bar, int step)
{
    GameDatabase& db = session.Db();
    ProgramState& state = session.State();
    DisplayModel& display = session.Display();
    GameHooks& hooks = session.Hooks();
    Progress& progress = session.ProgressOf(bar);

    progress.Step("Reading Data...", step);
    StopTurnRecords(session);
    db.LoadMemoryTables();
    session.State().gameLoaded = true;
    progress.Step("Preparing DB...", step);
    db.OpenGameTables();
    progress.Step("Rebuilding Maps...", step);
    ReadCurrentRoom(session);
    ShowLevelTabs(session);
    // The map hooks are optional and run after ReadCurrentRoom, so they find the new game's
    // currentRoom and mapParent in place.
    if (hooks.prepareMaps)
        hooks.prepareMaps();
    if (hooks.resetMapView)
        hooks.resetMapView();
    ResetPagesAndMenus(session);
    ReadMousePreferences(session);
    ReadHelpEntries(session);

    // Loading names the file opened, Continue a stored position it accepts; the game never chooses.
    state.current = CurrentGame{};
    state.current.directory = session.SavedGamesDir();

    progress.Step("Initialising...", step);
    display.appearance = ReadAppearance(db);
    ReadSwitches(session);
    // An end state left from the previous game would make RunStartOfGameSequence return before it
    // shows the main window.
    session.Play() = PlayState{};
    state.introProcedure = GVValue(db, -3);
    display.controls.hintControlsVisible = state.options.hintsMode;
    display.controls.itemListMenuVisible = state.options.testingMode;
    // A game played without testing mode must not keep the names of the one before.
    session.Names() = NameLists{};
    if (state.options.testingMode && hooks.buildNameLists)
        hooks.buildNameLists();
    state.aboutText = SettingsText(db, 3).value_or("");

    StartTurnRecords(session);

    session.Changed(DisplayPart::Menus);
    session.Changed(DisplayPart::Appearance);
    session.Changed(DisplayPart::Status);
}

void RunStartOfGameSequence(Session& session)
{
    DisplayModel& display = session.Display();
    ProgramState& state = session.State();
    GameHooks& hooks = session.Hooks();

    display.welcomeVisible = false;
    session.Changed(DisplayPart::Windows);
    {
        // The introduction and the first turn's end are one action.
        const ActionScope action(session);
        // Only a game at turn 0 gets the introduction: a position stored with turn counter 12
        // skips it, and so does a game whose GV row -3 is missing, 0 or negative.
        if (state.introProcedure > 0 && state.turnCounter == 0 && hooks.runIntroduction)
            hooks.runIntroduction(state.introProcedure);
        // This follows the introduction, so the refresh hook below works with every flag set and
        // an empty narration text, whatever the introduction left behind.
        session.World().refresh.SetAll();
        display.screen.narrationText.clear();
        session.Changed(DisplayPart::Narration);
        if (hooks.refreshDisplay)
            hooks.refreshDisplay();
        if (hooks.endTurn)
            hooks.endTurn();
    }
    // The introduction may have ended the game: the turn cycle has then left it already.
    if (session.Ending() || session.Play().endState != GameEndState::Playing)
        return;
    display.mainVisible = true;
    session.Changed(DisplayPart::Windows);
    session.GetPorts().status.SetBusy(false);

    Settings& settings = session.UserSettings();
    // Only a stored 1 brings up the prompt. The two answers are independent: the player can switch
    // the prompt off for good and still open the help this time.
    if (settings.Get(SettingPos::GettingStarted) == 1) {
        const GettingStartedAnswer answer = session.GetPorts().modal.ShowGettingStarted();
        if (answer.dontAskAgain)
            settings.Set(SettingPos::GettingStarted, 0);
        if (answer.showNow)
            session.GetPorts().modal.OpenHelp(1);
    }
}

} // namespace zolv
