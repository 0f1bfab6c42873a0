// small_game.h: the tiny game the table and runner targets start from, as table files.
#pragma once

#include "engine/procedures/runner_state.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zolv::fuzz {

/** Procedures 1 to 4 are left to the fuzz input: the introduction, tasks, the path's procedures, the post-process. */
inline constexpr int kFuzzProcedureCount = 4;

/**
 * The runner's budget in the targets: a tenth of what one player action may spend, so that a runaway
 * input ends within about a second even in the fuzz build, while work the budget does not count
 * still shows as a timeout.
 */
inline constexpr int kFuzzStepLimit = kStepLimit / 10;

/** The nineteen table files of the small game, by name, read once per process. */
const std::vector<std::pair<std::string, std::string>>& SmallGameFiles();

/** Makes dir hold the small game's table files and nothing else. */
void WriteSmallGame(const std::filesystem::path& dir);

} // namespace zolv::fuzz
