// exit_marks.cpp: reading the exits the map draws, room by room or a level's rooms in one query.
#include "engine/map/exit_marks.h"

#include "engine/database/table.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace zolv {

namespace {

constexpr int kLastDirection = 10;
// From this many rooms on, the rows are read in one pass over the file rather than through the key.
constexpr int kManyRooms = 64;
constexpr std::array<std::string_view, 5> kReadFields{"RNum", "XNum", "XType", "XVis", "XStatus"};
constexpr std::size_t kRoom = 0;
constexpr std::size_t kDirection = 1;
constexpr std::size_t kType = 2;
constexpr std::size_t kVisibility = 3;
constexpr std::size_t kStatus = 4;

/** The fields the map reads, in this order after the rowid; a field the file lacks reads as null, as a row's would. */
std::string ReadColumns(const Table& exits)
{
    std::string columns = "rowid";
    for (std::string_view field : kReadFields)
        columns += exits.ColumnIndex(field) >= 0 ? ", \"" + std::string(field) + "\"" : std::string(", NULL");
    return columns;
}

} // namespace

RoomExits ReadRoomExits(Table& exits, int room)
{
    return LevelExits(exits, room, room).Of(room);
}

LevelExits::LevelExits(Table& exits, int first, int last) : m_exits(exits), m_first(first), m_last(last)
{
    if (first > last || exits.ColumnIndex("RNum") < 0 || exits.ColumnIndex("XNum") < 0)
        return;
    // Every row whose room and direction are whole numbers, as a keyed lookup of (room, direction)
    // would match them; of those, the first in key order (the least rowid) counts, even when its
    // type draws nothing. For many rooms one pass over the file is quicker than the key's index.
    // The rows hold only the fields read, by position (the names a row would give them do not apply).
    const std::string columns = ReadColumns(exits);
    const bool many = last - first >= kManyRooms;
    const std::vector<Row> rows = exits.Select(
        (many ? "mapLevelExits:" : "mapRoomExits:") + columns,
        "SELECT " + columns + " FROM X WHERE " + (many ? "+" : "") +
            "RNum BETWEEN ?1 AND ?2 AND RNum=CAST(RNum AS INTEGER) AND XNum=CAST(XNum AS INTEGER) "
            "AND XNum BETWEEN 1 AND 10",
        {first, last});
    std::unordered_map<int, std::array<std::int64_t, kLastDirection + 1>> firstRow;
    for (const Row& exit : rows) {
        const int room = exit.At(kRoom).AsInt32();
        const int direction = exit.At(kDirection).AsInt32();
        if (direction < 1 || direction > kLastDirection)
            continue;
        const auto d = static_cast<std::size_t>(direction);
        auto [seen, fresh] = firstRow.try_emplace(room);
        if (fresh)
            seen->second.fill(-1);
        std::int64_t& rowId = seen->second[d];
        if (rowId != -1 && rowId < exit.RowId())
            continue;
        rowId = exit.RowId();
        m_rooms[room][d] =
            ExitMarks{exit.At(kType).AsInt32(), exit.At(kVisibility).AsInt32(), exit.At(kStatus).AsInt32()};
    }
}

RoomExits LevelExits::Of(int room) const
{
    if (room < m_first || room > m_last)
        return ReadRoomExits(m_exits, room);
    const auto found = m_rooms.find(room);
    return found == m_rooms.end() ? RoomExits{} : found->second;
}

} // namespace zolv
