// item_values.cpp: reading and changing the values items keep in table V, guarded by their definitions in A.
#include "engine/world/item_values.h"

#include "engine/world/world_ops.h"

#include <cstdint>
#include <limits>

namespace zolv {

namespace {

// Reads and changes the numbers items keep in table V. Appearance and state are plain numbers,
// while properties and knowledge are packed as bits 0 to 30 of one number. Each setter first
// checks that table A defines the value, then changes an existing row and never creates one.
// Changes of appearance or light also mark the parts of the display that show the item, and
// RefreshDisplay rebuilds those later.
constexpr const char* kTaskKey = "INum;IType;VerbNum";
// Values given to Find must stand in the order of these names.
constexpr const char* kAttributeKey = "ANum;AClass;AType;AValue";
/** Bits beyond this would not fit the 32-bit values the game computes in. */
constexpr int kHighestBit = 30;

bool Defined(Session& session, int aNum, ItemType aClass, AttributeKind kind, int value)
{
    return session.Db().Get(TableId::A).Find(kAttributeKey, {aNum, Code(aClass), Code(kind), value}).has_value();
}

/** Writes ProgNum of an existing V row; a missing row is left missing. */
void StoreTaskValue(Session& session, int n, ItemType type, TaskKind kind, long long value)
{
    Table& verbs = session.Db().Get(TableId::V);
    auto row = verbs.Find(kTaskKey, {n, Code(type), Code(kind)});
    if (!row)
        return;
    row->Set("ProgNum", Value(static_cast<std::int64_t>(value)));
    verbs.Post(*row);
}

// A p below 1 gives 1. It must not exceed 62, or the product overflows; the bit readers and
// setters here stop at 30.
long long PowerOfTwo(int p)
{
    long long power = 1;
    for (int i = 0; i < p; ++i)
        power *= 2;
    return power;
}

int RangedValue(Session& session, int n, ItemType type, TaskKind kind)
{
    const int value = TaskValue(session, n, type, kind);
    // An outside value becomes 0 and is not clamped: 40000 reads as 0, not 32767.
    return InValueRange(value) ? value : 0;
}

bool HasBit(Session& session, int n, ItemType type, TaskKind kind, int p)
{
    if (p < 0 || p > kHighestBit)
        return false;
    const Value stored = session.Db().Get(TableId::V).Lookup(kTaskKey, {n, Code(type), Code(kind)}, "ProgNum");
    // Only 1 counts as set; the -1 that a negative number can give reads as not set.
    return !stored.IsNull() && BitOf(stored.AsInt(), p) == 1;
}

void ChangeBit(Session& session, int n, ItemType type, TaskKind kind, int p, bool on)
{
    Table& verbs = session.Db().Get(TableId::V);
    auto row = verbs.Find(kTaskKey, {n, Code(type), Code(kind)});
    if (!row)
        return;
    const long long x = row->Get("ProgNum").AsInt();
    const long long b = BitOf(x, p);
    const long long power = PowerOfTwo(p);
    // The power is added or taken away only when the bit has to change. For x = 5 and p = 1, b is
    // 0, so setting gives 5 + 2 = 7; setting again finds b = 1 and adds nothing. Clearing 7 gives
    // 5.
    const long long changed = on ? x + power * (1 - b) : x - power * b;
    // A result outside 32 bits is dropped whole and the row keeps its old number.
    if (changed < std::numeric_limits<std::int32_t>::min() || changed > std::numeric_limits<std::int32_t>::max())
        return;
    row->Set("ProgNum", Value(static_cast<std::int64_t>(changed)));
    verbs.Post(*row);
}

/** Marks what shows an item whose looks changed: the inventory, the environment, the description. */
void MarkItemShown(Session& session, int n, ItemType type, bool personInDescription)
{
    WorldState& world = session.World();
    switch (type) {
    case ItemType::Object:
    case ItemType::Scenery:
    case ItemType::Person:
        // The inventory is tested first, so a carried item marks only that list. An item in
        // neither place marks nothing.
        if (ItemIsInRoom(session, n, type, kInventory)) {
            world.refresh.inventory = true;
        } else if (ItemIsInRoom(session, n, type, world.currentRoom)) {
            world.refresh.environment = true;
            // The description includes the person's Active Message, which is read with the
            // person's appearance.
            if (type == ItemType::Person && personInDescription)
                world.refresh.description = true;
        }
        break;
    case ItemType::Room:
        // This mark also makes RefreshDisplay test the room for darkness after its light property
        // was set.
        if (n == world.currentRoom)
            world.refresh.description = true;
        break;
    default:
        break;
    }
}

} // namespace

long long BitOf(long long x, int p)
{
    // Bit 2 of 13 is 13 / 4 = 3, then 3 % 2 = 1. For x = -3 and p = 0 the result is -1.
    return (x / PowerOfTwo(p)) % 2;
}

int TaskValue(Session& session, int n, ItemType type, TaskKind kind)
{
    return session.Db().Get(TableId::V).Lookup(kTaskKey, {n, Code(type), Code(kind)}, "ProgNum").AsInt32();
}

int GetAppearance(Session& session, int n, ItemType type)
{
    return RangedValue(session, n, type, TaskKind::Appearance);
}

int GetState(Session& session, int n, ItemType type)
{
    return RangedValue(session, n, type, TaskKind::State);
}

void SetAppearance(Session& session, int n, ItemType type, int value)
{
    if (!InValueRange(value) || !Defined(session, n, type, AttributeKind::Appearance, value))
        return;
    StoreTaskValue(session, n, type, TaskKind::Appearance, value);
    MarkItemShown(session, n, type, true);
    // A person's display name follows its appearance.
    const WorldHooks& hooks = session.World().hooks;
    // The hook is optional. It runs after the store because names are built with the stored
    // appearance.
    if (type == ItemType::Person && hooks.refreshConversationName)
        hooks.refreshConversationName(n);
}

void SetState(Session& session, int n, ItemType type, int value)
{
    if (!InValueRange(value) || !Defined(session, n, type, AttributeKind::State, value))
        return;
    StoreTaskValue(session, n, type, TaskKind::State, value);
}

bool HasProperty(Session& session, int n, ItemType type, int property)
{
    return HasBit(session, n, type, TaskKind::Properties, property);
}

void SetProperty(Session& session, int n, ItemType type, int property, bool on)
{
    // Properties are defined for a whole type, under item number 0. The range check also keeps
    // ChangeBit within the powers it can compute.
    if (property < 0 || property > kHighestBit || !Defined(session, 0, type, AttributeKind::Property, property))
        return;
    ChangeBit(session, n, type, TaskKind::Properties, property, on);
    // People show their light in the lists only; their description is their Active Message.
    if (property == kPropertyLight)
        MarkItemShown(session, n, type, false);
}

bool HasKnowledge(Session& session, int person, int knowledge)
{
    return HasBit(session, person, ItemType::Person, TaskKind::Knowledge, knowledge);
}

void SetKnowledge(Session& session, int person, int knowledge, bool on)
{
    if (knowledge < 0 || knowledge > kHighestBit ||
        !Defined(session, 0, ItemType::Person, AttributeKind::Knowledge, knowledge))
        return;
    ChangeBit(session, person, ItemType::Person, TaskKind::Knowledge, knowledge, on);
}

} // namespace zolv
