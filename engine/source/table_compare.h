// table_compare.h: whether two sets of game tables hold the same rows.
#pragma once

#include "engine/source/game_tables.h"

#include <string>

namespace zolv {

/**
 * The first difference between a and b, or empty when every table has the
 * same columns and the same rows: in key order for tables with a key, in
 * stored order for the others.
 */
std::string FirstTableDifference(const GameTables& a, const GameTables& b);

} // namespace zolv
