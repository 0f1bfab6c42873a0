// actions_test_support.h: the action tests' game and session, and a map that records what the actions ask of it.
#pragma once

#include "engine/app/game_init.h"
#include "engine/app/game_settings.h"
#include "engine/app/program_start.h"
#include "engine/map/map_updates.h"
#include "engine/procedures/actions.h"
#include "engine/procedures/procedure_dispatcher.h"
#include "engine/procedures/runner.h"
#include "engine/tools/name_lists.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace zolv::test {

/** Records each call as a short line; the level changes also record the progress finish pause they see. */
class ActionMap : public MapUpdates {
public:
    void RedrawLevel(int level) override { calls.push_back("redraw level " + std::to_string(level)); }
    void MapRoomChanged(int room) override { calls.push_back("room changed " + std::to_string(room)); }
    void MapLevelChanged(int level) override
    {
        calls.push_back("level changed " + std::to_string(level) +
                        (pause != nullptr ? " pause " + std::to_string(*pause) : std::string()));
    }
    void RedrawChangedLevels() override { calls.push_back("redraw changed levels"); }
    MapSelection Selection() const override { return selection; }
    void SetSelection(const MapSelection& s) override { selection = s; }

    std::vector<std::string> calls;
    MapSelection selection;
    const int* pause = nullptr;
};

/** Runs the real actions; a check row is true when its P0 is not 0. */
class ActionDispatcher : public ProcedureDispatcher {
public:
    bool EvaluateCheck(Session&, const TEvalObj& row) override { return row.Parm(0) != 0; }
    int ExecuteAction(Session& session, const TEvalObj& row) override { return zolv::ExecuteAction(session, row); }
    void ViewerOpening(Session& session) override { ActionsViewerOpening(session); }
    void ViewerClosed(Session& session) override { ActionsViewerClosed(session); }
};

/** A procedure row of kind 5 with the action code and parameters. */
inline ProcRow ActionRow(int code, std::array<int, 6> parms = {}, int level = 0)
{
    return ProcRow{.GSeq = 0, .GType = 5, .GLevel = level, .GOper = 0, .GFunc = code, .GParm = parms};
}

/** Rows numbered from GSeq 0, their parents the nearest earlier row one level up. */
std::vector<ProcRow> Numbered(std::vector<ProcRow> rows);

/**
 * The game the action tests play:
 * levels 1 "Ground Floor" (11 x 9 cells) and 2 "Cellar" (7 x 7), level 0's grid 9 x 9;
 * rooms 1 Inventory, 2 Limbo, 3 Hall (1,1), 4 Kitchen (3,1), 5 Garden (5,1, not on the map), 6 Vault
 * (level 2, 1,1), 7 Attic (1,3), 8 Shed (level 0, 1,1); paths Hall East <-> Kitchen West;
 * objects 1 lamp (Hall), 2 key (carried), 3 coin (Kitchen); scenery 1 statue (Attic and Kitchen),
 * 2 fountain (Hall); people 1 You and 2 Guard (Hall), 3 Cook (Kitchen); messages 10 to 13;
 * GV 1 to 5 (GV 5 holds 7) and the system rows; conversation 1 "Chat with Guard".
 */
GameFixture ActionGame();

class ActionsTest : public ::testing::Test {
protected:
    ActionsTest();

    /** Writes the game into PData (closing one started before), starts the program and the game, clears the logs. */
    void Start(const GameFixture& game = ActionGame());

    int Act(int code, std::array<int, 6> parms = {});
    std::string Text(int code, std::array<int, 6> parms = {}) { return ActionText(session, code, parms); }
    /** Builds name lists 1 to 6 from the tables, as testing mode does. */
    void BuildNames() { BuildNameLists(session); }

    int GV(int n) { return GVValue(session.Db(), n); }
    bool HasGV(int n) { return session.Db().Get(TableId::GV).Find("GVNum", {n}).has_value(); }
    void SetGVRow(int n, int v);
    Row ExitRow(int room, int direction);
    Row RoomRow(int room) { return session.Db().Get(TableId::R).Find("RNum", {room}).value_or(Row()); }
    /** ProgNum of the V row; -99 when there is none. */
    int Verb(int n, int type, int verb);
    std::string MessageTextOf(int n);
    int ObjectRoom(int n);
    int PersonRoom(int n);
    std::vector<int> SceneryRooms(int n);
    ProcedureContext& Context() { return session.Runner().context; }
    RefreshFlags& Flags() { return session.World().refresh; }
    void Testing(bool on) { session.State().options.testingMode = on; }

    TempDir dir;
    RecordingPorts ports;
    ActionMap map;
    ActionDispatcher dispatcher;
    Session session{dir.Path(), ports.AsPorts()};
};

} // namespace zolv::test
