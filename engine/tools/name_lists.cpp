// name_lists.cpp: building the name lists from the memory tables, the rooms table and the conversation headers.
#include "engine/tools/name_lists.h"

#include "engine/app/session.h"
#include "engine/database/queries.h"
#include "engine/world/list_entry.h"

#include <algorithm>
#include <limits>

namespace zolv {

namespace {

// Fills a session's numbered name lists from the game's tables, with one filler per list, and
// looks names up in them. BuildNameList empties a list, lets its filler append entries in table
// order and then sorts them, so a rebuild replaces the old contents instead of adding to them. The
// remaining functions run it over the whole range, search a list by number, or hook the building
// into the session.
constexpr int kConversationTitleType = 6;

void SortByName(NameEntries& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const NameEntry& a, const NameEntry& b) { return LessIgnoringCase(a.name, b.name); });
}

void FillObjects(Session& session, NameEntries& list)
{
    session.Db().Memory().mtObj.ForEach([&list](const ObjRow& row) {
        list.push_back({row.ODesc, {0, row.ONum, Code(NameKind::Object)}});
    });
}

void FillScenery(Session& session, NameEntries& list)
{
    // mtScen holds a row per room; the first row of each scenery number names it.
    bool any = false;
    int last = 0;
    // Only the number last kept is compared, so rows of one scenery number must come together: 4,
    // 4, 7 gives two entries, but 4, 7, 4 gives three. The flag lets the first row in whatever its
    // number, even 0.
    session.Db().Memory().mtScen.ForEach([&](const ScenRow& row) {
        if (any && row.SNum == last)
            return;
        any = true;
        last = row.SNum;
        list.push_back({row.SDesc, {0, row.SNum, Code(NameKind::Scenery)}});
    });
}

void FillPeople(Session& session, NameEntries& list)
{
    session.Db().Memory().mtPpl.ForEach([&list](const PplRow& row) {
        list.push_back({row.PDesc, {0, row.PNum, Code(NameKind::Person)}});
    });
}

/** A level row's number is -RNum; the most negative integer has no opposite and stays as large as it can. */
int LevelNumber(int rNum)
{
    return rNum == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -rNum;
}

/** Rooms (RNum 1 and up) or the level rows with row 0 (RNum 0 and below). */
void FillRooms(Session& session, NameEntries& list, bool levels)
{
    session.Db().Get(TableId::R).ForEach([&](const Row& row) {
        const int number = row.Int("RNum");
        // Row -3 becomes level 3 and row 0 stays 0; MLevel is carried unchanged beside it.
        if (levels && number <= 0)
            list.push_back({row.Text("MName"), {row.Int("MLevel"), LevelNumber(number), Code(NameKind::MapLevel)}});
        else if (!levels && number >= 1)
            list.push_back({row.Text("MName"), {row.Int("MLevel"), number, Code(NameKind::Room)}});
        return true;
    });
}

void FillConversations(Session& session, NameEntries& list)
{
    GameDatabase& db = session.Db();
    for (const Row& header : QryConvHdrs(db)) {
        // VParm finds the title row, but the entry carries VNum, so a search by number must use
        // VNum.
        const Value title =
            db.Get(TableId::C).Lookup("CNum;CType", {header.Int("VParm"), kConversationTitleType}, "CText");
        list.push_back({title.IsNull() ? std::string(kMissingDialogueName) : title.AsText(),
                        {0, header.Int("VNum"), Code(NameKind::Conversation)}});
    }
}

} // namespace

void BuildNameList(Session& session, int k)
{
    // Past this test k is 1 to 6, so the list exists and the switch's default can only mean
    // conversations.
    if (k < kObjectNames || k > kConversationNames)
        return;
    NameEntries& list = *session.Names().Get(k);
    list.clear();
    switch (k) {
    case kObjectNames:
        FillObjects(session, list);
        break;
    case kSceneryNames:
        FillScenery(session, list);
        break;
    case kPeopleNames:
        FillPeople(session, list);
        break;
    case kRoomNames:
        FillRooms(session, list, false);
        break;
    case kLevelNames:
        FillRooms(session, list, true);
        break;
    default:
        FillConversations(session, list);
        break;
    }
    SortByName(list);
}

void BuildNameLists(Session& session)
{
    for (int k = 1; k <= kNameListCount; ++k)
        BuildNameList(session, k);
}

const NameEntries* NameList(Session& session, int k)
{
    return session.Names().Get(k);
}

std::optional<std::string> ListedName(Session& session, int k, int number)
{
    const NameEntries* list = NameList(session, k);
    if (list == nullptr)
        return std::nullopt;
    for (const NameEntry& entry : *list) {
        // A built list is in name order, so of two entries numbered 4 the one sorted first wins.
        if (entry.data.number == number)
            return entry.name;
    }
    return std::nullopt;
}

void AttachNameLists(Session& session)
{
    // The hook keeps a reference to the session, so it must not be called once the session is
    // gone.
    session.Hooks().buildNameLists = [&session] { BuildNameLists(session); };
}

} // namespace zolv
