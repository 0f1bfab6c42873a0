// turn_records.cpp: writing each finished action through, keeping it for undo, and undoing it.
#include "engine/app/turn_records.h"

#include "engine/app/game_init.h"
#include "engine/app/game_settings.h"
#include "engine/database/turn_journal.h"

namespace zolv {

namespace {

// Writes each finished action through to the database, keeps it for undo and takes the newest one
// back on request. CommitAction collects the recorded row changes, commits them and files them
// with a snapshot of the play state. UndoTurn reverses the newest record, commits the reversed
// rows as well, puts the earlier snapshot back and rebuilds the screen. Actions are kept for undo
// only while the database is recording, which StartTurnRecords begins and StopTurnRecords ends.
PlaySnapshot SnapshotOf(Session& session)
{
    const ProgramState& state = session.State();
    const WorldState& world = session.World();
    const PlayState& play = session.Play();
    PlaySnapshot now;
    now.options = state.options;
    now.scoreMode = state.scoreMode;
    now.score = state.score;
    now.turnCounter = state.turnCounter;
    now.introProcedure = state.introProcedure;
    now.currentRoom = world.currentRoom;
    now.mapParent = world.mapParent;
    now.lastMoveResult = play.lastMoveResult;
    now.lastLookResult = play.lastLookResult;
    now.lastThrowResult = play.lastThrowResult;
    now.endState = play.endState;
    // Marks where the next transcript entry will go. PutBack does not apply it; UndoTurn uses it
    // to drop what was narrated later.
    now.transcriptMark = session.GameTranscript().NextSequence();
    return now;
}

void PutBack(Session& session, const PlaySnapshot& before)
{
    ProgramState& state = session.State();
    WorldState& world = session.World();
    PlayState& play = session.Play();
    state.options = before.options;
    state.scoreMode = before.scoreMode;
    state.score = before.score;
    state.turnCounter = before.turnCounter;
    state.introProcedure = before.introProcedure;
    world.currentRoom = before.currentRoom;
    world.mapParent = before.mapParent;
    play.lastMoveResult = before.lastMoveResult;
    play.lastLookResult = before.lastLookResult;
    play.lastThrowResult = before.lastThrowResult;
    play.endState = before.endState;
}

template <class RowT>
void PutBackRows(MemoryTable<RowT>& table, const std::vector<MemoryRowChange<RowT>>& changes)
{
    // The changes arrive already reversed, so after is the row as it stood before the action: a
    // value changed from 3 to 5 comes here with 3 as its after.
    for (const auto& change : changes)
        table.RestoreRow(change.key, change.after);
}

/** The screen as a load leaves it, for the state just put back. */
void RebuildScreen(Session& session)
{
    WorldState& world = session.World();
    DisplayModel& display = session.Display();
    GameHooks& hooks = session.Hooks();
    world.messages = MessageState{};
    world.narration = NarrationState{};
    world.environmentBuffer.clear();
    world.litState = kLitUnknown;
    if (hooks.prepareMaps)
        hooks.prepareMaps();
    if (hooks.resetMapView)
        hooks.resetMapView();
    if (session.State().options.testingMode && hooks.buildNameLists)
        hooks.buildNameLists();
    display.controls.hintControlsVisible = session.State().options.hintsMode;
    display.controls.itemListMenuVisible = session.State().options.testingMode;
    std::string& scorePanel = display.mainStatus.panels[2];
    scorePanel = ScoreText(session.State().scoreMode, session.State().score, GVValue(session.Db(), -10), scorePanel);
    // Set before the hook runs, since it rebuilds only what the flags ask for.
    world.refresh.SetAll();
    if (hooks.refreshDisplay)
        hooks.refreshDisplay();
    const auto& entries = session.GameTranscript().Entries();
    // Shows the last entry that remains, so the undone turn's entries must be dropped before this
    // runs.
    display.screen.narrationText = entries.empty() ? std::string() : entries.back().text;
    for (const DisplayPart part : {DisplayPart::Windows, DisplayPart::Menus, DisplayPart::Appearance,
                                   DisplayPart::Description, DisplayPart::Narration, DisplayPart::Environment,
                                   DisplayPart::Inventory, DisplayPart::Compass, DisplayPart::Status})
        session.Changed(part);
}

} // namespace

void StartTurnRecords(Session& session)
{
    session.Db().Changes().Start(session.Db());
    // Records of an earlier game would put its rows into the tables of this one.
    session.Undo().Clear();
    session.GameTranscript().Clear();
}

void StopTurnRecords(Session& session)
{
    // The transcript stays, unlike in StartTurnRecords, so the narration can still be read after
    // the game ends.
    session.Db().Changes().Stop(session.Db());
    session.Undo().Clear();
}

void CommitAction(Session& session, std::array<bool, kTableCount>& began)
{
    GameDatabase& db = session.Db();
    TurnChanges changes = db.Changes().Take(db);
    // Comes before the recording check, so an action is written even when nothing is kept for
    // undo, and before changes is moved into the history.
    CommitTurn(db, changes, began, false);
    if (!db.Changes().Recording())
        return;
    if (session.Play().endState != GameEndState::Playing || !db.IsConnected()) {
        // The game is over: nothing of it can come back.
        StopTurnRecords(session);
        return;
    }
    session.Undo().Completed(std::move(changes), SnapshotOf(session));
}

bool CanUndo(Session& session)
{
    // A scope depth above 0 means an action is still running; undoing then would change rows under
    // it.
    return session.Undo().Count() > 0 && !session.Ending() && session.Db().IsConnected() &&
        session.Db().Changes().Recording() && session.Play().endState == GameEndState::Playing &&
        session.Runner().scopes.depth == 0 && session.Display().mainVisible;
}

UndoResult UndoTurn(Session& session)
{
    UndoResult result;
    if (!CanUndo(session))
        return result;
    GameDatabase& db = session.Db();
    // What was changed since the last action (a move of the testing tool) is a turn of its own.
    std::array<bool, kTableCount> began{};
    CommitAction(session, began);
    // Taken only after the commit above, which may have added a record or cleared the history, so
    // the count CanUndo saw no longer settles it.
    auto record = session.Undo().TakeLast();
    if (!record)
        return result;

    const TurnChanges undo = record->changes.Reversed();
    MemoryTables& memory = db.Memory();
    PutBackRows(memory.mtObj, undo.objects);
    PutBackRows(memory.mtScen, undo.scenery);
    PutBackRows(memory.mtPpl, undo.people);
    CommitTurn(db, undo, began, true);
    // Caches of table values (the clock, procedures) must read again.
    db.TablesRestored();

    // If the action took the turn counter from 11 to 12, 11 comes back here and is what the result
    // reports.
    PutBack(session, record->before);
    // The next action's record must lead back to this restored state, not to the turn just undone.
    session.Undo().SetBaseline(record->before);
    session.GameTranscript().DropFrom(record->before.transcriptMark);
    // Set even if the position was saved a moment ago, because that file still holds the undone
    // turn.
    session.State().current.modified = true;
    RebuildScreen(session);

    result.undone = true;
    result.turn = session.State().turnCounter;
    result.remaining = session.Undo().Count();
    return result;
}

} // namespace zolv
