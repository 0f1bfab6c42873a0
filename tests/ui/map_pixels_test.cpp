// map_pixels_test.cpp: the map drawn on Qt pictures: level colours, picture sizes, the selection frame, clicks.
#include "engine/app/game_init.h"
#include "engine/app/program_start.h"
#include "engine/map/map_model.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"
#include "ui/canvas/offscreen_map_images.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace zolv::test {
namespace {

/** Level 1 of 10 x 8 cells: the player's room 3 at (1, 1), room 4 "Hall" at (3, 1), joined east-west. */
GameFixture TwoRooms()
{
    GameFixture game;
    // MapGrid takes rows before columns, the reverse of the order used for cells.
    game.Title("Pixels").MapGrid(8, 10);
    game.Room({.RNum = -1, .MLevel = 0, .MCol = 10, .MRow = 8, .RDrawType = 2, .MName = "Level One"});
    game.Room({.RNum = 3, .MLevel = 1, .MCol = 1, .MRow = 1, .RDrawType = 2});
    game.Room({.RNum = 4, .MLevel = 1, .MCol = 3, .MRow = 1, .RDrawType = 2, .MDesc1 = "Hall"});
    game.Exit({.RNum = 3, .XNum = 3, .XDest = 4, .XType = 1, .XStatus = 2});
    game.Exit({.RNum = 4, .XNum = 7, .XDest = 3, .XType = 1, .XStatus = 2});
    game.Person(1, "You", 3);
    return game;
}

class MapPixelTest : public ::testing::Test {
protected:
    // Has to run before SetBackgroundText, which needs the open database and the hook that
    // AttachMap provides. A failed ASSERT here leaves this function but not the test that called
    // it.
    void Start(const GameFixture& game)
    {
        ASSERT_TRUE(game.Write(dir / "PData"));
        StartProgram(session);
        session.FinishPauseMs() = 0;
        ASSERT_TRUE(session.Db().VerifyDatabase());
        AttachMap(session, map);
        InitialiseGame(session, StatusBarId::Welcome, 10);
    }

    /** Sets the text of level 1's colour row and prepares the maps again. */
    void SetBackgroundText(const std::optional<std::string>& text)
    {
        // The old row goes first, so that the key -51 is not held twice. With no text nothing is
        // put back, which gives the case of a missing row.
        Table& gv = session.Db().Get(TableId::GV);
        if (auto row = gv.Find("GVNum", {-51}))
            gv.Delete(*row);
        if (text) {
            ASSERT_TRUE(gv.Append({-51, 0, *text}));
        }
        // Takes up the new colour and redraws, so callers can read pixels straight afterwards.
        session.Hooks().prepareMaps();
    }

    /** Sets level 1's zoom, lays it out and redraws it. */
    void Zoom(int zoomIndex)
    {
        // The layout depends on the zoom and the drawing on the layout, so these three calls keep
        // this order.
        map.SetZoomIndex(1, zoomIndex);
        map.SizeLevelImage(1);
        map.RedrawLevel(1);
    }

    /** The first pixel of the colour inside the cell of column and row on level 1, if any. */
    std::optional<CanvasPoint> FindInCell(int column, int row, CanvasColour colour)
    {
        // A cell starts at the offset plus its column or row times the cell size. At x4 cells are
        // 49 pixels and the offsets here are 0, so cell (3, 1) spans x 147 to 195 and y 49 to 97.
        // The scan goes row by row, so the topmost match wins, then the leftmost.
        const LevelView& view = map.View(1);
        const int cell = CellSize(view.zoomIndex);
        for (int y = view.offsetY + row * cell; y < view.offsetY + (row + 1) * cell; ++y)
            for (int x = view.offsetX + column * cell; x < view.offsetX + (column + 1) * cell; ++x)
                if (Picture().Pixel({x, y}) == colour)
                    return CanvasPoint{x, y};
        return std::nullopt;
    }

    QtCanvas& Picture(int level = 1) { return images.Level(level); }

    // session uses dir and ports, and map uses session and images, so these must stay declared in
    // this order.
    TempDir dir;
    RecordingPorts ports;
    OffscreenMapImages images{{200, 150}};
    Session session{dir.Path(), ports.AsPorts()};
    MapModel map{session, images};
};

// An empty text means that the row is absent, not that it is blank. Colours keep red in the lowest
// byte: 255 is red, 65280 lime and 8388608 navy.
struct ColourCase {
    std::optional<std::string> text;
    CanvasColour background, line, room, label, current;
};

TEST_F(MapPixelTest, LevelColoursFollowTheBackgroundRow)
{
    Start(TwoRooms());
    // Text may be decimal or hexadecimal after "$"; unreadable or missing text gives green. A mark
    // whose usual colour equals the background gets another one: lines turn silver on black, rooms
    // silver on white, labels gray on navy, and the current room yellow on lime.
    const std::vector<ColourCase> cases{
        {"255", 255, kColourBlack, kColourWhite, kColourNavy, kColourLime},
        {"65280", kColourLime, kColourBlack, kColourWhite, kColourNavy, kColourYellow},
        {"0", 0, kColourSilver, kColourWhite, kColourNavy, kColourLime},
        {"$FFFFFF", kColourWhite, kColourBlack, kColourSilver, kColourNavy, kColourLime},
        {"8388608", kColourNavy, kColourBlack, kColourWhite, kColourGray, kColourLime},
        {"no colour", kColourGreen, kColourBlack, kColourWhite, kColourNavy, kColourLime},
        {std::nullopt, kColourGreen, kColourBlack, kColourWhite, kColourNavy, kColourLime},
    };
    for (const ColourCase& c : cases) {
        SetBackgroundText(c.text);
        const std::string name = c.text.value_or("missing row");
        EXPECT_EQ(Picture().Pixel({0, 0}), c.background) << name;
        // At 49 pixels a cell, (100, 100) falls in cell (2, 2), which has neither room nor path.
        EXPECT_EQ(Picture().Pixel({100, 100}), c.background) << name;
        EXPECT_EQ(map.View(1).boxColour, c.background) << name;
        // Room 4 in cell (3, 1) has its top left corner at (3 * 49, 49) = (147, 49). Two pixels
        // further in, (149, 51) is past the outline.
        EXPECT_EQ(Picture().Pixel({147, 49}), c.line) << name << ": outline of room 4";
        // Column 2 spans x 98 to 146, and y 73 is 24 pixels into row 1, the middle of a 49-pixel
        // cell.
        EXPECT_EQ(Picture().Pixel({120, 73}), c.line) << name << ": the path between the rooms";
        EXPECT_EQ(Picture().Pixel({149, 51}), c.room) << name;
        EXPECT_EQ(Picture().Pixel({51, 51}), c.current) << name << ": the player's room";
        // Which pixels the letters cover depends on the font, so the whole cell is searched
        // instead of one fixed point.
        EXPECT_TRUE(FindInCell(3, 1, c.label)) << name << ": the label";
    }
}

TEST_F(MapPixelTest, AtZoomOneATenByEightMapSitsInAPictureThreeTimesItsSize)
{
    Start(TwoRooms());
    Zoom(kZoomIndexX1);
    // Cells are 13 pixels at x1, so the map measures 130 by 104. Three times that is 390 by 312,
    // with one map's width and height left free before it.
    EXPECT_EQ(Picture().Size(), (CanvasSize{390, 312}));
    EXPECT_EQ(map.View(1).offsetX, 130);
    EXPECT_EQ(map.View(1).offsetY, 104);
    // Room 3 in cell (1, 1) begins 13 pixels from cell (0, 0).
    EXPECT_EQ(Picture().Pixel({143, 117}), kColourBlack);
    EXPECT_EQ(Picture().Pixel({142, 117}), kColourGreen);
    EXPECT_EQ(Picture().Pixel({145, 119}), kColourLime);

    // The visible area is the box less 4 pixels each way, 600 by 500. That now exceeds 390 by 312
    // and sets the picture size, and half the surplus is added to each offset: 130 + 105 = 235 and
    // 104 + 94 = 198.
    images.SetScrollBoxSize({604, 504});
    Zoom(kZoomIndexX1);
    EXPECT_EQ(Picture().Size(), (CanvasSize{600, 500}));
    EXPECT_EQ(map.View(1).offsetX, 130 + (600 - 390) / 2);
    EXPECT_EQ(map.View(1).offsetY, 104 + (500 - 312) / 2);
    EXPECT_EQ(Picture().Pixel({map.View(1).offsetX + 13, map.View(1).offsetY + 13}), kColourBlack);
}

TEST_F(MapPixelTest, AtZoomFourThePictureIsExactlyTheMap)
{
    // Set before Start, because initialisation lays the picture out. Even this large box leaves
    // the x4 picture at 490 by 392.
    images.SetScrollBoxSize({2000, 2000});
    Start(TwoRooms());
    EXPECT_EQ(Picture().Size(), (CanvasSize{10 * 49, 8 * 49}));
    Zoom(kZoomIndexX2);
    EXPECT_EQ(Picture().Size(), (CanvasSize{1996, 1996})) << "at x2 a small map fills the visible area";
}

// outside is the distance from the cell's edge to the middle of the band, and thickness its full
// width. Thickness is odd, so the band extends equally to both sides of that middle.
struct FrameCase {
    int zoom;
    int thickness;
    int outside;
};

TEST_F(MapPixelTest, TheSelectionFrameInvertsABandAroundTheCellAndASecondToggleRemovesIt)
{
    Start(TwoRooms());
    for (const FrameCase& c : {FrameCase{kZoomIndexX4, 5, 3}, FrameCase{kZoomIndexX2, 5, 3}, FrameCase{kZoomIndexX1, 3, 2}}) {
        Zoom(c.zoom);
        map.SetSelection({1, 3, 1});
        // The frame is drawn into this same picture, so the state before it needs a copy of its
        // own.
        const QImage before = Picture().Image().copy();
        map.ToggleSelectionMarker();
        const LevelView& view = map.View(1);
        const int cell = CellSize(c.zoom);
        const int left = view.offsetX + 3 * cell;
        const int midY = view.offsetY + cell + 3; // above the path between the rooms
        // QImage keeps red in the high colour byte and the canvas in the low one, so the old pixel
        // is converted before comparing.
        auto changed = [&](int x, int y) { return FromQRgb(before.pixel(x, y)) != Picture().Pixel({x, y}); };
        // The band lies just outside the cell, centred the given number of pixels out.
        for (int x = left - c.outside - c.thickness / 2; x <= left - c.outside + c.thickness / 2; ++x) {
            EXPECT_TRUE(changed(x, midY)) << "zoom " << c.zoom << " x " << x;
            // The frame XORs with gray and inverts. Doing so twice gives the old colour back,
            // which is why a second toggle can remove it without a saved picture. The mask drops
            // the bits above the 24 of a colour.
            EXPECT_EQ(Picture().Pixel({x, midY}), ~(kColourGray ^ FromQRgb(before.pixel(x, midY))) & 0xFFFFFF);
        }
        EXPECT_FALSE(changed(left, midY)) << "zoom " << c.zoom << ": the room's outline stays";
        EXPECT_FALSE(changed(left - c.outside - c.thickness / 2 - 1, midY)) << "zoom " << c.zoom;
        // The last column inside the cell, 195 at x4. The band on this side is then 196 to 200,
        // and 201 is untouched again.
        const int right = left + cell - 1;
        EXPECT_TRUE(changed(right + 1, midY));
        EXPECT_TRUE(changed(right + c.thickness, midY));
        EXPECT_FALSE(changed(right + c.thickness + 1, midY));
        map.ToggleSelectionMarker();
        EXPECT_EQ(Picture().Image(), before) << "zoom " << c.zoom;
    }
}

TEST_F(MapPixelTest, AClickCountsOnlyInsideARoomsBoxByItsCalibratedColours)
{
    Start(TwoRooms());
    // Found by search so that the point surely carries the label's colour. The ASSERT must precede
    // the table below, which dereferences it.
    const auto labelPixel = FindInCell(3, 1, kColourNavy);
    ASSERT_TRUE(labelPixel);
    struct Case {
        const char* name;
        CanvasPoint at;
        bool inside;
    };
    // Room 4 covers x 147 to 195 and y 49 to 97, so (190, 90) is near its lower right corner and
    // (147, 60) on its left outline. The outline lies within the cell yet does not count: colour
    // decides, not the cell. A point off the picture must give false.
    const std::vector<Case> cases{
        {"room interior", {190, 90}, true},
        {"label text", *labelPixel, true},
        {"the player's room", {60, 60}, true},
        {"outline", {147, 60}, false},
        {"path", {110, 73}, false},
        {"background", {10, 10}, false},
        {"outside the picture", {-1, 5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.IsRoomPixel(1, c.at), c.inside) << c.name;
    EXPECT_EQ(map.CalibratedColour(1, MapColourSlot::Room), kColourWhite);
    EXPECT_EQ(map.CalibratedColour(1, MapColourSlot::Label), kColourNavy);
}

TEST_F(MapPixelTest, ColoursAreTriedAsideAndLevelOneIsMadeOnlyWhenItIsDrawn)
{
    // Start is not used, because InitialiseGame would draw level 1 and hide whether trying the
    // colours had made its pixels.
    GameFixture game = TwoRooms();
    game.GV(-51, 0, "255").GV(-52, 0, "65280");
    ASSERT_TRUE(game.Write(dir / "PData"));
    StartProgram(session);
    ASSERT_TRUE(session.Db().VerifyDatabase());
    map.PrepareMaps();
    EXPECT_FALSE(images.Level(1).HoldsPixels()) << "trying the colours made none of level 1's pixels";
    EXPECT_TRUE(images.Level(1).Image().isNull());
    // Levels 3 to 5 have no level row in this game, yet their colours are tried as well. The cast
    // relies on the slots being numbered from 0 without gaps.
    for (int level = 1; level <= 5; ++level) {
        for (std::size_t slot = 0; slot < kMapColourSlotCount; ++slot) {
            const auto which = static_cast<MapColourSlot>(slot);
            EXPECT_EQ(map.CalibratedColour(level, which), map.Colours(level).Of(which)) << level;
        }
    }
    EXPECT_EQ(map.CalibratedColour(1, MapColourSlot::Background), 255);
    // Level 2's background is lime, the usual colour of the current room, so that room turns
    // yellow: 65280 + 255 = 65535.
    EXPECT_EQ(map.CalibratedColour(2, MapColourSlot::Current), 65535);

    // Game initialisation draws level 1 all the same, from its background up.
    AttachMap(session, map);
    // Tabs are indexed from 0, so entry 0 is level 1. With the tab visible, preparing the maps
    // draws the level, which the call above did not.
    session.Display().mapPage.levelTabVisible[0] = true;
    session.Hooks().prepareMaps();
    ASSERT_TRUE(images.Level(1).HoldsPixels());
    // (5, 5) is in cell (0, 0), which is empty, so anything but red would be a leftover.
    EXPECT_EQ(images.Level(1).Pixel({5, 5}), 255) << "no trial square left in the corner";
    EXPECT_FALSE(map.View(1).changed);
}

/**
 * A level that shows every kind of mark: a current room, travelled, looked
 * along and unused paths, One-Way, Secret and Interrupted paths, up and down
 * letters, labels of one to three lines, a room only looked into, a room drawn
 * as its parent, and exits that are hidden from the map or shown only there.
 */
GameFixture FixtureGame()
{
    GameFixture game;
    game.Title("Pictures").MapGrid(9, 11);
    game.Room({.RNum = -1, .MLevel = 0, .MCol = 11, .MRow = 9, .RDrawType = 2, .MName = "Ground"});
    game.Room({.RNum = -2, .MLevel = 0, .MCol = 7, .MRow = 5, .RDrawType = 2, .MName = "Tower"});
    // Unused description lines default to empty, which lets a label skip its middle line, as
    // "Front", "", "Door" does.
    auto room = [&](int number, int level, int column, int row, int drawType, std::string d1 = {},
                    std::string d2 = {}, std::string d3 = {}) {
        game.Room({.RNum = number, .MLevel = level, .MCol = column, .MRow = row, .RDrawType = drawType,
                   .MDesc1 = std::move(d1), .MDesc2 = std::move(d2), .MDesc3 = std::move(d3)});
    };
    // Directions run clockwise from 1 for north to 8 for north-west, then 9 up and 10 down. Status
    // is 0 for unused, 1 for looked along and 2 for travelled. Types are 1 plain, 2 One-Way, 3
    // Secret and 4 Interrupted, with 5 at the far end of a One-Way path. Visibility 1 keeps an
    // exit off the map and 2 shows it only there.
    auto path = [&](int from, int direction, int to, int type, int status, int visibility = 0) {
        game.Exit({.RNum = from, .XNum = direction, .XDest = to, .XType = type, .XVis = visibility, .XStatus = status});
    };
    room(3, 1, 1, 1, 2, "Front", "", "Door");
    room(4, 1, 3, 1, 2, "Great", "Hall");
    room(5, 1, 5, 1, 2, "The", "Old", "Library");
    room(6, 1, 1, 3, 1, "Kitchen");
    room(7, 1, 3, 3, 2, "Pantry");
    room(8, 1, 7, 3, 2, "Secret", "Room");
    room(10, 1, 5, 5, 2, "Garden");
    room(11, 1, 3, 7, 2, "Shed");
    room(12, 1, 7, 5, 2, "Pond");
    // Written out because the helper sets neither MParent nor MDrawType: this room is drawn as its
    // parent, room 7.
    game.Room({.RNum = 9, .MLevel = 1, .MCol = 3, .MRow = 5, .MDrawType = 2, .MParent = 7, .RDrawType = 2});
    room(20, 2, 1, 1, 2, "Stairs");
    room(21, 2, 1, 3, 2, "Lookout");
    room(22, 2, 3, 3, 1, "Roof");

    path(3, 3, 4, 1, 2);          // Front Door - Great Hall, travelled
    path(4, 7, 3, 1, 2);
    path(3, 5, 6, 1, 1);          // to the Kitchen, looked along
    path(6, 1, 3, 1, 1);
    path(4, 3, 5, 2, 2);          // One-Way into the Library
    path(5, 7, 4, 5, 2);
    path(4, 9, 20, 1, 2);         // up, travelled
    path(4, 10, 0, 1, 0);         // down, never used
    path(5, 4, 8, 3, 2);          // Secret, travelled
    path(8, 8, 5, 3, 2);
    path(6, 3, 7, 4, 2);          // Interrupted, travelled
    path(7, 7, 6, 4, 2);
    path(7, 2, 5, 1, 1);          // looked along diagonally
    path(5, 6, 7, 1, 1);
    path(7, 5, 9, 1, 0);          // unused stub
    path(10, 6, 11, 4, 1);        // Interrupted, looked along
    path(11, 2, 10, 4, 1);
    path(10, 1, 0, 1, 2, 1);      // compass only: not drawn
    path(10, 3, 12, 1, 2, 2);     // map only: drawn
    path(12, 7, 10, 1, 2, 2);
    path(8, 5, 12, 3, 0);         // Secret, unused: not drawn
    path(8, 7, 0, 1, 0);          // unused stub west
    path(20, 5, 21, 2, 2);        // One-Way down the tower
    path(21, 1, 20, 5, 2);
    path(20, 10, 4, 1, 2);
    path(21, 3, 22, 3, 1);        // Secret, looked along
    path(22, 7, 21, 3, 1);
    game.GV(-52, 0, "8388608");
    game.Person(1, "You", 3);
    return game;
}

TEST_F(MapPixelTest, WritesPicturesOfTheFixtureGamesLevels)
{
    const std::filesystem::path out = ZOLV_MAP_PICTURES_DIR;
    // QImage::save makes no folders, so the folder has to exist first. One that is already there
    // is no error.
    std::filesystem::create_directories(out);
    images.SetScrollBoxSize({400, 300});
    Start(FixtureGame());
    session.Display().mapPage.levelTabVisible[1] = true;
    // Within this test the name hides the fixture's Picture() method, so pictures are reached
    // through images.Level().
    struct Picture {
        int level;
        int zoom;
        const char* file;
    };
    for (const Picture& p : {Picture{1, kZoomIndexX4, "level1_x4.png"}, Picture{1, kZoomIndexX2, "level1_x2.png"},
                             Picture{1, kZoomIndexX1, "level1_x1.png"}, Picture{2, kZoomIndexX4, "level2_x4.png"}}) {
        // The loop checks that pictures exist and can be saved, not what they show; files of the
        // same name are overwritten.
        map.SetZoomIndex(p.level, p.zoom);
        map.SizeLevelImage(p.level);
        map.RedrawLevel(p.level);
        const QImage& image = images.Level(p.level).Image();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QString::fromStdString((out / p.file).string()), "PNG")) << p.file;
    }
    // The loop ended on level 2, with level 1 last drawn at x1. The frame inverts pixels already
    // present, so level 1 is drawn again at x4 before the toggle.
    map.SetZoomIndex(1, kZoomIndexX4);
    map.SizeLevelImage(1);
    map.RedrawLevel(1);
    map.SetSelection({1, 3, 1});
    map.ToggleSelectionMarker();
    EXPECT_TRUE(images.Level(1).Image().save(QString::fromStdString((out / "level1_x4_selected.png").string()), "PNG"));
    EXPECT_TRUE(ports.Lines("warning").empty());
}

} // namespace
} // namespace zolv::test
