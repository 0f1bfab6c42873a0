// package_maker.h: game packages (.ZLV, .ZVG) made from fixtures for tests.
#pragma once

#include "tests/support/game_fixture.h"

#include <filesystem>
#include <vector>

namespace zolv::test {

/** Writes the game's table files and packs them into package; false on failure. */
bool MakePackage(const GameFixture& game, const std::filesystem::path& package);
/** Packs the files of dir into package. */
bool PackFolder(const std::filesystem::path& dir, const std::filesystem::path& package);
/** The first bytes of a PNG picture of the given size (enough for its header to be read). */
std::vector<std::uint8_t> PngHeader(int width, int height);

} // namespace zolv::test
