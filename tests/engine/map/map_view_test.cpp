// map_view_test.cpp: the Map page's controller: selection, room information, centring, zoom, windows, notes.
#include "engine/map/map_view.h"

#include "engine/app/file_menu.h"
#include "engine/app/packages.h"
#include "engine/tools/item_tool.h"
#include "engine/world/room_change.h"
#include "engine/world/turn_cycle.h"
#include "tests/engine/map/map_fixture.h"
#include "tests/support/package_maker.h"

#include <filesystem>

namespace zolv::test {
namespace {

// Pixels along one side of a cell at kZoomIndexX4. Column 3 therefore begins 3 * 49 = 147 pixels
// into the level's drawing, and the frame and click tests compute their expected points from this
// value by hand.
constexpr int kCell4 = 49;

/**
 * Level 1 of 9 x 9 cells: the player in room 3 (1, 1), its description
 * message 10; room 4 (3, 1) East of it with a stored description whose first
 * 12 characters are cut, and a note; room 5 (5, 3) is dark; room 7 (1, 5) is
 * drawn inside room 4. Level 2 holds room 9.
 */
GameFixture PageGame()
{
    // Many tests below state literal positions, texts and scroll values taken from this layout, so
    // moving a room or rewording a message here breaks them far from this function.
    GameFixture game;
    game.Title("Map page").MapGrid(11, 13);
    // A row with a negative RNum and MLevel 0 describes a level, not a room: -1 gives level 1 its
    // 9 x 9 cells and its name, -2 does the same for level 2.
    game.Room({.RNum = -1, .MLevel = 0, .MCol = 9, .MRow = 9, .RDrawType = 2, .MName = "Ground Floor"});
    game.Room({.RNum = -2, .MLevel = 0, .MCol = 9, .MRow = 9, .RDrawType = 2, .MName = "Cellars"});
    game.Room({.RNum = 3, .MLevel = 1, .MCol = 1, .MRow = 1, .RDescMsg = 10, .RDrawType = 2});
    game.Room({.RNum = 4, .MLevel = 1, .MCol = 3, .MRow = 1, .RDescMsg = 11, .RDrawType = 2, .MRptMsg = 12,
               .MName = "Kitchen"});
    game.Room({.RNum = 5, .MLevel = 1, .MCol = 5, .MRow = 3, .RDescMsg = 13, .RDrawType = 1});
    // MParent 4 with MDrawType 2 puts this room inside room 4. Its own cell (1, 5) stays empty on
    // the picture, which the selection, centring and locking tests depend on.
    game.Room({.RNum = 7, .MLevel = 1, .MCol = 1, .MRow = 5, .MDrawType = 2, .MParent = 4, .RDescMsg = 14,
               .RDrawType = 2});
    game.Room({.RNum = 9, .MLevel = 2, .MCol = 3, .MRow = 3, .RDescMsg = 15, .RDrawType = 2});
    game.Message({.MsgNum = 10, .MsgText = "A bare hall."});
    game.Message({.MsgNum = 11, .MsgText = "A kitchen."});
    // "You look in:" is exactly 12 characters. Cutting them leaves a blank and "the old kitchen,
    // cold.", which the page shows as "The old kitchen, cold."
    game.Message({.MsgNum = 12, .MsgText = "You look in: the old kitchen, cold.", .Truncate = 12});
    game.Message({.MsgNum = 13, .MsgText = "A cellar full of wine."});
    game.Message({.MsgNum = 14, .MsgText = "A pantry."});
    game.Message({.MsgNum = 15, .MsgText = "A vault."});
    game.Verb(5, 4, 14, 2); // room 5 is dark
    // Both keys are 4: the room number and the CType under which StoredNote looks a note up.
    game.Comment(4, 4, "Bread here");
    // Exit 3 leads East from the player's room to room 4. The compass tests call CompassMove(3)
    // and need this exit to arrive there.
    game.Exit({.RNum = 3, .XNum = 3, .XDest = 4, .XType = 1});
    game.Exit({.RNum = 4, .XNum = 7, .XDest = 3, .XType = 1});
    game.Exit({.RNum = 3, .XNum = 5, .XDest = 7, .XType = 1});
    game.Person(1, "You", 3);
    return game;
}

class MapViewTest : public MapTest {
protected:
    void StartPage(const GameFixture& game = PageGame())
    {
        // The game must be running before the view is attached and reset. The display flags then
        // put the program in its normal state, with the main window open and the welcome screen
        // gone, but the Map page is not chosen yet; tests do that themselves.
        Start(game);
        AttachMapView(session, view);
        view.ResetMapView();
        session.Display().mainVisible = true;
        session.Display().welcomeVisible = false;
        // The recording pictures answer pixel reads from what was drawn, so they keep their history.
        for (int level = 1; level <= 5; ++level)
            Level(level).Clear();
        // Both levels that hold rooms are drawn again after the logs were emptied, so that each
        // log describes what is on its picture. The closing Mark then keeps this setup drawing out
        // of the counts.
        map.RedrawLevel(1);
        map.RedrawLevel(2);
        Mark();
    }

    /** From now on Frames and Drawn count only what is drawn next; the logs start afresh. */
    void Mark()
    {
        // Clearing the port log also restarts the counts of Questions, so a test that calls Mark
        // between two actions sees only the questions of the second.
        ports.log.clear();
        for (std::size_t level = 0; level < 5; ++level)
            m_marks[level] = images.levels[level].ops.size();
    }

    /** Drawing calls on a level since the last Mark. */
    std::vector<CanvasOp> Drawn(int level = 1)
    {
        const std::vector<CanvasOp>& ops = Level(level).ops;
        // The log can be shorter than the mark when a picture was cleared since. With a mark of 40
        // and 12 calls left, the start becomes 12 and the result is empty instead of an iterator
        // past the end.
        const std::size_t mark = std::min(m_marks[static_cast<std::size_t>(level - 1)], ops.size());
        return {ops.begin() + static_cast<std::ptrdiff_t>(mark), ops.end()};
    }

    /** A point inside the box of the room at (column, row) of level 1 at its zoom. */
    CanvasPoint Inside(int column, int row, int level = 1)
    {
        // The zoom and offset are read at the time of the call, so a point taken before a zoom
        // change is stale after it. With no offset at x4, cell (3, 1) gives 3 * 49 + 24 = 171 and
        // 49 + 24 = 73.
        const LevelView& v = map.View(level);
        const int cell = CellSize(v.zoomIndex);
        return {v.offsetX + column * cell + cell / 2, v.offsetY + row * cell + cell / 2};
    }

    void Click(int column, int row, int level = 1) { view.ClickLevelImage(level, Inside(column, row, level)); }

    // Picks out the selection frames drawn since the last Mark. A not-xor pen restores the pixels
    // when the same rectangle is drawn twice, so putting a frame on and taking it off look alike
    // here: one entry means one toggle, and the test has to know which.
    std::vector<CanvasOp> Frames(int level = 1)
    {
        std::vector<CanvasOp> frames;
        for (const CanvasOp& op : Drawn(level)) {
            if (op.kind == CanvasOpKind::Rectangle && op.pen.mode == PenMode::NotXor)
                frames.push_back(op);
        }
        return frames;
    }

    std::string StoredNote(int room)
    {
        // Reads the game's table and not the page, so typed but unsaved text does not show up. A
        // room without a note gives an empty text, the same as a note saved empty.
        return session.Db().Get(TableId::C).Lookup("CNum;CType", {room, 4}, "CText").AsText();
    }

    int Questions(const std::string& text)
    {
        // Counts log lines that contain the text anywhere, so the prefix the port puts before a
        // question does not matter.
        int count = 0;
        for (const std::string& line : ports.log)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    MapPageModel& Page() { return session.Display().mapPage; }

    // Built from the session and map of the base class, which exist by then because base members
    // are constructed before those of a derived class.
    MapView view{session, map};

private:
    // Log length of each level's picture at the last Mark, at index level - 1.
    std::array<std::size_t, 5> m_marks{};
};

TEST_F(MapViewTest, AClickInsideARoomSelectsItsCellDrawsTheFrameAndShowsItsInformation)
{
    StartPage();
    view.ChooseMainPage(true);
    // Choosing the page may draw too; marking after it leaves only what the click itself causes.
    Mark();
    Click(3, 1);
    // MapSelection takes the row first, then the column, then the level, while Click takes the
    // column first. The cell at column 3, row 1 is therefore {1, 3, 1}.
    EXPECT_EQ(map.Selection(), (MapSelection{1, 3, 1}));
    ASSERT_EQ(Frames().size(), 1u);
    // The frame's corner lies 3 pixels outside the cell: 147 - 3 = 144 across and 49 - 3 = 46
    // down.
    EXPECT_EQ(Frames()[0].points[0], (CanvasPoint{3 * kCell4 - 3, 1 * kCell4 - 3}));
    EXPECT_EQ(view.NoteRoom(), 4);
    EXPECT_EQ(Page().descriptionText, "The old kitchen, cold.") << "12 characters and a blank cut, then a capital";
    EXPECT_EQ(Page().noteText, "Bread here");
    EXPECT_TRUE(Page().centreSelectedEnabled);
    EXPECT_TRUE(Page().roomDescEnabled);
    EXPECT_TRUE(Page().roomNotesEnabled);

    // The same room again: no question even with a modified note, nothing drawn.
    view.EditNote("Bread and butter");
    Mark();
    Click(3, 1);
    EXPECT_TRUE(Drawn(1).empty());
    EXPECT_EQ(Questions(kSaveNoteQuestion), 0);

    // The background between rooms is no room.
    view.ClickLevelImage(1, {2 * kCell4 + 24, 1 * kCell4 + 24});
    // The point (122, 73) falls in column 2, row 1, where no room is drawn. Such a click leaves
    // the former selection in place and does not clear it.
    EXPECT_EQ(map.Selection(), (MapSelection{1, 3, 1}));
}

TEST_F(MapViewTest, ACellIsSelectedWithoutAPictureOnlyWhereARoomIsDrawn)
{
    StartPage();
    view.ChooseMainPage(true);
    // SelectRoomCell takes level, column, row, unlike MapSelection. It answers whether the cell
    // could be selected.
    EXPECT_FALSE(view.SelectRoomCell(1, 7, 7)) << "an empty cell";
    EXPECT_FALSE(view.SelectRoomCell(1, 1, 5)) << "room 7 is drawn inside room 4, not in its own cell";
    // Level 6 lies beyond the five levels of the fixture; it has to be refused like an empty cell.
    EXPECT_FALSE(view.SelectRoomCell(6, 1, 1));
    EXPECT_TRUE(view.SelectRoomCell(1, 3, 1));
    EXPECT_EQ(map.Selection(), (MapSelection{1, 3, 1}));
    EXPECT_EQ(Page().selectedRoomName, "Kitchen") << "the picture's description names it";
    // The one frame belongs to the accepted call. Since nothing was marked in between, this also
    // shows that the three refused calls drew none.
    EXPECT_EQ(Frames().size(), 1u);
}

TEST_F(MapViewTest, TheRoomInformationFollowsItsStoredDescriptionItsLightAndItsCell)
{
    struct Case {
        const char* name;
        int column;
        int row;
        int level;
        std::string description;
        int noteRoom;
    };
    // The cases share one page and run in this order. The last one, a cell without a room, thus
    // also proves that the text and note room of the vault are removed and not left standing.
    const Case cases[] = {
        {"described room", 1, 1, 1, "A bare hall.", 3},
        {"stored description, truncated", 3, 1, 1, "The old kitchen, cold.", 4},
        {"dark room without light", 5, 3, 1, kPitchDark, 5},
        {"other level", 3, 3, 2, "A vault.", 9},
        {"cell without a room", 7, 7, 1, "", 0},
    };
    StartPage();
    for (const Case& c : cases) {
        // The selection is set directly on the map, so ShowSelectedRoomInfo is tested without the
        // frame or the note question that a click brings.
        map.SetSelection({c.row, c.column, c.level});
        view.ShowSelectedRoomInfo();
        EXPECT_EQ(Page().descriptionText, c.description) << c.name;
        EXPECT_EQ(view.NoteRoom(), c.noteRoom) << c.name;
    }
}

TEST_F(MapViewTest, CentringScrollsTheCellToTheMiddleAtEveryZoom)
{
    // Scroll box 200 x 150; a 9 x 9 level; room 5 at (5, 3). Expected positions are clamped to the range.
    struct Case {
        int zoomIndex;
        ScrollPosition expected;
    };
    // Each position is the cell's start less half the space left around it. At x4 that is (200 -
    // 49) / 2 = 75 across and (150 - 49) / 2 = 50 down, so room 5 gives {170, 97}. At x1 the
    // expected values also carry an offset of 117 pixels, equal to nine cells of 13.
    const Case cases[] = {{kZoomIndexX4, {5 * 49 - 75, 3 * 49 - 50}},
                          {kZoomIndexX2, {5 * 25 - 87, 3 * 25 - 62}},
                          {kZoomIndexX1, {5 * 13 - 93 + 117, 3 * 13 - 68 + 117}}};
    StartPage();
    view.ChooseMainPage(true);
    for (const Case& c : cases) {
        Zoom(c.zoomIndex);
        map.SetSelection({3, 5, 1});
        view.CentreOnSelectedRoom();
        EXPECT_EQ(map.View(1).scroll, c.expected) << c.zoomIndex;
    }
    // The current room (1, 1) near the corner: as near the middle as the range allows.
    Zoom(kZoomIndexX4);
    view.CentreOnCurrentRoom();
    // The unclamped position would be 49 - 75 = -26 across and 49 - 50 = -1 down; both stop at 0.
    EXPECT_EQ(map.View(1).scroll, (ScrollPosition{0, 0}));
    EXPECT_EQ(Page().levelShown, 1);
}

TEST_F(MapViewTest, CentringOnNoSelectionSaysSoAndCentringOnTheCurrentRoomUsesItsMapParent)
{
    StartPage();
    view.ChooseMainPage(true);
    view.CentreOnSelectedRoom();
    // With nothing selected, the call reports in the first status panel instead of scrolling to a
    // cell.
    EXPECT_EQ(session.Display().mainStatus.panels[0], kNoRoomSelected);

    // Assigned directly instead of moving the player, so nothing but CentreOnCurrentRoom can
    // change the tab or the scroll position.
    session.World().currentRoom = 9;
    Mark();
    view.CentreOnCurrentRoom();
    EXPECT_EQ(Page().levelShown, 2) << "the current room's level becomes the active tab";

    session.World().currentRoom = 7; // drawn inside room 4 at (3, 1)
    view.CentreOnCurrentRoom();
    EXPECT_EQ(Page().levelShown, 1);
    // Room 4's cell decides: 147 - 75 = 72 across. Room 7's own cell in column 1, row 5 would have
    // given 0 across and a larger value down.
    EXPECT_EQ(map.View(1).scroll, (ScrollPosition{3 * 49 - 75, 0}));
}

TEST_F(MapViewTest, ZoomRedrawsTheActiveLevelAndCentresTheSelectionOrTheCurrentRoom)
{
    StartPage();
    view.ChooseMainPage(true);
    Click(5, 3);
    Mark();
    view.Zoom(kZoomIndexX2);
    EXPECT_EQ(session.Display().controls.zoomIndex, kZoomIndexX2);
    EXPECT_EQ(map.View(1).zoomIndex, kZoomIndexX2);
    ASSERT_EQ(Frames().size(), 1u) << "the frame is drawn again on the new picture";
    // The frame's pen depends on the zoom; 5 is its width at x2.
    EXPECT_EQ(Frames()[0].pen.width, 5);
    EXPECT_EQ(map.View(1).scroll, (ScrollPosition{5 * 25 - 87, 3 * 25 - 62}));
    ASSERT_FALSE(ports.Lines("busy").empty());
    // Both logs must be equally long: every busy cursor set during the redraw has to be followed
    // by a normal one, or the hourglass would stay.
    EXPECT_EQ(ports.Lines("normal cursor").size(), ports.Lines("busy").size()) << "the hourglass goes again";

    Mark();
    view.Zoom(kZoomIndexX2);
    EXPECT_TRUE(Drawn(1).empty()) << "the zoom shown already does nothing";

    // Without a selection on the level, the current room is centred.
    map.ToggleSelectionMarker();
    // The frame has to be toggled off before this, because afterwards no selection is left to say
    // where it was drawn.
    map.ClearSelection();
    view.Zoom(kZoomIndexX1);
    // The player is in room 3 at (1, 1), so this works out as {37, 62}.
    EXPECT_EQ(map.View(1).scroll, (ScrollPosition{1 * 13 - 93 + 117, 1 * 13 - 68 + 117}));

    // A level with neither: the middle of its picture.
    view.ChooseLevelTab(2);
    // Level 2 holds room 9, but that room is neither selected nor the player's, so it does not
    // attract the view.
    view.Zoom(kZoomIndexX2);
    EXPECT_EQ(map.View(2).scroll, CentredScroll(kZoomIndexX2, map.View(2).image, images.scrollBox));
    view.ChooseLevelTab(1);
    // Each level keeps its own zoom: level 2 is at x2 by now, while level 1 is still at x1.
    EXPECT_EQ(session.Display().controls.zoomIndex, kZoomIndexX1) << "the zoom buttons show the active tab's zoom";
}

TEST_F(MapViewTest, TheNoteButtonsFollowTheNoteAndItsState)
{
    StartPage();
    struct Case {
        const char* name;
        std::string text;
        bool modified;
        std::array<bool, 4> expected; // File menu, Save, Reset, Clear All
    };
    // Save and Reset need a modified note. The file menu and Clear All need either text or a
    // modification, so a note the user has just emptied by hand still enables all four.
    const Case cases[] = {{"clean and empty", "", false, {false, false, false, false}},
                          {"clean with text", "x", false, {true, false, false, true}},
                          {"modified", "", true, {true, true, true, true}}};
    for (const Case& c : cases) {
        // The text must be in place first, since SetNoteButtons takes only the modified flag and
        // judges the text from the page.
        Page().noteText = c.text;
        view.SetNoteButtons(c.modified);
        EXPECT_EQ(Page().noteModified, c.modified) << c.name;
        EXPECT_EQ((std::array<bool, 4>{Page().noteFileMenuEnabled, Page().noteSaveEnabled, Page().noteResetEnabled,
                                       Page().noteClearAllEnabled}),
                  c.expected)
            << c.name;
    }
}

TEST_F(MapViewTest, ANoteIsStoredOnlyWhenSavedAndTheQuestionDecidesWhenAnotherRoomIsChosen)
{
    StartPage();
    view.ChooseMainPage(true);
    Click(5, 3);
    view.EditNote("Wine!");
    EXPECT_TRUE(Page().noteSaveEnabled);
    // The answer is queued before the click that raises the question, because the question is
    // asked and answered inside that call.
    ports.yesNoAnswers = {false};
    Click(1, 1);
    EXPECT_EQ(Questions(kSaveNoteQuestion), 1);
    EXPECT_EQ(StoredNote(5), "") << "No discards the text";
    EXPECT_EQ(view.NoteRoom(), 3);

    view.EditNote("Start here");
    // Cleared so that the check below can only see a flag set by storing the note, not one left
    // from earlier steps.
    session.State().current.modified = false;
    ports.yesNoAnswers = {true};
    Click(3, 1);
    EXPECT_EQ(StoredNote(3), "Start here") << "Yes stores it under the first room";
    EXPECT_TRUE(session.State().current.modified) << "a stored note is a change of the game";
    // Room 3 is where the player stands, so the main page's description has to be rebuilt as soon
    // as its note is stored, without waiting for the next move.
    EXPECT_NE(session.Display().screen.descriptionText.find("[NOTE]\r\nStart here"), std::string::npos)
        << "the current room's description shows the note at once";
    EXPECT_EQ(Page().noteText, "Bread here");
}

TEST_F(MapViewTest, ResetPutsTheStoredNoteBackAndClearAllEmptiesItUntilSaved)
{
    StartPage();
    view.ChooseMainPage(true);
    Click(3, 1);
    view.EditNote("Bread gone");
    view.ResetNote();
    EXPECT_EQ(Page().noteText, "Bread here");
    EXPECT_FALSE(Page().noteModified);

    view.ClearAllNote();
    EXPECT_EQ(Page().noteText, "");
    EXPECT_TRUE(Page().noteModified);
    // Clear All touches only the page. The table keeps the old note until SaveNote, which leaves
    // Reset able to bring it back.
    EXPECT_EQ(StoredNote(4), "Bread here");
    view.SaveNote();
    EXPECT_EQ(StoredNote(4), "");
    // After saving an empty note, the page is both empty and unmodified, which is the state that
    // disables the file menu.
    EXPECT_FALSE(Page().noteFileMenuEnabled);

    // A note never saved: Reset leaves the typed text but counts it as clean.
    Click(1, 1);
    view.EditNote("typed");
    view.ResetNote();
    EXPECT_EQ(Page().noteText, "typed");
    EXPECT_FALSE(Page().noteSaveEnabled);
    EXPECT_FALSE(Page().noteResetEnabled);
}

TEST_F(MapViewTest, TheWindowsComeAndGoWithTheMapPageAndTheCloseBoxRaisesTheirButtons)
{
    StartPage();
    view.ChooseMainPage(true);
    Click(3, 1);
    // A button's state and its window's visibility are kept apart: the window shows only while its
    // button is down and the Map page is chosen. The steps below check each side on its own.
    view.SetWindowDown(MapWindow::Description, true);
    view.SetWindowDown(MapWindow::Notes, true);
    view.SetWindowDown(MapWindow::Compass, true);
    EXPECT_TRUE(Page().roomDescWindowVisible && Page().roomNotesWindowVisible && Page().compassWindowVisible);

    view.ChooseMainPage(false);
    EXPECT_FALSE(Page().roomDescWindowVisible || Page().roomNotesWindowVisible || Page().compassWindowVisible);
    EXPECT_TRUE(Page().roomDescDown && Page().roomNotesDown && Page().compassDown) << "leaving keeps the buttons";
    EXPECT_FALSE(view.DescriptionNotesHiding());
    EXPECT_FALSE(view.CompassHiding());
    EXPECT_TRUE(session.Display().controls.actionButtonsVisible);
    EXPECT_FALSE(session.Display().controls.zoomPanelVisible);

    // The description and notes come back here because room 4 is still selected; without a
    // selection they would be closed on entering.
    view.ChooseMainPage(true);
    EXPECT_TRUE(Page().roomDescWindowVisible && Page().roomNotesWindowVisible && Page().compassWindowVisible);
    EXPECT_TRUE(session.Display().controls.zoomPanelVisible && session.Display().controls.mapViewMenuVisible);
    EXPECT_FALSE(session.Display().controls.layoutViewMenuVisible);

    // Closing by the window's own box also raises the button. Otherwise the window would return
    // the next time the page is entered.
    view.WindowClosedByUser(MapWindow::Description);
    EXPECT_FALSE(Page().roomDescDown);
    EXPECT_FALSE(Page().roomDescWindowVisible);
    view.SetWindowDown(MapWindow::Compass, false);
    EXPECT_FALSE(Page().compassWindowVisible);
    EXPECT_FALSE(Page().compassDown);

    // Shown only with the Map page.
    view.ChooseMainPage(false);
    view.SetWindowDown(MapWindow::Compass, true);
    EXPECT_FALSE(Page().compassWindowVisible);
    EXPECT_TRUE(Page().compassDown);
}

TEST_F(MapViewTest, EnteringTheMapPageWithoutASelectionClosesTheDescriptionAndNotesForGood)
{
    StartPage();
    // The flags are set on the page model directly, as if left from an earlier visit, because no
    // room has been selected in this test.
    Page().roomDescDown = Page().roomNotesDown = Page().compassDown = true;
    map.SetLevelChanged(1, true);
    view.ChooseMainPage(true);
    EXPECT_FALSE(map.View(1).changed) << "a changed level is redrawn on entering";
    EXPECT_FALSE(Page().roomDescDown || Page().roomNotesDown);
    // The compass does not depend on a selected room, so its button and window survive where the
    // other two are closed.
    EXPECT_TRUE(Page().compassDown && Page().compassWindowVisible);
    EXPECT_FALSE(Page().roomDescEnabled || Page().roomNotesEnabled || Page().centreSelectedEnabled);
    EXPECT_EQ(view.NoteRoom(), 0);
}

// The parameter is the user's answer to the question about saving the note: true for Yes.
class MapViewLeaveTest : public MapViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MapViewLeaveTest, LeavingTheMapPageRemovesTheFrameAndAsksAboutAModifiedNote)
{
    const bool yes = GetParam();
    StartPage();
    view.ChooseMainPage(true);
    Click(5, 3);
    view.EditNote("Corked");
    Mark();
    ports.yesNoAnswers = {yes};
    view.ChooseMainPage(false);
    EXPECT_EQ(Frames().size(), 1u) << "the frame comes off";
    EXPECT_EQ(Questions(kSaveNoteQuestion), 1);
    EXPECT_EQ(StoredNote(5), yes ? "Corked" : "");
    // Leaving does not clear the selection or its note room, which is why entering again can draw
    // the frame without a click.
    EXPECT_EQ(view.NoteRoom(), 5) << "the note room stays";
    // The names pull apart here: ChooseMainPage(true) shows the Map page, while mainPageShown is
    // true once that page has been left.
    EXPECT_TRUE(session.Display().mainPageShown);

    // Entering again draws the frame.
    Mark();
    view.ChooseMainPage(true);
    EXPECT_EQ(Frames().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, MapViewLeaveTest, ::testing::Bool());

TEST_F(MapViewTest, TheWorldsWelcomeCommandLeavesThePageThroughTheController)
{
    StartPage();
    view.ChooseMainPage(true);
    Click(5, 3);
    view.EditNote("Corked");
    ports.yesNoAnswers = {true};
    // Everything below depends on this hook, so the test stops here if it is empty.
    ASSERT_TRUE(session.World().hooks.leaveMapPage);
    ShowWelcomeScreen(session);
    EXPECT_TRUE(session.Display().mainPageShown);
    EXPECT_EQ(StoredNote(5), "Corked");
}

TEST_F(MapViewTest, ChangingTheLevelTabAsksFirstAndRedrawsAWaitingLevelWithItsFrame)
{
    StartPage();
    view.ChooseMainPage(true);
    view.ChooseLevelTab(2);
    Click(3, 3, 2);
    ASSERT_EQ(map.Selection(), (MapSelection{3, 3, 2}));
    view.EditNote("Gold");
    // Set on the map and not through the view, so the zoom buttons learn of it only when the tab
    // is chosen.
    map.SetZoomIndex(2, kZoomIndexX2);
    view.ChooseLevelTab(1);
    // Level 2 is not the active tab now, so it stays marked as changed until ChooseLevelTab
    // redraws it.
    map.SetLevelChanged(2, true);
    ports.yesNoAnswers = {false};
    // The first tab change asked about "Gold"; marking here drops that question from the log, so
    // the next count covers the second change alone.
    Mark();
    view.ChooseLevelTab(2);
    EXPECT_EQ(Questions(kSaveNoteQuestion), 0) << "the question came with the first change";
    EXPECT_EQ(session.Display().controls.zoomIndex, kZoomIndexX2);
    EXPECT_FALSE(map.View(2).changed);
    EXPECT_EQ(Frames(2).size(), 1u) << "the redraw removed the frame, so it is drawn again";
}

TEST_F(MapViewTest, LockingFollowsThePlayerAndIgnoresClicks)
{
    StartPage();
    view.ChooseMainPage(true);
    Click(5, 3);
    view.SetLockDown(true);
    // Locking moves the selection at once from room 5 to the player's room, without waiting for a
    // move.
    EXPECT_EQ(map.Selection(), (MapSelection{1, 1, 1}));
    EXPECT_EQ(Page().descriptionText, "A bare hall.");
    Click(3, 1);
    EXPECT_EQ(map.Selection(), (MapSelection{1, 1, 1})) << "clicks do nothing while locked";

    // Room 7 has no cell of its own on the picture, so the selection, the note room and the note
    // all become those of room 4.
    ChangePlayerRoom(session, 7); // drawn inside room 4
    EXPECT_EQ(map.Selection(), (MapSelection{1, 3, 1})) << "the frame goes where the room is drawn";
    EXPECT_EQ(view.NoteRoom(), 4);
    EXPECT_EQ(Page().noteText, "Bread here");
    view.SetLockDown(false);
    Click(5, 3);
    EXPECT_EQ(map.Selection(), (MapSelection{3, 5, 1}));
}

TEST_F(MapViewTest, TheCompassWindowMovesThePlayerAndTheViewFollows)
{
    StartPage();
    view.ChooseMainPage(true);
    view.SetWindowDown(MapWindow::Compass, true);
    Zoom(kZoomIndexX4);
    view.Zoom(kZoomIndexX2);
    // A position away from the corner, so that {0, 0} below can only come from the centring after
    // the move. At x2 room 4 works out as 75 - 87 = -12 and 25 - 62 = -37, both clamped to 0.
    map.ScrollTo(1, {45, 95});
    view.CompassMove(3);
    EXPECT_EQ(session.World().currentRoom, 4);
    EXPECT_EQ(map.View(1).scroll, (ScrollPosition{0, 0})) << "room 4 at (3, 1), as near the middle as the range allows";
}

TEST_F(MapViewTest, AMoveThatEndsTheGameDoesNotCentre)
{
    StartPage();
    view.ChooseMainPage(true);
    // Centring on room 3 would give {0, 0} and on room 4 {72, 0}, so {7, 7} can survive only if no
    // centring happens.
    map.ScrollTo(1, {7, 7});
    session.Play().endState = GameEndState::QuitAndClear;
    view.CompassMove(3);
    EXPECT_EQ(map.View(1).scroll, (ScrollPosition{7, 7}));
}

TEST_F(MapViewTest, TheItemListsMoveToCentresTheMapWhileItIsShown)
{
    StartPage();
    view.ChooseMainPage(true);
    ItemListTool tool(session);
    tool.MoveTo({2, 9, 4});
    // The move comes from the item list and not from the view, yet the page must switch to level
    // 2, where room 9 is drawn.
    EXPECT_EQ(session.World().currentRoom, 9);
    EXPECT_EQ(Page().levelShown, 2);
}

// Quick Install from the Map page: only an agreed install drops the selection and its frame.
TEST_F(MapViewTest, QuickInstallKeepsTheSelectionUntilTheUserAgrees)
{
    StartPage();
    view.ChooseMainPage(true);
    Click(5, 3);
    view.EditNote("Corked");

    // The only Mark in this test, so the frame counts below add up over all three attempts and a
    // stray toggle in an early one would be noticed later.
    Mark();
    QuickInstall(session); // no QuickInstall.ZLV
    EXPECT_EQ(ports.Lines("error: Unable to locate Master File QuickInstall.ZLV").size(), 1u);
    EXPECT_EQ(map.Selection(), (MapSelection{3, 5, 1}));
    EXPECT_EQ(Page().noteText, "Corked");
    EXPECT_TRUE(Frames().empty());

    ASSERT_TRUE(MakePackage(PageGame(), session.MasterFilesDir() / "QuickInstall.ZLV"));
    ports.yesNoAnswers = {false};
    QuickInstall(session);
    EXPECT_EQ(map.Selection(), (MapSelection{3, 5, 1}));
    EXPECT_TRUE(Page().noteModified);
    EXPECT_TRUE(Frames().empty());

    ports.yesNoAnswers = {true};
    QuickInstall(session);
    // A default MapSelection means that nothing is selected.
    EXPECT_EQ(map.Selection(), MapSelection{});
    EXPECT_EQ(Frames().size(), 1u) << "the frame came off before the selection went";
    EXPECT_EQ(Page().noteText, "");
    EXPECT_FALSE(Page().noteModified);
    EXPECT_EQ(view.NoteRoom(), 0);
}

TEST_F(MapViewTest, AnAbortedConversationOffersTheNoteBeforeTheProgramEnds)
{
    StartPage();
    view.ChooseMainPage(true);
    Click(5, 3);
    view.EditNote("Corked");
    ports.yesNoAnswers = {true};
    // The end state is set by hand before AfterAction, which has to ask about the note before it
    // ends the program.
    session.Play().endState = GameEndState::ConversationAborted;
    AfterAction(session);
    EXPECT_EQ(Questions(kSaveNoteQuestion), 1);
    EXPECT_FALSE(Page().noteModified) << "stored in the working directory the next Continue plays on";
    EXPECT_TRUE(ports.ended);
}

// A modified note is offered for saving wherever the game's tables are saved, replaced or closed.
struct NoteExit {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the list below capture nothing
    // and convert to it.
    void (*run)(Session&);
    /** The game's own save question follows (the stored note made the game modified). */
    bool asksToSaveTheGame;
};

class MapViewNoteExitTest : public MapViewTest, public ::testing::WithParamInterface<NoteExit> {};

TEST_P(MapViewNoteExitTest, AModifiedNoteIsOfferedBeforeTheGameIsSavedReplacedOrClosed)
{
    const NoteExit& exit = GetParam();
    StartPage();
    view.ChooseMainPage(true);
    Click(5, 3);
    view.EditNote("Corked");
    // With the game counted as saved, only storing the note can make it modified again, and that
    // is what brings up the game's own save question.
    session.State().current.modified = false;
    Mark();
    // The first answer saves the note; the second refuses a further yes/no question, should the
    // exit raise one.
    ports.yesNoAnswers = {true, false};
    // Cancel at the game's save question stops the exits that ask it, so they do not go on to
    // replace or close the game.
    ports.yesNoCancelAnswers = {Answer::Cancel};
    exit.run(session);
    EXPECT_EQ(Questions(kSaveNoteQuestion), 1);
    EXPECT_FALSE(Page().noteModified);
    // The stored text can be read only while the database is still open after the exit.
    if (session.Db().IsConnected()) {
        EXPECT_EQ(StoredNote(5), "Corked");
    }
    // Save and SaveAs store the game themselves and must not ask; closing, opening and starting a
    // new game must ask exactly once.
    EXPECT_EQ(ports.Lines("ask3: Current game is not saved.").size(), exit.asksToSaveTheGame ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, MapViewNoteExitTest,
    ::testing::Values(NoteExit{"Close", [](Session& s) { s.CloseMainWindow(); }, true},
                      NoteExit{"Save", [](Session& s) { SaveFromMenu(s); }, false},
                      NoteExit{"SaveAs", [](Session& s) { SaveAs(s); }, false},
                      NoteExit{"Open", [](Session& s) { MainWindowOpen(s); }, true},
                      NoteExit{"New", [](Session& s) { MainWindowNew(s); }, true}),
    [](const ::testing::TestParamInfo<NoteExit>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zolv::test
