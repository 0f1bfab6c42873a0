// turn_cycle.cpp: the Active Tasks, the game's pre- and post-process procedures, the turn counter and clock, and the end of a game.
#include "engine/world/turn_cycle.h"

#include "engine/app/game_settings.h"
#include "engine/app/packages.h"
#include "engine/database/queries.h"
#include "engine/procedures/action_support.h"
#include "engine/procedures/actions.h"
#include "engine/procedures/runner.h"
#include "engine/world/descriptions.h"
#include "engine/world/display_refresh.h"
#include "engine/world/item_values.h"
#include "engine/world/messages.h"
#include "engine/world/player_actions.h"
#include "engine/world/world_codes.h"
#include "engine/world/world_ops.h"

#include <cstdint>

namespace zolv {

namespace {

// System rows of table GV the turn cycle reads.
constexpr int kGVTurn = -1;
constexpr int kGVPreProcess = -4;
constexpr int kGVPostProcess = -5;
constexpr int kGVTimeMode = -14;
constexpr int kGVSecondsPerTurn = -15;
/** Time mode 1: the clock advances every turn. */
constexpr int kClockPerTurn = 1;
constexpr int kTurnWrap = 32767;
/**
 * A turn refreshes the whole display, which a front end then shows: a
 * procedure that ends turns over and over (walking the player) is charged for
 * each against its action's step budget.
 */
constexpr long long kStepsPerTurn = 20'000;

int CurrentRoom(Session& session)
{
    return session.World().currentRoom;
}

int SystemValue(Session& session, int n, int fallback = 0)
{
    return GVValue(session.Db(), n, fallback);
}

void RunTopLevel(Session& session, int procedure)
{
    RunProcedure(session, true, procedure);
}


struct ActiveTask {
    int number = 0;
    ItemType type = ItemType::Object;
    int procedure = 0;
};

std::vector<ActiveTask> ReadActiveTasks(Session& session)
{
    std::vector<ActiveTask> tasks;
    const auto kept = QryTasksKept(session.Db());
    for (const Row& row : *kept)
        tasks.push_back({row.Int("INum"), ToItemType(row.Int("IType")), row.Int("ProgNum")});
    return tasks;
}

void RunActiveTasks(Session& session)
{
    if (const int own = TaskValue(session, kPlayer, ItemType::Person, TaskKind::ActiveTask); own > 0) {
        SetContext(session, kPlayer, Code(ItemType::Person), 0, 0, CurrentRoom(session), CurrentRoom(session), 0);
        RunTopLevel(session, own);
    }
    const std::vector<ActiveTask> tasks = ReadActiveTasks(session);
    // People act first, so objects and rooms see where they went.
    for (const ActiveTask& task : tasks) {
        if (task.type != ItemType::Person || task.number == kPlayer || task.procedure <= 0)
            continue;
        SetContext(session, task.number, Code(ItemType::Person), 0, 0, RoomOfItem(session, task.number, task.type).value_or(0),
                   CurrentRoom(session), 0);
        RunTopLevel(session, task.procedure);
    }
    for (const ActiveTask& task : tasks) {
        if (task.type == ItemType::Person || task.procedure <= 0)
            continue;
        if (task.type == ItemType::Room)
            SetContext(session, 0, 0, 0, 0, task.number, CurrentRoom(session), 0);
        else
            SetContext(session, task.number, Code(task.type), 0, 0, RoomOfItem(session, task.number, task.type).value_or(0),
                       CurrentRoom(session), 0);
        RunTopLevel(session, task.procedure);
    }
}

/** Runs one of the game's pre- and post-process procedures, named by a GV row. */
void RunGameProcedure(Session& session, int gvRow)
{
    const int procedure = SystemValue(session, gvRow);
    if (procedure <= 0)
        return;
    SetContext(session, 0, 0, 0, 0, 0, CurrentRoom(session), 0);
    RunTopLevel(session, procedure);
}

void AdvanceTurnCounter(Session& session)
{
    int& turn = session.State().turnCounter;
    turn = turn >= kTurnWrap ? 1 : turn + 1;
    WriteSystemGV(session, kGVTurn, turn);
}

/** The room's name as the location line shows it, without its angle brackets. */
std::string TranscriptLocation(Session& session, int room)
{
    std::string name = LocationName(session, room);
    if (name.size() >= 2 && name.front() == '<' && name.back() == '>')
        name = name.substr(1, name.size() - 2);
    return name;
}

/** A game that ended quits the program; game over clears the working directory first. */
void Quit(Session& session, GameEndState state)
{
    session.State().current.modified = false;
    if (!session.CloseDatabase())
        return;
    if (state == GameEndState::QuitAndClear && !ClearWorkingDirectory(session, true))
        return;
    session.CloseMainWindow();
}

void LeaveEndedGame(Session& session)
{
    const GameEndState state = session.Play().endState;
    // An aborted conversation leaves the working directory as it is, so a room note kept now survives.
    if (state == GameEndState::ConversationAborted && session.Hooks().offerToSaveMapNote)
        session.Hooks().offerToSaveMapNote();
    // The database closes next, which would drop what the action has not written yet.
    FinishActionWrites(session);
    if (state == GameEndState::BackToWelcome)
        ReturnToWelcome(session);
    else
        Quit(session, state);
}

/** Shows the main game page again, as choosing its tab would. */
void LeaveMapPage(Session& session)
{
    if (const auto& leave = session.World().hooks.leaveMapPage) {
        leave();
        return;
    }
    DisplayModel& display = session.Display();
    display.mainPageShown = true;
    ControlsModel& controls = display.controls;
    controls.actionButtonsVisible = controls.actionMenuVisible = controls.layoutViewMenuVisible = true;
    controls.zoomPanelVisible = controls.mapViewMenuVisible = false;
    session.Changed(DisplayPart::Menus);
}

} // namespace

void AfterAction(Session& session)
{
    if (session.Ending())
        return;
    if (session.Play().endState != GameEndState::Playing) {
        LeaveEndedGame(session);
        return;
    }
    // One transaction per table file for the whole processing: a journal per change costs more than the tasks.
    const ActionScope scope(session);
    ChargeSteps(session, kStepsPerTurn);
    RunActiveTasks(session);
    RunGameProcedure(session, kGVPostProcess);
    RefreshDisplay(session);
    ResetRunCounter(session);
    session.State().current.modified = true;
    EndTurn(session);
}

void EndTurn(Session& session)
{
    if (session.Ending())
        return;
    const int turnPlayed = session.State().turnCounter;
    session.Db().Memory().SetPreRoomsToCurrent();
    AdvanceTurnCounter(session);
    if (SystemValue(session, kGVTimeMode) == kClockPerTurn)
        ChangeGameTime(session, 0, 0, 0, SystemValue(session, kGVSecondsPerTurn, 1), true);
    RunGameProcedure(session, kGVPreProcess);

    if (session.Play().endState != GameEndState::Playing) {
        LeaveEndedGame(session);
        return;
    }
    NarrationState& narration = session.World().narration;
    narration.started = false;
    if (narration.turnText.empty()) {
        session.Display().screen.narrationText.clear();
        session.Changed(DisplayPart::Narration);
    } else {
        WriteNarration(session);
        const int room = session.World().currentRoom;
        session.GameTranscript().Add(turnPlayed, room, TranscriptLocation(session, room),
                                     session.Display().screen.narrationText);
    }
    narration.turnText.clear();
}

void ReturnToWelcome(Session& session)
{
    if (const auto& hide = session.Runner().actions.hooks.hideItemList)
        hide();
    session.State().current.modified = false;
    if (!session.CloseDatabase())
        return;
    if (!ClearWorkingDirectory(session, true))
        return;
    ShowWelcomeScreen(session);
}

void ShowWelcomeScreen(Session& session)
{
    DisplayModel& display = session.Display();
    if (!display.mainPageShown)
        LeaveMapPage(session);
    if (const auto& hide = session.Runner().actions.hooks.hideItemList)
        hide();
    session.State().returnedFromGame = true;
    display.welcome.continueEnabled = session.Db().WorkingDirectoryComplete();
    display.mainVisible = false;
    display.welcomeVisible = true;
    session.Changed(DisplayPart::Windows);
}

void AttachPlay(Session& session)
{
    session.Hooks().endTurn = [&session] { EndTurn(session); };
    session.Runner().actions.hooks.movePerson = [&session](int person, int direction, bool obeyPaths) {
        MovePerson(session, person, direction, obeyPaths);
    };
}

} // namespace zolv
