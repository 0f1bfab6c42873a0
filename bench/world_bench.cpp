// world_bench.cpp: the display refresh after the player walks into a room holding 2,000 objects and 200 people.
#include "engine/app/game_init.h"
#include "engine/app/program_start.h"
#include "engine/world/display_refresh.h"
#include "engine/world/world_ops.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

namespace zolv {
namespace {

constexpr int kObjects = 2000;
constexpr int kPeople = 200;
constexpr int kCrowdedRoom = 4;

/**
 * Room 3 (empty, where the player starts) and room 4 holding everything. Every
 * item has its own two-message list name read with its appearance; a quarter
 * of the people have an Active Message. With dark, room 4 is dark and the
 * player carries a lamp.
 */
test::GameFixture CrowdedGame(bool dark)
{
    test::GameFixture game = test::GameFixture::Basic();
    game.Room({.RNum = kCrowdedRoom, .MCol = 2, .RDescMsg = 1, .MDesc1 = "Market"})
        .Message({.MsgNum = 1, .MsgText = "A crowded market."})
        .Message({.MsgNum = 2, .MsgText = "(worn)"})
        .Exit({.RNum = 3, .XNum = 3, .XDest = kCrowdedRoom})
        .Exit({.RNum = kCrowdedRoom, .XNum = 7, .XDest = 3});
    int message = 10;
    for (int o = 1; o <= kObjects; ++o, ++message) {
        game.Object(o, "thing", kCrowdedRoom, message)
            .Message({.MsgNum = message, .MsgText = "item number " + std::to_string(o), .Links = {0, 2}})
            .Verb(o, 1, 12, o % 2)
            .Verb(o, 1, 14, 0);
    }
    for (int p = 2; p <= kPeople + 1; ++p, ++message) {
        game.Person(p, "someone", kCrowdedRoom, message)
            .Message({.MsgNum = message, .MsgText = "Person " + std::to_string(p)})
            .Verb(p, 3, 12, 0);
        if (p % 4 == 0)
            game.Verb(p, 3, 17, 1);
    }
    if (dark)
        game.Verb(kCrowdedRoom, 4, 14, 2).Object(kObjects + 1, "lamp", kInventory).Verb(kObjects + 1, 1, 14, 2);
    return game;
}

void RefreshAfterMove(benchmark::State& state, bool dark)
{
    test::TempDir dir;
    test::RecordingPorts ports;
    Session session{dir.Path(), ports.AsPorts()};
    CrowdedGame(dark).Write(dir / "PData");
    StartProgram(session);
    session.Db().VerifyDatabase();
    InitialiseGame(session, StatusBarId::Main, 10);
    session.World().refresh.SetAll();
    RefreshDisplay(session);

    for (auto _ : state) {
        state.PauseTiming();
        MoveItem(session, kPlayer, ItemType::Person, 3);
        RefreshDisplay(session);
        MoveItem(session, kPlayer, ItemType::Person, kCrowdedRoom);
        ports.changes.clear();
        state.ResumeTiming();
        RefreshDisplay(session);
    }
    if (session.Display().screen.environment.size() != kObjects + kPeople + 1)
        state.SkipWithError("the environment list is not complete");
}

void BM_RefreshAfterMoveIntoCrowdedRoom(benchmark::State& state)
{
    RefreshAfterMove(state, false);
}
BENCHMARK(BM_RefreshAfterMoveIntoCrowdedRoom)->Unit(benchmark::kMillisecond);

void BM_RefreshAfterMoveIntoCrowdedDarkRoomWithALamp(benchmark::State& state)
{
    RefreshAfterMove(state, true);
}
BENCHMARK(BM_RefreshAfterMoveIntoCrowdedDarkRoomWithALamp)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zolv
