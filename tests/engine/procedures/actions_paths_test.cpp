// actions_paths_test.cpp: creating, destroying and changing paths, moving rooms on the map and setting their status.
#include "tests/engine/procedures/actions_test_support.h"

namespace zolv::test {
namespace {

// Runs the path and room actions on the base game and checks two results side by side: the rows
// stored in the exit and room tables, and the calls the fake map received. A path is two exit
// rows, one per end, with opposite directions four apart, so exit 3 of room 3 pairs with exit 7 of
// room 4. Tests that loop over cases restart the game each time.
class ActionPathsTest : public ActionsTest {
protected:
    void SetUp() override { Start(); }

    /** XDest, XType, XVis and XStatus of an exit. */
    std::array<int, 4> Path(int room, int direction)
    {
        const Row x = ExitRow(room, direction);
        return {x.Int("XDest"), x.Int("XType"), x.Int("XVis"), x.Int("XStatus")};
    }
    void SetExit(int room, int direction, const std::string& field, int value)
    {
        Table& exits = session.Db().Get(TableId::X);
        std::optional<Row> row = exits.Find("RNum;XNum", {room, direction});
        // A fatal assertion leaves only this helper, not the test that called it, but it does keep
        // the empty optional from being dereferenced.
        ASSERT_TRUE(row.has_value());
        row->Set(field, value);
        exits.Post(*row);
    }
    // The order is level, column, row, draw type, whereas the move action takes column, row,
    // level.
    std::array<int, 4> Place(int room)
    {
        const Row r = RoomRow(room);
        return {r.Int("MLevel"), r.Int("MCol"), r.Int("MRow"), r.Int("RDrawType")};
    }
    // Hands over the map calls made since the last time and empties the list, so successive checks
    // in one test each see only their own step. The clear is needed because a moved-from vector
    // has no guaranteed content.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> calls = std::move(map.calls);
        map.calls.clear();
        return calls;
    }
    using Calls_ = std::vector<std::string>;
};

TEST_F(ActionPathsTest, CreateANormalPathBetweenTwoRooms)
{
    // These two values must survive, since creating a path writes only the destination, type and
    // visibility of an existing row.
    SetExit(7, 1, "XPgmMove", 44);
    SetExit(7, 1, "XStatus", 1);
    EXPECT_EQ(Act(16, {1, 1, 7, 4, 3}), kActionDone);
    EXPECT_EQ(Path(7, 1), (std::array<int, 4>{3, 1, 0, 1}));
    EXPECT_EQ(Path(3, 5), (std::array<int, 4>{7, 1, 0, 0}));
    EXPECT_EQ(ExitRow(7, 1).Int("XPgmMove"), 44) << "other fields keep their values";
    EXPECT_EQ(Calls(), (Calls_{"room changed 7", "room changed 3"}));
    EXPECT_TRUE(Flags().compass);
}

TEST_F(ActionPathsTest, CreatePathCases)
{
    struct Case {
        const char* name;
        std::array<int, 6> parms;
        std::array<int, 4> origin;  // exit (7, 1) afterwards, or (7, 3) for the east cases
        std::array<int, 4> reverse; // exit (3, 5) afterwards, or (4, 7)
        Calls_ calls;
        bool compass;
    };
    const std::array<int, 4> empty{0, 0, 0, 0};
    // Parameters are type, direction, origin room, room selector and destination. Selector 4 takes
    // the room number as given; selector 5 takes a room from the context, where 1 means the Action
    // Room, and direction 11 means the context Direction. With the context 7, 3, 1 set below, {1,
    // 11, 1, 5, 3} therefore equals {1, 1, 7, 4, 3}. The far end is examined only for two-way
    // paths, because a one-way path writes nothing there.
    const Case cases[] = {
        {"one-way changes only the origin", {2, 1, 7, 4, 3}, {3, 2, 0, 0}, empty, {"room changed 7"}, true},
        {"secret paths are invisible at both ends", {3, 1, 7, 4, 3}, {3, 3, 3, 0}, {7, 3, 3, 0},
         {"room changed 7", "room changed 3"}, true},
        {"interrupted", {4, 1, 7, 4, 3}, {3, 4, 0, 0}, {7, 4, 0, 0}, {"room changed 7", "room changed 3"}, true},
        {"in the context Direction from the context Action Room", {1, 11, 1, 5, 3}, {3, 1, 0, 0}, {7, 1, 0, 0},
         {"room changed 7", "room changed 3"}, true},
        {"type 0 is no path", {0, 1, 7, 4, 3}, empty, empty, {}, false},
        {"type 5 is no path", {5, 1, 7, 4, 3}, empty, empty, {}, false},
        {"direction 12", {1, 12, 7, 4, 3}, empty, empty, {}, false},
        {"no room", {1, 1, 0, 4, 3}, empty, empty, {}, false},
        {"the far end already has a path back", {1, 3, 7, 4, 4}, empty, {3, 1, 0, 2}, {}, false},
        {"a one-way path does not look at the far end", {2, 3, 7, 4, 4}, {4, 2, 0, 0}, {3, 1, 0, 2},
         {"room changed 7"}, false},
    };
    const auto x = session.Db().Get(TableId::X).Rows();
    for (const Case& c : cases) {
        // A path laid by one case would block the next, since an occupied exit is refused.
        Start();
        SetContext(session, 0, 0, 0, 0, 7, 3, 1);
        Act(16, c.parms);
        const bool east = c.parms[1] == 3;
        EXPECT_EQ(Path(7, east ? 3 : 1), c.origin) << c.name;
        EXPECT_EQ(east ? Path(4, 7) : Path(3, 5), c.reverse) << c.name;
        EXPECT_EQ(Calls(), c.calls) << c.name;
        EXPECT_EQ(Flags().compass, c.compass) << c.name;
    }
}

TEST_F(ActionPathsTest, APathIsNeverLaidOverAnExistingOne)
{
    Act(16, {1, 3, 3, 4, 5}); // Hall already leads east
    EXPECT_EQ(Path(3, 3), (std::array<int, 4>{4, 1, 0, 2}));
    // The refusal covers both ends: the free exit in room 5 is not filled either.
    EXPECT_EQ(Path(5, 7)[0], 0);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ActionPathsTest, CreateAPathToARoomWithoutExitRows)
{
    // Room 99 has no row to take the way back, yet the origin is still written and is the only
    // room reported to the map.
    Act(16, {1, 1, 5, 4, 99});
    EXPECT_EQ(Path(5, 1), (std::array<int, 4>{99, 1, 0, 0}));
    EXPECT_EQ(Calls(), (Calls_{"room changed 5"}));
    EXPECT_FALSE(Flags().compass) << "neither end is the current room";
}

TEST_F(ActionPathsTest, DestroyANormalPathClearsBothEnds)
{
    // Fields that are already zero would prove nothing, so some of the ones to be cleared get a
    // value first.
    SetExit(3, 3, "XPgmLook", 9);
    SetExit(3, 3, "XClass", 2);
    Act(17, {3, 0, 3, 4});
    for (const char* field : {"XDest", "XPgmMove", "XPgmLook", "XPgmThrow", "XVis", "XType", "XStatus", "XClass"}) {
        EXPECT_EQ(ExitRow(3, 3).Int(field), 0) << field;
        EXPECT_EQ(ExitRow(4, 7).Int(field), 0) << field;
    }
    EXPECT_EQ(Calls(), (Calls_{"room changed 3", "room changed 4"}));
    EXPECT_TRUE(Flags().compass);
}

TEST_F(ActionPathsTest, DestroyPathCases)
{
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, std::string, int>> before;
        std::array<int, 6> parms;
        int originAfter;  // XDest of (3, 3)
        int reverseAfter; // XDest of (4, 7)
        Calls_ calls;
    };
    // Whether the far end is cleared depends on the type of the origin, not on where the far end
    // leads. Each end is reported to the map only if its own XVis was drawn before the clearing:
    // with 3 at the origin and 0 at the far end, only room 4 is reported. The origin comes first,
    // so starting from room 4 swaps the order.
    const Case cases[] = {
        {"one-way clears only the origin", {{3, 3, "XType", 2}}, {3, 0, 3, 4}, 0, 3, {"room changed 3"}},
        {"the far end is cleared even when it leads elsewhere", {{4, 7, "XDest", 5}}, {3, 0, 3, 4}, 0, 0,
         {"room changed 3", "room changed 4"}},
        {"paths not drawn are not redrawn", {{3, 3, "XVis", 1}, {4, 7, "XVis", 3}}, {3, 0, 3, 4}, 0, 0, {}},
        {"the far end only", {{3, 3, "XVis", 3}}, {3, 0, 3, 4}, 0, 0, {"room changed 4"}},
        {"from the far end", {}, {7, 0, 4, 4}, 0, 0, {"room changed 4", "room changed 3"}},
        {"in the context Direction from the context Person Room", {}, {11, 0, 2, 5}, 0, 0,
         {"room changed 3", "room changed 4"}},
        {"a room without exit rows", {}, {3, 0, 99, 4}, 4, 3, {}},
        {"direction 0", {}, {0, 0, 3, 4}, 4, 3, {}},
    };
    for (const Case& c : cases) {
        Start();
        for (const auto& [room, direction, field, value] : c.before)
            SetExit(room, direction, field, value);
        // Person Room 3 and Direction 3 make the context case {11, 0, 2, 5} hit the same exit as
        // {3, 0, 3, 4}.
        SetContext(session, 0, 0, 0, 0, 7, 3, 3);
        Act(17, c.parms);
        EXPECT_EQ(ExitRow(3, 3).Int("XDest"), c.originAfter) << c.name;
        EXPECT_EQ(ExitRow(4, 7).Int("XDest"), c.reverseAfter) << c.name;
        EXPECT_EQ(Calls(), c.calls) << c.name;
    }
}

TEST_F(ActionPathsTest, PathStatusAndVisibility)
{
    struct Case {
        const char* name;
        int code;
        std::vector<std::tuple<int, int, std::string, int>> before;
        std::array<int, 6> parms;
        std::array<int, 2> values; // the field at (3, 3) and at (4, 7)
        Calls_ calls;
        bool compass;
    };
    // The stored value is one less than the parameter: status 2 becomes XStatus 1 and visibility 4
    // becomes XVis 3. A status change is redrawn if the path is drawn now, a visibility change if
    // the new setting is drawn, so going from XVis 3 to 0 reports both rooms and going from 0 to 1
    // reports none. Only a valid visibility change raises the compass flag. An out-of-range value
    // leaves both rows as they were.
    const Case cases[] = {
        {"status of a drawn path", 18, {}, {3, 0, 3, 4, 2}, {1, 1}, {"room changed 3", "room changed 4"}, false},
        {"status of a path not drawn", 18, {{3, 3, "XVis", 1}, {4, 7, "XVis", 1}}, {3, 0, 3, 4, 1}, {0, 0}, {},
         false},
        {"status 4 is out of range", 18, {}, {3, 0, 3, 4, 4}, {2, 2}, {}, false},
        {"status of a one-way path", 18, {{3, 3, "XType", 2}}, {3, 0, 3, 4, 1}, {0, 2}, {"room changed 3"}, false},
        {"'Map Only' is drawn", 19, {}, {3, 0, 3, 4, 3}, {2, 2}, {"room changed 3", "room changed 4"}, true},
        {"'Compass & Map' is drawn", 19, {{3, 3, "XVis", 3}}, {3, 0, 3, 4, 1}, {0, 0},
         {"room changed 3", "room changed 4"}, true},
        {"'Compass Only' asks for no redraw", 19, {}, {3, 0, 3, 4, 2}, {1, 1}, {}, true},
        {"'Invisible' asks for no redraw", 19, {}, {3, 0, 3, 4, 4}, {3, 3}, {}, true},
        {"visibility 5 is out of range", 19, {}, {3, 0, 3, 4, 5}, {0, 0}, {}, false},
        {"visibility 0 is out of range", 19, {}, {3, 0, 3, 4, 0}, {0, 0}, {}, false},
        {"visibility from the far end", 19, {}, {7, 0, 4, 4, 4}, {3, 3}, {}, true},
    };
    for (const Case& c : cases) {
        Start();
        for (const auto& [room, direction, field, value] : c.before)
            SetExit(room, direction, field, value);
        Act(c.code, c.parms);
        const char* field = c.code == 18 ? "XStatus" : "XVis";
        EXPECT_EQ((std::array<int, 2>{ExitRow(3, 3).Int(field), ExitRow(4, 7).Int(field)}), c.values) << c.name;
        EXPECT_EQ(Calls(), c.calls) << c.name;
        EXPECT_EQ(Flags().compass, c.compass) << c.name;
    }
}

TEST_F(ActionPathsTest, PathProcedures)
{
    Act(20, {3, 0, 3, 4, 1, 61});
    Act(20, {3, 0, 3, 4, 2, 62});
    Act(20, {3, 0, 3, 4, 3, 63});
    // The fifth parameter picks the field, 1 to 3 for move, look and throw; 4 picks none of them,
    // so 64 must not appear.
    Act(20, {3, 0, 3, 4, 4, 64});
    const Row x = ExitRow(3, 3);
    EXPECT_EQ((std::array<int, 3>{x.Int("XPgmMove"), x.Int("XPgmLook"), x.Int("XPgmThrow")}),
              (std::array<int, 3>{61, 62, 63}));
    const Row back = ExitRow(4, 7);
    EXPECT_EQ((std::array<int, 3>{back.Int("XPgmMove"), back.Int("XPgmLook"), back.Int("XPgmThrow")}),
              (std::array<int, 3>{0, 0, 0}))
        << "the reverse row is not touched";
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ActionPathsTest, MoveARoomOnTheMapGridRules)
{
    struct Case {
        const char* name;
        std::array<int, 6> parms;
        std::array<int, 4> place; // MLevel, MCol, MRow, RDrawType of the room afterwards
    };
    // Parameters are room, selector, column, row and level, so {5, 4, 7, 3, 1} ends as level 1,
    // column 7, row 3. Rooms sit on odd columns and rows only, and each level has its own grid
    // size: column 9 is accepted on level 1 but not on level 2. Level -1 keeps the current level.
    // A refused move leaves the room at its starting place {1, 5, 1, 0}.
    const Case cases[] = {
        {"to a free odd cell", {5, 4, 7, 3, 1}, {1, 7, 3, 0}},
        {"the same level", {5, 4, 9, 7, -1}, {1, 9, 7, 0}},
        {"an even column", {5, 4, 4, 3, 1}, {1, 5, 1, 0}},
        {"an even row", {5, 4, 7, 2, 1}, {1, 5, 1, 0}},
        {"the last column is outside the grid", {5, 4, 11, 3, 1}, {1, 5, 1, 0}},
        {"the last row is outside the grid", {5, 4, 7, 9, 1}, {1, 5, 1, 0}},
        {"column 0", {5, 4, 0, 3, 1}, {1, 5, 1, 0}},
        {"an occupied cell", {5, 4, 1, 3, 1}, {1, 5, 1, 0}},
        {"its own cell counts as occupied", {5, 4, 5, 1, 1}, {1, 5, 1, 0}},
        {"to level 2's smaller grid", {5, 4, 9, 3, 2}, {1, 5, 1, 0}},
        {"to level 2", {5, 4, 5, 5, 2}, {2, 5, 5, 0}},
        {"to level 0", {5, 4, 3, 3, 0}, {0, 3, 3, 0}},
        {"to level 0 on another room's cell", {5, 4, 1, 1, 0}, {1, 5, 1, 0}},
        {"to a level without a grid", {5, 4, 1, 1, 3}, {1, 5, 1, 0}},
        {"to level 7", {5, 4, 1, 1, 7}, {1, 5, 1, 0}},
        {"the context Person Room", {2, 5, 5, 3, 1}, {1, 5, 3, 0}},
        {"the context Action Room", {1, 5, 5, 3, 1}, {1, 5, 1, 0}},
    };
    for (const Case& c : cases) {
        Start();
        // The Person Room is 5 and the Action Room 6, so the last case moves another room and room
        // 5 has to stay.
        SetContext(session, 0, 0, 0, 0, 6, 5, 0);
        Act(14, c.parms);
        EXPECT_EQ(Place(5), c.place) << c.name;
    }
}

TEST_F(ActionPathsTest, ThePlayersRoomNeverGoesToLevelZero)
{
    // Column 3, row 3 of level 0 is free, as the grid cases show with room 5, so it is the
    // player's presence that stops this move.
    Act(14, {3, 4, 3, 3, 0});
    EXPECT_EQ(Place(3), (std::array<int, 4>{1, 1, 1, 2}));
    Act(14, {1, 5, 3, 3, 0});
    EXPECT_EQ(Place(3), (std::array<int, 4>{1, 1, 1, 2})) << "nor as the context Action Room";
    SetContext(session, 0, 0, 0, 0, 3, 3, 0);
    Act(14, {1, 5, 5, 3, -1});
    EXPECT_EQ(Place(3), (std::array<int, 4>{1, 5, 3, 2})) << "other levels are fine";
}

TEST_F(ActionPathsTest, MovingADrawnRoomRedrawsOrMarksItsLevels)
{
    // Room 4 goes from level 1 to 1, 2, 0 and back to 1, each step starting where the last one
    // ended. Both the old and the new level are reported if they differ, and level 0 is left out.
    Act(14, {4, 4, 5, 3, -1});
    EXPECT_EQ(Calls(), (Calls_{"level changed 1 pause 0"}));
    Act(14, {4, 4, 3, 3, 2});
    EXPECT_EQ(Calls(), (Calls_{"level changed 1 pause 0", "level changed 2 pause 0"}));
    EXPECT_EQ(session.FinishPauseMs(), 500);
    Act(14, {4, 4, 5, 5, 0});
    EXPECT_EQ(Calls(), (Calls_{"level changed 2 pause 0"})) << "level 0 is not on the map";
    Act(14, {4, 4, 5, 5, 1});
    EXPECT_EQ(Calls(), (Calls_{"level changed 1 pause 0"}));
    Act(14, {5, 4, 7, 7, 1});
    EXPECT_TRUE(Calls().empty()) << "a room not on the map";
}

TEST_F(ActionPathsTest, TheSelectionMovesWithItsRoom)
{
    // A selection holds row, column, level, the reverse of the column and row order in the action:
    // moving to column 5, row 3 gives {3, 5, 1}. Room 4 starts on the selected cell.
    map.selection = {1, 3, 1};
    Act(14, {4, 4, 5, 3, -1});
    EXPECT_EQ(map.selection, (MapSelection{3, 5, 1}));
    Act(14, {4, 4, 3, 3, 2});
    EXPECT_EQ(map.selection, (MapSelection{3, 3, 2}));
    Act(14, {4, 4, 5, 5, 0});
    EXPECT_EQ(map.selection.level, -1) << "to level 0 the selection goes";
    map.selection = {1, 1, 1};
    Act(14, {7, 4, 7, 7, 1});
    EXPECT_EQ(map.selection, (MapSelection{1, 1, 1})) << "another room's selection stays";
}

TEST_F(ActionPathsTest, MovingARoomToAnotherLevelRebuildsTheRoomNames)
{
    int trees = 0;
    session.Runner().actions.hooks.buildItemTree = [&] { ++trees; };
    Act(14, {4, 4, 5, 3, 2});
    EXPECT_EQ(trees, 0) << "no name lists: nothing to rebuild";
    BuildNames();
    // The first move did take place and left the room on level 2, so this one changes the level
    // again and has lists to rebuild.
    Act(14, {4, 4, 5, 3, 1});
    EXPECT_EQ(trees, 1);
    const NameEntries& rooms = *NameList(session, kRoomNames);
    const auto kitchen =
        std::find_if(rooms.begin(), rooms.end(), [](const NameEntry& e) { return e.name == "Kitchen"; });
    ASSERT_NE(kitchen, rooms.end());
    EXPECT_EQ(kitchen->data.level, 1);
    Act(14, {4, 4, 7, 3, 1});
    EXPECT_EQ(trees, 1) << "the same level";
}

TEST_F(ActionPathsTest, RoomStatus)
{
    struct Case {
        int status;
        int rStatus;
        int drawType;
    };
    // RStatus is the status less one, but the draw type does not follow it in order: status 1
    // takes the room off the map, 3 gives draw type 1 and the other values tested give 2.
    const Case cases[] = {{1, 0, 0}, {2, 1, 2}, {3, 2, 1}, {4, 3, 2}, {7, 6, 2}};
    for (const Case& c : cases) {
        Start();
        Act(40, {4, 4, c.status});
        EXPECT_EQ(RoomRow(4).Int("RStatus"), c.rStatus) << c.status;
        EXPECT_EQ(RoomRow(4).Int("RDrawType"), c.drawType) << c.status;
        // Even status 1 asks for a redraw, as the room was drawn until then and has to vanish from
        // its level.
        EXPECT_EQ(Calls(), (Calls_{"level changed 1 pause 0"})) << c.status;
        EXPECT_EQ(session.FinishPauseMs(), 500);
    }
}

TEST_F(ActionPathsTest, TakingARoomOffTheMapClearsTheSelectionOnIt)
{
    map.selection = {1, 3, 1};
    Act(40, {4, 4, 3});
    EXPECT_EQ(map.selection.level, 1) << "still on the map";
    Act(40, {7, 4, 1});
    EXPECT_EQ(map.selection.level, 1) << "another room";
    // Only draw type 0 on the selected room itself drops the selection; status 3 above left it
    // alone.
    Act(40, {4, 4, 1});
    EXPECT_EQ(map.selection.level, -1);
}

TEST_F(ActionPathsTest, RoomStatusOfOtherRooms)
{
    Act(40, {8, 4, 4});
    EXPECT_EQ(RoomRow(8).Int("RStatus"), 3);
    EXPECT_TRUE(Calls().empty()) << "level 0";
    SetContext(session, 0, 0, 0, 0, 6, 5, 0);
    Act(40, {1, 5, 2});
    EXPECT_EQ(RoomRow(6).Int("RDrawType"), 2);
    EXPECT_EQ(Calls(), (Calls_{"level changed 2 pause 0"}));
    // A room that does not exist and room number 0 are both ignored without a map call.
    Act(40, {99, 4, 2});
    Act(40, {0, 4, 2});
    EXPECT_TRUE(Calls().empty());
}

} // namespace
} // namespace zolv::test
