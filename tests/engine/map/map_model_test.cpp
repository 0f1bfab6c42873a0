// map_model_test.cpp: map preparation, level redraws, the redraw policy, room boxes and labels, the selection frame.
#include "tests/engine/map/map_fixture.h"

#include "engine/world/world_ops.h"

namespace zolv::test {
namespace {

// Runs the map model on a small game and checks it by what the recording canvases drew, what the
// ports logged and what the level views hold. Clearing a picture, filling a room and framing the
// selection are rectangles alike, so tests tell them apart by order, place, brush and pen mode.
// Most tests call Start first, which prepares the maps and then empties the logs, so later records
// come from the step under test. Tests that loop over cases clear the logs again before each step
// they measure.
std::vector<CanvasOp> Rectangles(const RecordingCanvas& canvas)
{
    return canvas.OfKind(CanvasOpKind::Rectangle);
}

/** A level of 9 x 9 cells with rooms 3 (the player's), 4 and 5; room 6 is not on the map yet. */
GameFixture SmallLevel()
{
    GameFixture game;
    // This grid of 11 rows and 13 columns belongs to view 0; level 1 takes its 9 x 9 from its own
    // row below.
    game.Title("Map").MapGrid(11, 13);
    // The room row numbered minus the level holds that level's caption and grid size.
    game.Room({.RNum = -1, .MLevel = 0, .MCol = 9, .MRow = 9, .RDrawType = 2, .MName = "Ground Floor"});
    // Columns and rows count from 0, so the cell at column 1, row 1 starts 49 pixels in at zoom
    // x4.
    game.Room({.RNum = 3, .MLevel = 1, .MCol = 1, .MRow = 1, .RDrawType = 2});
    game.Room({.RNum = 4, .MLevel = 1, .MCol = 3, .MRow = 1, .RDrawType = 2});
    // Draw type 1 is a room only looked into: it is drawn, but with a dotted outline.
    game.Room({.RNum = 5, .MLevel = 1, .MCol = 5, .MRow = 3, .RDrawType = 1});
    game.Room({.RNum = 6, .MLevel = 1, .MCol = 7, .MRow = 7, .RDrawType = 0});
    game.Person(1, "You", 3);
    return game;
}

// Start is not used here because it would clear the calibration squares this test counts.
TEST_F(MapTest, PreparationCalibratesEveryLevelColourOnTheFirstPicture)
{
    GameFixture game = SmallLevel();
    // Rows -51 to -55 hold the backgrounds of levels 1 to 5. Level 4 has text that is no number
    // and level 5 has no row, so both end up green.
    game.GV(-51, 0, "255").GV(-52, 0, "65280").GV(-53, 0, "0").GV(-54, 0, "abc");
    ASSERT_TRUE(game.Write(dir / "PData"));
    StartProgram(session);
    ASSERT_TRUE(session.Db().VerifyDatabase());
    AttachMap(session, map);
    // The mask must be set before initialisation, since the colours are read back from the picture
    // during it. It drops the low four bits of each channel, so 255 reads back as 240.
    Level(1).pixelMask = 0xF0F0F0;
    InitialiseGame(session, StatusBarId::Welcome, 10);

    const std::vector<CanvasColour> backgrounds{255, kColourLime, 0, kColourGreen, kColourGreen};
    const auto rects = Rectangles(Level(1));
    // Five levels with five slots each give 25 trial squares; the size is asserted before the loop
    // indexes them.
    ASSERT_GE(rects.size(), 25u);
    for (int level = 1; level <= 5; ++level) {
        const MapColours expected = DeriveMapColours(backgrounds[static_cast<std::size_t>(level - 1)]);
        EXPECT_EQ(map.Colours(level), expected) << level;
        for (std::size_t slot = 0; slot < kMapColourSlotCount; ++slot) {
            // Squares come level by level and slot by slot, so slot 2 of level 3 is at 2 * 5 + 2 =
            // 12.
            const CanvasOp& square = rects[static_cast<std::size_t>(level - 1) * 5 + slot];
            EXPECT_EQ(square.Rect(), (CanvasRect{0, 0, 10, 10}));
            EXPECT_EQ(square.brush.colour, expected.slots[slot]);
            EXPECT_EQ(square.pen.colour, expected.slots[slot]);
            EXPECT_EQ(square.pen.mode, PenMode::Copy);
            EXPECT_EQ(map.CalibratedColour(level, static_cast<MapColourSlot>(slot)), expected.slots[slot] & 0xF0F0F0);
        }
    }
    // There is one flush for each trial square.
    EXPECT_EQ(Level(1).flushes, 25);
    // The first level is then redrawn from a cleared picture; the hidden levels are not.
    ASSERT_GT(rects.size(), 25u);
    // The clearing goes 5 pixels beyond the picture of 9 * 49 = 441, to 446.
    EXPECT_EQ(rects[25].Rect(), (CanvasRect{0, 0, 9 * 49 + 5, 9 * 49 + 5}));
    EXPECT_EQ(rects[25].brush.colour, 255);
    EXPECT_TRUE(Level(2).ops.empty());
}

TEST_F(MapTest, WithoutAFirstPictureTheNominalColoursStand)
{
    // The picture has to be missing before Start, because calibration happens there. With nothing
    // to read back, the derived colours are kept as they are.
    images.missing = {1};
    GameFixture game = SmallLevel();
    // A background of 0 moves the line colour of level 2 to silver, which shows that derivation
    // still ran.
    game.GV(-52, 0, "0");
    Start(game);
    EXPECT_EQ(map.CalibratedColour(2, MapColourSlot::Line), kColourSilver);
    EXPECT_EQ(map.CalibratedColour(1, MapColourSlot::Background), kColourGreen);
}

TEST_F(MapTest, PreparationSizesTheLevelsAndReadsTheGrid)
{
    images.scrollBox = {300, 200};
    GameFixture game = SmallLevel();
    game.Room({.RNum = -3, .MLevel = 0, .MCol = 4, .MRow = 2, .RDrawType = 0, .MName = "Cellar"});
    // 8388608 is navy, the usual label colour, so the labels of level 3 have to turn gray.
    game.GV(-53, 0, "8388608");
    Start(game);
    EXPECT_EQ(map.View(1).caption, "Ground Floor");
    EXPECT_EQ(map.View(1).image, (CanvasSize{441, 441}));
    EXPECT_EQ(map.View(3).caption, "Cellar");
    // Four columns and two rows at x4 give 4 * 49 = 196 by 2 * 49 = 98.
    EXPECT_EQ(Level(3).Size(), (CanvasSize{196, 98}));
    EXPECT_EQ(Level(3).Font(), (CanvasFont{"Times New Roman", 8, kColourGray}));
    // Levels without their row keep their caption and picture.
    EXPECT_EQ(map.View(2).caption, "Level 2");
    // Without a row -2 there is no grid to size level 2 by, so its picture is not resized.
    EXPECT_TRUE(Level(2).resizes.empty());
    // View 0 carries the grid set for the whole game, not that of a level.
    EXPECT_EQ(map.View(0).rows, 11);
    EXPECT_EQ(map.View(0).columns, 13);
    for (int level = 0; level <= 5; ++level)
        EXPECT_EQ(map.View(level).zoomIndex, kZoomIndexX4);
}

TEST_F(MapTest, ALevelZoomedOutIsCentredWhenPrepared)
{
    Start(SmallLevel());
    // Zoom only lays the picture out again; the scroll position is brought up to date by the
    // separate call after it.
    Zoom(kZoomIndexX1);
    map.ScrollToMapCentre(1);
    const CanvasSize area = VisibleArea(map.View(1).image, images.scrollBox, true);
    // At x1 the picture is three maps wide, 3 * 9 * 13 = 351, and half of what the visible area
    // leaves over is scrolled away on each axis.
    EXPECT_EQ(map.View(1).scroll, (ScrollPosition{(351 - area.width) / 2, (351 - area.height) / 2}));
    Zoom(kZoomIndexX4);
    map.ScrollToMapCentre(1);
    EXPECT_EQ(map.View(1).scroll, (ScrollPosition{0, 0}));
}

TEST_F(MapTest, RedrawDrawsTheShownRoomsOfTheLevelInRoomOrder)
{
    Start(SmallLevel());
    // The mark is set by hand so that the check after the redraw proves it was taken off.
    map.SetLevelChanged(1, true);
    map.RedrawLevel(1);
    const auto rects = Rectangles(Level(1));
    // The clearing comes first, then rooms 3, 4 and 5. Room 6 has draw type 0 and is left out.
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[0].Rect(), (CanvasRect{0, 0, 446, 446}));
    // The picture has no offset at x4, so a room's rectangle is its column and row times 49: room
    // 4 at column 3 starts at 147.
    EXPECT_EQ(rects[1].Rect(), (CanvasRect{49, 49, 98, 98}));
    EXPECT_EQ(rects[2].Rect(), (CanvasRect{147, 49, 196, 98}));
    EXPECT_EQ(rects[3].Rect(), (CanvasRect{245, 147, 294, 196}));
    EXPECT_FALSE(map.View(1).changed);
    EXPECT_EQ(map.View(1).boxColour, kColourGreen);
    EXPECT_EQ(images.changedLevels, std::vector<int>{1}) << "one notice for the whole level";
}

struct ProgressCase {
    const char* name;
    bool welcomeVisible;
    int runningPercentage;
    std::vector<std::string> log;
};

TEST_F(MapTest, RedrawShowsItsProgressOnTheRightStatusBar)
{
    Start(SmallLevel());
    // The ports need the display to log the state of the status bars.
    ports.display = &session.Display();
    // A bar already running moves on by 20, as from 30 to 50. At -1 nothing is running, so the
    // redraw runs its own progress from 0 to 100, puts the bar back to -1 and shows the busy
    // cursor meanwhile.
    const std::vector<ProgressCase> cases{
        {"welcome", true, 30, {"status: welcome 50 Redrawing..."}},
        {"main, running", false, 40, {"status: main 60 Redrawing..."}},
        {"main, idle", false, -1,
         {"busy", "status: main 0 ", "status: main 50 Redrawing...", "status: main 100 Finished!", "status: main -1 ",
          "normal cursor"}},
    };
    for (const ProgressCase& c : cases) {
        session.Display().welcomeVisible = c.welcomeVisible;
        // Both bars get the same percentage, so only the visibility of the welcome page decides
        // which one is logged.
        session.Display().welcomeStatus.percentage = c.runningPercentage;
        session.Display().mainStatus.percentage = c.runningPercentage;
        ports.log.clear();
        map.RedrawLevel(1);
        EXPECT_EQ(ports.log, c.log) << c.name;
    }
    // A level without a picture only shows the progress.
    session.Display().mainStatus.percentage = 10;
    for (RecordingCanvas& level : images.levels)
        level.Clear();
    map.RedrawLevel(6);
    map.RedrawLevel(0);
    for (RecordingCanvas& level : images.levels)
        EXPECT_TRUE(level.ops.empty());
    // The two calls for levels 6 and 0 each add 20 to the 10 set above.
    EXPECT_EQ(session.Display().mainStatus.percentage, 50);
}

struct ChangeCase {
    const char* name;
    int room;
    bool updateMode;
    bool redrawn;
    bool marked;
};

// Each case changes one room and checks whether level 1 was drawn on and whether the room's level
// was marked for later.
TEST_F(MapTest, RoomChangesRedrawAtOnceOnlyInMapUpdateMode)
{
    GameFixture game = SmallLevel();
    game.Room({.RNum = 7, .MLevel = 4, .MCol = 1, .MRow = 1, .RDrawType = 2});
    game.Room({.RNum = 8, .MLevel = 9, .MCol = 1, .MRow = 1, .RDrawType = 2});
    Start(game);
    session.Display().welcomeVisible = false;
    const std::vector<ChangeCase> cases{
        {"mode off marks the level", 4, false, false, true},
        {"mode on redraws it", 4, true, true, false},
        {"a room looked into counts", 5, false, false, true},
        {"a room not on the map is ignored", 6, true, false, false},
        {"a missing room is ignored", 99, true, false, false},
        {"a level beyond five is not marked", 8, false, false, false},
    };
    for (const ChangeCase& c : cases) {
        session.State().options.mapUpdateMode = c.updateMode;
        // A value other than 0 shows whether the redraw leaves the pause setting as it found it.
        session.FinishPauseMs() = 500;
        // Takes the marks of the previous case off; otherwise the level marked for room 5 would
        // still be marked in the case of room 6.
        map.ResetMapView();
        ClearLogs();
        const int level = c.room == 8 ? 9 : 1;
        map.MapRoomChanged(c.room);
        EXPECT_EQ(!Level(1).ops.empty(), c.redrawn) << c.name;
        // The level is tested first, so View is not asked for level 9.
        EXPECT_EQ(level <= 5 && map.View(level).changed, c.marked) << c.name;
        EXPECT_TRUE(ports.Lines("wait").empty()) << c.name << ": no pause after the redraw";
        EXPECT_EQ(session.FinishPauseMs(), 500) << c.name;
    }
}

TEST_F(MapTest, LevelChangesAndSwitchingUpdateModeOnRedrawMarkedLevels)
{
    Start(SmallLevel());
    session.Display().welcomeVisible = false;
    session.FinishPauseMs() = 500;
    // Map Update Mode is still off here, so these calls only mark levels, and level 0 is not even
    // marked.
    map.MapLevelChanged(1);
    map.MapLevelChanged(3);
    map.MapLevelChanged(0);
    EXPECT_TRUE(map.View(1).changed);
    EXPECT_TRUE(map.View(3).changed);
    EXPECT_FALSE(map.View(0).changed);
    EXPECT_TRUE(Level(1).ops.empty());

    session.State().options.mapUpdateMode = true;
    // Setting the option draws nothing by itself; this call catches up on the marked levels and
    // leaves unmarked level 2 alone.
    map.RedrawChangedLevels();
    EXPECT_FALSE(map.View(1).changed);
    EXPECT_FALSE(map.View(3).changed);
    EXPECT_FALSE(Level(1).ops.empty());
    EXPECT_FALSE(Level(3).ops.empty());
    EXPECT_TRUE(Level(2).ops.empty());

    ClearLogs();
    map.MapLevelChanged(1);
    EXPECT_FALSE(Level(1).ops.empty());
    EXPECT_TRUE(ports.Lines("wait").empty()) << "no pause after a redraw a procedure caused";
    EXPECT_EQ(session.FinishPauseMs(), 500);
}

TEST_F(MapTest, APlayersMoveRepaintsTheRoomLeftAndTheRoomEntered)
{
    GameFixture game = SmallLevel();
    // Level 2 has no room the player knows, so its tab is hidden until room 7 is entered.
    game.Room({.RNum = 7, .MLevel = 2, .MCol = 1, .MRow = 1, .RDrawType = 0});
    Start(game);
    MoveItem(session, 1, ItemType::Person, 4);
    auto rects = Rectangles(Level(1));
    // Only two cells are repainted, the room left before the room entered, and the picture is not
    // cleared.
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].Rect(), (CanvasRect{49, 49, 98, 98}));
    EXPECT_EQ(rects[0].brush.colour, kColourWhite) << "the room left loses the current colour";
    EXPECT_EQ(rects[1].Rect(), (CanvasRect{147, 49, 196, 98}));
    EXPECT_EQ(rects[1].brush.colour, kColourLime);

    // Entering a room of a hidden level shows its tab and redraws the level whole.
    ClearLogs();
    MoveItem(session, 1, ItemType::Person, 7);
    // The tabs count from 0, so index 1 is level 2.
    EXPECT_TRUE(session.Display().mapPage.levelTabVisible[1]);
    rects = Rectangles(Level(2));
    // Room 7 began with draw type 0, so it must become known before the redraw or it would be
    // skipped.
    ASSERT_EQ(rects.size(), 2u) << "cleared, then room 7";
    EXPECT_EQ(rects[1].brush.colour, kColourLime);
}

TEST_F(MapTest, ARedrawAfterAChangeDrawsTheSelectionFrameAgain)
{
    Start(SmallLevel());
    session.State().options.mapUpdateMode = true;
    // A selection is row, column and level, so this is the cell of room 4.
    map.SetSelection({1, 3, 1});
    for (bool mapPage : {true, false}) {
        ShowMapPage(mapPage);
        ClearLogs();
        map.MapRoomChanged(4);
        const auto rects = Rectangles(Level(1));
        ASSERT_FALSE(rects.empty());
        // The inverted frame must come last, or the rooms would be painted over it. When the map
        // page is not shown there is no frame, and the last rectangle is a room drawn in Copy
        // mode.
        EXPECT_EQ(rects.back().pen.mode == PenMode::NotXor, mapPage);
    }
}

TEST_F(MapTest, TheCurrentRoomAndTheMapParentAreFilledInTheCurrentColour)
{
    Start(SmallLevel());
    // Room 3 is filled as the player's room and room 5 as the map parent; room 4 is neither and
    // stays white.
    session.World().mapParent = 5;
    map.DrawRoom(3);
    map.DrawRoom(4);
    map.DrawRoom(5);
    const auto rects = Rectangles(Level(1));
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].brush, (CanvasBrush{kColourLime, BrushStyle::Solid}));
    EXPECT_EQ(rects[1].brush, (CanvasBrush{kColourWhite, BrushStyle::Solid}));
    EXPECT_EQ(rects[2].brush, (CanvasBrush{kColourLime, BrushStyle::Solid}));
    EXPECT_EQ(rects[0].pen, (CanvasPen{kColourBlack, PenStyle::Solid, 1, PenMode::Copy}));
    EXPECT_EQ(rects[2].pen.style, PenStyle::Dotted) << "room 5 was only looked into";
    EXPECT_EQ(images.changedLevels, (std::vector<int>{1, 1, 1}));
}

struct LabelCase {
    const char* name;
    std::string d1, d2, d3;
    std::vector<std::pair<std::string, int>> lines; // text and its top, relative to the cell
};

TEST_F(MapTest, LabelsAreCentredInOneToThreeLinesAtZoomFour)
{
    Start(SmallLevel());
    // The recording canvas measures 6 pixels a character and 14 a line.
    const std::vector<LabelCase> cases{
        {"none", "", "", "", {}},
        {"one", "Hall", "", "", {{"Hall", 17}}},
        {"one from the second field", "", "Hall", "", {{"Hall", 17}}},
        {"two", "Great", "Hall", "", {{"Great", 10}, {"Hall", 24}}},
        {"second and third", "", "Great", "Hall", {{"Great", 10}, {"Hall", 24}}},
        {"first and third", "Great", "", "Hall", {{"Great", 10}, {"Hall", 24}}},
        {"three", "The", "Great", "Hall", {{"The", 3}, {"Great", 17}, {"Hall", 31}}},
        {"too wide", "A very long name", "", "", {{"A very long name", 17}}},
    };
    for (const LabelCase& c : cases) {
        SetRoom(4, "MDesc1", c.d1);
        SetRoom(4, "MDesc2", c.d2);
        SetRoom(4, "MDesc3", c.d3);
        for (int zoom : {kZoomIndexX4, kZoomIndexX2, kZoomIndexX1}) {
            Zoom(zoom);
            ClearLogs();
            map.DrawRoom(4);
            const auto texts = Level(1).OfKind(CanvasOpKind::TextClipped);
            // Labels are drawn at x4 only; the smaller cells stay without text.
            if (zoom != kZoomIndexX4) {
                EXPECT_TRUE(texts.empty()) << c.name << " zoom " << zoom;
                continue;
            }
            ASSERT_EQ(texts.size(), c.lines.size()) << c.name;
            const LevelView& view = map.View(1);
            const int x = view.offsetX + 3 * 49;
            const int y = view.offsetY + 1 * 49;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const std::string& text = c.lines[i].first;
                EXPECT_EQ(texts[i].text, text) << c.name;
                // "Hall" is 24 wide and starts 12 into the cell. The long name is 96 wide, so (49
                // - 96) / 2 gives -23: it starts left of the cell and relies on the clipping.
                EXPECT_EQ(texts[i].points[0], (CanvasPoint{x + (49 - 6 * static_cast<int>(text.size())) / 2, y + c.lines[i].second}))
                    << c.name;
                // The clip lies one pixel inside the cell, which keeps an overlong label off the
                // outline and the neighbouring rooms.
                EXPECT_EQ(texts[i].clip, (CanvasRect{x + 1, y + 1, x + 48, y + 48}));
                EXPECT_EQ(texts[i].brush.style, BrushStyle::Clear);
                EXPECT_EQ(texts[i].pen.style, PenStyle::Clear);
                EXPECT_EQ(texts[i].font.colour, kColourNavy);
            }
        }
    }
}

TEST_F(MapTest, StubsTakeThePenStyleTheRoomLeft)
{
    Start(SmallLevel());
    SetExit(5, 3, 1, 0, 0);
    // Room 5 needs text, since it is the label that changes the pen at x4.
    SetRoom(5, "MDesc1", "Yard");
    struct Case {
        int zoom;
        PenStyle stub;
    };
    // A dotted outline leaves the pen dotted, except at x4 where the label sets it solid again.
    for (const Case& c : {Case{kZoomIndexX4, PenStyle::Solid}, Case{kZoomIndexX2, PenStyle::Dotted},
                          Case{kZoomIndexX1, PenStyle::Dotted}}) {
        Zoom(c.zoom);
        ClearLogs();
        // The outline comes first, then the label, then the stubs, and each takes over the pen as
        // the step before left it.
        map.DrawRoom(5);
        const auto lines = Level(1).OfKind(CanvasOpKind::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].pen.style, c.stub) << c.zoom;
    }
}

TEST_F(MapTest, ARoomDrawnAsItsParentDrawsTheParentInItsPlace)
{
    GameFixture game = SmallLevel();
    // Room 8 has a cell of its own on level 2, but with draw type 2 in MDrawType its parent, room
    // 5 on level 1, is drawn instead.
    game.Room({.RNum = 8, .MLevel = 2, .MCol = 7, .MRow = 7, .MDrawType = 2, .MParent = 5, .RDrawType = 2});
    Start(game);
    map.DrawRoom(8);
    const auto rects = Rectangles(Level(1));
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].Rect(), (CanvasRect{245, 147, 294, 196}));
    EXPECT_TRUE(Level(2).ops.empty());
}

struct ParentCase {
    const char* name;
    int parent;
    bool testing;
    std::vector<std::string> warnings;
};

TEST_F(MapTest, AnInvalidParentDrawsNothingAndWarnsInTestingMode)
{
    GameFixture game = SmallLevel();
    game.Room({.RNum = 8, .MLevel = 1, .MCol = 7, .MRow = 7, .MDrawType = 2, .MParent = 0, .RDrawType = 2});
    // Room 9 points back to room 8, which closes a loop only in the case where room 8 points to
    // room 9.
    game.Room({.RNum = 9, .MLevel = 1, .MCol = 7, .MRow = 5, .MDrawType = 2, .MParent = 8, .RDrawType = 2});
    Start(game);
    // Numbers 0 and 2 are refused with a warning, while 77 simply has no row and stays quiet. In
    // the longer loop the chain goes from 8 to 9 and finds 8 again, so the warning names room 9 as
    // the one with the bad parent.
    const std::vector<ParentCase> cases{
        {"parent 0", 0, true, {"warning: Invalid Parent (0) for room 8"}},
        {"parent 2", 2, true, {"warning: Invalid Parent (2) for room 8"}},
        {"quiet outside testing mode", 0, false, {}},
        {"a parent without a row", 77, true, {}},
        {"a loop back to itself", 8, true, {"warning: Invalid Parent (8) for room 8"}},
        {"a loop through another room", 9, true, {"warning: Invalid Parent (8) for room 9"}},
    };
    for (const ParentCase& c : cases) {
        SetRoom(8, "MParent", c.parent);
        session.State().options.testingMode = c.testing;
        ClearLogs();
        map.DrawRoom(8);
        EXPECT_TRUE(Level(1).ops.empty()) << c.name;
        EXPECT_EQ(ports.Lines("warning"), c.warnings) << c.name;
    }
}

TEST_F(MapTest, RoomsOffTheLevelsOrWithoutARowAreNotDrawn)
{
    GameFixture game = SmallLevel();
    game.Room({.RNum = 8, .MLevel = 0, .MCol = 1, .MRow = 1, .RDrawType = 2});
    game.Room({.RNum = 9, .MLevel = 6, .MCol = 1, .MRow = 1, .RDrawType = 2});
    Start(game);
    // Levels 0 and 6 lie just outside the range of 1 to 5, and room 99 has no row.
    for (int room : {8, 9, 99}) {
        map.DrawRoom(room);
        for (RecordingCanvas& level : images.levels)
            EXPECT_TRUE(level.ops.empty()) << room;
    }
    EXPECT_TRUE(images.changedLevels.empty());
}

struct FrameCase {
    const char* name;
    int zoom;
    CanvasColour background;
    int width;
    CanvasColour colour;
};

TEST_F(MapTest, TheSelectionFrameIsAnInvertedRectangleAroundTheCell)
{
    GameFixture game = SmallLevel();
    // The row has to exist from the start, because the loop below finds and changes it. 8421504 is
    // gray.
    game.GV(-51, 0, "8421504");
    Start(game);
    // On gray the frame's pen is silver and on green it is gray. At x1 the line is 3 wide instead
    // of 5.
    const std::vector<FrameCase> cases{
        {"x4", kZoomIndexX4, kColourGray, 5, kColourSilver},
        {"x2", kZoomIndexX2, kColourGray, 5, kColourSilver},
        {"x1", kZoomIndexX1, kColourGreen, 3, kColourGray},
    };
    map.SetSelection({3, 5, 1});
    for (const FrameCase& c : cases) {
        Table& gv = session.Db().Get(TableId::GV);
        auto row = gv.Find("GVNum", {-51});
        ASSERT_TRUE(row);
        row->Set("GVDesc", std::to_string(c.background));
        gv.Post(*row);
        // The changed row reaches the model's colours through this call.
        map.ReadMapColours();
        Zoom(c.zoom);
        ClearLogs();
        map.ToggleSelectionMarker();
        const auto rects = Rectangles(Level(1));
        ASSERT_EQ(rects.size(), 1u);
        const LevelView& view = map.View(1);
        const int cell = CellSize(c.zoom);
        // At x1 the frame is drawn one pixel closer to the cell on each side.
        const int f = c.zoom == kZoomIndexX1 ? 1 : 0;
        const int left = view.offsetX + 5 * cell - 3 + f;
        const int top = view.offsetY + 3 * cell - 3 + f;
        // At x4 the frame begins 3 before the cell, at 5 * 49 - 3 = 242, and is 49 + 6 = 55 wide.
        // At x1 it begins 2 before the cell and is 13 + 4 = 17 wide.
        EXPECT_EQ(rects[0].Rect(), (CanvasRect{left, top, left + cell + 6 - 2 * f, top + cell + 6 - 2 * f})) << c.name;
        EXPECT_EQ(rects[0].pen, (CanvasPen{c.colour, PenStyle::Solid, c.width, PenMode::NotXor})) << c.name;
        EXPECT_EQ(rects[0].brush.style, BrushStyle::Clear);
        // The pen must be put back, or whatever is drawn next would be inverted with a thick line.
        EXPECT_EQ(Level(1).Pen().mode, PenMode::Copy);
        EXPECT_EQ(Level(1).Pen().width, 1);
    }
    map.ClearSelection();
    ClearLogs();
    map.ToggleSelectionMarker();
    EXPECT_TRUE(Level(1).ops.empty());
}

TEST_F(MapTest, LockingMovesTheSelectionToTheCurrentRoom)
{
    GameFixture game = SmallLevel();
    // Room 8 is drawn as room 4, so locking has to pick row 1, column 3 and not the room's own row
    // 5, column 7.
    game.Room({.RNum = 8, .MLevel = 1, .MCol = 7, .MRow = 5, .MDrawType = 2, .MParent = 4, .RDrawType = 2});
    Start(game);
    int infoShown = 0;
    map.Hooks().showSelectedRoomInfo = [&] { ++infoShown; };
    session.World().currentRoom = 8;
    map.SetSelection({1, 1, 1});
    for (bool mapPage : {true, false}) {
        ShowMapPage(mapPage);
        // The lock in the previous round moved the selection, so it is set back to the old cell.
        map.SetSelection({1, 1, 1});
        ClearLogs();
        map.LockSelectedToCurrent();
        EXPECT_EQ(map.Selection(), (MapSelection{1, 3, 1})) << "the parent's cell, where the room is drawn";
        const auto rects = Rectangles(Level(1));
        if (mapPage) {
            // Drawing the inverted frame a second time takes it away, so the move is one toggle at
            // the old cell followed by one at the new.
            ASSERT_EQ(rects.size(), 2u);
            EXPECT_EQ(rects[0].points[0], (CanvasPoint{1 * 49 - 3, 1 * 49 - 3})) << "the old frame goes";
            EXPECT_EQ(rects[1].points[0], (CanvasPoint{3 * 49 - 3, 1 * 49 - 3})) << "the new frame comes";
        } else {
            EXPECT_TRUE(rects.empty());
        }
    }
    // The room information is shown in both rounds, whether or not the map page is.
    EXPECT_EQ(infoShown, 2);
}

TEST_F(MapTest, GameInitialisationResetsTheViewAndQuickInstallClearsTheSelection)
{
    Start(SmallLevel());
    map.SetSelection({1, 1, 1});
    map.SetLevelChanged(1, true);
    map.SetLevelChanged(0, true);
    // Initialising a second time has to drop the selection and the marks, including that of view
    // 0.
    InitialiseGame(session, StatusBarId::Welcome, 10);
    EXPECT_FALSE(map.RoomSelected());
    EXPECT_FALSE(map.View(1).changed);
    EXPECT_FALSE(map.View(0).changed);
    map.SetSelection({1, 1, 1});
    // The hook must be filled before the next line calls it.
    ASSERT_TRUE(session.Hooks().clearMapSelection);
    session.Hooks().clearMapSelection();
    EXPECT_EQ(map.Selection(), MapSelection{});
    EXPECT_EQ(&session.Map(), static_cast<MapUpdates*>(&map));
}

TEST(MapDetachTest, AMapThatGoesAwayLeavesTheSessionWithoutAMap)
{
    TempDir dir;
    RecordingPorts ports;
    RecordingMapImages images;
    Session session{dir.Path(), ports.AsPorts()};
    {
        // The inner scope destroys the map while the session lives on.
        MapModel map{session, images};
        AttachMap(session, map);
        EXPECT_EQ(&session.Map(), static_cast<MapUpdates*>(&map));
    }
    // Hooks left behind would still refer to the destroyed map.
    EXPECT_FALSE(session.Hooks().prepareMaps);
    EXPECT_FALSE(session.Hooks().clearMapSelection);
    session.Map().DrawRoom(3); // the do-nothing map
    EXPECT_FALSE(session.Map().RoomSelected());
}

} // namespace
} // namespace zolv::test
