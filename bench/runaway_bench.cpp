// runaway_bench.cpp: New on a small game whose introduction repeats one action inside nested endless loops.
#include "engine/app/engine_setup.h"
#include "engine/app/game_init.h"
#include "engine/app/program_start.h"
#include "engine/map/map_model.h"
#include "engine/procedures/procedure_codes.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <array>

namespace zolv {
namespace {

constexpr int kIntroduction = 1;
constexpr int kRooms = 12;

/** The actions the loops repeat. */
enum class Repeated { Nothing, Narrate, RoomStatus, GameTime, Variable, AppendMessage };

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
    case Repeated::Variable:
        return Row(RowKind::Action, level, 7, {1, 1, 1, 0, 1});
    case Repeated::AppendMessage:
        return Row(RowKind::Action, level, 24, {2, 1, 1, 0, 1});
    }
    return Row(RowKind::Action, level);
}

/** depth loops inside each other whose UNTIL parts hold "[No Check]", around the one action. */
std::vector<test::ProcRow> NestedLoops(Repeated what, int depth)
{
    std::vector<test::ProcRow> rows;
    for (int d = 0; d < depth; ++d) {
        rows.push_back(Row(RowKind::Loop, 2 * d));
        rows.push_back(Row(RowKind::Repeat, 2 * d + 1));
    }
    rows.push_back(ActionRow(what, 2 * depth));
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

/** Ports that keep nothing, so a long run does not grow a log. */
class QuietPorts : public test::RecordingPorts {
public:
    void StatusChanged(StatusBarId) override {}
    void SetBusy(bool) override {}
    void Wait(int) override {}
    void DisplayChanged(DisplayPart) override {}
};

/** Level pictures that draw nothing but count the level redraws the front end hears of. */
class CountingImages : public MapImages {
public:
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

    Canvas* LevelImage(int level) override { return level >= 1 && level <= 5 ? &m_levels[level - 1] : nullptr; }
    CanvasSize ScrollBoxSize(int) override { return {400, 300}; }
    void LevelChanged(int) override { ++notices; }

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
        state.PauseTiming();
        test::TempDir dir;
        QuietPorts ports;
        Session session{dir.Path(), ports.AsPorts()};
        ConnectEngine(session);
        CountingImages images;
        MapModel map(session, images);
        AttachMap(session, map);
        if (!RunawayGame(what, depth).Write(session.PDataDir())) {
            state.SkipWithError("the game could not be written");
            return;
        }
        StartProgram(session);
        session.Db().VerifyDatabase();
        InitialiseGame(session, StatusBarId::Main, 10);
        session.FinishPauseMs() = 0;
        images.notices = 0;
        state.ResumeTiming();

        RunStartOfGameSequence(session);

        state.PauseTiming();
        steps = session.Runner().stepCounter;
        redrawNotices = images.notices;
        narration = session.Display().screen.narrationText.size();
        state.ResumeTiming();
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["map_notices"] = static_cast<double>(redrawNotices);
    state.counters["narration_bytes"] = static_cast<double>(narration);
}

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

} // namespace
} // namespace zolv
