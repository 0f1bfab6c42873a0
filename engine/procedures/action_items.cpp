// action_items.cpp: actions on items and people, and the decisions on the player's move, look and throw.
#include "engine/procedures/action_families.h"
#include "engine/procedures/action_support.h"
#include "engine/procedures/procedure_dispatcher.h"

#include "engine/world/item_values.h"
#include "engine/world/world_ops.h"

#include <algorithm>

namespace zolv {

namespace {

// Carries out the procedure actions on items and people: ItemAction picks a helper by the row's
// function code. A typical helper resolves an item from a number and type parameter pair, works
// out a value or room that is given directly or read from a GV, and writes it through the world
// functions or the V table. V rows are found by item number, item type and task kind, so active
// task, active message and attitude are separate rows whose value sits in ProgNum. Codes 6, 28 and
// 37 touch no item and store a decision in the play state.
constexpr const char* kTaskKey = "INum;IType;VerbNum";
constexpr int kSourceGV = 2;

bool IsPerson(const ResolvedItem& item)
{
    return item.type == Code(ItemType::Person);
}

// P4 is the value itself when P2 is 1 and the type in P1 is not taken from the context; otherwise
// it is the number of the GV to read. With P2 = 1 and P4 = 3 the item gets 3; with P2 = 2 it gets
// what GV 3 holds.
void SetAppearanceOrState(Session& session, const TEvalObj& row)
{
    const ResolvedItem item = ResolveItem(session, row, 1, 0);
    if (item.number < 1)
        return;
    const int p4 = row.Parm(4);
    const int value = row.Parm(1) == kFromContext || row.Parm(2) != 1 ? GetGV(session, p4) : p4;
    if (row.Func() == 2)
        SetAppearance(session, item.number, ToItemType(item.type), value);
    else
        SetState(session, item.number, ToItemType(item.type), value);
}

void SetPropertyAction(Session& session, const TEvalObj& row)
{
    const ResolvedItem item = ResolveItem(session, row, 5, 0);
    if (item.number < 1)
        return;
    // A type taken from the context also changes how P2 is read: it then numbers a GV that holds
    // the property.
    const int property = row.Parm(5) == kFromContext ? GetGV(session, row.Parm(2)) : row.Parm(2);
    SetProperty(session, item.number, ToItemType(item.type), property, row.Parm(0) == 1);
}

void SetDecision(Decision& decision, const TEvalObj& row)
{
    // Two parameters pack into one code: P0 = 1 and P1 = 1 give 3. The sum is made in 64 bits
    // because doubling a large P0 would overflow an int.
    const std::int64_t code = static_cast<std::int64_t>(row.Parm(0)) * 2 + row.Parm(1);
    decision = static_cast<Decision>(static_cast<std::int32_t>(static_cast<std::uint32_t>(code)));
}

void CopyOrDeleteScenery(Session& session, const TEvalObj& row)
{
    const ResolvedItem item = ResolveItem(session, row, 1, 0);
    if (item.type != Code(ItemType::Scenery))
        return;
    const int p4 = row.Parm(4);
    const ProcedureContext& context = session.Runner().context;
    int room = 0;
    // P2 chooses the source of the room: 1 is P4 itself, 2 a context room, 3 the GV numbered P4.
    // Another code returns before any room is touched.
    switch (row.Parm(2)) {
    case 1:
        room = p4;
        break;
    case 2:
        room = p4 == 1 ? context.actionRoom : context.personRoom;
        break;
    case 3:
        room = GetGV(session, p4);
        break;
    default:
        return;
    }
    if (row.Func() == 8)
        AddSceneryToRoom(session, item.number, room);
    else
        RemoveSceneryFromRoom(session, item.number, room);
}

// Codes 21 and 34 take their value from P3, or from GV P3 when P2 is 2; none outside 0 to 32767.
std::optional<int> TaskNumber(Session& session, const TEvalObj& row)
{
    const int value = row.Parm(2) == kSourceGV ? GetGV(session, row.Parm(3)) : row.Parm(3);
    if (value < 0 || value > kValueMax)
        return std::nullopt;
    return value;
}

// Value 0 removes the item's active task row; another value updates the row or adds one. An
// unusable value differs from 0: it leaves the row as it was.
void SetActiveTask(Session& session, const TEvalObj& row)
{
    const ResolvedItem item = ResolveItem(session, row, 1, 0);
    const std::optional<int> value = TaskNumber(session, row);
    if (!value)
        return;
    Table& verbs = session.Db().Get(TableId::V);
    const int kind = Code(TaskKind::ActiveTask);
    std::optional<Row> task = verbs.Find(kTaskKey, {item.number, item.type, kind});
    if (*value == 0) {
        if (task)
            verbs.Delete(*task);
    } else if (task) {
        task->Set("ProgNum", *value);
        verbs.Post(*task);
    } else {
        verbs.Append({item.number, item.type, kind, *value, -1});
    }
}

// Unlike SetActiveTask, this adds no row, and it stores 0 rather than deleting. A person without
// an active message row is left alone.
void SetActiveMessage(Session& session, const TEvalObj& row)
{
    const ResolvedItem person = ResolveItem(session, row, 1, 0);
    const std::optional<int> value = TaskNumber(session, row);
    if (!IsPerson(person) || !value)
        return;
    Table& verbs = session.Db().Get(TableId::V);
    std::optional<Row> message =
        verbs.Find(kTaskKey, {person.number, person.type, Code(TaskKind::ActiveMessage)});
    if (!message)
        return;
    message->Set("ProgNum", *value);
    verbs.Post(*message);
    if (ItemIsInRoom(session, person.number, ItemType::Person, session.World().currentRoom))
        session.World().refresh.description = true;
}

void MoveItemGeneral(Session& session, const TEvalObj& row)
{
    const ResolvedItem item = ResolveItem(session, row, 1, 0);
    const int p4 = row.Parm(4);
    // Stays empty when no room is found for the reference item, and then nothing moves. With P2 =
    // 2 and P4 = 7 it becomes the room of object 7.
    std::optional<int> destination;
    switch (row.Parm(2)) {
    case 1:
        if (item.number >= 1)
            MoveItem(session, item.number, ToItemType(item.type), p4);
        return;
    case 2:
        destination = RoomOfItem(session, p4, ItemType::Object);
        break;
    case 3:
        destination = RoomOfItem(session, p4, ItemType::Scenery);
        break;
    case 4:
        destination = RoomOfItem(session, p4, ItemType::Person);
        break;
    case 5: {
        const ResolvedItem where = ResolveItem(session, row, 5, 0);
        if (where.type == Code(ItemType::Room)) {
            if (where.number >= 1)
                destination = where.number;
        } else {
            destination = RoomOfItem(session, where.number, ToItemType(where.type));
        }
        break;
    }
    case 6:
        destination = GetGV(session, p4);
        break;
    default:
        return;
    }
    if (destination && item.number >= 1)
        MoveItem(session, item.number, ToItemType(item.type), *destination);
}

void SetKnowledgeAction(Session& session, const TEvalObj& row)
{
    const ResolvedItem person = ResolveItem(session, row, 5, 0);
    if (IsPerson(person))
        SetKnowledge(session, person.number, row.Parm(2), row.Parm(0) == 1);
}

// P0 = 1 sets the attitude from P4, where 1, 2 and 3 become -1, 0 and 1; P0 = 2 and 3 step the
// stored value up or down. The clamp holds the result in range, so 1 raised again gives 2 and is
// stored as 1. A person without an attitude row is skipped.
void ChangeAttitude(Session& session, const TEvalObj& row)
{
    const ResolvedItem person = ResolveItem(session, row, 3, 0);
    if (!IsPerson(person))
        return;
    Table& verbs = session.Db().Get(TableId::V);
    std::optional<Row> attitude = verbs.Find(kTaskKey, {person.number, person.type, Code(TaskKind::Attitude)});
    if (!attitude)
        return;
    const std::int64_t old = attitude->Int("ProgNum");
    std::int64_t changed = 0;
    switch (row.Parm(0)) {
    case 1:
        changed = static_cast<std::int64_t>(row.Parm(4)) - 2;
        break;
    case 2:
        changed = old + 1;
        break;
    case 3:
        changed = old - 1;
        break;
    default:
        break;
    }
    const int value =
        static_cast<int>(std::clamp<std::int64_t>(changed, Code(Attitude::Hostile), Code(Attitude::Friendly)));
    attitude->Set("ProgNum", value);
    verbs.Post(*attitude);
    const ActionState& actions = session.Runner().actions;
    const ConversationWindowState& window = actions.conversation;
    // The window is updated when the value differs from the old one, its attitude panel is up and
    // its partner is this person. The hook is tested because calling an empty std::function
    // throws.
    if (value != old && window.showing && window.attitudePanel && window.partner == person.number &&
        actions.hooks.showAttitude)
        actions.hooks.showAttitude(value);
}

void CountItems(Session& session, const TEvalObj& row)
{
    const int which = row.Parm(0);
    const int room = ResolveItem(session, row, 3, 2).number;
    if (room < 1)
        return;
    MemoryTables& memory = session.Db().Memory();
    // Each matching row adds 1 through its comparison, and PNum > kPlayer leaves the player out.
    // Two objects, one scenery item, the player and one other person in the room give 4 when P0 is
    // 4.
    int count = 0;
    if (which == 1 || which == 4)
        memory.mtObj.ForEach([&](const ObjRow& r) { count += r.ORm == room; });
    if (which == 2 || which == 4)
        memory.mtScen.ForEach([&](const ScenRow& r) { count += r.SRm == room; });
    if (which == 3 || which == 4)
        memory.mtPpl.ForEach([&](const PplRow& r) { count += r.PNum > kPlayer && r.PRm == room; });
    SetGV(session, row.Parm(4), count);
}

void MovePersonAction(Session& session, const TEvalObj& row)
{
    const ResolvedItem person = ResolveItem(session, row, 1, 0);
    const int direction = ResolveDirection(session, row.Parm(2));
    if (!IsPerson(person) || !IsDirection(direction))
        return;
    // A copy: the move may run procedures that set the hook again.
    const auto move = session.Runner().actions.hooks.movePerson;
    if (move)
        move(person.number, direction, row.Parm(4) == 2);
}

// With type Room in P1 the stored room is P4 itself when P0 is 1, otherwise the destination of the
// exit leaving room (P4, P5) in direction P3. With another type it is the room of item (P0, P1).
// When no exit or room is found, GV P2 keeps its old value.
void StoreRoom(Session& session, const TEvalObj& row)
{
    const int variable = row.Parm(2);
    if (row.Parm(1) == Code(ItemType::Room)) {
        if (row.Parm(0) == 1) {
            SetGV(session, variable, row.Parm(4));
            return;
        }
        const int room = ResolveItem(session, row, 5, 2).number;
        const int direction = ResolveDirection(session, row.Parm(3));
        if (room < 1 || !IsDirection(direction))
            return;
        if (const auto exit = session.Db().Get(TableId::X).Find("RNum;XNum", {room, direction}))
            SetGV(session, variable, exit->Int("XDest"));
        return;
    }
    const ResolvedItem item = ResolveItem(session, row, 1, 0);
    if (item.number < 1)
        return;
    // A plain Room in P1 was handled above, so a room here came from resolving another code, and
    // its own number is the answer.
    if (item.type == Code(ItemType::Room)) {
        SetGV(session, variable, item.number);
    } else if (const std::optional<int> room = RoomOfItem(session, item.number, ToItemType(item.type))) {
        SetGV(session, variable, *room);
    }
}

} // namespace

int ItemAction(Session& session, const TEvalObj& row)
{
    PlayState& play = session.Play();
    switch (row.Func()) {
    case 2:
    case 3:
        SetAppearanceOrState(session, row);
        break;
    case 4:
        SetPropertyAction(session, row);
        break;
    case 5:
        // The parameters go to MoveItem as they stand; code 26 is the form that resolves the item
        // and can look up the destination.
        MoveItem(session, row.Parm(0), ToItemType(row.Parm(1)), row.Parm(2));
        break;
    case 6:
        SetDecision(play.lastMoveResult, row);
        break;
    case 8:
    case 9:
        CopyOrDeleteScenery(session, row);
        break;
    case 21:
        SetActiveTask(session, row);
        break;
    case 26:
        MoveItemGeneral(session, row);
        break;
    case 28:
        SetDecision(play.lastLookResult, row);
        break;
    case 30:
        SetKnowledgeAction(session, row);
        break;
    case 31:
        ChangeAttitude(session, row);
        break;
    case 33:
        CountItems(session, row);
        break;
    case 34:
        SetActiveMessage(session, row);
        break;
    case 37:
        SetDecision(play.lastThrowResult, row);
        break;
    case 39:
        MovePersonAction(session, row);
        break;
    case 43:
        StoreRoom(session, row);
        break;
    default:
        break;
    }
    return kActionDone;
}

} // namespace zolv
