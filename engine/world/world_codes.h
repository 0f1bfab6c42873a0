// world_codes.h: the codes of the game world: item types, special rooms, directions, task kinds, room and path codes.
#pragma once

#include <string_view>
#include <type_traits>

namespace zolv {

/**
 * Item types, as IType, TargType and AClass hold them. Game data may carry any
 * number here, so every switch over an ItemType needs a default.
 */
enum class ItemType : int { Object = 1, Scenery = 2, Person = 3, Room = 4, MapLevel = 5 };

/** An item type from a stored or computed number (any value is kept as it is). */
constexpr ItemType ToItemType(int code) { return static_cast<ItemType>(code); }

/** The number a code stands for in the game tables. */
template <class E>
    requires std::is_enum_v<E>
constexpr int Code(E e)
{
    return static_cast<int>(e);
}

/** "Object", "Scenery", "Person", "Room", "Map Level"; empty for any other number. */
std::string_view ItemTypeName(ItemType type);

/** Rooms with a meaning of their own. Real rooms are kFirstRealRoom and above. */
inline constexpr int kInventory = 1;
inline constexpr int kLimbo = 2;
inline constexpr int kFirstRealRoom = 3;
/** The player is person 1. */
inline constexpr int kPlayer = 1;
/** Map levels 1 to 5; level L has a row of its own in R with RNum = -L. */
inline constexpr int kLevelCount = 5;
constexpr int LevelRowNumber(int level) { return -level; }
constexpr bool IsMapLevel(int level) { return level >= 1 && level <= kLevelCount; }

/** Directions 1 to 10 as the exits table and the compass use them. */
enum class Direction : int {
    North = 1, NorthEast = 2, East = 3, SouthEast = 4, South = 5,
    SouthWest = 6, West = 7, NorthWest = 8, Up = 9, Down = 10
};
inline constexpr int kDirectionCount = 10;
/** A procedure parameter that stands for the context Direction. */
inline constexpr int kContextDirection = 11;

constexpr bool IsDirection(int code) { return code >= 1 && code <= kDirectionCount; }
/** "North" ... "Down"; empty outside 1 to 10. */
std::string_view DirectionName(int code);
/** "north" ... "down"; empty outside 1 to 10. */
std::string_view DirectionNarrationName(int code);
/** "N" ... "D"; empty outside 1 to 10. */
std::string_view DirectionShortName(int code);
/** North-South, North-East-South-West and so on, Up-Down; 0 outside 1 to 10. */
int OppositeDirection(int code);

/** VerbNum of table V: 1 to 11 name procedures, 12 to 17 hold values of the item. */
enum class TaskKind : int {
    Examine = 1, Take = 2, Drop = 3, Talk = 4, Listen = 5, Hint = 6, Use = 7,
    Look = 8, Throw = 9, ThrowInto = 10, ActiveTask = 11,
    Appearance = 12, State = 13, Properties = 14, Knowledge = 15, Attitude = 16, ActiveMessage = 17
};

/** AType of table A: which kind of value a definition row defines. */
enum class AttributeKind : int { Appearance = 1, State = 2, Property = 3, Knowledge = 4 };

/** Property 0 is set whenever the player examines an item. */
inline constexpr int kPropertyExamined = 0;
/** Property 1: an object, scenery item or person gives light; a room is dark. */
inline constexpr int kPropertyLight = 1;

/** RStatus bits: 0 neither, 1 visited only, 2 looked into only, 3 both. */
inline constexpr int kRoomVisitedBit = 1;
inline constexpr int kRoomLookedBit = 2;

/** RDrawType of a room, and of a level row (2: the level's tab is shown). */
enum class RoomDrawType : int { NotShown = 0, LookedInto = 1, Visited = 2 };
/** MDrawType 2: the room is drawn as part of its map parent MParent. */
inline constexpr int kDrawnInParent = 2;

/** XType of an exit. */
enum class PathType : int { None = 0, Normal = 1, OneWay = 2, Secret = 3, Interrupted = 4, OneWayFarEnd = 5 };
/** XStatus of an exit. */
enum class PathStatus : int { Unused = 0, LookedAlong = 1, Travelled = 2 };
/** XVis of an exit. */
enum class PathVisibility : int { CompassAndMap = 0, CompassOnly = 1, MapOnly = 2, Invisible = 3 };

/** A person's attitude (VerbNum 16). */
enum class Attitude : int { Hostile = -1, Neutral = 0, Friendly = 1 };

/** The range stored appearances, states and other values keep to. */
inline constexpr int kValueMin = -32767;
inline constexpr int kValueMax = 32767;
constexpr bool InValueRange(long long v) { return v >= kValueMin && v <= kValueMax; }

} // namespace zolv
