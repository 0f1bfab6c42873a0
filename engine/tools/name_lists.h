// name_lists.h: the ten numbered name lists of the testing tools and of the procedure texts.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zolv {

class Session;

/** What a name entry stands for. */
enum class NameKind : int {
    Object = 1,
    Scenery = 2,
    Person = 3,
    Room = 4,
    MapLevel = 5,
    Conversation = 10,
    Layer = 12,
    Choice = 13,
};

/** The three integers a name entry carries. */
struct TTreeData2 {
    /** The map level of a room or level entry, else 0 (a layer or choice entry: its conversation or layer). */
    int level = 0;
    /** The item, room, level, conversation, layer or choice number. */
    int number = 0;
    int kind = 0;

    bool operator==(const TTreeData2&) const = default;
};

struct NameEntry {
    std::string name;
    TTreeData2 data;

    bool operator==(const NameEntry&) const = default;
};

/** One name list: names with their entries, in list order. */
using NameEntries = std::vector<NameEntry>;

/** Lists 1 to 10: objects, scenery, people, rooms, map levels, conversations, then layers and choices. */
inline constexpr int kNameListCount = 10;
inline constexpr int kObjectNames = 1;
inline constexpr int kSceneryNames = 2;
inline constexpr int kPeopleNames = 3;
inline constexpr int kRoomNames = 4;
inline constexpr int kLevelNames = 5;
inline constexpr int kConversationNames = 6;
inline constexpr int kLayerNames = 9;
inline constexpr int kChoiceNames = 10;

/** The session's name lists; empty until built, which happens only in testing mode. */
struct NameLists {
    std::array<NameEntries, kNameListCount> lists;

    /** List 1 to 10; null for any other number. */
    NameEntries* Get(int k)
    {
        return k >= 1 && k <= kNameListCount ? &lists[static_cast<std::size_t>(k - 1)] : nullptr;
    }
    const NameEntries* Get(int k) const
    {
        return k >= 1 && k <= kNameListCount ? &lists[static_cast<std::size_t>(k - 1)] : nullptr;
    }
};

/** Shown for a conversation whose title row is missing. */
inline constexpr const char* kMissingDialogueName = "Error retrieving dialogue name";

/**
 * Clears list k and fills it from the tables: 1 to 6 from the memory tables,
 * the rooms table and the conversation headers, sorted by name without regard
 * to case (equal names keep table order). Lists 7 to 10 and other numbers are
 * left alone.
 */
void BuildNameList(Session& session, int k);
/** BuildNameList for 1 to 10 in order. */
void BuildNameLists(Session& session);

/** List k (1 to 10) of the session; null for any other number. */
const NameEntries* NameList(Session& session, int k);

/** The name of the first entry of list k whose number is number; none when there is no such entry. */
std::optional<std::string> ListedName(Session& session, int k, int number);

/** Lets game initialisation build the name lists in testing mode. */
void AttachNameLists(Session& session);

} // namespace zolv
