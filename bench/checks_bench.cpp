// checks_bench.cpp: checks and their texts on a large game, the name lists, and 200 rows of real checks and actions.
#include "engine/app/game_init.h"
#include "engine/app/program_start.h"
#include "engine/procedures/catalogue_dispatcher.h"
#include "engine/procedures/checks.h"
#include "engine/procedures/runner.h"
#include "engine/tools/name_lists.h"
#include "synthetic_game.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace zolv {
namespace {

constexpr int kProcedure = 1;
constexpr int kBlocks = 40;

/**
 * The synthetic game (2,000 rooms, 5,000 objects) with a scenery item in
 * three rooms, a conversation, a few global variables, and procedure 1: forty
 * blocks of IF check THEN action ELSE action, 200 rows.
 */
test::GameFixture ChecksGame()
{
    test::GameFixture game = bench::SyntheticGame({.rooms = 2000, .objects = 5000, .procedureRows = 0});
    game.Scenery(1, 3, "tree").Scenery(1, 500, "tree").Scenery(1, 1500, "tree");
    game.GV(1, 3).GV(2, 0).Verb(1, 1, 12, 1).Attribute(1, 1, 1, 1, "shiny");
    game.Add(TableId::VH, {1, 0, 50}).Add(TableId::VH, {1, 1, 0}).Comment(50, 6, "Talk");
    game.Message({.MsgNum = 9000, .MsgText = "A choice worth making, with a long text behind it."});
    game.Add(TableId::Vc, {1, 1, 1, 1, 9000, true, 0, 0, 0, 0});
    std::vector<test::ProcRow> rows;
    auto add = [&rows](int type, int level, int oper, int func, std::array<int, 6> p) {
        rows.push_back({.GSeq = static_cast<int>(rows.size()), .GType = type, .GLevel = level, .GOper = oper,
                        .GFunc = func, .GParm = p});
    };
    for (int block = 0; block < kBlocks; ++block) {
        add(1, 0, 0, 0, {});
        add(6, 1, 0, 0, {});
        // Alternately a GV comparison and whether object 1 is in a room of the tree.
        if (block % 2 == 0)
            add(3, 2, 1, 5, {1, 0, 1, 0, 3});
        else
            add(3, 2, 1, 1, {1, 1, 1, 3, 1, 2});
        add(7, 1, 0, 0, {});
        // GV2 := GV2 + 1 (the ELSE part is not reached for the GV check).
        add(5, 2, 0, 7, {2, 1, 1, 0, 1});
    }
    game.Procedure(kProcedure, rows);
    return game;
}

struct Fixture {
    test::TempDir dir;
    test::RecordingPorts ports;
    std::unique_ptr<Session> session;
    CatalogueDispatcher dispatcher;

    Fixture()
    {
        session = std::make_unique<Session>(dir.Path(), ports.AsPorts());
        ChecksGame().Write(dir / "PData");
        StartProgram(*session);
        session->FinishPauseMs() = 0;
        session->Db().VerifyDatabase();
        InitialiseGame(*session, StatusBarId::Main, 10);
        session->Runner().dispatcher = &dispatcher;
        SetContext(*session, 1, 3, 1, 1, 3, 3, 3);
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void RunCheck(benchmark::State& state, int code, std::array<int, 6> p)
{
    Session& session = *Shared().session;
    const TEvalObj row(0, 3, 0, code, p);
    for (auto _ : state)
        benchmark::DoNotOptimize(EvaluateCheck(session, row));
}

void BM_CheckGlobalVariable(benchmark::State& state)
{
    RunCheck(state, 5, {1, 0, 1, 0, 3});
}
BENCHMARK(BM_CheckGlobalVariable);

void BM_CheckItemInRoomsOfScenery(benchmark::State& state)
{
    RunCheck(state, 1, {1, 1, 1, 3, 1, 2});
}
BENCHMARK(BM_CheckItemInRoomsOfScenery);

void BM_CheckPathStatus(benchmark::State& state)
{
    RunCheck(state, 6, {3, 0, 3, 0, 1, 1});
}
BENCHMARK(BM_CheckPathStatus);

void BM_CheckLightSource(benchmark::State& state)
{
    RunCheck(state, 23, {3, 0, 1});
}
BENCHMARK(BM_CheckLightSource);

void BM_CheckChoiceActive(benchmark::State& state)
{
    RunCheck(state, 26, {1, 0, 1, 0, 1, 1});
}
BENCHMARK(BM_CheckChoiceActive);

void BM_BuildNameLists(benchmark::State& state)
{
    Session& session = *Shared().session;
    for (auto _ : state)
        BuildNameLists(session);
    state.counters["objects"] = static_cast<double>(NameList(session, kObjectNames)->size());
}
BENCHMARK(BM_BuildNameLists)->Unit(benchmark::kMillisecond);

void CheckText(benchmark::State& state, int code, std::array<int, 6> p)
{
    Session& session = *Shared().session;
    BuildNameLists(session);
    for (auto _ : state)
        benchmark::DoNotOptimize(zolv::CheckText(session, code, p));
}

void BM_CheckTextAppearanceOfLastObject(benchmark::State& state)
{
    // The name of the object listed last, found by a walk over all 5,000 entries.
    CheckText(state, 2, {5000, 1, 1, 0, 1});
}
BENCHMARK(BM_CheckTextAppearanceOfLastObject);

void BM_CheckTextChoice(benchmark::State& state)
{
    CheckText(state, 26, {1, 0, 1, 0, 1, 1});
}
BENCHMARK(BM_CheckTextChoice);

void BM_Procedure200RowsOfChecksAndActions(benchmark::State& state)
{
    Session& session = *Shared().session;
    for (auto _ : state) {
        ResetRunCounter(session);
        RunProcedure(session, true, kProcedure);
    }
    if (session.Runner().depth != -1)
        state.SkipWithError("the procedure did not end");
}
BENCHMARK(BM_Procedure200RowsOfChecksAndActions)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zolv
