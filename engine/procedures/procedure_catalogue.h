// procedure_catalogue.h: every check and action code: its name, what it does and what each parameter names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zolv {

/** What a parameter of a check or an action names. */
enum class ParameterKind {
    /** Not read. */
    Unused,
    /** A plain number. */
    Number,
    /** A number of 1 or more (the top of a random range). */
    PositiveNumber,
    /** One of the listed values. */
    Choice,
    /** An item: of a fixed type, or of the type the next parameter gives (5 there: a context slot). */
    Item,
    /** The type of the item the parameter before it names; 5 takes a context slot instead. */
    ItemType,
    /** A room, or 1 the Inventory, or 2 Limbo. */
    Place,
    /** A room, or 2 Limbo (scenery never stands in the Inventory). */
    SceneryPlace,
    /** A room (rooms are numbered from 3). */
    Room,
    Message,
    Procedure,
    Response,
    /** A global variable of the game's logic: numbered from 1, with its GV row. */
    GlobalVariable,
    /** An appearance of the item the owner parameter names: an A row (item, type, 1, value). */
    Appearance,
    /** A state of the owner's item: an A row (item, type, 2, value). */
    State,
    /** A property of items of the owner's type: an A row (0, type, 3, value). */
    Property,
    /** A knowledge of people: an A row (0, 3, 4, value). */
    Knowledge,
    /** A conversation: its layer 0 in VH. */
    Conversation,
    /** A layer of the conversation the owner parameter names: a VH row. */
    Layer,
    /** A choice of the owner's conversation, in the layer two parameters on: a Vc row. */
    ConversationChoice,
    /** 1 to 10, North to Down; 11 the context Direction where allowed. */
    Direction,
    /** A map level 1 to 5 with its row in R; -1 keeps the room's level, 0 takes it off the levels. */
    Level,
    /** An odd column or row of the map grid, 1 or more. */
    MapCell,
    /** Hours of a time of day, 0 to 23. */
    Hours,
    /** Minutes and seconds of a time of day written as minutes * 100 + seconds, each 0 to 59. */
    MinutesSeconds,
};

/** One allowed value of a parameter and what it means. */
struct ValueName {
    int value = 0;
    std::string_view name;
};

// Item types an ItemType parameter allows, one bit per type.
inline constexpr int kObjectTypeBit = 1 << 1;
inline constexpr int kSceneryTypeBit = 1 << 2;
inline constexpr int kPersonTypeBit = 1 << 3;
inline constexpr int kRoomTypeBit = 1 << 4;

/** What a parameter names for one set of values of the others. */
struct ParameterMeaning {
    ParameterKind kind = ParameterKind::Unused;
    /** What the parameter means here, in a few words. */
    std::string_view text;
    /** Choice: the values allowed. ItemType: the context slots type 5 may take. */
    std::vector<ValueName> values;
    /** ItemType: the item types allowed (the k...TypeBit values). */
    int types = 0;
    /** Item: its fixed item type 1 to 4; 0 when the next parameter gives it. */
    int itemType = 0;
    /** Item: the VerbNum of the V row the item must have for the code to work (0: none). */
    int valueRow = 0;
    /** Appearance, State, Property: the parameter that names the item. Layer, ConversationChoice: the conversation. */
    int owner = -1;
    /** Message, Procedure, Response, Direction: 0 names nothing and is allowed. */
    bool zeroAllowed = false;
    /** Direction: 11, the context Direction, is allowed. */
    bool contextAllowed = false;
};

/** Holds when parameter `parameter` lies from low to high; a parameter of -1 always holds. */
struct ParameterCondition {
    int parameter = -1;
    int low = 0;
    int high = 0;
};

/** A meaning that applies when both conditions hold. */
struct ParameterCase {
    ParameterCondition when;
    ParameterCondition also;
    ParameterMeaning meaning;
};

/** One of the six parameters of a code. */
struct ParameterEntry {
    /** The parameter's name ("item", "sense"); empty for a parameter the code never reads. */
    std::string_view name;
    /** The meaning when no case applies. */
    ParameterMeaning meaning;
    /** Tried in order; the first that holds gives the meaning. */
    std::vector<ParameterCase> cases;
};

/** A check or action code. */
struct ProcedureCode {
    bool action = false;
    int code = 0;
    /** Lower case words joined by '-' ("set-property"). */
    std::string_view name;
    /** What the code does, in one sentence. */
    std::string_view summary;
    std::array<ParameterEntry, 6> parameters;
    /** Parameters of an example row. */
    std::array<int, 6> example{};
};

using ParameterValues = std::array<std::int64_t, 6>;

/** Checks 0 to 27, in code order. */
const std::vector<ProcedureCode>& CheckCodes();
/** Actions 0 to 44, in code order. */
const std::vector<ProcedureCode>& ActionCodes();
/** The check or action of a code; none outside 0 to 27 or 0 to 44. */
const ProcedureCode* FindCheckCode(std::int64_t code);
const ProcedureCode* FindActionCode(std::int64_t code);

/** What parameter i (0 to 5) of a row with these parameters names. */
const ParameterMeaning& MeaningOf(const ProcedureCode& code, int parameter, const ParameterValues& values);

/**
 * Why parameter i of a row is outside the range its meaning allows ("must be from 1 to 10,
 * or 11 for the context Direction (is 12)"); empty when it is inside. Rows a
 * value names (rooms, messages...) are not looked up here.
 */
std::string ParameterRangeProblem(const ProcedureCode& code, int parameter, const ParameterValues& values);

/** The name of value v in a list; empty when the list does not hold it. */
std::string_view ValueNameOf(const std::vector<ValueName>& values, int v);

// Value lists the texts of checks and actions share with the catalogue.
/** 0 "equal to" ... 5 "less than/equal to". */
const std::vector<ValueName>& ComparatorNames();
/** 1 "Unused", 2 "Looked Along", 3 "Travelled": a path's status plus 1. */
const std::vector<ValueName>& PathStatusNames();
/** 1 "Compass & Map" ... 4 "Invisible": a path's visibility plus 1. */
const std::vector<ValueName>& PathVisibilityNames();
/** 1 "Normal", 2 "One-Way", 3 "Secret", 4 "Interrupted". */
const std::vector<ValueName>& PathTypeNames();
/** 1 "Hostile", 2 "Neutral", 3 "Friendly": an attitude plus 2. */
const std::vector<ValueName>& AttitudeNames();
/** 1 "Testing Mode" ... 6 "Map Update Mode". */
const std::vector<ValueName>& GameOptionNames();
/** 1 "neither looked nor visited" ... 4 "both looked and visited": a room status plus 1. */
const std::vector<ValueName>& RoomStatusNames();

} // namespace zolv
