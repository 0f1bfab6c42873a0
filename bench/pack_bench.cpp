// pack_bench.cpp: zolv-pack's build of the synthetic game source at scale 0.25 (make_synthetic_source.py,
// written at build time), whole and by its steps: reading the source (in parts side by side, and whole on one
// thread), checking it, writing the tables.
// The whole build is zolv-pack's own, compiled in from cli/pack.
#include "cli/pack/commands.h"
#include "engine/common/files.h"
#include "engine/source/source_checker.h"
#include "engine/source/source_reader.h"
#include "engine/source/table_files.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <stdexcept>

namespace zolv {
namespace {

const std::filesystem::path kSource = ZOLV_SYNTHETIC_SOURCE;

const std::string& SourceText()
{
    static const std::string text = [] {
        std::optional<std::string> read = ReadWholeFile(kSource);
        if (!read)
            throw std::runtime_error("cannot read " + kSource.string());
        return std::move(*read);
    }();
    return text;
}

SourceReadResult ReadSource()
{
    SourceReadResult read = ReadGameSource(SourceText(), kSource.parent_path());
    if (!read.Ok())
        throw std::runtime_error(FormatProblem(kSource.string(), read.problems.front()));
    return read;
}

void BM_PackReadSyntheticSource(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSource());
    state.counters["bytes"] = static_cast<double>(SourceText().size());
}
BENCHMARK(BM_PackReadSyntheticSource)->Unit(benchmark::kMillisecond);

// The same source read whole on one thread, as a source too small to cut is: what reading in parts saves.
void BM_PackReadSyntheticSourceWhole(benchmark::State& state)
{
    for (auto _ : state) {
        SourceReadResult read = ReadGameSourceInParts(SourceText(), kSource.parent_path(), 1);
        if (!read.Ok())
            state.SkipWithError("the synthetic source does not read");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_PackReadSyntheticSourceWhole)->Unit(benchmark::kMillisecond);

void BM_PackCheckSyntheticSource(benchmark::State& state)
{
    const SourceReadResult read = ReadSource();
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckGame(read.tables));
}
BENCHMARK(BM_PackCheckSyntheticSource)->Unit(benchmark::kMillisecond);

void BM_PackWriteSyntheticTables(benchmark::State& state)
{
    const SourceReadResult read = ReadSource();
    test::TempDir dir;
    std::string error;
    for (auto _ : state) {
        if (!WriteTableFiles(read.tables, dir / "tables", error))
            state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_PackWriteSyntheticTables)->Unit(benchmark::kMillisecond);

// `zolv-pack build` itself: read, check while the table files are written, pack them into a master file.
void BM_PackBuildSyntheticSource(benchmark::State& state)
{
    test::TempDir dir;
    std::ostringstream out;
    std::ostringstream err;
    for (auto _ : state) {
        if (pack::Build(kSource, dir / "SYNTHETIC.ZLV", false, {out, err}) != pack::Status::Clean)
            state.SkipWithError(err.str().c_str());
    }
}
BENCHMARK(BM_PackBuildSyntheticSource)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zolv
