// world_codes.cpp: names of item types and directions.
#include "engine/world/world_codes.h"

#include <array>

namespace zolv {

namespace {

// The index is the code less one, so this order must follow enum Direction; the two tables below
// rely on the same order.
constexpr std::array<std::string_view, kDirectionCount> kDirectionNames{
    "North", "North-East", "East", "South-East", "South", "South-West", "West", "North-West", "Up", "Down"};
constexpr std::array<std::string_view, kDirectionCount> kNarrationNames{
    "north", "north-east", "east", "south-east", "south", "south-west", "west", "north-west", "up", "down"};
constexpr std::array<std::string_view, kDirectionCount> kShortNames{"N", "NE", "E", "SE", "S",
                                                                    "SW", "W", "NW", "U", "D"};
// Holds codes, not indexes: North (1) reads index 0 and gets 5, South. Compass opposites lie four
// codes apart, while Up (9) and Down (10) simply swap.
constexpr std::array<int, kDirectionCount> kOpposites{5, 6, 7, 8, 1, 2, 3, 4, 10, 9};

std::string_view Pick(const std::array<std::string_view, kDirectionCount>& names, int code)
{
    // The range test has to come first: code 0 less one, cast to size_t, would index far beyond
    // the table.
    return IsDirection(code) ? names[static_cast<std::size_t>(code - 1)] : std::string_view{};
}

} // namespace

std::string_view ItemTypeName(ItemType type)
{
    switch (type) {
    case ItemType::Object:
        return "Object";
    case ItemType::Scenery:
        return "Scenery";
    case ItemType::Person:
        return "Person";
    case ItemType::Room:
        return "Room";
    case ItemType::MapLevel:
        return "Map Level";
    }
    // Reached for numbers outside the enum, which ToItemType passes through unchanged from game
    // data.
    return {};
}

std::string_view DirectionName(int code)
{
    return Pick(kDirectionNames, code);
}

std::string_view DirectionNarrationName(int code)
{
    return Pick(kNarrationNames, code);
}

std::string_view DirectionShortName(int code)
{
    return Pick(kShortNames, code);
}

int OppositeDirection(int code)
{
    // 0 is no direction, so a caller can tell a bad code from a real opposite.
    return IsDirection(code) ? kOpposites[static_cast<std::size_t>(code - 1)] : 0;
}

} // namespace zolv
