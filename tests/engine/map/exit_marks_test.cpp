// exit_marks_test.cpp: the exits a level redraw reads at once are those a keyed lookup finds room by room.
#include "tests/engine/map/map_fixture.h"

#include "engine/map/exit_marks.h"

namespace zolv::test {
namespace {

std::optional<ExitMarks> LookedUp(Table& exits, int room, int direction)
{
    const auto row = exits.Find("RNum;XNum", {room, direction});
    if (!row)
        return std::nullopt;
    return ExitMarks{row->Int("XType"), row->Int("XVis"), row->Int("XStatus")};
}

bool Same(const std::optional<ExitMarks>& a, const std::optional<ExitMarks>& b)
{
    // A row that cannot draw (type 0 or less) may be left out: it draws what no row draws.
    const bool drawsA = a && a->type > 0;
    const bool drawsB = b && b->type > 0;
    if (drawsA != drawsB)
        return false;
    return !drawsA || (a->type == b->type && a->visibility == b->visibility && a->status == b->status);
}

/** A level of 150 rooms with exits of every type, visibility and status, some rooms without any. */
GameFixture ManyRooms()
{
    GameFixture game;
    game.Title("Exits").MapGrid(31, 31);
    game.Room({.RNum = -1, .MLevel = 0, .MCol = 31, .MRow = 31, .RDrawType = 2, .MName = "Ground"});
    for (int i = 0; i < 150; ++i) {
        const int room = 3 + i;
        game.Room({.RNum = room, .MLevel = 1, .MCol = 1 + 2 * (i % 15), .MRow = 1 + 2 * (i / 15), .RDrawType = 2});
        if (i % 9 == 4)
            continue;
        for (int direction = 1; direction <= 10; ++direction) {
            if ((i + direction) % 4 == 0)
                continue;
            game.Exit({.RNum = room, .XNum = direction, .XDest = room + 1, .XType = (i * direction) % 6,
                       .XVis = (i + 2 * direction) % 4, .XStatus = (i + direction) % 3});
        }
    }
    game.Exit({.RNum = 10, .XNum = 0, .XType = 1});
    game.Exit({.RNum = 10, .XNum = 11, .XType = 1});
    game.Person(1, "You", 3);
    return game;
}

TEST_F(MapTest, ALevelsExitsReadAtOnceAreThoseALookupFindsForEachRoomAndDirection)
{
    Start(ManyRooms());
    Table& exits = session.Db().Get(TableId::X);
    // The whole level in one pass, a part of it, and single rooms through the key.
    for (const auto& [first, last] : {std::pair{3, 152}, std::pair{40, 60}, std::pair{7, 7}, std::pair{151, 152}}) {
        const LevelExits level(exits, first, last);
        for (int room = 1; room <= 160; ++room) {
            const RoomExits read = level.Of(room);
            const RoomExits alone = ReadRoomExits(exits, room);
            for (int direction = 1; direction <= 10; ++direction) {
                const auto d = static_cast<std::size_t>(direction);
                const auto expected = LookedUp(exits, room, direction);
                EXPECT_TRUE(Same(read[d], expected)) << first << "-" << last << " room " << room << " d " << direction;
                EXPECT_TRUE(Same(alone[d], expected)) << "room " << room << " d " << direction;
            }
        }
    }
}

TEST_F(MapTest, ALevelRedrawDrawsWhatDrawingEachRoomAloneDraws)
{
    Start(ManyRooms());
    map.RedrawLevel(1);
    const std::vector<CanvasOp> whole(Level(1).ops.begin() + 1, Level(1).ops.end());
    ClearLogs();
    for (int room = 3; room < 153; ++room)
        map.DrawRoom(room);
    const std::vector<CanvasOp>& alone = Level(1).ops;
    ASSERT_EQ(whole.size(), alone.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(whole[i].kind, alone[i].kind) << i;
        EXPECT_EQ(whole[i].points, alone[i].points) << i;
        EXPECT_EQ(whole[i].text, alone[i].text) << i;
        EXPECT_EQ(whole[i].pen, alone[i].pen) << i;
        EXPECT_EQ(whole[i].brush, alone[i].brush) << i;
    }
}

TEST_F(MapTest, ARedrawAfterAnExitChangedDrawsTheExitAsItIsNow)
{
    Start(ManyRooms());
    auto lines = [&] {
        ClearLogs();
        map.RedrawLevel(1);
        return Level(1).OfKind(CanvasOpKind::Line).size();
    };
    const std::size_t before = lines();
    EXPECT_EQ(lines(), before) << "nothing changed, nothing more drawn";
    // Room 5's exit east has type 0; made a travelled path it draws one line more.
    SetExit(5, 3, 1, 0, 2);
    EXPECT_EQ(lines(), before + 1);
    SetExit(5, 3, 1, 3, 2);
    EXPECT_EQ(lines(), before) << "made invisible, it goes again";
}

} // namespace
} // namespace zolv::test
