// room_geometry_test.cpp: stubs, paths, arrowheads, bars, Secret letters and U/D letters on the recording canvas.
#include "tests/engine/map/map_fixture.h"

#include <functional>

namespace zolv::test {
namespace {

// The room whose drawing is tested. It is at column 3, row 5, which leaves free cells around it
// for paths in all eight directions.
constexpr int kRoom = 10;

/** A cell in pixels, as the tables of the eight directions measure from it. */
struct Cell {
    // The top left corner, the size and the centre, in pixels. The centre is x + (w - 1) / 2, so a
    // 49-pixel cell has 24 pixels on each side of it.
    int x, y, w, h, cx, cy;
};

using PointOf = std::function<CanvasPoint(const Cell&)>;

// What one direction should look like. The PointOf members give finished points computed from a
// cell, while the arrays hold offsets that a test adds to mid, the middle of the path. One row
// therefore serves every zoom.
struct DirectionCase {
    // 1 is up and the numbers run clockwise to 8, up and to the left; the even ones are the
    // diagonals.
    int direction;
    PointOf stubFrom, stubTo, pathFrom, pathTo, mid;
    // Corners of the arrowhead for a path leading away from the room, and for one that points back
    // at it.
    std::array<CanvasPoint, 3> away, toward;
    // Two bars of two points each: entries 0 and 1 are the first bar, 2 and 3 the second. The
    // short form is used at the smallest zoom.
    std::array<CanvasPoint, 4> longBars, shortBars;
    // The stretch between the two bars, painted over in the background colour so that the path
    // looks broken.
    std::array<CanvasPoint, 2> barGap;
    // True for the diagonals alone: there an extra background line clears the path before the
    // Secret letter is drawn. For the straight directions letterGapLine stays empty and is not
    // read.
    bool letterGap;
    std::array<CanvasPoint, 2> letterGapLine;
};

// The geometry tables, written out as a designer reads them.
const std::vector<DirectionCase>& Directions()
{
    // Built once and returned by reference. The entries stand in order of direction, so direction
    // d is at index d - 1; the test of opposite triangles indexes the list that way.
    static const std::vector<DirectionCase> cases{
        {1, [](const Cell& c) { return CanvasPoint{c.cx, c.y - 1}; }, [](const Cell& c) { return CanvasPoint{c.cx, c.y - 6}; },
         [](const Cell& c) { return CanvasPoint{c.cx, c.y - 1}; }, [](const Cell& c) { return CanvasPoint{c.cx, c.y - c.h - 1}; },
         [](const Cell& c) { return CanvasPoint{c.cx, c.cy - c.h}; },
         {{{0, -4}, {-3, 3}, {3, 3}}}, {{{-3, -3}, {3, -3}, {0, 4}}},
         {{{-6, -2}, {7, -2}, {-6, 2}, {7, 2}}}, {{{-4, -2}, {5, -2}, {-4, 2}, {5, 2}}}, {{{0, -1}, {0, 2}}}, false, {}},
        {2, [](const Cell& c) { return CanvasPoint{c.x + c.w, c.y - 1}; }, [](const Cell& c) { return CanvasPoint{c.x + c.w + 5, c.y - 6}; },
         [](const Cell& c) { return CanvasPoint{c.x + c.w, c.y - 1}; }, [](const Cell& c) { return CanvasPoint{c.x + 2 * c.w, c.y - c.h - 1}; },
         [](const Cell& c) { return CanvasPoint{c.cx + c.w, c.cy - c.h}; },
         {{{5, -5}, {-4, 0}, {0, 4}}}, {{{-5, 5}, {0, -4}, {4, 0}}},
         {{{-7, -3}, {4, 8}, {-3, -7}, {8, 4}}}, {{{-5, -1}, {2, 6}, {-1, -5}, {6, 2}}}, {{{-1, 1}, {2, -2}}}, true,
         {{{-4, 4}, {4, -4}}}},
        {3, [](const Cell& c) { return CanvasPoint{c.x + c.w, c.cy}; }, [](const Cell& c) { return CanvasPoint{c.x + c.w + 5, c.cy}; },
         [](const Cell& c) { return CanvasPoint{c.x + c.w, c.cy}; }, [](const Cell& c) { return CanvasPoint{c.x + 2 * c.w, c.cy}; },
         [](const Cell& c) { return CanvasPoint{c.cx + c.w, c.cy}; },
         {{{5, 0}, {-2, -3}, {-2, 3}}}, {{{-5, 0}, {2, -3}, {2, 3}}},
         {{{-2, -6}, {-2, 7}, {2, -6}, {2, 7}}}, {{{-2, -4}, {-2, 5}, {2, -4}, {2, 5}}}, {{{-1, 0}, {2, 0}}}, false, {}},
        {4, [](const Cell& c) { return CanvasPoint{c.x + c.w, c.y + c.h}; }, [](const Cell& c) { return CanvasPoint{c.x + c.w + 5, c.y + c.h + 5}; },
         [](const Cell& c) { return CanvasPoint{c.x + c.w, c.y + c.h}; }, [](const Cell& c) { return CanvasPoint{c.x + 2 * c.w, c.y + 2 * c.h}; },
         [](const Cell& c) { return CanvasPoint{c.cx + c.w, c.cy + c.h}; },
         {{{5, 5}, {-4, 0}, {0, -4}}}, {{{-5, -5}, {0, 4}, {4, 0}}},
         {{{3, -7}, {-8, 4}, {7, -3}, {-4, 8}}}, {{{1, -5}, {-6, 2}, {5, -1}, {-2, 6}}}, {{{-1, -1}, {2, 2}}}, true,
         {{{-4, -4}, {4, 4}}}},
        {5, [](const Cell& c) { return CanvasPoint{c.cx, c.y + c.h}; }, [](const Cell& c) { return CanvasPoint{c.cx, c.y + c.h + 5}; },
         [](const Cell& c) { return CanvasPoint{c.cx, c.y + c.h}; }, [](const Cell& c) { return CanvasPoint{c.cx, c.y + 2 * c.h}; },
         [](const Cell& c) { return CanvasPoint{c.cx, c.cy + c.h}; },
         {{{-3, -3}, {3, -3}, {0, 4}}}, {{{0, -4}, {-3, 3}, {3, 3}}},
         {{{-6, -2}, {7, -2}, {-6, 2}, {7, 2}}}, {{{-4, -2}, {5, -2}, {-4, 2}, {5, 2}}}, {{{0, -1}, {0, 2}}}, false, {}},
        {6, [](const Cell& c) { return CanvasPoint{c.x - 1, c.y + c.h}; }, [](const Cell& c) { return CanvasPoint{c.x - 6, c.y + c.h + 5}; },
         [](const Cell& c) { return CanvasPoint{c.x - 1, c.y + c.h}; }, [](const Cell& c) { return CanvasPoint{c.x - c.w - 1, c.y + 2 * c.h}; },
         [](const Cell& c) { return CanvasPoint{c.cx - c.w, c.cy + c.h}; },
         {{{-5, 5}, {0, -4}, {4, 0}}}, {{{5, -5}, {-4, 0}, {0, 4}}},
         {{{-7, -3}, {4, 8}, {-3, -7}, {8, 4}}}, {{{-5, -1}, {2, 6}, {-1, -5}, {6, 2}}}, {{{-1, 1}, {2, -2}}}, true,
         {{{-4, 4}, {4, -4}}}},
        {7, [](const Cell& c) { return CanvasPoint{c.x, c.cy}; }, [](const Cell& c) { return CanvasPoint{c.x - 6, c.cy}; },
         [](const Cell& c) { return CanvasPoint{c.x, c.cy}; }, [](const Cell& c) { return CanvasPoint{c.x - c.w - 1, c.cy}; },
         [](const Cell& c) { return CanvasPoint{c.cx - c.w, c.cy}; },
         {{{-5, 0}, {2, -3}, {2, 3}}}, {{{5, 0}, {-2, -3}, {-2, 3}}},
         {{{-2, -6}, {-2, 7}, {2, -6}, {2, 7}}}, {{{-2, -4}, {-2, 5}, {2, -4}, {2, 5}}}, {{{-1, 0}, {2, 0}}}, false, {}},
        {8, [](const Cell& c) { return CanvasPoint{c.x - 1, c.y - 1}; }, [](const Cell& c) { return CanvasPoint{c.x - 6, c.y - 6}; },
         [](const Cell& c) { return CanvasPoint{c.x - 1, c.y - 1}; }, [](const Cell& c) { return CanvasPoint{c.x - c.w - 1, c.y - c.h - 1}; },
         [](const Cell& c) { return CanvasPoint{c.cx - c.w, c.cy - c.h}; },
         {{{-5, -5}, {0, 4}, {4, 0}}}, {{{5, 5}, {-4, 0}, {0, -4}}},
         {{{3, -7}, {-8, 4}, {7, -3}, {-4, 8}}}, {{{1, -5}, {-6, 2}, {5, -1}, {-2, 6}}}, {{{-1, -1}, {2, 2}}}, true,
         {{{-4, -4}, {4, 4}}}},
    };
    return cases;
}

CanvasPoint Add(CanvasPoint a, CanvasPoint b)
{
    return {a.x + b.x, a.y + b.y};
}

std::vector<CanvasPoint> Shifted(CanvasPoint mid, const std::array<CanvasPoint, 3>& offsets)
{
    // Keeps the order of the corners, since the drawn polygon is compared point by point.
    return {Add(mid, offsets[0]), Add(mid, offsets[1]), Add(mid, offsets[2])};
}

class RoomGeometryTest : public MapTest {
protected:
    void SetUp() override
    {
        GameFixture game;
        game.Title("Geometry").Room({.RNum = -1, .MLevel = 0, .MCol = 9, .MRow = 9, .RDrawType = 2, .MName = "Ground"});
        game.Room({.RNum = kRoom, .MLevel = 1, .MCol = 3, .MRow = 5, .RDrawType = 2});
        // The player is placed in another room, far from the one under test, so room 10 is drawn
        // as an ordinary room.
        game.Room({.RNum = 3, .MLevel = 1, .MCol = 7, .MRow = 7, .RDrawType = 2}).Person(1, "You", 3);
        game.GV(-51, 0, "255"); // red background, black lines
        Start(game);
        // Set after Start, so that it is the size in force when the tests draw.
        images.scrollBox = {100, 80};
    }

    /** Draws the room alone with one exit set and returns the recorded calls after its box. */
    std::vector<CanvasOp> DrawWithExit(int zoomIndex, int direction, int type, int visibility, int status)
    {
        // The zoom comes first, and the log is cleared only after zoom and exits are set, so the
        // returned calls come from DrawRoom alone.
        Zoom(zoomIndex);
        // All ten exits are reset, the eight directions and up (9) and down (10), because the
        // loops call this repeatedly on the same room and an exit of the previous round would be
        // drawn as well.
        for (int d = 1; d <= 10; ++d)
            SetExit(kRoom, d, 0, 0, 0);
        SetExit(kRoom, direction, type, visibility, status);
        Level().Clear();
        map.DrawRoom(kRoom);
        std::vector<CanvasOp> ops = Level().ops;
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one. The check that follows keeps erase from running on an empty
        // list.
        EXPECT_FALSE(ops.empty());
        if (!ops.empty())
            ops.erase(ops.begin());
        return ops;
    }

    Cell CellOf() const
    {
        // Reads the zoom now in force, so a test has to call this after DrawWithExit or Zoom. With
        // no offset at x4 the cell begins at 3 * 49 = 147 and 5 * 49 = 245.
        const LevelView& view = map.View(1);
        const int w = CellSize(view.zoomIndex);
        const int x = view.offsetX + 3 * w;
        const int y = view.offsetY + 5 * w;
        return {x, y, w, w, x + (w - 1) / 2, y + (w - 1) / 2};
    }
};

constexpr std::array<int, 3> kZooms{kZoomIndexX4, kZoomIndexX2, kZoomIndexX1};

TEST_F(RoomGeometryTest, CellCentresAreTwentyFourTwelveAndSixPixelsIn)
{
    // The zoom index runs against the magnification: 1 has the largest cells, with a centre of (49
    // - 1) / 2 = 24, and 4 the smallest, with (13 - 1) / 2 = 6.
    for (const auto& [zoom, centre] : std::vector<std::pair<int, int>>{{1, 24}, {2, 12}, {4, 6}}) {
        Zoom(zoom);
        const Cell cell = CellOf();
        EXPECT_EQ(cell.cx - cell.x, centre) << "zoom " << zoom;
        const auto ops = DrawWithExit(zoom, 3, 1, 0, 2);
        ASSERT_FALSE(ops.empty());
        // A path to the East starts at half the cell's height, so its y shows which centre the
        // drawing code used.
        EXPECT_EQ(ops[0].points[0].y, cell.y + centre) << "zoom " << zoom;
    }
}

TEST_F(RoomGeometryTest, UnusedExitsDrawTheirStub)
{
    for (int zoom : kZooms) {
        for (const DirectionCase& c : Directions()) {
            // Status 0 means the exit has not been used. A plain exit then gives a single short
            // line and no path.
            const auto ops = DrawWithExit(zoom, c.direction, 1, 0, 0);
            ASSERT_EQ(ops.size(), 1u) << "zoom " << zoom << " direction " << c.direction;
            const Cell cell = CellOf();
            EXPECT_EQ(ops[0].kind, CanvasOpKind::Line);
            EXPECT_EQ(ops[0].points[0], c.stubFrom(cell)) << "zoom " << zoom << " direction " << c.direction;
            EXPECT_EQ(ops[0].points[1], c.stubTo(cell)) << "zoom " << zoom << " direction " << c.direction;
            EXPECT_EQ(ops[0].pen.colour, kColourBlack);
        }
    }
}

TEST_F(RoomGeometryTest, StubsAreFiveLongExceptWestWhichIsSix)
{
    Zoom(kZoomIndexX4);
    for (const DirectionCase& c : Directions()) {
        const Cell cell = CellOf();
        const CanvasPoint from = c.stubFrom(cell);
        const CanvasPoint to = c.stubTo(cell);
        // The larger of the two distances, so that a diagonal stub moving 5 across and 5 down
        // counts as 5.
        const int length = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        // This checks the table itself. West begins on the cell's edge, x, and ends at x - 6; the
        // two left diagonals end at x - 6 as well but begin at x - 1.
        EXPECT_EQ(length, c.direction == 7 ? 6 : 5) << c.direction;
    }
}

TEST_F(RoomGeometryTest, UsedPathsDrawTheirLineDottedWhenOnlyLookedAlong)
{
    for (int zoom : kZooms) {
        for (const DirectionCase& c : Directions()) {
            // Status 1 is a path only looked along and 2 one that was walked. Both have the same
            // end points; only the pen differs.
            for (int status : {1, 2}) {
                const auto ops = DrawWithExit(zoom, c.direction, 1, 0, status);
                ASSERT_EQ(ops.size(), 1u);
                const Cell cell = CellOf();
                EXPECT_EQ(ops[0].points[0], c.pathFrom(cell)) << "zoom " << zoom << " direction " << c.direction;
                EXPECT_EQ(ops[0].points[1], c.pathTo(cell)) << "zoom " << zoom << " direction " << c.direction;
                EXPECT_EQ(ops[0].pen.style, status == 1 ? PenStyle::Dotted : PenStyle::Solid);
                EXPECT_EQ(ops[0].brush.style, BrushStyle::Clear);
            }
        }
    }
}

TEST_F(RoomGeometryTest, OneWayPathsPointAwayAndTheirFarEndsPointBack)
{
    for (int zoom : kZooms) {
        for (const DirectionCase& c : Directions()) {
            // Type 2 is the end where a one-way path starts, 5 the end it arrives at. The
            // visibility of 2 passed below still lets the path be drawn.
            for (int type : {2, 5}) {
                const auto ops = DrawWithExit(zoom, c.direction, type, 2, 1);
                ASSERT_EQ(ops.size(), 2u);
                const CanvasOp& triangle = ops[1];
                ASSERT_EQ(triangle.kind, CanvasOpKind::Polygon);
                // The middle of the path lies one cell from the room's centre, in the free cell
                // between two rooms, so both ends place their arrowhead on the same spot.
                const CanvasPoint mid = c.mid(CellOf());
                EXPECT_EQ(triangle.points, Shifted(mid, type == 2 ? c.away : c.toward))
                    << "zoom " << zoom << " direction " << c.direction << " type " << type;
                EXPECT_EQ(triangle.brush, (CanvasBrush{kColourBlack, BrushStyle::Solid}));
                EXPECT_EQ(triangle.pen.style, PenStyle::Dotted) << "the arrowhead keeps the path's style";
            }
        }
    }
}

TEST_F(RoomGeometryTest, AnAwayTriangleCoincidesWithTheTowardTriangleOfTheRoomAtTheOtherEnd)
{
    // The room two cells away in direction d sees the same midpoint from the opposite direction.
    for (const DirectionCase& c : Directions()) {
        // The opposite of direction d has index (d + 3) % 8: direction 1 gives index 4, which is
        // direction 5, and direction 6 wraps to index 1, which is direction 2.
        const DirectionCase& back = Directions()[static_cast<std::size_t>((c.direction + 3) % 8)];
        // Sorting by x and then y makes this a comparison of the same three corners in whatever
        // order a row lists them.
        auto sorted = [](std::vector<CanvasPoint> p) {
            std::sort(p.begin(), p.end(), [](CanvasPoint a, CanvasPoint b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
            return p;
        };
        EXPECT_EQ(sorted(Shifted({0, 0}, c.away)), sorted(Shifted({0, 0}, back.toward))) << c.direction;
    }
}

TEST_F(RoomGeometryTest, InterruptedPathsDrawTwoBarsAndOpenTheGapBetweenThem)
{
    for (int zoom : kZooms) {
        for (const DirectionCase& c : Directions()) {
            const auto ops = DrawWithExit(zoom, c.direction, 4, 0, 2);
            // The path, the two bars and the gap, in that order. The gap must come last, as it has
            // to cover the path already drawn.
            ASSERT_EQ(ops.size(), 4u);
            const CanvasPoint mid = c.mid(CellOf());
            // At x1 a cell is 13 pixels wide, and a long bar from -6 to 7 would fill it, so bars
            // from -4 to 5 are used there.
            const auto& bars = zoom == kZoomIndexX1 ? c.shortBars : c.longBars;
            for (std::size_t b = 0; b < 2; ++b) {
                EXPECT_EQ(ops[1 + b].points[0], Add(mid, bars[2 * b])) << "zoom " << zoom << " direction " << c.direction;
                EXPECT_EQ(ops[1 + b].points[1], Add(mid, bars[2 * b + 1])) << "zoom " << zoom << " direction " << c.direction;
                EXPECT_EQ(ops[1 + b].pen.colour, kColourBlack);
            }
            // The bars lie at -2 and 2 from the middle, and for direction 1 the gap runs from -1
            // to 2 between them.
            EXPECT_EQ(ops[3].points[0], Add(mid, c.barGap[0]));
            EXPECT_EQ(ops[3].points[1], Add(mid, c.barGap[1]));
            // 255 is the background that SetUp stored for the level.
            EXPECT_EQ(ops[3].pen.colour, 255) << "the gap is drawn in the background";
        }
    }
}

TEST_F(RoomGeometryTest, SecretPathsShowAnSOverTheirMiddle)
{
    for (int zoom : kZooms) {
        for (const DirectionCase& c : Directions()) {
            for (int status : {1, 2}) {
                const auto ops = DrawWithExit(zoom, c.direction, 3, 0, status);
                const CanvasPoint mid = c.mid(CellOf());
                const bool vertical = c.direction == 1 || c.direction == 5;
                // Path and letter for the straight directions; the diagonals have the background
                // line between the two.
                ASSERT_EQ(ops.size(), c.letterGap ? 3u : 2u) << c.direction;
                if (c.letterGap) {
                    EXPECT_EQ(ops[1].points[0], Add(mid, c.letterGapLine[0]));
                    EXPECT_EQ(ops[1].points[1], Add(mid, c.letterGapLine[1]));
                    EXPECT_EQ(ops[1].pen.colour, 255);
                }
                // The letter is the last call in both forms, since its filled background has to
                // lie over the path.
                const CanvasOp& letter = ops.back();
                EXPECT_EQ(letter.kind, CanvasOpKind::Text);
                EXPECT_EQ(letter.text, "S");
                // Up and down paths use a smaller letter, set one pixel lower than in the other
                // directions.
                EXPECT_EQ(letter.points[0], Add(mid, {-2, vertical ? -6 : -7})) << c.direction;
                EXPECT_EQ(letter.font.size, vertical ? 7 : 8);
                EXPECT_EQ(letter.font.colour, kColourBlack);
                EXPECT_EQ(letter.brush, (CanvasBrush{255, BrushStyle::Solid})) << "the letter's cell hides the path";
            }
        }
    }
}

TEST_F(RoomGeometryTest, UnusedSecretPathsDrawNothing)
{
    // Drawing even a stub would give a Secret exit away before it was found.
    for (const DirectionCase& c : Directions())
        EXPECT_TRUE(DrawWithExit(kZoomIndexX4, c.direction, 3, 0, 0).empty()) << c.direction;
}

TEST_F(RoomGeometryTest, HiddenExitsDrawNothingAndMapOnlyExitsDraw)
{
    struct Case {
        int type, visibility;
        bool drawn;
    };
    // Visibility 0 and 2 draw the exit, 1 and 3 hide it whatever its type. A type of 0 or -1 means
    // nothing is drawn even when visible.
    for (const Case& c : {Case{1, 0, true}, Case{1, 1, false}, Case{1, 2, true}, Case{1, 3, false},
                          Case{2, 1, false}, Case{4, 3, false}, Case{0, 0, false}, Case{-1, 0, false}}) {
        // One straight direction, one diagonal and one letter, so each way of drawing an exit is
        // covered.
        for (int direction : {1, 6, 9}) {
            // Status 2, a path already walked, shows that use does not uncover a hidden exit.
            const auto ops = DrawWithExit(kZoomIndexX2, direction, c.type, c.visibility, 2);
            EXPECT_EQ(!ops.empty(), c.drawn) << "type " << c.type << " visibility " << c.visibility << " d " << direction;
        }
    }
}

TEST_F(RoomGeometryTest, UpAndDownLettersSitAtTheCornersInTheirColours)
{
    struct Case {
        int direction;
        int type;
        int status;
        std::string letter;
        CanvasColour colour;
    };
    // The letter stays yellow until the path has been walked; looking along it, status 1, is not
    // enough. An interrupted down path shows its letter alone, without bars.
    const std::vector<Case> cases{
        {9, 1, 0, "U", kColourYellow}, {9, 1, 1, "U", kColourYellow}, {9, 1, 2, "U", kColourBlack},
        {10, 1, 0, "D", kColourYellow}, {10, 4, 2, "D", kColourBlack},
        {9, 3, 0, "U", kColourYellow}, // a Secret up path shows its letter while unused
    };
    for (int zoom : kZooms) {
        for (const Case& c : cases) {
            const auto ops = DrawWithExit(zoom, c.direction, c.type, 0, c.status);
            ASSERT_EQ(ops.size(), 1u);
            const Cell cell = CellOf();
            // U stands above the top left corner and D at the bottom right one. At x4 with the
            // cell at (147, 245) that is (146, 234) for U and (191, 293) for D.
            const CanvasPoint at = c.direction == 9 ? CanvasPoint{cell.x - 1, cell.y - 11}
                                                     : CanvasPoint{cell.x + cell.w - 5, cell.y + cell.h - 1};
            EXPECT_EQ(ops[0].text, c.letter);
            EXPECT_EQ(ops[0].points[0], at) << "zoom " << zoom;
            EXPECT_EQ(ops[0].font.colour, c.colour) << "status " << c.status;
            EXPECT_EQ(ops[0].font.size, 7);
            // Unlike the Secret letter, these leave what is behind them visible.
            EXPECT_EQ(ops[0].brush.style, BrushStyle::Clear);
        }
    }
}

TEST_F(RoomGeometryTest, UnusedUpLettersAreGreenOnAYellowLevel)
{
    map.SetZoomIndex(1, kZoomIndexX4);
    Table& gv = session.Db().Get(TableId::GV);
    auto row = gv.Find("GVNum", {-51});
    // The row must exist before it is dereferenced below; SetUp created it with the red
    // background.
    ASSERT_TRUE(row);
    // 65535 is yellow, the colour an unused letter normally has, so the letter would vanish on
    // this background and green takes its place.
    row->Set("GVDesc", "65535");
    ASSERT_TRUE(gv.Post(*row));
    // The map works with colours it has read earlier, so the changed row has no effect until they
    // are read again.
    map.ReadMapColours();
    const auto ops = DrawWithExit(kZoomIndexX4, 9, 1, 0, 1);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].font.colour, kColourGreen);
}

TEST_F(RoomGeometryTest, ConcreteCoordinatesAtZoomFour)
{
    // Room at column 3, row 5 at x4: its cell begins at (147, 245), its centre is (171, 269).
    auto ops = DrawWithExit(kZoomIndexX4, 1, 2, 0, 2);
    ASSERT_EQ(ops.size(), 2u);
    // The path runs from 245 - 1 = 244 up to 245 - 49 - 1 = 195, at the centre's x of 171.
    EXPECT_EQ(ops[0].points, (std::vector<CanvasPoint>{{171, 244}, {171, 195}}));
    // The middle is at (171, 269 - 49 = 220). The tip is 4 above it at 216, the base 3 below at
    // 223 and 3 to each side.
    EXPECT_EQ(ops[1].points, (std::vector<CanvasPoint>{{171, 216}, {168, 223}, {174, 223}}));
    // Type 0 is no exit at all, so not even a stub appears; the same direction with type 1 then
    // gives one.
    ops = DrawWithExit(kZoomIndexX4, 6, 0, 0, 0);
    EXPECT_TRUE(ops.empty());
    ops = DrawWithExit(kZoomIndexX4, 6, 1, 0, 0);
    ASSERT_EQ(ops.size(), 1u);
    // The stub begins one pixel left of the cell, 147 - 1 = 146, and just below it, 245 + 49 =
    // 294, then goes 5 pixels outwards both ways.
    EXPECT_EQ(ops[0].points, (std::vector<CanvasPoint>{{146, 294}, {141, 299}}));
}

} // namespace
} // namespace zolv::test
