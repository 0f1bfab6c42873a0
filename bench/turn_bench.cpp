// turn_bench.cpp: one full after-action processing on a synthetic game whose 1,000 objects each have an Active Task of ten rows.
#include "engine/app/game_init.h"
#include "engine/app/program_start.h"
#include "engine/procedures/catalogue_dispatcher.h"
#include "engine/procedures/procedure_codes.h"
#include "engine/world/turn_cycle.h"
#include "synthetic_game.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

namespace zolv {
namespace {

constexpr int kTasks = 1000;
constexpr int kFirstTaskProcedure = 1001;
constexpr int kVariables = 100;
/** The second variables each task adds to lie above the first ones. */
constexpr int kSecondVariables = 50;

test::ProcRow Row(RowKind kind, int level, int seq, int parent, int oper = 0, int func = 0,
                  std::array<int, 6> parms = {})
{
    return {.GSeq = seq, .GType = static_cast<int>(kind), .GLevel = level, .GOper = oper, .GFunc = func,
            .GParm = parms, .GParent = parent};
}

/**
 * IF GV v >= 0 AND the Subject's appearance is 0 THEN add 1 to GV v and 2 to
 * GV w ELSE subtract 1 from GV v: ten rows, two checks and two actions run.
 */
std::vector<test::ProcRow> TaskRows(int v, int w)
{
    return {
        Row(RowKind::Condition, 0, 0, -1),
        Row(RowKind::If, 1, 1, 0),
        Row(RowKind::Check, 2, 2, 1, kOperAnd, 5, {v, 4, 1, 0, 0}),
        Row(RowKind::Check, 2, 3, 1, kOperAnd, 2, {1, 5, 1, 0, 0}),
        Row(RowKind::Then, 1, 4, 0),
        Row(RowKind::Action, 2, 5, 4, 0, 7, {v, 1, 1, 0, 1}),
        Row(RowKind::Action, 2, 6, 4, 0, 7, {w, 1, 1, 0, 2}),
        Row(RowKind::Else, 1, 7, 0),
        Row(RowKind::Action, 2, 8, 7, 0, 7, {v, 2, 1, 0, 1}),
        Row(RowKind::Action, 0, 9, -1, 0, 0),
    };
}

test::GameFixture TaskGame()
{
    test::GameFixture game = bench::SyntheticGame({.rooms = 200, .objects = kTasks, .procedureRows = 0});
    for (int v = 1; v <= kVariables + kSecondVariables; ++v)
        game.GV(v, 0);
    for (int o = 1; o <= kTasks; ++o) {
        const int procedure = kFirstTaskProcedure + o - 1;
        game.Procedure(procedure, TaskRows(o % kVariables + 1, kVariables + o % kSecondVariables + 1))
            .Verb(o, 1, 11, procedure)
            .Verb(o, 1, 12, 0);
    }
    return game;
}

void BM_AfterActionWith1000ActiveTasks(benchmark::State& state)
{
    test::TempDir dir;
    test::RecordingPorts ports;
    Session session{dir.Path(), ports.AsPorts()};
    CatalogueDispatcher dispatcher;
    if (!TaskGame().Write(session.PDataDir())) {
        state.SkipWithError("the game could not be written");
        return;
    }
    StartProgram(session);
    session.FinishPauseMs() = 0;
    session.Db().VerifyDatabase();
    InitialiseGame(session, StatusBarId::Main, 10);
    AttachPlay(session);
    session.Runner().dispatcher = &dispatcher;
    session.World().refresh.SetAll();
    AfterAction(session);

    for (auto _ : state) {
        ports.log.clear();
        ports.changes.clear();
        AfterAction(session);
    }
    // Every task adds 1 to one variable per turn: the tasks all ran.
    const int perTurn = kTasks / kVariables;
    const int turns = static_cast<int>(state.iterations()) + 1;
    const Value first = session.Db().Get(TableId::GV).Lookup("GVNum", {1}, "GVVal");
    if (first.AsInt32() != std::min(perTurn * turns, 32767))
        state.SkipWithError("not every Active Task ran");
}
BENCHMARK(BM_AfterActionWith1000ActiveTasks)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zolv
