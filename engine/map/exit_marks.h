// exit_marks.h: what the map draws of a room's exits, read for one room or for a whole level at once.
#pragma once

#include <array>
#include <optional>
#include <unordered_map>

namespace zolv {

class Table;

/** The fields of an exit row that its drawing reads. */
struct ExitMarks {
    int type = 0;
    int visibility = 0;
    int status = 0;
};

/** A room's exits by direction 1 to 10 (index 0 unused); none where the room has no row for it. */
using RoomExits = std::array<std::optional<ExitMarks>, 11>;

/** The exits of one room: for each direction the first row in key order, as a keyed lookup finds it. */
RoomExits ReadRoomExits(Table& exits, int room);

/**
 * The exits of every room numbered first to last, read with one query where
 * a room's rows are plain (whole-number room and direction fields), giving
 * for each room what ReadRoomExits gives; a room whose rows are not plain is
 * read on its own when asked for.
 */
class LevelExits {
public:
    LevelExits(Table& exits, int first, int last);
    RoomExits Of(int room) const;

private:
    Table& m_exits;
    int m_first;
    int m_last;
    /** Only exits that can draw something (a type above 0) are kept. */
    std::unordered_map<int, RoomExits> m_rooms;
};

} // namespace zolv
