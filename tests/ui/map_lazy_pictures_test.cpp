// map_lazy_pictures_test.cpp: level pictures drawn when first shown, or again after being let go, have the pixels drawing at once gave.
#include "engine/app/game_init.h"
#include "engine/app/program_start.h"
#include "engine/map/map_model.h"
#include "engine/world/world_ops.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"
#include "ui/canvas/offscreen_map_images.h"

#include <gtest/gtest.h>

#include <memory>

namespace zolv::test {
namespace {

/** Two levels known to the player, with labels and paths of several kinds; the player on level 1. */
GameFixture TwoLevels()
{
    // The rows on level 0 describe the levels themselves: room -1 gives level 1 its 11 columns and
    // 9 rows, room -2 gives level 2 its 7 by 5.
    GameFixture game;
    game.Title("Lazy").MapGrid(9, 11);
    game.Room({.RNum = -1, .MLevel = 0, .MCol = 11, .MRow = 9, .RDrawType = 2, .MName = "Ground"});
    game.Room({.RNum = -2, .MLevel = 0, .MCol = 7, .MRow = 5, .RDrawType = 2, .MName = "Tower"});
    // Row -52 holds level 2's background, here navy. Level 1 has no row -51 and so takes the
    // default colour.
    game.GV(-52, 0, "8388608");
    game.Room({.RNum = 3, .MLevel = 1, .MCol = 1, .MRow = 1, .RDrawType = 2, .MDesc1 = "Front", .MDesc3 = "Door"});
    game.Room({.RNum = 4, .MLevel = 1, .MCol = 3, .MRow = 1, .RDrawType = 2, .MDesc1 = "Great", .MDesc2 = "Hall"});
    game.Room({.RNum = 5, .MLevel = 1, .MCol = 3, .MRow = 3, .RDrawType = 1, .MDesc1 = "Yard"});
    game.Room({.RNum = 20, .MLevel = 2, .MCol = 1, .MRow = 1, .RDrawType = 2, .MDesc1 = "Stairs"});
    game.Room({.RNum = 21, .MLevel = 2, .MCol = 1, .MRow = 3, .RDrawType = 2, .MDesc1 = "Lookout"});
    game.Room({.RNum = 22, .MLevel = 2, .MCol = 3, .MRow = 3, .RDrawType = 1, .MDesc1 = "Roof"});
    game.Exit({.RNum = 3, .XNum = 3, .XDest = 4, .XType = 1, .XStatus = 2});
    game.Exit({.RNum = 4, .XNum = 7, .XDest = 3, .XType = 1, .XStatus = 2});
    game.Exit({.RNum = 4, .XNum = 5, .XDest = 5, .XType = 4, .XStatus = 1});
    // Exit 9 is up and exit 10 is down: this one and room 20's exit 10 join the two levels.
    game.Exit({.RNum = 4, .XNum = 9, .XDest = 20, .XType = 1, .XStatus = 2});
    game.Exit({.RNum = 20, .XNum = 5, .XDest = 21, .XType = 2, .XStatus = 2});
    game.Exit({.RNum = 21, .XNum = 1, .XDest = 20, .XType = 5, .XStatus = 2});
    game.Exit({.RNum = 21, .XNum = 3, .XDest = 22, .XType = 3, .XStatus = 1});
    game.Exit({.RNum = 20, .XNum = 10, .XDest = 4, .XType = 1, .XStatus = 2});
    game.Person(1, "You", 3);
    return game;
}

/** A running game with its map on offscreen Qt pictures. */
struct Game {
    // The data must be on disk before the session opens it, and the map attached before
    // initialisation, which draws level 1. The checks are EXPECT because ASSERT returns from the
    // function, which a constructor does not allow.
    Game()
    {
        EXPECT_TRUE(TwoLevels().Write(dir / "PData"));
        StartProgram(session);
        session.FinishPauseMs() = 0;
        EXPECT_TRUE(session.Db().VerifyDatabase());
        AttachMap(session, map);
        InitialiseGame(session, StatusBarId::Welcome, 10);
        session.Display().welcomeVisible = false;
    }

    // Changes the layout without redrawing, so a level can be altered while it holds no pixels.
    void Zoom(int level, int zoomIndex)
    {
        map.SetZoomIndex(level, zoomIndex);
        map.SizeLevelImage(level);
    }

    /** Shows a level as the map page does when its tab is chosen: redrawn when changed, its frame drawn again. */
    void Show(int level)
    {
        session.Display().mapPage.levelShown = level;
        if (map.View(level).changed) {
            map.RedrawLevel(level);
            // A redrawn level has no frame, so one toggle puts it back. On a picture that still
            // had its frame the same call would remove it.
            if (map.Selection().level == level)
                map.ToggleSelectionMarker();
        }
    }

    // Order matters: session is built from dir and ports, map from session and images, and
    // destruction runs in reverse.
    TempDir dir;
    RecordingPorts ports;
    OffscreenMapImages images{{400, 300}};
    Session session{dir.Path(), ports.AsPorts()};
    MapModel map{session, images};
};

TEST(MapLazyPicturesTest, ALevelFirstShownLaterHasThePixelsDrawingItAtOnceGave)
{
    Game lazy;
    Game eager;
    EXPECT_TRUE(lazy.images.Level(1).HoldsPixels());
    EXPECT_FALSE(lazy.images.Level(2).HoldsPixels()) << "a level never shown holds no picture";
    // Drawn at once, as every known level used to be.
    eager.map.RedrawLevel(2);

    // Both games get the same changes while lazy has no level 2 picture, so its first drawing has
    // to pick up the new zoom and the player's move to room 4.
    for (Game* game : {&lazy, &eager}) {
        game->Zoom(2, kZoomIndexX2);
        MoveItem(game->session, 1, ItemType::Person, 4);
    }
    eager.map.RedrawLevel(2);
    EXPECT_FALSE(lazy.images.Level(2).HoldsPixels());

    lazy.Show(2);
    EXPECT_EQ(lazy.images.Level(2).Image(), eager.images.Level(2).Image());
    EXPECT_EQ(lazy.map.View(2).boxColour, eager.map.View(2).boxColour);
}

TEST(MapLazyPicturesTest, ALevelLetGoWhileAnotherWasShownComesBackWithItsPixelsAndFrame)
{
    Game game;
    game.session.Display().mainPageShown = false;
    // Level 1, column 3, row 1: the cell of room 4.
    game.map.SetSelection({1, 3, 1});
    game.map.ToggleSelectionMarker();
    // A deep copy, so that releasing and redrawing level 1 cannot touch the expected pixels.
    const QImage before = game.images.Level(1).Image().copy();

    game.Show(2);
    EXPECT_FALSE(game.images.Level(1).HoldsPixels());
    game.Show(1);
    EXPECT_TRUE(game.images.Level(1).HoldsPixels());
    EXPECT_EQ(game.images.Level(1).Image(), before);
    // Going back to level 1 lets level 2 go in turn, so the picture not on show does not keep its
    // memory.
    EXPECT_FALSE(game.images.Level(2).HoldsPixels());
}

} // namespace
} // namespace zolv::test
