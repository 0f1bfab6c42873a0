// loop_costs_test.cpp: costly actions repeated by endless loops: narration, map redraws, the game clock, the step budget.
#include "engine/app/action_modes.h"
#include "engine/app/engine_setup.h"
#include "engine/app/game_init.h"
#include "engine/app/game_settings.h"
#include "engine/app/program_start.h"
#include "engine/map/map_model.h"
#include "engine/procedures/runner.h"
#include "tests/engine/procedures/runner_test_support.h"
#include "tests/support/recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zolv {
namespace {

using namespace zolv::test;

constexpr int kIntroduction = 1;
constexpr int kExamineTask = 2;
constexpr int kActiveTask = 3;

// Real action and check codes.
constexpr int kShowMessage = 1;
constexpr int kMoveItem = 5;
constexpr int kVariableArithmetic = 7;
constexpr int kSetPathVisibility = 19;
constexpr int kChangeMessage = 24;
constexpr int kChangeTime = 27;
constexpr int kStoreClock = 38;
constexpr int kMovePerson = 39;
constexpr int kSetRoomStatus = 40;
constexpr int kCheckVariable = 5;
constexpr int kCheckGameTurn = 16;

ProcRow RealAct(int level, int code, std::array<int, 6> parms) { return RowOf(RowKind::Action, level, 0, code, parms); }
ProcRow RealCheck(int level, int code, std::array<int, 6> parms) { return RowOf(RowKind::Check, level, kOperAnd, code, parms); }
/** "[No Check]": never true, so an UNTIL holding it never ends its loop. */
ProcRow NoCheck(int level) { return RowOf(RowKind::Check, level, kOperAnd, 0); }

/** depth loops inside each other that never end by their UNTIL, around body (rows at level 0, moved inside). */
std::vector<ProcRow> EndlessLoops(int depth, std::vector<ProcRow> body)
{
    std::vector<ProcRow> rows;
    for (int d = 0; d < depth; ++d) {
        rows.push_back(Loop(2 * d));
        rows.push_back(Repeat(2 * d + 1));
    }
    for (ProcRow& row : body) {
        row.GLevel += 2 * depth;
        rows.push_back(row);
    }
    for (int d = depth - 1; d >= 0; --d) {
        rows.push_back(Until(2 * d + 1));
        rows.push_back(NoCheck(2 * d + 2));
    }
    return Proc(rows);
}

/**
 * Rooms 3, 4 and 5 visited on level 1 (9 x 5 cells), a path Hall East <->
 * Kitchen West, message 1 "Hello.", the four clock rows at 0, GV 1 and 2,
 * Map Update Mode as asked, and the introduction given.
 */
GameFixture LoopGame(const std::vector<ProcRow>& introduction, bool mapUpdateMode = true)
{
    GameFixture game;
    game.Title("Loops").MapGrid(5, 9).Person(1, "You", 3);
    game.Room({.RNum = -1, .MLevel = 0, .MCol = 9, .MRow = 5, .RDrawType = 2, .MName = "Ground"});
    game.Room({.RNum = 3, .MCol = 1, .MRow = 1, .RStatus = 3, .RDrawType = 2, .MDesc1 = "Hall"});
    game.Room({.RNum = 4, .MCol = 3, .MRow = 1, .RStatus = 3, .RDrawType = 2, .MDesc1 = "Kitchen"});
    game.Room({.RNum = 5, .MCol = 5, .MRow = 1, .RStatus = 3, .RDrawType = 2, .MDesc1 = "Yard"});
    game.Exit({.RNum = 3, .XNum = 3, .XDest = 4, .XStatus = 2}).Exit({.RNum = 4, .XNum = 7, .XDest = 3, .XStatus = 2});
    game.Message({.MsgNum = 1, .MsgText = "Hello."});
    for (const int clock : {-16, -17, -18, -19})
        game.GV(clock, 0);
    game.GV(-12, mapUpdateMode ? 1 : 0).GV(1, 0).GV(2, 0);
    if (!introduction.empty())
        game.GV(-3, kIntroduction).Procedure(kIntroduction, introduction);
    return game;
}

class LoopCostTest : public ::testing::Test {
protected:
    /** Writes the game, starts the program and initialises the game with the whole engine and the map attached. */
    void Start(const GameFixture& game)
    {
        ASSERT_TRUE(game.Write(dir / "PData"));
        StartProgram(session);
        ASSERT_TRUE(session.Db().VerifyDatabase());
        ConnectEngine(session);
        AttachMap(session, map);
        InitialiseGame(session, StatusBarId::Main, 10);
        ports.log.clear();
        for (RecordingCanvas& level : images.levels)
            level.Clear();
    }

    /** New: the introduction, the first refresh and the end of the first turn. */
    void New() { RunStartOfGameSequence(session); }

    /** How often level 1's picture was cleared for a whole redraw. */
    int Redraws(int level = 1)
    {
        const CanvasSize size = images.Level(level).Size();
        const CanvasRect whole{0, 0, size.width + 5, size.height + 5};
        return static_cast<int>(std::ranges::count_if(images.Level(level).ops, [&](const CanvasOp& op) {
            return op.kind == CanvasOpKind::Rectangle && op.Rect() == whole;
        }));
    }

    /** How often the selection frame was drawn or removed on a level. */
    int FrameToggles(int level = 1)
    {
        return static_cast<int>(std::ranges::count_if(images.Level(level).ops, [](const CanvasOp& op) {
            return op.kind == CanvasOpKind::Rectangle && op.pen.mode == PenMode::NotXor;
        }));
    }

    /** The drawing calls since the level was last cleared. */
    std::vector<CanvasOp> Picture(int level = 1)
    {
        const std::vector<CanvasOp>& ops = images.Level(level).ops;
        const CanvasSize size = images.Level(level).Size();
        const CanvasRect whole{0, 0, size.width + 5, size.height + 5};
        auto last = std::find_if(ops.rbegin(), ops.rend(), [&](const CanvasOp& op) {
            return op.kind == CanvasOpKind::Rectangle && op.Rect() == whole;
        });
        return {last == ops.rend() ? ops.begin() : std::prev(last.base()), ops.end()};
    }

    /** What a fresh redraw of the level draws now. */
    std::vector<CanvasOp> FreshPicture(int level = 1)
    {
        const std::vector<CanvasOp> kept = images.Level(level).ops;
        images.Level(level).Clear();
        map.RedrawLevel(level);
        std::vector<CanvasOp> fresh = images.Level(level).ops;
        images.Level(level).ops = kept;
        return fresh;
    }

    std::uint64_t Writes(TableId table) { return session.Db().Get(table).WriteCount(); }
    int GV(int n) { return GVValue(session.Db(), n); }
    std::string MainStatus() { return session.Display().mainStatus.panels[0]; }

    TempDir dir;
    RecordingPorts ports;
    RecordingMapImages images;
    Session session{dir.Path(), ports.AsPorts()};
    MapModel map{session, images};
};

bool SameOps(const std::vector<CanvasOp>& a, const std::vector<CanvasOp>& b)
{
    const auto same = [](const CanvasOp& x, const CanvasOp& y) {
        return x.kind == y.kind && x.points == y.points && x.text == y.text && x.pen.colour == y.pen.colour &&
               x.pen.style == y.pen.style && x.pen.mode == y.pen.mode && x.brush.colour == y.brush.colour &&
               x.brush.style == y.brush.style;
    };
    return std::ranges::equal(a, b, same);
}

std::string Repeated(const std::string& text, int times, const std::string& separator)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += (i ? separator : "") + text;
    return out;
}

TEST_F(LoopCostTest, AnIntroductionNarratingInsideNestedEndlessLoopsKeepsEveryNarration)
{
    Start(LoopGame(EndlessLoops(3, {RealAct(0, kShowMessage, {1})})));
    New();

    const std::string& shown = session.Display().screen.narrationText;
    const int narrations = static_cast<int>((shown.size() + 2) / 8);
    EXPECT_GT(narrations, 100'000);
    EXPECT_LT(shown.size(), static_cast<std::size_t>(kStepLimit / 4));
    EXPECT_EQ(shown, Repeated("Hello.", narrations, "  "));
    // The budget stopped the runaway loops.
    EXPECT_EQ(MainStatus(), "Invalid Procedure : 1");
    EXPECT_TRUE(session.Display().mainVisible);
}

struct RedrawCase {
    const char* name;
    bool mapUpdateMode;
    int redraws;
    bool markedChanged;
};

class RoomStatusLoopTest : public LoopCostTest, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(RoomStatusLoopTest, ALoopChangingARoomsStatusRedrawsItsLevelOnceAtTheEnd)
{
    const RedrawCase& c = GetParam();
    // A thousand passes, each taking the Yard off the map and putting it back.
    Start(LoopGame(EndlessLoops(1, {RealAct(0, kSetRoomStatus, {5, 4, 1}), RealAct(0, kSetRoomStatus, {5, 4, 4})}),
                   c.mapUpdateMode));
    New();

    EXPECT_EQ(Redraws(), c.redraws);
    EXPECT_EQ(map.View(1).changed, c.markedChanged);
    // The redraws that procedures cause finish their progress without the half-second pause.
    EXPECT_TRUE(ports.Lines("wait").empty());
    EXPECT_EQ(session.FinishPauseMs(), kFinishPauseMs);
    if (c.redraws > 0) {
        EXPECT_TRUE(SameOps(Picture(), FreshPicture()));
    }
}

INSTANTIATE_TEST_SUITE_P(MapUpdateMode, RoomStatusLoopTest,
                         ::testing::Values(RedrawCase{"On", true, 1, false}, RedrawCase{"Off", false, 0, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LoopCostTest, ALoopChangingAPathRedrawsOnceAndDrawsTheSelectionFrameAgain)
{
    // Each pass makes the Hall's path east 'Map Only' and back: four changed rooms per pass.
    Start(LoopGame(EndlessLoops(1, {RealAct(0, kSetPathVisibility, {3, 0, 3, 4, 3}),
                                    RealAct(0, kSetPathVisibility, {3, 0, 3, 4, 1})})));
    session.Display().mainPageShown = false;
    map.SetSelection({1, 3, 1});
    New();

    EXPECT_EQ(Redraws(), 1);
    EXPECT_EQ(FrameToggles(), 1);
    // The frame is drawn last, over the fresh picture.
    const std::vector<CanvasOp> picture = Picture();
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.back().pen.mode, PenMode::NotXor);
    std::vector<CanvasOp> withoutFrame(picture.begin(), picture.end() - 1);
    EXPECT_TRUE(SameOps(withoutFrame, FreshPicture()));
}

TEST_F(LoopCostTest, APlayerActionRedrawsOnceForItsTaskAndTheTurnsProcedures)
{
    GameFixture game = LoopGame({});
    game.Verb(3, 4, 1, kExamineTask).Verb(4, 4, 11, kActiveTask);
    game.Procedure(kExamineTask, EndlessLoops(1, {RealAct(0, kSetRoomStatus, {5, 4, 4})}));
    game.Procedure(kActiveTask, EndlessLoops(1, {RealAct(0, kSetRoomStatus, {4, 4, 4})}));
    Start(game);
    New();
    images.Level(1).Clear();
    ASSERT_FALSE(session.Display().screen.environment.empty());
    ASSERT_EQ(session.Display().screen.environment[0].thing.number, 3);

    ClickItemList(session, ItemListId::Environment, MouseButton::Left, 0);
    EXPECT_EQ(Redraws(), 1);
    EXPECT_EQ(session.State().turnCounter, 2);
}

TEST_F(LoopCostTest, ALoopMovingThePlayerPaintsEachRoomOnceAtTheEnd)
{
    // A thousand passes: the player to the Kitchen and back to the Hall.
    Start(LoopGame(EndlessLoops(1, {RealAct(0, kMoveItem, {1, 3, 4}), RealAct(0, kMoveItem, {1, 3, 3})})));
    session.Display().mainPageShown = false;
    map.SetSelection({1, 1, 1});
    New();

    const auto roomBoxes = std::ranges::count_if(images.Level(1).ops, [](const CanvasOp& op) {
        const CanvasRect r = op.kind == CanvasOpKind::Rectangle ? op.Rect() : CanvasRect{};
        return r.right - r.left == 49 && r.bottom - r.top == 49;
    });
    EXPECT_EQ(roomBoxes, 2);
    EXPECT_EQ(session.World().currentRoom, 3);
    // Each move takes the frame off and puts it back; the two held rooms are painted between one more pair.
    EXPECT_EQ(FrameToggles() % 2, 0);
    const std::vector<CanvasOp>& ops = images.Level(1).ops;
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.back().pen.mode, PenMode::NotXor);
}

TEST_F(LoopCostTest, TurnsEndedInsideAProcedureShareItsActionsStepBudget)
{
    // Each pass walks the player east and back west along the path, and each walk ends a turn.
    Start(LoopGame(EndlessLoops(3, {RealAct(0, kMovePerson, {1, 3, 3, 0, 1}),
                                    RealAct(0, kMovePerson, {1, 3, 7, 0, 1})})));
    session.Runner().stepLimit = 20'000;
    New();

    EXPECT_EQ(MainStatus(), "Invalid Procedure : 1");
    EXPECT_LT(session.State().turnCounter, 20'000);
    EXPECT_TRUE(session.Display().mainVisible);
}

TEST_F(LoopCostTest, TheGameClockIsWrittenOnceAfterALoopThatReadsItBack)
{
    // Add a second until the clock shows 00:10:00, then keep the minutes in GV 2.
    std::vector<ProcRow> rows{Loop(0),
                              Repeat(1),
                              RealAct(2, kChangeTime, {1, 2, 1, 0, 0, 1}),
                              Until(1),
                              RealCheck(2, kCheckGameTurn, {4, 0, 0, 1000, 2}),
                              RealAct(0, kStoreClock, {1, 3, 2})};
    Start(LoopGame(Proc(rows)));
    const std::uint64_t before = Writes(TableId::GV);
    New();

    EXPECT_EQ(GV(-19), 0);
    EXPECT_EQ(GV(-16), 0);
    EXPECT_EQ(GV(-17), 10);
    EXPECT_EQ(GV(-18), 0);
    EXPECT_EQ(GV(2), 10);
    // One write per clock row at most, one for GV 2, and the end of the first turn's own writes.
    EXPECT_LE(Writes(TableId::GV) - before, 4u + 1u + 2u);
}

TEST_F(LoopCostTest, ALoopOfClockChangesAndChecksSeesEveryChange)
{
    // A thousand passes: add 1 min 1 s, keep the minutes in GV 3, and count in GV 1 the passes that find them 0.
    std::vector<ProcRow> body{RealAct(0, kChangeTime, {1, 2, 1, 0, 0, 101}),
                              RealAct(0, kStoreClock, {1, 3, 3}),
                              Cond(0),
                              If(1),
                              RealCheck(2, kCheckVariable, {3, 0, 1, 0, 0}),
                              Then(1),
                              RealAct(2, kVariableArithmetic, {1, 1, 1, 0, 1}),
                              Else(1),
                              NoAction(2)};
    // The passes k from 1 to 1000 whose 61 k seconds show 0 minutes.
    constexpr int kPassesOnTheHour = 15;
    GameFixture game = LoopGame(EndlessLoops(1, body));
    game.GV(3, -1);
    Start(game);
    New();

    // 1000 x 61 s = 16 h 56 min 40 s.
    EXPECT_EQ(GV(-16), 16);
    EXPECT_EQ(GV(-17), 56);
    EXPECT_EQ(GV(-18), 40);
    EXPECT_EQ(GV(3), 56);
    EXPECT_EQ(GV(1), kPassesOnTheHour);
}

TEST_F(LoopCostTest, TheStepBudgetCountsWhatTheTablesWrite)
{
    // Each pass adds 1 to GV 1 and takes it away again: two writes a pass, for ever.
    Start(LoopGame(EndlessLoops(3, {RealAct(0, kVariableArithmetic, {1, 1, 1, 0, 1}),
                                    RealAct(0, kVariableArithmetic, {1, 2, 1, 0, 1})})));
    const std::uint64_t before = Writes(TableId::GV);
    New();

    EXPECT_EQ(MainStatus(), "Invalid Procedure : 1");
    const std::uint64_t writes = Writes(TableId::GV) - before;
    EXPECT_GT(writes, 1000u);
    // A write is charged as two hundred steps.
    EXPECT_LE(writes, static_cast<std::uint64_t>(kStepLimit / 200) + 10);
}

TEST_F(LoopCostTest, AMessageAppendedToForEverStaysBounded)
{
    // Message 2 gets message 1's text appended on every pass: each write is longer than the one before.
    GameFixture game = LoopGame(EndlessLoops(3, {RealAct(0, kChangeMessage, {2, 1, 1, 0, 1})}));
    game.Message({.MsgNum = 2, .MsgText = "Log:"});
    Start(game);
    New();

    EXPECT_EQ(MainStatus(), "Invalid Procedure : 1");
    const std::string text = session.Db().Get(TableId::M).Lookup("MsgNum", {2}, "MsgText").AsText();
    EXPECT_TRUE(text.starts_with("Log:Hello.Hello."));
    // The bytes written are charged: the text grows only while the writes' total stays within the budget.
    const long long length = static_cast<long long>(text.size());
    EXPECT_LE(length * length / 12, kStepLimit);
}

TEST_F(LoopCostTest, TheStepBudgetEndsARunawayActionWithTheWarningInTestingMode)
{
    GameFixture game = LoopGame(EndlessLoops(3, {RealAct(0, kVariableArithmetic, {1, 1, 1, 0, 1})}));
    game.GV(-6, 1);
    Start(game);
    session.Runner().stepLimit = 100'000;
    New();

    EXPECT_EQ(MainStatus(), "Invalid Procedure : 1");
    EXPECT_EQ(ports.Lines("warning"), std::vector<std::string>{std::string("warning: ") + kRecursionWarning});
}

} // namespace
} // namespace zolv
