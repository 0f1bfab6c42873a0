// source_checker.h: the problems a designer wants to know of before shipping a game.
#pragma once

#include "engine/source/game_tables.h"
#include "engine/source/problem.h"

#include <vector>

namespace zolv {

/**
 * Checks the tables of a game: duplicate keys; values outside their ranges
 * (field widths and codes); links to messages, procedures, rooms, items,
 * conversation layers and responses that do not exist; procedures the runner
 * would stop with "Invalid Procedure"; rooms outside the map grid, on even
 * cells or sharing a cell; items in rooms that do not exist. Each problem
 * names its table, row and field, and its place in the source when known.
 */
std::vector<Problem> CheckGame(const GameTables& tables);

} // namespace zolv
