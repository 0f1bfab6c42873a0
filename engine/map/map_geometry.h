// map_geometry.h: where a room's box, stubs, paths, arrowheads and bars lie on a level picture.
#pragma once

#include "engine/ports/canvas.h"

#include <array>
#include <optional>

namespace zolv {

/** A room's grid cell in pixels: origin, size and the centre used by its paths. */
struct RoomCell {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int cx = 0;
    int cy = 0;
};

/** The cell of column and row on a level whose cell (0, 0) begins at the offsets. */
RoomCell CellAt(int offsetX, int offsetY, int column, int row, int cellSize);

/** A line from a point up to, not including, another. */
struct Segment {
    CanvasPoint from;
    CanvasPoint to;
    bool operator==(const Segment&) const = default;
};

using Triangle = std::array<CanvasPoint, 3>;

/** For the compass directions 1 to 8 (callers check the range). */
Segment StubOf(const RoomCell& cell, int direction);
Segment PathLineOf(const RoomCell& cell, int direction);
/** Middle of the path, in the cell between the two rooms. */
CanvasPoint MidpointOf(const RoomCell& cell, int direction);
/** The One-Way arrowhead: its tip points away from this room. */
Triangle AwayTriangleOf(CanvasPoint mid, int direction);
/** The arrowhead of the far end of a One-Way path: its tip points to this room. */
Triangle TowardTriangleOf(CanvasPoint mid, int direction);
/** The two bars across an Interrupted path; short ones are for cells of 13 pixels. */
std::array<Segment, 2> BarsOf(CanvasPoint mid, int direction, bool shortBars);
/** The background line that opens the path between the bars. */
Segment BarGapOf(CanvasPoint mid, int direction);
/** The background line under a Secret path's letter; only the diagonals have one. */
std::optional<Segment> LetterGapOf(CanvasPoint mid, int direction);

} // namespace zolv
