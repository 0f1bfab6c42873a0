// database_bench.cpp: a keyed lookup on V and a filtered walk of a memory table, both on 10,000 rows.
#include "engine/database/game_database.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

namespace zolv {
namespace {

constexpr int kRows = 10000;

void BM_KeyedLookupOnV(benchmark::State& state)
{
    test::TempDir dir;
    test::GameFixture game = test::GameFixture::Basic();
    // Four rows share an item number and differ in type, so each key is unique: i = 9999 gives
    // item 2500, type 4.
    for (int i = 0; i < kRows; ++i)
        game.Verb(i / 4 + 1, 1 + i % 4, 12, i);
    game.Write(dir.Path());
    GameDatabase db(dir.Path());
    db.OpenGameTables();
    Table& v = db.Get(TableId::V);
    int i = 0;
    for (auto _ : state) {
        // Repeats the key formula of the set-up and wraps after 9,999, so each lookup asks for a
        // row that was written.
        const int n = i++ % kRows;
        benchmark::DoNotOptimize(v.Lookup("INum;IType;VerbNum", {n / 4 + 1, 1 + n % 4, 12}, "ProgNum"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyedLookupOnV);

MemoryTables ManyObjects()
{
    MemoryTables m;
    // Rooms run from 3 to 102 and hold 100 objects each; ORm=50 matches the rows where i % 100 is
    // 47.
    for (int i = 1; i <= kRows; ++i)
        m.mtObj.Append({.ONum = static_cast<std::int16_t>(i), .ODesc = "object " + std::to_string(i),
                        .ORm = static_cast<std::int16_t>(3 + i % 100)});
    return m;
}

void BM_MemoryFilterWalkByText(benchmark::State& state)
{
    const MemoryTables m = ManyObjects();
    // The filter is passed as text on each pass, so its parsing is measured with the walk.
    for (auto _ : state)
        benchmark::DoNotOptimize(m.mtObj.Filtered("ORm=50"));
}
BENCHMARK(BM_MemoryFilterWalkByText);

void BM_MemoryFilterWalkParsedOnce(benchmark::State& state)
{
    const MemoryTables m = ManyObjects();
    const RowFilter filter = RowFilter::Equals("ORm", 50);
    for (auto _ : state)
        benchmark::DoNotOptimize(m.mtObj.Filtered(filter));
}
BENCHMARK(BM_MemoryFilterWalkParsedOnce);

} // namespace
} // namespace zolv
