// archive_bench.cpp: listing, expanding and compressing the package of a large synthetic game.
#include "engine/archive/archive.h"
#include "engine/common/files.h"
#include "synthetic_game.h"
#include "tests/support/package_maker.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace zolv {
namespace {

/** The synthetic game's table files and their package. */
struct PackedGame {
    PackedGame()
    {
        // The tables are written as loose files first because PackFolder works from the folder;
        // the same files later serve as the input of the compress benchmark.
        bench::SyntheticGame().Write(dir / "tables");
        test::PackFolder(dir / "tables", dir / "GAME.ZVG");
        std::filesystem::create_directories(dir / "out");
    }

    std::vector<std::filesystem::path> Tables() const
    {
        // Names from ListFiles are joined to the folder again, as CompressFiles is handed full
        // paths.
        std::vector<std::filesystem::path> files;
        for (const std::string& name : ListFiles(dir / "tables"))
            files.push_back(dir / "tables" / name);
        return files;
    }

    test::TempDir dir;
};

void BM_ListPackage(benchmark::State& state)
{
    // Packing the game happens before the loop starts, so it is not part of the measured time.
    PackedGame game;
    for (auto _ : state)
        benchmark::DoNotOptimize(ListArchive(game.dir / "GAME.ZVG"));
}
BENCHMARK(BM_ListPackage)->Unit(benchmark::kMillisecond);

void BM_ExpandPackage(benchmark::State& state)
{
    PackedGame game;
    // The out folder is not emptied between passes, so later passes expand over whatever the pass
    // before left there.
    for (auto _ : state)
        benchmark::DoNotOptimize(ExpandArchive(game.dir / "GAME.ZVG", game.dir / "out", DefaultTablePassword()));
}
BENCHMARK(BM_ExpandPackage)->Unit(benchmark::kMillisecond);

void BM_CompressPackage(benchmark::State& state)
{
    PackedGame game;
    const std::vector<std::filesystem::path> files = game.Tables();
    for (auto _ : state)
        benchmark::DoNotOptimize(CompressFiles(files, game.dir / "SAVED.ZVG", DefaultTablePassword()));
    // Read after the loop, when the last pass has left its package; file_size throws if there is
    // none.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(game.dir / "SAVED.ZVG"));
}
BENCHMARK(BM_CompressPackage)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zolv
