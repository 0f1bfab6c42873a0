// check_map.cpp: rooms on the map grid of their level.
#include "engine/source/check_context.h"

#include <map>
#include <tuple>

namespace zolv::check {

// Checks where rooms stand on the map in two passes over R. The first gathers the grid size of
// each level from the rows numbered -1 to -5; the second places the real rooms on those grids, so
// it must come after, as a level's row may follow its rooms. A room is tested for lying in the
// grid, for standing on odd cells and for sharing its cell, and may fail several of these at once.
void CheckMap(CheckContext& context)
{
    const TableData& rooms = context.Get(TableId::R);
    struct Grid {
        std::int64_t columns = 0;
        std::int64_t rows = 0;
    };
    std::map<std::int64_t, Grid> levels;
    for (const TableRow& row : rooms.Rows()) {
        const std::int64_t number = rooms.Int(row, "RNum");
        // The negated row number is the level: RNum -2 gives the grid of level 2.
        if (number >= -5 && number <= -1)
            levels[-number] = {rooms.Int(row, "MCol"), rooms.Int(row, "MRow")};
    }
    std::map<std::tuple<std::int64_t, std::int64_t, std::int64_t>, std::int64_t> cells;
    for (std::size_t r = 0; r < rooms.Rows().size(); ++r) {
        const TableRow& row = rooms.Rows()[r];
        const std::int64_t number = rooms.Int(row, "RNum");
        const std::int64_t level = rooms.Int(row, "MLevel");
        // A room with MDrawType 2 is drawn as its map parent, so its own column and row are not
        // judged.
        if (number < 3 || level < 1 || level > 5 || rooms.Int(row, "MDrawType") == 2)
            continue;
        const auto grid = levels.find(level);
        if (grid == levels.end()) {
            context.Report(TableId::R, r, "MLevel",
                           "map level " + std::to_string(level) + " has no row (RNum " + std::to_string(-level) +
                               ") giving its grid");
            continue;
        }
        const std::int64_t column = rooms.Int(row, "MCol");
        const std::int64_t line = rooms.Int(row, "MRow");
        const std::string gridSize = std::to_string(grid->second.columns) + " columns, " +
            std::to_string(grid->second.rows) + " rows";
        // With 5 columns the valid numbers are 0 to 4, and rooms can stand on 1 and 3.
        if (column < 0 || column >= grid->second.columns)
            context.Report(TableId::R, r, "MCol",
                           "column " + std::to_string(column) + " lies outside the grid of level " +
                               std::to_string(level) + " (" + gridSize + ", counted from 0)");
        if (line < 0 || line >= grid->second.rows)
            context.Report(TableId::R, r, "MRow",
                           "row " + std::to_string(line) + " lies outside the grid of level " + std::to_string(level) +
                               " (" + gridSize + ", counted from 0)");
        // If both numbers are even, one problem is given, on MCol. A negative odd number leaves a
        // remainder of -1, not 0, so it is reported only as outside the grid.
        if (column % 2 == 0 || line % 2 == 0)
            context.Report(TableId::R, r, column % 2 == 0 ? "MCol" : "MRow",
                           "the room stands on an even cell (" + std::to_string(column) + ", " + std::to_string(line) +
                               "); rooms stand on cells whose column and row are both odd, paths on the cells between");
        // emplace keeps the first room of a cell, so a third room there is also reported against
        // the first.
        const auto [it, added] = cells.emplace(std::make_tuple(level, column, line), number);
        if (!added)
            context.Report(TableId::R, r, "MCol",
                           "the room shares its map cell with room " + std::to_string(it->second));
    }
}

} // namespace zolv::check
