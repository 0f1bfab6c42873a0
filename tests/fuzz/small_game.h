// small_game.h: the tiny game the table and runner targets start from, as table files.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zolv::fuzz {

/** Procedures 1 to 4 are left to the fuzz input: the introduction, tasks, the path's procedures, the post-process. */
inline constexpr int kFuzzProcedureCount = 4;

/**
 * The runner's step limit in the targets: far above what the small game's well-formed procedures
 * take, low enough that a runaway input ends in milliseconds; what a step costs still shows.
 */
inline constexpr int kFuzzStepLimit = 50'000;

/** The nineteen table files of the small game, by name, read once per process. */
const std::vector<std::pair<std::string, std::string>>& SmallGameFiles();

/** Makes dir hold the small game's table files and nothing else. */
void WriteSmallGame(const std::filesystem::path& dir);

} // namespace zolv::fuzz
