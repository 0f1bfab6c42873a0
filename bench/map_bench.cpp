// map_bench.cpp: redrawing a level of 1,000 visited rooms with all their paths, and one move, on the Qt canvas.
#include "engine/app/game_init.h"
#include "engine/app/program_start.h"
#include "engine/map/map_model.h"
#include "engine/world/world_ops.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"
#include "ui/canvas/offscreen_map_images.h"
#include "ui/canvas/picture_file.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

namespace zolv {
namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr int kFirstRoom = 3;

int RoomAt(int c, int r)
{
    return kFirstRoom + r * kColumns + c;
}

/**
 * One level of 40 x 25 visited rooms. Every room has paths east, south,
 * south-east and south-west to its neighbours (drawn from both ends) of every
 * type and status, labels of one to three lines, and some up and down exits.
 */
test::GameFixture ThousandRooms()
{
    test::GameFixture game;
    game.Title("Map bench").MapGrid(2 * kRows + 1, 2 * kColumns + 1);
    game.Room({.RNum = -1, .MLevel = 0, .MCol = 2 * kColumns + 1, .MRow = 2 * kRows + 1, .RDrawType = 2,
               .MName = "Level 1"});
    static constexpr std::array<const char*, 3> kWords{"North", "Great", "Hall"};
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const int room = RoomAt(c, r);
            const int lines = room % 4;
            game.Room({.RNum = room, .MLevel = 1, .MCol = 2 * c + 1, .MRow = 2 * r + 1, .RStatus = 1, .RDrawType = 2,
                       .MDesc1 = lines >= 1 ? kWords[0] : "", .MDesc2 = lines >= 2 ? kWords[1] : "",
                       .MDesc3 = lines >= 3 ? kWords[2] : ""});
            struct Link {
                int dc, dr, direction;
            };
            for (const Link& link : {Link{1, 0, 3}, Link{0, 1, 5}, Link{1, 1, 4}, Link{-1, 1, 6}}) {
                const int nc = c + link.dc;
                const int nr = r + link.dr;
                if (nc < 0 || nc >= kColumns || nr >= kRows)
                    continue;
                const int other = RoomAt(nc, nr);
                const int type = 1 + (room + link.direction) % 4;
                const int status = 1 + (room + link.direction) % 2;
                const int back = link.direction <= 4 ? link.direction + 4 : link.direction - 4;
                game.Exit({.RNum = room, .XNum = link.direction, .XDest = other, .XType = type, .XStatus = status});
                game.Exit({.RNum = other, .XNum = back, .XDest = room, .XType = type == 2 ? 5 : type, .XStatus = status});
            }
            if (room % 7 == 0)
                game.Exit({.RNum = room, .XNum = 9 + room % 2, .XDest = 0, .XType = 1, .XStatus = room % 3});
        }
    }
    game.Person(1, "You", RoomAt(kColumns / 2, kRows / 2));
    return game;
}

/** Ports that keep nothing, so a long benchmark run does not grow a log. */
class QuietPorts : public test::RecordingPorts {
public:
    void StatusChanged(StatusBarId) override {}
    void SetBusy(bool) override {}
    void Wait(int) override {}
    void DisplayChanged(DisplayPart) override {}
};

/** A canvas that draws nothing: what the map costs without pixels. */
class NullCanvas : public Canvas {
public:
    CanvasSize Size() const override { return m_size; }
    void Resize(CanvasSize size) override { m_size = size; }
    void Rectangle(const CanvasRect&) override {}
    void Line(CanvasPoint, CanvasPoint) override {}
    void Polygon(const std::vector<CanvasPoint>&) override {}
    void Text(CanvasPoint, const std::string&) override {}
    void TextClipped(const CanvasRect&, CanvasPoint, const std::string&) override {}
    int TextWidth(const std::string& text) override { return 6 * static_cast<int>(text.size()); }
    int TextHeight(const std::string&) override { return 14; }
    CanvasColour Pixel(CanvasPoint) override { return 0; }

private:
    CanvasSize m_size;
};

class NullImages : public MapImages {
public:
    Canvas* LevelImage(int level) override { return level >= 1 && level <= 5 ? &m_levels[level - 1] : nullptr; }
    CanvasSize ScrollBoxSize(int) override { return {400, 300}; }

private:
    std::array<NullCanvas, 5> m_levels;
};

/** A running game of the thousand rooms, with its map on the given pictures, on the main window. */
struct MapGame {
    explicit MapGame(MapImages& images) : map(session, images)
    {
        ThousandRooms().Write(dir / "PData");
        StartProgram(session);
        session.Db().VerifyDatabase();
        AttachMap(session, map);
        InitialiseGame(session, StatusBarId::Welcome, 10);
        session.Display().welcomeVisible = false;
        session.FinishPauseMs() = 0;
    }

    test::TempDir dir;
    QuietPorts ports;
    Session session{dir.Path(), ports.AsPorts()};
    MapModel map;
};

void RedrawLevel(benchmark::State& state, MapImages& images, int zoomIndex)
{
    MapGame game(images);
    game.map.SetZoomIndex(1, zoomIndex);
    game.map.SizeLevelImage(1);
    for (auto _ : state)
        game.map.RedrawLevel(1);
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}

void BM_RedrawLevelQt(benchmark::State& state)
{
    OffscreenMapImages images;
    RedrawLevel(state, images, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RedrawLevelQt)->Arg(kZoomIndexX4)->Arg(kZoomIndexX2)->Arg(kZoomIndexX1)->Unit(benchmark::kMillisecond);

/** A redraw after an exit changed, so the exits are read again (the first redraw after a new path is travelled). */
void BM_RedrawLevelAfterExitChangeQt(benchmark::State& state)
{
    OffscreenMapImages images;
    MapGame game(images);
    Table& exits = game.session.Db().Get(TableId::X);
    auto exit = exits.Find("RNum;XNum", {RoomAt(kColumns / 2, kRows / 2), 3});
    int status = 1;
    for (auto _ : state) {
        status = 3 - status;
        exit->Set("XStatus", status);
        exits.Post(*exit);
        game.map.RedrawLevel(1);
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_RedrawLevelAfterExitChangeQt)->Unit(benchmark::kMillisecond);

void BM_RedrawLevelWithoutPixels(benchmark::State& state)
{
    NullImages images;
    RedrawLevel(state, images, kZoomIndexX4);
}
BENCHMARK(BM_RedrawLevelWithoutPixels)->Unit(benchmark::kMillisecond);

/** The incremental path: the player steps east and back; each step repaints the room left and the room entered. */
void BM_PlayerMoveQt(benchmark::State& state)
{
    OffscreenMapImages images;
    MapGame game(images);
    game.session.Display().mainPageShown = false;
    game.map.SetSelection({2 * (kRows / 2) + 1, 2 * (kColumns / 2) + 1, 1});
    const int home = RoomAt(kColumns / 2, kRows / 2);
    const int east = RoomAt(kColumns / 2 + 1, kRows / 2);
    bool atHome = true;
    for (auto _ : state) {
        MoveItem(game.session, 1, ItemType::Person, atHome ? east : home);
        atHome = !atHome;
    }
}
BENCHMARK(BM_PlayerMoveQt)->Unit(benchmark::kMicrosecond);

/** The map's own share of a move: two rooms drawn. */
void BM_DrawTwoRoomsQt(benchmark::State& state)
{
    OffscreenMapImages images;
    MapGame game(images);
    const int home = RoomAt(kColumns / 2, kRows / 2);
    for (auto _ : state) {
        game.map.DrawRoom(home);
        game.map.DrawRoom(home + 1);
    }
}
BENCHMARK(BM_DrawTwoRoomsQt)->Unit(benchmark::kMicrosecond);

/** The level at x4 (about 4,000 x 2,500 pixels) as `map 1 FILE.png x4` writes it: palette, then PNG. */
void BM_WriteLevelPngQt(benchmark::State& state)
{
    OffscreenMapImages images;
    MapGame game(images);
    const QImage& picture = images.Level(1).Image();
    const QString file = QString::fromStdString((game.dir / "level.png").string());
    for (auto _ : state)
        benchmark::DoNotOptimize(WritePicturePng(picture, file));
    state.counters["pixels"] = static_cast<double>(picture.width()) * picture.height();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(game.dir / "level.png"));
}
BENCHMARK(BM_WriteLevelPngQt)->Unit(benchmark::kMillisecond);

/** Only the palette step of writing the level at x4. */
void BM_LevelPaletteQt(benchmark::State& state)
{
    OffscreenMapImages images;
    MapGame game(images);
    const QImage& picture = images.Level(1).Image();
    for (auto _ : state)
        benchmark::DoNotOptimize(WithExactPalette(picture));
}
BENCHMARK(BM_LevelPaletteQt)->Unit(benchmark::kMillisecond);

/**
 * Writes the benchmark's level as PNG files into dir: at each zoom, and at x4
 * after the player stepped east (the rooms a move repaints), so pictures made
 * by two builds can be compared pixel for pixel.
 */
int WritePictures(const std::filesystem::path& dir)
{
    std::filesystem::create_directories(dir);
    OffscreenMapImages images;
    MapGame game(images);
    auto save = [&](const char* name) {
        const QString file = QString::fromStdString((dir / name).string());
        return images.Level(1).Image().save(file, "PNG");
    };
    bool written = true;
    for (const auto& [zoom, name] : {std::pair{kZoomIndexX4, "level_x4.png"}, std::pair{kZoomIndexX2, "level_x2.png"},
                                     std::pair{kZoomIndexX1, "level_x1.png"}}) {
        game.map.SetZoomIndex(1, zoom);
        game.map.SizeLevelImage(1);
        game.map.RedrawLevel(1);
        written = save(name) && written;
    }
    game.map.SetZoomIndex(1, kZoomIndexX4);
    game.map.SizeLevelImage(1);
    game.map.RedrawLevel(1);
    MoveItem(game.session, 1, ItemType::Person, RoomAt(kColumns / 2 + 1, kRows / 2));
    written = save("level_x4_moved.png") && written;
    return written ? 0 : 1;
}

} // namespace
} // namespace zolv

int main(int argc, char** argv)
{
    // Text needs a running application; the pictures need no window system.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    constexpr std::string_view kPictures = "--pictures=";
    if (argc == 2 && std::string_view(argv[1]).starts_with(kPictures))
        return zolv::WritePictures(std::string_view(argv[1]).substr(kPictures.size()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
