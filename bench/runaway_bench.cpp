// runaway_bench.cpp: New on a small game whose introduction repeats one action inside nested endless loops.
#include "engine/app/engine_setup.h"
#include "engine/app/game_init.h"
#include "engine/app/program_start.h"
#include "engine/map/map_model.h"
#include "engine/procedures/procedure_codes.h"
#include "engine/procedures/runner.h"
#include "engine/world/turn_cycle.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <random>

namespace zolv {
namespace {

// Used twice in RunawayGame, as the value of variable -3 and as the number of the looping
// procedure; the two must agree.
constexpr int kIntroduction = 1;
// Rooms are numbered from 3, so twelve of them are rooms 3 to 14.
constexpr int kRooms = 12;

/** The actions the loops repeat. */
enum class Repeated { Nothing, Narrate, RoomStatus, GameTime, Variable, AppendMessage };

// Leaves GSeq unset, because a row's place is known only when the whole list stands; NestedLoops
// and RandomProcedures::Make number the rows at the end.
test::ProcRow Row(RowKind kind, int level, int func = 0, std::array<int, 6> parms = {})
{
    return {.GType = static_cast<int>(kind), .GLevel = level, .GFunc = func, .GParm = parms};
}

test::ProcRow ActionRow(Repeated what, int level)
{
    switch (what) {
    case Repeated::Nothing:
        return Row(RowKind::Action, level, 0);
    case Repeated::Narrate:
        return Row(RowKind::Action, level, 1, {1});
    case Repeated::RoomStatus:
        return Row(RowKind::Action, level, 40, {4, 4, 4});
    case Repeated::GameTime:
        return Row(RowKind::Action, level, 27, {1, 2, 1, 0, 0, 1});
    // Adds one to variable 1, which RunawayGame starts at 0, so its value follows the number of
    // passes.
    case Repeated::Variable:
        return Row(RowKind::Action, level, 7, {1, 1, 1, 0, 1});
    case Repeated::AppendMessage:
        return Row(RowKind::Action, level, 24, {2, 1, 1, 0, 1});
    }
    // Reached only for a value outside the enumeration, and gives the same row as Nothing.
    return Row(RowKind::Action, level);
}

/** depth loops inside each other whose UNTIL parts hold "[No Check]", around the one action. */
std::vector<test::ProcRow> NestedLoops(Repeated what, int depth)
{
    std::vector<test::ProcRow> rows;
    // Each loop takes two levels, one for the loop row and one for its parts. Depth 2 gives Loop
    // 0, Repeat 1, Loop 2, Repeat 3, the action at 4, then Until 3, Check 4, Until 1, Check 2:
    // nine rows, or 4 * depth + 1.
    for (int d = 0; d < depth; ++d) {
        rows.push_back(Row(RowKind::Loop, 2 * d));
        rows.push_back(Row(RowKind::Repeat, 2 * d + 1));
    }
    rows.push_back(ActionRow(what, 2 * depth));
    // Runs backwards because the innermost loop has to be closed first; each Until stands at the
    // level of its own Repeat, and its check one level deeper.
    for (int d = depth - 1; d >= 0; --d) {
        rows.push_back(Row(RowKind::Until, 2 * d + 1));
        rows.push_back(Row(RowKind::Check, 2 * d + 2));
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].GSeq = static_cast<int>(i);
    return rows;
}

/** A dozen visited rooms on level 1 joined east to west, the clock rows, Map Update Mode on. */
test::GameFixture RunawayGame(Repeated what, int depth)
{
    test::GameFixture game;
    game.Title("Runaway").MapGrid(9, 2 * kRooms + 1).Person(1, "You", 3);
    // Rooms take the odd columns, 1 for room 3 up to 23 for room 14, which fits the 25 columns of
    // the grid. Neighbours are joined by an exit from each side: room 5 has exit 7 to room 4 and
    // exit 3 to room 6, while the two end rooms have one exit each.
    for (int room = 3; room < 3 + kRooms; ++room) {
        game.Room({.RNum = room, .MCol = 2 * (room - 3) + 1, .MRow = 1, .RDrawType = 2, .MDesc1 = "Room"});
        if (room > 3)
            game.Exit({.RNum = room, .XNum = 7, .XDest = room - 1, .XStatus = 2});
        if (room < 2 + kRooms)
            game.Exit({.RNum = room, .XNum = 3, .XDest = room + 1, .XStatus = 2});
    }
    game.Room({.RNum = -1, .MLevel = 0, .MCol = 2 * kRooms + 1, .MRow = 9, .RDrawType = 2, .MName = "Level 1"});
    game.Message({.MsgNum = 1, .MsgText = "Hello."}).Message({.MsgNum = 2, .MsgText = "Log:"});
    for (const int clock : {-16, -17, -18, -19})
        game.GV(clock, 0);
    game.GV(-3, kIntroduction).GV(-12, 1).GV(1, 0);
    game.Procedure(kIntroduction, NestedLoops(what, depth));
    return game;
}

/** Ports that keep nothing, so a long run does not grow a log; modal windows close at once. */
class QuietPorts : public test::RecordingPorts {
public:
    void StatusChanged(StatusBarId) override {}
    void SetBusy(bool) override {}
    void Wait(int) override {}
    void DisplayChanged(DisplayPart) override {}
    void Warning(const std::string&) override {}
    void ShowReport(const ReportContent&) override {}
    bool ShowGameOver() override { return true; }
    bool ShowConversation() override { return true; }
    void ConversationChanged(ConversationPart) override {}
    void CloseConversation() override {}
};

/** Level pictures that draw nothing but count the level redraws the front end hears of. */
class CountingImages : public MapImages {
public:
    // Remembers its size so that code which resizes a picture reads the same size back. Text is
    // measured at a fixed 6 units a byte and 14 high, so layout gets steady numbers without any
    // font.
    class Picture : public Canvas {
    public:
        CanvasSize Size() const override { return m_size; }
        void Resize(CanvasSize size) override { m_size = size; }
        void Rectangle(const CanvasRect&) override {}
        void Line(CanvasPoint, CanvasPoint) override {}
        void Polygon(const std::vector<CanvasPoint>&) override {}
        void Text(CanvasPoint, const std::string&) override {}
        void TextClipped(const CanvasRect&, CanvasPoint, const std::string&) override {}
        int TextWidth(const std::string& text) override { return 6 * static_cast<int>(text.size()); }
        int TextHeight(const std::string&) override { return 14; }
        CanvasColour Pixel(CanvasPoint) override { return 0; }

    private:
        CanvasSize m_size;
    };

    // Levels 1 to 5 map to elements 0 to 4, and other levels get a null pointer. The pictures stay
    // owned by this object, so it must outlive the map that uses them.
    Canvas* LevelImage(int level) override { return level >= 1 && level <= 5 ? &m_levels[level - 1] : nullptr; }
    CanvasSize ScrollBoxSize(int) override { return {400, 300}; }
    void LevelChanged(int) override { ++notices; }

    // Public so that RunawayNew can set it to zero after the set-up and read it after the run.
    long long notices = 0;

private:
    std::array<Picture, 5> m_levels;
};

/** New: the introduction, the first display refresh and the end of the first turn. */
void RunawayNew(benchmark::State& state, Repeated what)
{
    const int depth = static_cast<int>(state.range(0));
    long long steps = 0;
    long long redrawNotices = 0;
    std::size_t narration = 0;
    for (auto _ : state) {
        // Building the directory, the session and the map is kept out of the measured time. They
        // are made anew in each pass, so no pass starts from a game that has already run.
        state.PauseTiming();
        test::TempDir dir;
        QuietPorts ports;
        Session session{dir.Path(), ports.AsPorts()};
        ConnectEngine(session);
        // Declared before the map, which is given a reference to it, so it is also destroyed after
        // the map.
        CountingImages images;
        MapModel map(session, images);
        AttachMap(session, map);
        // The tables have to be in the PData folder before the start-up calls below open and
        // verify them.
        if (!RunawayGame(what, depth).Write(session.PDataDir())) {
            state.SkipWithError("the game could not be written");
            return;
        }
        StartProgram(session);
        session.Db().VerifyDatabase();
        InitialiseGame(session, StatusBarId::Main, 10);
        session.FinishPauseMs() = 0;
        // Drops the notices raised while the game was set up, so the counter covers only the start
        // sequence.
        images.notices = 0;
        state.ResumeTiming();

        RunStartOfGameSequence(session);

        state.PauseTiming();
        // Copied out here because session and images end with this pass, while the counters are
        // reported after the loop.
        steps = session.Runner().stepCounter;
        redrawNotices = images.notices;
        narration = session.Display().screen.narrationText.size();
        state.ResumeTiming();
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["map_notices"] = static_cast<double>(redrawNotices);
    state.counters["narration_bytes"] = static_cast<double>(narration);
}

// One function for each action, so that each has its own name in the results; the loop depth comes
// from the registered argument.
void BM_RunawayNothing(benchmark::State& state) { RunawayNew(state, Repeated::Nothing); }
void BM_RunawayNarrate(benchmark::State& state) { RunawayNew(state, Repeated::Narrate); }
void BM_RunawayRoomStatus(benchmark::State& state) { RunawayNew(state, Repeated::RoomStatus); }
void BM_RunawayGameTime(benchmark::State& state) { RunawayNew(state, Repeated::GameTime); }
void BM_RunawayVariable(benchmark::State& state) { RunawayNew(state, Repeated::Variable); }
void BM_RunawayAppendMessage(benchmark::State& state) { RunawayNew(state, Repeated::AppendMessage); }

// Depth 1 is one loop of 1,000 passes; depth 3 runs until the step budget is spent.
BENCHMARK(BM_RunawayNothing)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunawayNarrate)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunawayRoomStatus)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunawayGameTime)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunawayVariable)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunawayAppendMessage)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

/**
 * Procedures shaped like real ones (conditions, loops up to three deep,
 * checks joined by AND or OR) whose checks and actions are random codes with
 * random parameters naming the campaign game's items, rooms, messages and
 * variables: loops whose UNTIL never comes true run their 1,000 passes.
 */
class RandomProcedures {
public:
    // The seed fixes the whole series of procedures for a given build. The distribution's
    // algorithm is left open by the C++ standard, so another standard library may make different
    // procedures from the same seed.
    explicit RandomProcedures(unsigned seed) : m_rng(seed) {}

    // Goes on from where the generator stands, so each call gives another procedure, and what a
    // call returns depends on the calls before it.
    std::vector<test::ProcRow> Make()
    {
        m_rows.clear();
        const int statements = Between(1, 4);
        // Each top-level statement may hold others nested up to three deep.
        for (int i = 0; i < statements; ++i)
            Statement(0, 3);
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            m_rows[i].GSeq = static_cast<int>(i);
        return m_rows;
    }

private:
    // Both ends are included, and lo must not be greater than hi.
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    std::array<int, 6> Parms()
    {
        std::array<int, 6> parms{};
        for (int& p : parms)
            p = Between(-1, 9);
        return parms;
    }

    // Adds one statement with all its parts. While depth remains, 15 in 100 are conditions, 25 are
    // loops and 60 are single actions. At depth 0 only actions are made, which ends the recursion
    // through Statements. A nested statement stands two levels deeper, so starting from level 0
    // and depth 3 the deepest action is at level 6.
    void Statement(int level, int depth)
    {
        const int pick = Between(1, 100);
        if (depth > 0 && pick <= 15) {
            m_rows.push_back(Row(RowKind::Condition, level));
            m_rows.push_back(Row(RowKind::If, level + 1));
            // The checks belong under the If row and must be added before the Then row, since the
            // order of the list becomes the order of the procedure.
            Checks(level + 2);
            m_rows.push_back(Row(RowKind::Then, level + 1));
            Statements(level + 2, depth - 1);
            m_rows.push_back(Row(RowKind::Else, level + 1));
            Statements(level + 2, depth - 1);
        } else if (depth > 0 && pick <= 40) {
            m_rows.push_back(Row(RowKind::Loop, level));
            m_rows.push_back(Row(RowKind::Repeat, level + 1));
            Statements(level + 2, depth - 1);
            m_rows.push_back(Row(RowKind::Until, level + 1));
            Checks(level + 2);
        } else {
            m_rows.push_back(Row(RowKind::Action, level, Between(0, 44), Parms()));
        }
    }

    // Fills one part of a condition or loop with one to three statements, so no part is left
    // empty.
    void Statements(int level, int depth)
    {
        const int count = Between(1, 3);
        for (int i = 0; i < count; ++i)
            Statement(level, depth);
    }

    void Checks(int level)
    {
        const int count = Between(1, 2);
        // Drawn once for the whole group, so two checks in one group are joined the same way.
        const int oper = Between(1, 2);
        for (int i = 0; i < count; ++i) {
            test::ProcRow check = Row(RowKind::Check, level, Between(0, 27), Parms());
            check.GOper = oper;
            m_rows.push_back(check);
        }
    }

    std::mt19937 m_rng;
    std::vector<test::ProcRow> m_rows;
};

// With the first number below, the random procedures are 100 to 399, clear of the introduction,
// which is procedure 1.
constexpr int kCampaignProcedures = 300;
constexpr int kFirstCampaignProcedure = 100;

/** The runaway game with objects, scenery, people, linked messages and variables for the random codes to meet. */
test::GameFixture CampaignGame(unsigned seed)
{
    // Takes over the rooms, the clock rows and the introduction, here a single loop around an
    // action that does nothing, so the campaign begins after a short run.
    test::GameFixture game = RunawayGame(Repeated::Nothing, 1);
    // Objects 1 to 4 lie in rooms 4 to 7, inside the row of rooms. The low numbers of items,
    // messages and variables here are within reach of the random parameters, which run from -1 to
    // 9.
    for (int o = 1; o <= 4; ++o)
        game.Object(o, "thing", 3 + o, o).Verb(o, 1, 12, 0).Verb(o, 1, 13, 0);
    game.Scenery(1, 3, "statue", 3).Scenery(2, 5, "fountain", 4);
    game.Person(2, "Guard", 4, 5).Person(3, "Cook", 6, 6).Verb(2, 3, 16, 0).Verb(3, 3, 17, 2);
    // The messages form a chain: 3 links back to 2, which RunawayGame adds, and 9 links on to 10,
    // a number that no message here has.
    for (int m = 3; m <= 9; ++m)
        game.Message({.MsgNum = m, .MsgText = "Message " + std::to_string(m) + ".", .Links = {m + 1, m - 1}});
    for (int v = 2; v <= 10; ++v)
        game.GV(v, v);
    // Leaves out -3, -12 and -16 to -19, which RunawayGame has already added.
    for (const int system : {-1, -2, -4, -5, -6, -7, -8, -9, -10, -11, -14, -15})
        game.GV(system, 0);
    // One maker serves all the procedures; a new one for each number would start the series again
    // and give the same procedure every time.
    RandomProcedures maker(seed);
    for (int n = kFirstCampaignProcedure; n < kFirstCampaignProcedure + kCampaignProcedures; ++n)
        game.Procedure(n, maker.Make());
    return game;
}

/**
 * Each random procedure as the task of one player action (the action's scope,
 * the run, the after-action processing), on a game that plays on from one
 * action to the next. Reports the slowest action.
 */
void BM_RandomProcedureActions(benchmark::State& state)
{
    const unsigned seed = static_cast<unsigned>(state.range(0));
    double worst = 0;
    int worstProcedure = 0;
    long long worstSteps = 0;
    double total = 0;
    double worstPerUnit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        test::TempDir dir;
        QuietPorts ports;
        Session session{dir.Path(), ports.AsPorts()};
        ConnectEngine(session);
        CountingImages images;
        MapModel map(session, images);
        AttachMap(session, map);
        if (!CampaignGame(seed).Write(session.PDataDir())) {
            state.SkipWithError("the game could not be written");
            return;
        }
        StartProgram(session);
        session.Db().VerifyDatabase();
        InitialiseGame(session, StatusBarId::Main, 10);
        session.FinishPauseMs() = 0;
        // Played before timing resumes, so the introduction does not count towards the actions.
        RunStartOfGameSequence(session);
        state.ResumeTiming();

        // When set, only the procedure with this number runs. All procedures are still generated,
        // so the number keeps its content, but the game has not been through the earlier actions.
        // Text that is no number becomes 0, which matches none of them.
        const char* only = std::getenv("ZOLV_CAMPAIGN_ONLY");
        for (int n = kFirstCampaignProcedure; n < kFirstCampaignProcedure + kCampaignProcedures; ++n) {
            // An earlier action may have left the database disconnected; the remaining procedures
            // are then not run.
            if (!session.Db().IsConnected())
                break;
            if (only != nullptr && n != std::atoi(only))
                continue;
            // The benchmark's own timer covers the whole campaign, so each action needs a clock of
            // its own to find the slowest.
            const auto start = std::chrono::steady_clock::now();
            {
                // The inner block ends the scope before the clock is read, so the work of leaving
                // the action is part of its time.
                const ActionScope action(session);
                // The current room is read afresh for each procedure, as an earlier one may have
                // moved the player.
                SetContext(session, 0, 0, 0, 0, session.World().currentRoom, session.World().currentRoom, 0);
                RunProcedure(session, true, n);
                // Leaving a game that ended would close it; the campaign plays on instead.
                session.Play().endState = GameEndState::Playing;
                AfterAction(session);
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total += seconds;
            const long long spent = session.Runner().stepCounter;
            // Short runs are left out because fixed costs would swamp the figure for each unit. An
            // action of 0.5 seconds and 2,000,000 units gives 250 nanoseconds a unit.
            if (spent > 1'000'000)
                worstPerUnit = std::max(worstPerUnit, seconds * 1e9 / static_cast<double>(spent));
            // Time, procedure number and steps are replaced together, so all three describe the
            // same action; on a tie the earlier one stays.
            if (seconds > worst) {
                worst = seconds;
                worstProcedure = n;
                worstSteps = session.Runner().stepCounter;
            }
        }
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["worst_procedure"] = worstProcedure;
    state.counters["worst_steps"] = static_cast<double>(worstSteps);
    state.counters["mean_ms"] = total * 1000 / kCampaignProcedures;
    // The slowest spending of the budget among actions that spent more than a million units.
    state.counters["worst_ns_per_unit"] = worstPerUnit;
}
// Seeds 1 to 4 are separate runs, each with its own 300 procedures and played through once.
BENCHMARK(BM_RandomProcedureActions)->DenseRange(1, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zolv
