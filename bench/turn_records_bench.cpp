// turn_records_bench.cpp: what the records of a turn cost on the large synthetic game: write-through, undo record, undo.
#include "engine/app/action_modes.h"
#include "engine/app/engine_setup.h"
#include "engine/app/game_init.h"
#include "engine/app/program_start.h"
#include "engine/app/turn_records.h"
#include "engine/world/world_codes.h"
#include "engine/world/world_ops.h"
#include "synthetic_game.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace zolv {
namespace {

constexpr int kEast = 3;
constexpr int kWest = 7;

/** The large synthetic game, started as New starts it, every subsystem connected. */
struct LargeGame {
    LargeGame()
    {
        ports.display = &session.Display();
        ok = bench::SyntheticGame().Write(session.PDataDir());
        StartProgram(session);
        session.FinishPauseMs() = 0;
        session.UserSettings().Set(SettingPos::GettingStarted, 0);
        ConnectEngine(session);
        ok = ok && session.Db().VerifyDatabase();
        InitialiseGame(session, StatusBarId::Main, 10);
        RunStartOfGameSequence(session);
        SetActionMode(session, kModeExamine);
    }

    /** A typical turn: the player walks east or west, carrying an object that changes room with him. */
    void Turn()
    {
        const bool east = session.World().currentRoom == 3;
        MoveItem(session, 1, ItemType::Object, east ? 4 : 3);
        ClickCompass(session, MouseButton::Left, east ? kEast : kWest);
    }

    test::TempDir dir;
    test::RecordingPorts ports;
    Session session{dir.Path(), ports.AsPorts()};
    bool ok = true;
};

/** One whole turn with its records (argument 1) or with none kept (0): the difference is what they cost. */
void BM_TurnOnTheLargeGame(benchmark::State& state)
{
    LargeGame game;
    if (!game.ok) {
        state.SkipWithError("the game could not be started");
        return;
    }
    if (state.range(0) == 0)
        StopTurnRecords(game.session);
    for (auto _ : state)
        game.Turn();
    state.counters["undo records"] = static_cast<double>(game.session.Undo().Count());
}
BENCHMARK(BM_TurnOnTheLargeGame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

/** Only the end of a typical turn's writes: taking the changes, writing them through (journal, commits), the undo record. */
void BM_CommitOfATypicalTurn(benchmark::State& state)
{
    LargeGame game;
    if (!game.ok) {
        state.SkipWithError("the game could not be started");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The turn's changes without their commit: an open action scope holds them.
            game.session.Db().Changes().SetTablesRecorded(true);
            std::array<bool, kTableCount>& began = game.session.Runner().scopes.began;
            for (const TableDef& def : TableCatalogue()) {
                Table& table = game.session.Db().Get(def.id);
                began[static_cast<std::size_t>(def.id)] = table.IsOpen() && table.Begin();
            }
            const bool east = game.session.World().currentRoom == 3;
            MoveItem(game.session, 1, ItemType::Object, east ? 4 : 3);
            MoveItem(game.session, 1, ItemType::Person, east ? 4 : 3);
            game.session.Db().Memory().SetPreRoomsToCurrent();
            if (auto turn = game.session.Db().Get(TableId::GV).Find("GVNum", {-1})) {
                turn->Set("GVVal", Value(turn->Int("GVVal") + 1));
                game.session.Db().Get(TableId::GV).Post(*turn);
            }
            game.session.Db().Changes().SetTablesRecorded(false);
        }
        state.ResumeTiming();
        CommitAction(game.session, game.session.Runner().scopes.began);
    }
}
BENCHMARK(BM_CommitOfATypicalTurn)->Unit(benchmark::kMicrosecond);

/** One Undo Turn after a typical turn, the screen rebuilt as after a load. */
void BM_UndoTurnOnTheLargeGame(benchmark::State& state)
{
    LargeGame game;
    if (!game.ok) {
        state.SkipWithError("the game could not be started");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        game.Turn();
        state.ResumeTiming();
        if (!UndoTurn(game.session).undone) {
            state.SkipWithError("nothing was undone");
            return;
        }
    }
}
BENCHMARK(BM_UndoTurnOnTheLargeGame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zolv
