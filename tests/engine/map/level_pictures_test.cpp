// level_pictures_test.cpp: which level pictures hold pixels: drawn when first shown, let go when not, the old game's first.
#include "engine/app/game_init.h"
#include "engine/app/program_start.h"
#include "engine/map/map_model.h"
#include "engine/world/world_ops.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zolv::test {
namespace {

/** A recording canvas that, like a picture in memory, holds pixels from its first drawing until released. */
class LazyCanvas : public RecordingCanvas {
public:
    LazyCanvas(int level, std::vector<std::string>& log) : m_level(level), m_log(log) {}

    bool HoldsPixels() const override { return m_held; }
    void Release() override
    {
        if (m_held)
            m_log.push_back("release " + std::to_string(m_level));
        m_held = false;
    }
    void Rectangle(const CanvasRect& rect) override
    {
        Draw();
        RecordingCanvas::Rectangle(rect);
    }
    void Line(CanvasPoint from, CanvasPoint to) override
    {
        Draw();
        RecordingCanvas::Line(from, to);
    }
    void Polygon(const std::vector<CanvasPoint>& corners) override
    {
        Draw();
        RecordingCanvas::Polygon(corners);
    }
    void Text(CanvasPoint at, const std::string& text) override
    {
        Draw();
        RecordingCanvas::Text(at, text);
    }
    void TextClipped(const CanvasRect& clip, CanvasPoint at, const std::string& text) override
    {
        Draw();
        RecordingCanvas::TextClipped(clip, at, text);
    }

    /** A scratch picture like a display of few colours, offered when scratchMask is set. */
    std::unique_ptr<Canvas> MakeScratch(CanvasSize size) const override
    {
        if (scratchMask == 0)
            return nullptr;
        m_log.push_back("scratch " + std::to_string(size.width) + "x" + std::to_string(size.height));
        auto scratch = std::make_unique<RecordingCanvas>(size);
        scratch->pixelMask = scratchMask;
        return scratch;
    }

    CanvasColour scratchMask = 0;

private:
    void Draw()
    {
        if (!m_held)
            m_log.push_back("pixels " + std::to_string(m_level));
        m_held = true;
    }

    int m_level;
    std::vector<std::string>& m_log;
    bool m_held = false;
};

class LazyImages : public MapImages {
public:
    Canvas* LevelImage(int level) override { return level >= 1 && level <= 5 ? &levels[level - 1] : nullptr; }
    CanvasSize ScrollBoxSize(int) override { return {200, 150}; }

    std::vector<std::string> log;
    std::vector<LazyCanvas> levels{{1, log}, {2, log}, {3, log}, {4, log}, {5, log}};

    int Held() const
    {
        int held = 0;
        for (const LazyCanvas& level : levels)
            held += level.HoldsPixels() ? 1 : 0;
        return held;
    }
};

/** Three levels known to the player, a fourth not yet; the player starts on level 1. */
GameFixture ThreeLevels()
{
    GameFixture game;
    game.Title("Levels").MapGrid(9, 9);
    for (int level = 1; level <= 4; ++level) {
        game.Room({.RNum = -level, .MLevel = 0, .MCol = 9, .MRow = 9, .RDrawType = level <= 3 ? 2 : 0,
                   .MName = "Floor " + std::to_string(level)});
        game.Room({.RNum = 2 + level, .MLevel = level, .MCol = 1, .MRow = 1, .RDrawType = 2});
        game.Room({.RNum = 10 + level, .MLevel = level, .MCol = 3, .MRow = 1, .RDrawType = 2});
        game.Exit({.RNum = 2 + level, .XNum = 3, .XDest = 10 + level, .XType = 1, .XStatus = 2});
    }
    game.Person(1, "You", 3);
    return game;
}

class LevelPicturesTest : public ::testing::Test {
protected:
    void Start()
    {
        ASSERT_TRUE(ThreeLevels().Write(dir / "PData"));
        StartProgram(session);
        session.FinishPauseMs() = 0;
        ASSERT_TRUE(session.Db().VerifyDatabase());
        AttachMap(session, map);
        InitialiseGame(session, StatusBarId::Welcome, 10);
        session.Display().welcomeVisible = false;
    }

    /** Shows a level as the map page and zolv-play do: drawn first when it changed. */
    void Show(int level)
    {
        session.Display().mapPage.levelShown = level;
        if (map.View(level).changed)
            map.RedrawLevel(level);
    }

    TempDir dir;
    RecordingPorts ports;
    LazyImages images;
    Session session{dir.Path(), ports.AsPorts()};
    MapModel map{session, images};
};

TEST_F(LevelPicturesTest, OnlyTheLevelThePageOpensOnIsDrawnAtTheStartTheOthersWhenFirstShown)
{
    Start();
    EXPECT_TRUE(images.levels[0].HoldsPixels());
    EXPECT_FALSE(map.View(1).changed);
    for (int level = 2; level <= 5; ++level) {
        EXPECT_FALSE(images.levels[static_cast<std::size_t>(level - 1)].HoldsPixels()) << level;
        EXPECT_TRUE(images.levels[static_cast<std::size_t>(level - 1)].ops.empty()) << level;
        EXPECT_TRUE(map.View(level).changed) << level << ": drawn when first shown";
    }

    // A room painted on a level that is not held waits for the level to be drawn whole.
    map.DrawRoom(4);
    EXPECT_TRUE(images.levels[1].ops.empty());
    EXPECT_TRUE(map.View(2).changed);
    // So does a redraw a procedure asks for in Map Update Mode.
    session.State().options.mapUpdateMode = true;
    map.MapRoomChanged(5);
    EXPECT_TRUE(images.levels[2].ops.empty());
    EXPECT_TRUE(map.View(3).changed);
    map.MapRoomChanged(3);
    EXPECT_FALSE(images.levels[0].ops.empty()) << "the level held is redrawn at once";

    Show(2);
    EXPECT_FALSE(map.View(2).changed);
    ASSERT_FALSE(images.levels[1].ops.empty());
    EXPECT_EQ(images.levels[1].ops.front().Rect(), (CanvasRect{0, 0, 9 * 49 + 5, 9 * 49 + 5})) << "cleared first";
    EXPECT_LE(images.Held(), 2);
}

TEST_F(LevelPicturesTest, ALevelNotShownLetsGoOfItsPixelsAndIsDrawnAgainWithItsFrame)
{
    Start();
    session.Display().mainPageShown = false;
    map.SetSelection({1, 1, 1});
    map.ToggleSelectionMarker();
    Show(2);
    Show(3);
    EXPECT_FALSE(images.levels[1].HoldsPixels()) << "level 2 went when level 3 was shown";
    EXPECT_FALSE(images.levels[0].HoldsPixels()) << "so did level 1";
    EXPECT_TRUE(map.View(1).changed);
    EXPECT_EQ(images.Held(), 1);

    // Leaving the page takes the frame off level 1, which has nothing to take it off.
    const std::size_t before = images.levels[0].ops.size();
    map.ToggleSelectionMarker();
    EXPECT_EQ(images.levels[0].ops.size(), before);
    EXPECT_FALSE(images.levels[0].HoldsPixels());
    EXPECT_FALSE(map.IsRoomPixel(1, {60, 60})) << "nothing to click on a picture not held";
}

TEST_F(LevelPicturesTest, OpeningAnotherGameLetsGoOfTheOldPicturesBeforeAnyNewOneIsMade)
{
    Start();
    // Drawn while the page opens on level 1 (zolv-play writing level 2's picture): both are held.
    map.RedrawLevel(2);
    ASSERT_EQ(images.Held(), 2);
    images.log.clear();
    InitialiseGame(session, StatusBarId::Welcome, 10);
    ASSERT_GE(images.log.size(), 3u);
    EXPECT_EQ(images.log[0], "release 1");
    EXPECT_EQ(images.log[1], "release 2");
    EXPECT_EQ(images.log[2], "pixels 1") << "then only the first level, where the colours are calibrated";
    EXPECT_EQ(images.Held(), 1);
}

TEST_F(LevelPicturesTest, ColoursAreTriedOnAScratchPictureSoLevelOneIsMadeOnlyByItsRedraw)
{
    for (LazyCanvas& level : images.levels)
        level.scratchMask = 0xE0E0E0;
    Start();
    map.RedrawLevel(2);
    images.log.clear();
    for (LazyCanvas& level : images.levels)
        level.Clear();
    InitialiseGame(session, StatusBarId::Welcome, 10);

    EXPECT_EQ(images.log, (std::vector<std::string>{"release 1", "release 2", "scratch 10x10", "pixels 1"}));
    // Level 1's first drawing is its clearing: no trial square was left on it.
    ASSERT_FALSE(images.levels[0].ops.empty());
    EXPECT_EQ(images.levels[0].ops.front().Rect(), (CanvasRect{0, 0, 9 * 49 + 5, 9 * 49 + 5}));
    EXPECT_EQ(images.levels[0].flushes, 0);
    EXPECT_FALSE(map.View(1).changed);
    for (int level = 2; level <= 5; ++level)
        EXPECT_TRUE(map.View(level).changed) << level;
    // The colours are those the scratch showed, as level 1 would have shown them.
    for (int level = 1; level <= 5; ++level) {
        for (std::size_t slot = 0; slot < kMapColourSlotCount; ++slot) {
            const auto which = static_cast<MapColourSlot>(slot);
            EXPECT_EQ(map.CalibratedColour(level, which), map.Colours(level).Of(which) & 0xE0E0E0) << level;
        }
    }
}

TEST_F(LevelPicturesTest, EnteringAHiddenLevelDrawsItAndKeepsAtMostTwoPictures)
{
    Start();
    Show(3);
    session.Display().mapPage.levelShown = 1;
    MoveItem(session, 1, ItemType::Person, 6);
    EXPECT_TRUE(session.Display().mapPage.levelTabVisible[3]);
    EXPECT_TRUE(images.levels[3].HoldsPixels()) << "the level entered is drawn whole, as before";
    EXPECT_FALSE(images.levels[2].HoldsPixels());
    EXPECT_LE(images.Held(), 2);
}

} // namespace
} // namespace zolv::test
