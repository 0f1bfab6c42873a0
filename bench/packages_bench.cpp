// packages_bench.cpp: saving and loading a large synthetic game.
#include "engine/app/packages.h"
#include "engine/app/program_start.h"
#include "synthetic_game.h"
#include "tests/support/package_maker.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

namespace zolv {
namespace {

/** A program directory with the synthetic game installed and loaded. */
struct LoadedGame {
    LoadedGame()
    {
        // The package lies in the program directory itself and is built before the session loads
        // it below.
        test::MakePackage(bench::SyntheticGame(), dir / "INITIAL.ZLV");
        StartProgram(session);
        session.FinishPauseMs() = 0;
        LoadPosition(session, dir / "INITIAL.ZLV", StatusBarId::Main);
    }

    // Declaration order matters: session is initialised from dir and ports, so both must be
    // declared before it, and they are destroyed after it.
    test::TempDir dir;
    test::RecordingPorts ports;
    Session session{dir.Path(), ports.AsPorts()};
};

void BM_SaveLargeGame(benchmark::State& state)
{
    LoadedGame game;
    for (auto _ : state)
        benchmark::DoNotOptimize(SavePosition(game.session, game.dir / "Saved Games" / "BIG.ZVG", true));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(game.dir / "Saved Games" / "BIG.ZVG"));
}
BENCHMARK(BM_SaveLargeGame)->Unit(benchmark::kMillisecond);

void BM_LoadLargeGame(benchmark::State& state)
{
    LoadedGame game;
    // Saved once before the loop, so that only loading is measured. Each pass loads into the same
    // session, on top of the position the pass before loaded.
    SavePosition(game.session, game.dir / "Saved Games" / "BIG.ZVG", false);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadPosition(game.session, game.dir / "Saved Games" / "BIG.ZVG", StatusBarId::Main));
}
BENCHMARK(BM_LoadLargeGame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zolv
