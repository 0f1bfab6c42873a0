// actions_test_support.cpp: the action tests' game and session.
#include "tests/engine/procedures/actions_test_support.h"

namespace zolv::test {

// Builds the game the action tests play and a session that runs it. ActionGame describes the
// tables, Start writes them to the temporary PData folder and brings program and game up on them,
// and Act or Text then drives the engine directly. The small readers look at the result
// afterwards: some read the database tables, others the rows held in memory, so a test can tell
// which of the two an action changed. Numbered stands apart and links hand-written procedure rows
// into a tree.
std::vector<ProcRow> Numbered(std::vector<ProcRow> rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].GSeq = static_cast<int>(i);
        rows[i].GParent = -1;
        // Scanning backwards makes the nearest match win: levels 0, 1, 2, 1 give parents -1, 0, 1,
        // 0. GParent can hold the index because GSeq was set to the same index.
        for (std::size_t j = i; j-- > 0;) {
            if (rows[j].GLevel == rows[i].GLevel - 1) {
                rows[i].GParent = static_cast<int>(j);
                break;
            }
        }
    }
    return rows;
}

GameFixture ActionGame()
{
    GameFixture game;
    game.Title("Action Test Game")
        .MapGrid(9, 9)
        .Room({.RNum = -1, .MLevel = 0, .MCol = 11, .MRow = 9, .RDrawType = 2, .MName = "Ground Floor"})
        .Room({.RNum = -2, .MLevel = 0, .MCol = 7, .MRow = 7, .RDrawType = 2, .MName = "Cellar"})
        .Room({.RNum = 1, .MLevel = 0, .MCol = 0, .MRow = 0, .MName = "Inventory"})
        .Room({.RNum = 2, .MLevel = 0, .MCol = 0, .MRow = 0, .MName = "Limbo"})
        .Room({.RNum = 3, .MLevel = 1, .MCol = 1, .MRow = 1, .RStatus = 3, .RDrawType = 2, .MName = "Hall"})
        .Room({.RNum = 4, .MLevel = 1, .MCol = 3, .MRow = 1, .RStatus = 1, .RDrawType = 2, .MName = "Kitchen"})
        .Room({.RNum = 5, .MLevel = 1, .MCol = 5, .MRow = 1, .MName = "Garden"})
        .Room({.RNum = 6, .MLevel = 2, .MCol = 1, .MRow = 1, .RStatus = 2, .RDrawType = 1, .MName = "Vault"})
        .Room({.RNum = 7, .MLevel = 1, .MCol = 1, .MRow = 3, .RStatus = 1, .RDrawType = 2, .MName = "Attic"})
        .Room({.RNum = 8, .MLevel = 0, .MCol = 1, .MRow = 1, .MName = "Shed"})
        .Exit({.RNum = 3, .XNum = 3, .XDest = 4, .XType = 1, .XVis = 0, .XStatus = 2})
        .Exit({.RNum = 4, .XNum = 7, .XDest = 3, .XType = 1, .XVis = 0, .XStatus = 2})
        .Object(1, "lamp", 3)
        .Object(2, "key", 1)
        .Object(3, "coin", 4)
        .Scenery(1, 7, "statue")
        .Scenery(1, 4, "statue")
        .Scenery(2, 3, "fountain")
        .Person(1, "You", 3)
        .Person(2, "Guard", 3)
        .Person(3, "Cook", 4)
        .Message({.MsgNum = 10, .MsgText = "Hello there."})
        .Message({.MsgNum = 11, .MsgText = "The Title"})
        .Message({.MsgNum = 12, .MsgText = "Body text."})
        .Message({.MsgNum = 13, .MsgText = "Ask about the gate", .ForcePara = true})
        .GV(1, 0, "counter")
        .GV(2, 0)
        .GV(3, 12)
        .GV(4, -3)
        .GV(5, 7)
        .GV(0, 0)
        .GV(-1, 1)
        .GV(-2, 0)
        .GV(-4, 0)
        .GV(-5, 0)
        .GV(-6, 0)
        .GV(-7, 0)
        .GV(-8, 0)
        .GV(-9, 1)
        .GV(-10, 50)
        .GV(-11, 10)
        .GV(-12, 0)
        .GV(-16, 23)
        .GV(-17, 59)
        .GV(-18, 0)
        .GV(-19, 5)
        .Verb(2, 3, 12, 1)
        .Verb(1, 1, 13, 1)
        .Verb(2, 3, 16, 0)
        .Verb(3, 3, 16, 1)
        .Verb(2, 3, 17, 0)
        .Verb(3, 3, 17, 0)
        .Verb(1, 1, 11, 70)
        .Attribute(2, 3, 1, 1, "Angry")
        .Attribute(2, 3, 1, 2, "Calm")
        .Attribute(1, 1, 2, 1, "Lit")
        .Attribute(1, 1, 2, 2, "Unlit")
        .Attribute(0, 1, 3, 1, "Light Source")
        .Attribute(0, 1, 3, 4, "Heavy")
        .Attribute(0, 3, 4, 1, "Password")
        .Comment(20, 6, "Chat with Guard")
        .Add(TableId::VH, {1, 0, 20})
        .Add(TableId::VH, {1, 1, 0})
        .Add(TableId::Vc, {1, 0, 1, 1, 10, true, 0, 0, 0, 0})
        .Add(TableId::Vc, {1, 1, 2, 1, 13, false, 0, 0, 0, 0});
    return game;
}

// The session is the last member, so it is built after the folder and ports it needs and destroyed
// before the dispatcher and map it points to.
ActionsTest::ActionsTest()
{
    session.Runner().dispatcher = &dispatcher;
    // The map holds a pointer, so each level change records the pause in force at that moment.
    map.pause = &session.FinishPauseMs();
}

// The ASSERT checks leave only this function, which therefore has to return void.
void ActionsTest::Start(const GameFixture& game)
{
    // A test may start afresh for each of its cases.
    if (session.Db().IsConnected()) {
        ASSERT_TRUE(session.Db().Disconnect());
    }
    // The session outlives a restart, so action state from the previous case would otherwise carry
    // over.
    session.Runner().actions = ActionState{};
    ASSERT_TRUE(game.Write(dir / "PData"));
    StartProgram(session);
    session.FinishPauseMs() = 0;
    ASSERT_TRUE(session.Db().VerifyDatabase());
    InitialiseGame(session, StatusBarId::Welcome, 10);
    // The map is attached after initialisation, but on a second Start it is still attached from
    // the first, so its calls must be cleared below as well.
    session.SetMap(&map);
    session.Display().mainVisible = true;
    session.Display().welcomeVisible = false;
    ports.log.clear();
    ports.changes.clear();
    map.calls.clear();
}

// Goes straight to the engine without the dispatcher; parameters left out are 0.
int ActionsTest::Act(int code, std::array<int, 6> parms)
{
    return ExecuteAction(session, TEvalObj(0, 5, 0, code, parms));
}

// A missing row fails the test and leaves before anything is posted.
void ActionsTest::SetGVRow(int n, int v)
{
    Table& table = session.Db().Get(TableId::GV);
    std::optional<Row> row = table.Find("GVNum", {n});
    ASSERT_TRUE(row.has_value()) << n;
    row->Set("GVVal", v);
    table.Post(*row);
}

// A missing exit gives an empty Row rather than a failure. Room 3 with direction 3 finds the
// Hall's path East to room 4.
Row ActionsTest::ExitRow(int room, int direction)
{
    return session.Db().Get(TableId::X).Find("RNum;XNum", {room, direction}).value_or(Row());
}

int ActionsTest::Verb(int n, int type, int verb)
{
    const Value v = session.Db().Get(TableId::V).Lookup("INum;IType;VerbNum", {n, type, verb}, "ProgNum");
    return v.IsNull() ? -99 : v.AsInt32();
}

std::string ActionsTest::MessageTextOf(int n)
{
    return session.Db().Get(TableId::M).Lookup("MsgNum", {n}, "MsgText").AsText();
}

// Reads the object table in memory, not the database; -99 means no such object.
int ActionsTest::ObjectRoom(int n)
{
    const ObjRow* row = session.Db().Memory().mtObj.Find(static_cast<std::int16_t>(n));
    return row ? row->ORm : -99;
}

int ActionsTest::PersonRoom(int n)
{
    const PplRow* row = session.Db().Memory().mtPpl.Find(static_cast<std::int16_t>(n));
    return row ? row->PRm : -99;
}

// Scenery can stand in several rooms at once, as the statue does in 7 and 4, hence a list.
std::vector<int> ActionsTest::SceneryRooms(int n)
{
    std::vector<int> rooms;
    for (std::int16_t r : session.Db().Memory().SceneryRooms(static_cast<std::int16_t>(n)))
        rooms.push_back(r);
    return rooms;
}

} // namespace zolv::test
