// synthetic_game.h: large generated games for benchmarks.
#pragma once

#include "tests/support/game_fixture.h"

namespace zolv::bench {

struct SyntheticSize {
    int rooms = 2000;
    int objects = 5000;
    int procedureRows = 50000;
};

/**
 * A game of the given size: rooms on a grid over five levels joined by exits,
 * objects spread over the rooms, a few people, messages, and procedures of
 * twenty action rows each.
 */
test::GameFixture SyntheticGame(const SyntheticSize& size = {});

} // namespace zolv::bench
