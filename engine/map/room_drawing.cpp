// room_drawing.cpp: drawing one room: its box, its label, its paths and their marks.
#include "engine/map/exit_marks.h"
#include "engine/map/map_geometry.h"
#include "engine/map/map_model.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace zolv {

namespace {

// Paints one room onto its level's canvas. DrawRoom queues the room while m_holding is set, and
// otherwise DrawRoomNow finds its row and hands it to DrawRoomRow, which returns the level painted
// or 0 for none. DrawRoomRow follows parents to the room that has the box, paints it, then calls
// DrawLabel and DrawPaths. These steps share the canvas's pen, brush and font, and some settings
// deliberately carry over from one to the next, so reordering them changes the picture.
constexpr int kMapDrawnInParent = 2;
constexpr int kMapFirstRoom = 3;
constexpr int kMapLookedIntoOnly = 1;

constexpr int kPathOneWay = 2;
constexpr int kPathSecret = 3;
constexpr int kPathInterrupted = 4;
constexpr int kPathOneWayEnd = 5;

constexpr int kVisibleEverywhere = 0;
constexpr int kVisibleOnMapOnly = 2;

constexpr int kStatusUnused = 0;
constexpr int kStatusLookedAlong = 1;
constexpr int kStatusTravelled = 2;

constexpr int kUp = 9;
constexpr int kDown = 10;

constexpr int kLetterSize = 7;
constexpr int kTextSize = 8;

CanvasPoint Shifted(CanvasPoint p, int dx, int dy)
{
    return {p.x + dx, p.y + dy};
}

} // namespace

void MapModel::DrawRoom(int room)
{
    if (m_holding) {
        // Rooms keep the order of their first request and are held once each: asking for 7, 9 and
        // 7 leaves 7, 9.
        if (std::ranges::find(m_heldRooms, room) == m_heldRooms.end())
            m_heldRooms.push_back(room);
        return;
    }
    DrawRoomNow(room);
}

void MapModel::DrawRoomNow(int room)
{
    const auto row = m_session.Db().Get(TableId::R).Find("RNum", {room});
    if (!row)
        return;
    const int level = DrawRoomRow(*row);
    // Level 0 means nothing was painted. While m_redrawing is set, single rooms send no notice of
    // their own.
    if (level != 0 && !m_redrawing)
        Notify(level);
}

int MapModel::DrawRoomRow(const Row& first)
{
    Table& rooms = m_session.Db().Get(TableId::R);
    const Row* row = &first;
    std::optional<Row> parentRow;
    // A room drawn as its parent: follow the parents; one that comes round again would never end.
    std::vector<int> chain{first.Int("RNum")};
    while (row->Int("MDrawType") == kMapDrawnInParent) {
        const int parent = row->Int("MParent");
        const bool loops = std::find(chain.begin(), chain.end(), parent) != chain.end();
        // If room 12 names parent 15 and room 15 names 12, the chain holds 12 and 15 when 12 comes
        // up again, and drawing stops. A parent number below 3 ends it the same way. The warning
        // appears only in testing mode.
        if (parent < kMapFirstRoom || loops) {
            if (m_session.State().options.testingMode)
                m_session.GetPorts().dialogs.Warning("Invalid Parent (" + std::to_string(parent) + ") for room " +
                                                     std::to_string(row->Int("RNum")));
            return 0;
        }
        // After the first step row points into parentRow, which this assignment overwrites. The
        // parent number was copied out beforehand, and row must not be read again until it is set
        // anew below.
        parentRow = rooms.Find("RNum", {parent});
        if (!parentRow)
            return 0;
        chain.push_back(parent);
        row = &*parentRow;
    }

    const int level = row->Int("MLevel");
    Canvas* canvas = LevelImage(level);
    if (canvas == nullptr)
        return 0;
    // A picture without pixels is not on show; it is drawn whole, this room too, when it is.
    if (!canvas->HoldsPixels()) {
        // This mark is what makes MapView redraw the level when its tab is chosen or the map page
        // is entered.
        m_views[Index(level)].changed = true;
        return 0;
    }
    const LevelView& view = m_views[Index(level)];
    const MapColours& colours = m_colours[Index(level)];
    const int cellSize = CellSize(view.zoomIndex);
    const RoomCell cell =
        CellAt(view.offsetX, view.offsetY, ClipGrid(row->Int("MCol")), ClipGrid(row->Int("MRow")), cellSize);

    const int number = row->Int("RNum");
    const WorldState& world = m_session.World();
    // By now number is the room that owns the box, so a room drawn inside its parent colours the
    // parent's box as current through mapParent. The paths drawn are the parent's too.
    const bool current = number == world.currentRoom || number == world.mapParent;

    canvas->Brush() = {colours.Of(current ? MapColourSlot::Current : MapColourSlot::Room), BrushStyle::Solid};
    canvas->Font().colour = colours.Of(MapColourSlot::Label);
    canvas->Pen().colour = colours.Of(MapColourSlot::Line);
    // The style outlasts the box: DrawPaths does not set it before its first stub, so a dotted box
    // can be followed by dotted stubs.
    canvas->Pen().style = row->Int("RDrawType") == kMapLookedIntoOnly ? PenStyle::Dotted : PenStyle::Solid;
    canvas->Rectangle({cell.x, cell.y, cell.x + cell.w, cell.y + cell.h});

    if (view.zoomIndex == kZoomIndexX4)
        DrawLabel(*canvas, *row, cell.x, cell.y, cellSize);
    DrawPaths(*canvas, number, level, cell.x, cell.y, cellSize);
    return level;
}

void MapModel::DrawLabel(Canvas& canvas, const Row& room, int x, int y, int cell)
{
    const std::string d1 = room.Text("MDesc1");
    const std::string d2 = room.Text("MDesc2");
    const std::string d3 = room.Text("MDesc3");
    const int lines = static_cast<int>(!d1.empty()) + static_cast<int>(!d2.empty()) + static_cast<int>(!d3.empty());
    if (lines == 0)
        return;

    canvas.Brush().style = BrushStyle::Clear;
    canvas.Pen().style = PenStyle::Clear;
    // One pixel inside the box on each side, so that long text cannot paint over the border.
    const CanvasRect clip{x + 1, y + 1, x + cell - 1, y + cell - 1};
    auto put = [&](const std::string& text, int top) {
        // Text wider than the cell starts left of it and loses both ends to the clip: a width of
        // 50 in a cell of 40 starts at x - 5.
        canvas.TextClipped(clip, {x + (cell - canvas.TextWidth(text)) / 2, top}, text);
    };
    if (lines == 1) {
        // Exactly one of the three is not empty, so joining them yields that one without asking
        // which.
        const std::string text = d1 + d2 + d3;
        put(text, y + (cell - canvas.TextHeight(text)) / 2);
    } else if (lines == 2) {
        // Closes the gap when one of the three is empty. With the first and third filled these two
        // are taken; d2 stands in for whichever of them is empty, so it is never used twice.
        const std::string& first = !d1.empty() ? d1 : d2;
        const std::string& second = !d3.empty() ? d3 : d2;
        const int top = (cell - 2 * canvas.TextHeight(first)) / 2;
        put(first, y + top);
        put(second, y + top + canvas.TextHeight(second));
    } else {
        // The three lines are centred as a block. In a cell of 40 with a text height of 12, top is
        // 2 and the lines start at 2, 14 and 26.
        const int top = (cell - 3 * canvas.TextHeight(d1)) / 2;
        put(d1, y + top);
        put(d2, y + top + canvas.TextHeight(d2));
        put(d3, y + top + 2 * canvas.TextHeight(d3));
    }
    // DrawPaths runs next and may draw stubs without setting a style; with the pen left clear they
    // would not be seen.
    canvas.Pen().style = PenStyle::Solid;
}

void MapModel::DrawPaths(Canvas& canvas, int room, int level, int x, int y, int cellSize)
{
    const MapColours& colours = m_colours[Index(level)];
    const CanvasColour line = colours.Of(MapColourSlot::Line);
    const CanvasColour background = colours.Of(MapColourSlot::Background);
    const CanvasColour label = colours.Of(MapColourSlot::Label);
    const bool shortBars = m_views[Index(level)].zoomIndex == kZoomIndexX1;
    // With x and y as the offsets, column 0 and row 0 give back the cell of the room being drawn.
    const RoomCell cell = CellAt(x, y, 0, 0, cellSize);

    // When m_levelExits is set the exits come from it, which spares a read of table X for this
    // room.
    const RoomExits exits =
        m_levelExits != nullptr ? m_levelExits->Of(room) : ReadRoomExits(m_session.Db().Get(TableId::X), room);

    // These are references to the canvas's own state, so each assignment takes effect at once and
    // lasts into the next direction unless it is put back.
    CanvasPen& pen = canvas.Pen();
    CanvasBrush& brush = canvas.Brush();
    CanvasFont& font = canvas.Font();
    pen.colour = line;
    for (int d = 1; d <= kDown; ++d) {
        const std::optional<ExitMarks>& exit = exits[static_cast<std::size_t>(d)];
        if (!exit)
            continue;
        const int type = exit->type;
        const int visibility = exit->visibility;
        if (type <= 0 || (visibility != kVisibleEverywhere && visibility != kVisibleOnMapOnly))
            continue;
        const int status = exit->status;

        // Up and down have no line on a flat map, only a letter outside the upper left or lower
        // right corner.
        if (d == kUp || d == kDown) {
            font.size = kLetterSize;
            if (status >= kStatusTravelled)
                font.colour = line;
            else
                font.colour = background == kColourYellow ? kColourGreen : kColourYellow;
            brush.style = BrushStyle::Clear;
            if (d == kUp)
                canvas.Text({x - 1, y - 11}, "U");
            else
                canvas.Text({x + cellSize - 5, y + cellSize - 1}, "D");
            // The continue skips the rest of the loop, so brush and font are restored here for the
            // directions that follow and for the caller.
            brush.style = BrushStyle::Solid;
            font.colour = label;
            font.size = kTextSize;
            continue;
        }

        if (status == kStatusUnused) {
            // The stub takes the pen style the previous step left, as it always has.
            if (type != kPathSecret) {
                const Segment stub = StubOf(cell, d);
                canvas.Line(stub.from, stub.to);
            }
            continue;
        }

        pen.style = status == kStatusLookedAlong ? PenStyle::Dotted : PenStyle::Solid;
        brush.style = BrushStyle::Clear;
        const Segment path = PathLineOf(cell, d);
        canvas.Line(path.from, path.to);
        // The triangles below are filled with the line's colour, so the brush becomes solid again
        // after the line.
        brush = {line, BrushStyle::Solid};
        const CanvasPoint mid = MidpointOf(cell, d);

        switch (type) {
        case kPathOneWay: {
            const Triangle t = AwayTriangleOf(mid, d);
            canvas.Polygon({t.begin(), t.end()});
            break;
        }
        case kPathOneWayEnd: {
            const Triangle t = TowardTriangleOf(mid, d);
            canvas.Polygon({t.begin(), t.end()});
            break;
        }
        case kPathSecret:
            brush.colour = background;
            font.colour = line;
            // For directions 1 and 5 the smaller letter goes straight on the line. For the others
            // a piece of the line is first painted over in the background colour, where
            // LetterGapOf gives one, and the letter is set there.
            if (d == 1 || d == 5) {
                font.size = kLetterSize;
                canvas.Text(Shifted(mid, -2, -6), "S");
            } else {
                if (const auto gap = LetterGapOf(mid, d)) {
                    pen.colour = background;
                    canvas.Line(gap->from, gap->to);
                    pen.colour = line;
                }
                font.size = kTextSize;
                canvas.Text(Shifted(mid, -2, -7), "S");
            }
            font.colour = label;
            font.size = kTextSize;
            break;
        case kPathInterrupted: {
            for (const Segment& bar : BarsOf(mid, d, shortBars))
                canvas.Line(bar.from, bar.to);
            // The gap comes after the path line and the bars, since it works by painting
            // background over what is already there. The pen then returns to the line colour,
            // which the next direction relies on.
            const Segment gap = BarGapOf(mid, d);
            pen.colour = background;
            canvas.Line(gap.from, gap.to);
            pen.colour = line;
            break;
        }
        // A type with no mark of its own keeps the plain line drawn above.
        default:
            break;
        }
    }
}

} // namespace zolv
