// map_geometry.cpp: the geometry tables of the eight compass directions.
#include "engine/map/map_geometry.h"

#include <cstddef>

namespace zolv {

namespace {

/**
 * A coordinate measured from the cell: from its origin (x or y) or its centre
 * (cx or cy), plus a number of cell sizes, plus pixels.
 */
struct Coord {
    // Picks the base that cells and pixels are added to: the cell's cx or cy when true, its x or y
    // when false.
    bool fromCentre;
    int cells;
    int pixels;
};

struct CellPoint {
    Coord x;
    Coord y;
};

struct CellSegment {
    CellPoint from;
    CellPoint to;
};

// O(1, 0) is the first pixel past the right or bottom edge and O(0, -1) the last one before the
// left or top edge, since a cell covers x to x + w - 1. y grows downwards, so North is negative.
constexpr Coord O(int cells, int pixels) { return {false, cells, pixels}; }
constexpr Coord C(int cells, int pixels) { return {true, cells, pixels}; }

// Index 0 is direction 1 (North), clockwise to 7 (North-West).
constexpr std::array<CellSegment, 8> kStubs{{
    {{C(0, 0), O(0, -1)}, {C(0, 0), O(0, -6)}},
    {{O(1, 0), O(0, -1)}, {O(1, 5), O(0, -6)}},
    {{O(1, 0), C(0, 0)}, {O(1, 5), C(0, 0)}},
    {{O(1, 0), O(1, 0)}, {O(1, 5), O(1, 5)}},
    {{C(0, 0), O(1, 0)}, {C(0, 0), O(1, 5)}},
    {{O(0, -1), O(1, 0)}, {O(0, -6), O(1, 5)}},
    {{O(0, 0), C(0, 0)}, {O(0, -6), C(0, 0)}},
    {{O(0, -1), O(0, -1)}, {O(0, -6), O(0, -6)}},
}};

// Each line crosses the whole neighbouring cell, and its excluded end lies on the edge of the cell
// after that. With y = 40 and size 13, North runs from 39 to 26, so 27 is the last row drawn. West
// starts on the cell's own first column, as its stub does.
constexpr std::array<CellSegment, 8> kPathLines{{
    {{C(0, 0), O(0, -1)}, {C(0, 0), O(-1, -1)}},
    {{O(1, 0), O(0, -1)}, {O(2, 0), O(-1, -1)}},
    {{O(1, 0), C(0, 0)}, {O(2, 0), C(0, 0)}},
    {{O(1, 0), O(1, 0)}, {O(2, 0), O(2, 0)}},
    {{C(0, 0), O(1, 0)}, {C(0, 0), O(2, 0)}},
    {{O(0, -1), O(1, 0)}, {O(-1, -1), O(2, 0)}},
    {{O(0, 0), C(0, 0)}, {O(-1, -1), C(0, 0)}},
    {{O(0, -1), O(0, -1)}, {O(-1, -1), O(-1, -1)}},
}};

// One cell size from this cell's centre along each axis the direction moves on, which is the
// centre of the adjacent cell.
constexpr std::array<CellPoint, 8> kMidpoints{{
    {C(0, 0), C(-1, 0)},
    {C(1, 0), C(-1, 0)},
    {C(1, 0), C(0, 0)},
    {C(1, 0), C(1, 0)},
    {C(0, 0), C(1, 0)},
    {C(-1, 0), C(1, 0)},
    {C(-1, 0), C(0, 0)},
    {C(-1, 0), C(-1, 0)},
}};

using Offsets3 = std::array<CanvasPoint, 3>;

// Each corner is an offset from the midpoint, not from the corner before it. The tip is not at a
// fixed index: North has it first, South last.
constexpr std::array<Offsets3, 8> kAway{{
    {{{0, -4}, {-3, 3}, {3, 3}}},
    {{{5, -5}, {-4, 0}, {0, 4}}},
    {{{5, 0}, {-2, -3}, {-2, 3}}},
    {{{5, 5}, {-4, 0}, {0, -4}}},
    {{{-3, -3}, {3, -3}, {0, 4}}},
    {{{-5, 5}, {0, -4}, {4, 0}}},
    {{{-5, 0}, {2, -3}, {2, 3}}},
    {{{-5, -5}, {0, 4}, {4, 0}}},
}};

// Entry i equals kAway's entry for the opposite direction, (i + 4) % 8: North here is South there.
// A change to one table needs the same change in the other.
constexpr std::array<Offsets3, 8> kToward{{
    {{{-3, -3}, {3, -3}, {0, 4}}},
    {{{-5, 5}, {0, -4}, {4, 0}}},
    {{{-5, 0}, {2, -3}, {2, 3}}},
    {{{-5, -5}, {0, 4}, {4, 0}}},
    {{{0, -4}, {-3, 3}, {3, 3}}},
    {{{5, -5}, {-4, 0}, {0, 4}}},
    {{{5, 0}, {-2, -3}, {-2, 3}}},
    {{{5, 5}, {-4, 0}, {0, -4}}},
}};

struct OffsetSegment {
    CanvasPoint from;
    CanvasPoint to;
};

/** Bars and gaps by axis: 0 for North and South, 1 East and West, 2 the NE-SW diagonal, 3 the SE-NW one. */
struct AxisMarks {
    // Ends are excluded, so -6 to 7 covers the 13 pixels -6 to 6, evenly about the midpoint. The
    // short bars cover 9, from -4 to 4. On the diagonals the counts are 11 and 7.
    std::array<OffsetSegment, 2> longBars;
    std::array<OffsetSegment, 2> shortBars;
    // Covers the three pixels -1, 0 and 1 along the path, which fit between the bars at -2 and 2
    // without touching them.
    OffsetSegment barGap;
    bool hasLetterGap;
    // Read only when hasLetterGap is set; the straight axes leave it zeroed.
    OffsetSegment letterGap;
};

constexpr std::array<AxisMarks, 4> kAxisMarks{{
    {{{{{-6, -2}, {7, -2}}, {{-6, 2}, {7, 2}}}},
     {{{{-4, -2}, {5, -2}}, {{-4, 2}, {5, 2}}}},
     {{0, -1}, {0, 2}},
     false,
     {}},
    {{{{{-2, -6}, {-2, 7}}, {{2, -6}, {2, 7}}}},
     {{{{-2, -4}, {-2, 5}}, {{2, -4}, {2, 5}}}},
     {{-1, 0}, {2, 0}},
     false,
     {}},
    {{{{{-7, -3}, {4, 8}}, {{-3, -7}, {8, 4}}}},
     {{{{-5, -1}, {2, 6}}, {{-1, -5}, {6, 2}}}},
     {{-1, 1}, {2, -2}},
     true,
     {{-4, 4}, {4, -4}}},
    {{{{{3, -7}, {-8, 4}}, {{7, -3}, {-4, 8}}}},
     {{{{1, -5}, {-6, 2}}, {{5, -1}, {-2, 6}}}},
     {{-1, -1}, {2, 2}},
     true,
     {{-4, -4}, {4, 4}}},
}};

std::size_t Index(int direction)
{
    // The unsigned remainder keeps the index within 0 to 7: direction 0 gives 7 and 9 gives 0, so
    // such a value picks another direction's entry instead of reading past the table.
    return static_cast<std::size_t>(direction - 1) % 8;
}

const AxisMarks& MarksOf(int direction)
{
    // 1 and 5 share an axis, as do 3 and 7, 2 and 6, 4 and 8.
    static constexpr std::array<std::size_t, 8> kAxis{0, 2, 1, 3, 0, 2, 1, 3};
    // Direction 6 has index 5, which maps to axis 2. Bars and gaps look the same from either end
    // of a path, so four entries serve eight directions.
    return kAxisMarks[kAxis[Index(direction)]];
}

int Resolve(const Coord& c, int origin, int centre, int size)
{
    // For O(-1, -1) with origin 40 and size 13 this is 40 - 13 - 1 = 26.
    return (c.fromCentre ? centre : origin) + c.cells * size + c.pixels;
}

CanvasPoint Resolve(const RoomCell& cell, const CellPoint& p)
{
    return {Resolve(p.x, cell.x, cell.cx, cell.w), Resolve(p.y, cell.y, cell.cy, cell.h)};
}

Segment Resolve(const RoomCell& cell, const CellSegment& s)
{
    return {Resolve(cell, s.from), Resolve(cell, s.to)};
}

CanvasPoint Plus(CanvasPoint mid, CanvasPoint offset)
{
    return {mid.x + offset.x, mid.y + offset.y};
}

Segment Plus(CanvasPoint mid, const OffsetSegment& s)
{
    return {Plus(mid, s.from), Plus(mid, s.to)};
}

Triangle Plus(CanvasPoint mid, const Offsets3& offsets)
{
    return {Plus(mid, offsets[0]), Plus(mid, offsets[1]), Plus(mid, offsets[2])};
}

} // namespace

RoomCell CellAt(int offsetX, int offsetY, int column, int row, int cellSize)
{
    RoomCell cell;
    cell.x = offsetX + column * cellSize;
    cell.y = offsetY + row * cellSize;
    cell.w = cell.h = cellSize;
    // Integer division puts the centre exactly in the middle of an odd size: 13 gives x + 6, with
    // six pixels on either side. An even size takes the left or upper of the two middle pixels.
    cell.cx = cell.x + (cellSize - 1) / 2;
    cell.cy = cell.y + (cellSize - 1) / 2;
    return cell;
}

Segment StubOf(const RoomCell& cell, int direction)
{
    return Resolve(cell, kStubs[Index(direction)]);
}

Segment PathLineOf(const RoomCell& cell, int direction)
{
    return Resolve(cell, kPathLines[Index(direction)]);
}

CanvasPoint MidpointOf(const RoomCell& cell, int direction)
{
    return Resolve(cell, kMidpoints[Index(direction)]);
}

Triangle AwayTriangleOf(CanvasPoint mid, int direction)
{
    return Plus(mid, kAway[Index(direction)]);
}

Triangle TowardTriangleOf(CanvasPoint mid, int direction)
{
    return Plus(mid, kToward[Index(direction)]);
}

std::array<Segment, 2> BarsOf(CanvasPoint mid, int direction, bool shortBars)
{
    const AxisMarks& marks = MarksOf(direction);
    const auto& bars = shortBars ? marks.shortBars : marks.longBars;
    return {Plus(mid, bars[0]), Plus(mid, bars[1])};
}

Segment BarGapOf(CanvasPoint mid, int direction)
{
    return Plus(mid, MarksOf(direction).barGap);
}

std::optional<Segment> LetterGapOf(CanvasPoint mid, int direction)
{
    const AxisMarks& marks = MarksOf(direction);
    // Without this check a straight path would get a zero-length segment at the midpoint instead
    // of none.
    if (!marks.hasLetterGap)
        return std::nullopt;
    return Plus(mid, marks.letterGap);
}

} // namespace zolv
