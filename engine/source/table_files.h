// table_files.h: the game tables in memory read from and written to the nineteen table files of a folder.
#pragma once

#include "engine/source/game_tables.h"
#include "engine/source/problem.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zolv {

struct LoadedTables {
    GameTables tables;
    /** Missing files, files that are no game table, unknown and missing fields. */
    std::vector<Problem> problems;
    /** False when a table file exists but cannot be read. */
    bool ok = true;
};

/**
 * Reads the table files of dir. A missing file leaves its table empty; a field
 * the file lacks takes its default in every row. Rows come in key order (file
 * order for tables without a key).
 */
LoadedTables LoadTableFiles(const std::filesystem::path& dir);

/**
 * Writes all nineteen table files into dir (created when missing), replacing
 * files of the same names, several at once. False, with the reason of the first
 * table in catalogue order that failed, when a file cannot be written or a row
 * breaks its table's unique key.
 */
bool WriteTableFiles(const GameTables& tables, const std::filesystem::path& dir, std::string& error);

/** The paths of the nineteen table files in dir. */
std::vector<std::filesystem::path> TableFilePaths(const std::filesystem::path& dir);

} // namespace zolv
