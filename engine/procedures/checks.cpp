// checks.cpp: the truth of each check code against the game tables and the procedure context.
#include "engine/procedures/checks.h"

#include "engine/app/game_settings.h"
#include "engine/app/session.h"
#include "engine/procedures/actions.h"
#include "engine/procedures/procedure_values.h"
#include "engine/world/item_values.h"
#include "engine/world/world_ops.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zolv {

namespace {

/** A fact, or none when the check is false whichever sense it asks for (a missing row and the like). */
using Fact = std::optional<bool>;

/** Sense 1 asks for the fact, any other value for its negation. */
bool Sensed(Fact fact, int sense)
{
    // None must not reach the negation: a missing person would otherwise pass the check "doesn't
    // have". A false fact with sense 2 gives true, but no fact gives false with every sense.
    if (!fact)
        return false;
    return sense == 1 ? *fact : !*fact;
}

// Works on long long so that ints, clock values and seconds of the day compare without narrowing.
// An unknown comparator is false for all values, even equal ones.
bool Compare(long long left, int comparator, long long right)
{
    switch (comparator) {
    case 0:
        return left == right;
    case 1:
        return left != right;
    case 2:
        return left > right;
    case 3:
        return left < right;
    case 4:
        return left >= right;
    case 5:
        return left <= right;
    default:
        return false;
    }
}

/** Source 1 the number, 2 the global variable it names; any other source gives 0. */
int SourceValue(Session& session, int source, int number)
{
    switch (source) {
    case 1:
        return number;
    case 2:
        return GetGV(session, number);
    // An unknown source is not a failure: the caller's comparison still takes place, against 0.
    default:
        return 0;
    }
}

/** Source 1 the room, 2 a context room (1 Action Room, else Person Room), 3 the room in a global variable. */
int RoomSource(Session& session, int source, int number)
{
    const ProcedureContext& context = session.Runner().context;
    switch (source) {
    case 1:
        return number;
    case 2:
        return number == 1 ? context.actionRoom : context.personRoom;
    case 3:
        return GetGV(session, number);
    default:
        return 0;
    }
}

// Any value other than the marker passes through unchecked. A number that is no direction is
// harmless to the path checks, which then find no exit row.
int DirectionOf(Session& session, int parameter)
{
    return parameter == kContextDirection ? session.Runner().context.direction : parameter;
}

const ObjRow* ObjectRow(Session& session, int n)
{
    // The range is tested before the number is narrowed, since 65537 would otherwise turn into 1
    // and find the wrong object. The result is null both for a number that does not fit and for
    // one without a row, and the caller does not own the row.
    return FitsSmallInt(n) ? session.Db().Memory().mtObj.Find(static_cast<std::int16_t>(n)) : nullptr;
}

const PplRow* PersonRow(Session& session, int n)
{
    // The same guard as in ObjectRow keeps a large number from wrapping round to another person.
    return FitsSmallInt(n) ? session.Db().Memory().mtPpl.Find(static_cast<std::int16_t>(n)) : nullptr;
}

std::vector<std::int16_t> SceneryRooms(Session& session, int n)
{
    // A number out of range has no rooms, so it is treated like scenery that stands nowhere.
    if (!FitsSmallInt(n))
        return {};
    return session.Db().Memory().SceneryRooms(static_cast<std::int16_t>(n));
}

/** ProgNum of the V row; none without a row. */
std::optional<int> TaskRow(Session& session, int n, int type, TaskKind kind)
{
    // One table keeps active tasks, active messages and attitudes side by side. The kind's code in
    // VerbNum tells them apart, and ProgNum holds the value for all of them.
    const Value value = session.Db().Get(TableId::V).Lookup("INum;IType;VerbNum", {n, type, Code(kind)}, "ProgNum");
    // A row whose ProgNum is null counts the same as no row at all.
    if (value.IsNull())
        return std::nullopt;
    return value.AsInt32();
}

/** The exit row of a room, which only a room numbered 1 and up can have. */
std::optional<Row> ExitRow(Session& session, int room, int direction)
{
    if (room < 1)
        return std::nullopt;
    return session.Db().Get(TableId::X).Find("RNum;XNum", {room, direction});
}

/** The exit's destination when the path exists (XDest above 0). */
std::optional<Row> ExistingPath(Session& session, int room, int direction)
{
    std::optional<Row> exit = ExitRow(session, room, direction);
    // A row with XDest 0 or below is an exit without a path, reported here just like a missing
    // row. PathExists has to tell the two apart and so calls ExitRow itself.
    if (exit && exit->Int("XDest") <= 0)
        return std::nullopt;
    return exit;
}

/** The person a pair names, when it is a person. */
const PplRow* NamedPerson(Session& session, const ResolvedItem& item)
{
    // The type is tested first because numbers repeat between types: object 5 must not be taken
    // for person 5.
    return item.type == Code(ItemType::Person) ? PersonRow(session, item.number) : nullptr;
}

bool InAnyRoom(Session& session, const ResolvedItem& item, const std::vector<int>& rooms)
{
    // An item number of 0 is in no room. This is a plain false and not a missing fact, so check 1
    // with the negative sense is then true.
    if (item.number == 0)
        return false;
    // One matching room is enough, which scenery standing in several rooms needs. An empty list
    // gives false.
    for (int room : rooms) {
        if (ItemIsInRoom(session, item.number, ToItemType(item.type), room))
            return true;
    }
    return false;
}

/** Where 5 of check 1: the rooms of a context slot; none when the check is false in both senses. */
std::optional<std::vector<int>> ContextRooms(Session& session, int which)
{
    const ProcedureContext& context = session.Runner().context;
    // Slots 3 and 4 are rooms themselves, so they are used directly. A slot without a room, below
    // 1, gives none and makes check 1 false in both senses.
    if (which == 3 || which == 4) {
        const int room = which == 3 ? context.actionRoom : context.personRoom;
        if (room < 1)
            return std::nullopt;
        return std::vector<int>{room};
    }
    // Every value other than 2 to 4 falls back to the Subject, and the check's text does the same.
    const int n = which == 2 ? context.objectNum : context.subjectNum;
    const int type = which == 2 ? context.objectType : context.subjectType;
    // An empty slot gives none, whereas a filled slot of a type without rooms gives an empty list
    // further down. The first is false in both senses; the second still lets "isn't in" be true.
    if (type < 1)
        return std::nullopt;
    switch (type) {
    case 1: {
        const ObjRow* row = ObjectRow(session, n);
        // A missing row stands for room 0 and not for none, so the sense of the check still
        // applies.
        return std::vector<int>{row ? row->ORm : 0};
    }
    case 2: {
        std::vector<int> rooms;
        for (std::int16_t room : SceneryRooms(session, n))
            rooms.push_back(room);
        return rooms;
    }
    case 3: {
        const PplRow* row = PersonRow(session, n);
        return std::vector<int>{row ? row->PRm : 0};
    }
    default:
        return std::vector<int>{};
    }
}

/** Check 1: the rooms the item may be in; none when the check is false in both senses. */
std::optional<std::vector<int>> LocationRooms(Session& session, int where, int p4)
{
    // The kinds 1 to 6 are those of the check's text: a room, the room of an object, scenery or
    // person, a context slot, and a room held in a global variable. They all end as a list of
    // rooms, so InAnyRoom needs to know nothing about where they came from.
    switch (where) {
    case 1:
        return std::vector<int>{p4};
    case 2: {
        const ObjRow* row = ObjectRow(session, p4);
        return std::vector<int>{row ? row->ORm : 0};
    }
    case 3: {
        std::vector<int> rooms;
        for (std::int16_t room : SceneryRooms(session, p4))
            rooms.push_back(room);
        return rooms;
    }
    case 4: {
        const PplRow* row = PersonRow(session, p4);
        return std::vector<int>{row ? row->PRm : 0};
    }
    case 5:
        return ContextRooms(session, p4);
    case 6:
        return std::vector<int>{GetGV(session, p4)};
    // An unknown kind gives an empty list and not none, so the negative sense of the check comes
    // out true.
    default:
        return std::vector<int>{};
    }
}

bool ItemLocation(Session& session, const TEvalObj& row)
{
    const ResolvedItem item = ResolveItem(session, row, 1, 0);
    const auto rooms = LocationRooms(session, row.Parm(3), row.Parm(4));
    // This has to stand before Sensed, because an unknown place must also fail the check "isn't
    // in".
    if (!rooms)
        return false;
    return Sensed(InAnyRoom(session, item, *rooms), row.Parm(2));
}

bool ItemValue(Session& session, const TEvalObj& row, bool appearance)
{
    const ResolvedItem item = ResolveItem(session, row, 1, 0);
    // For a context item parameter 4 names the global variable that holds the wanted value; for a
    // named item it is the value itself. With parameter 4 at 12, a context item is compared with
    // what GV12 holds now.
    const int wanted = row.Parm(1) == kFromContext ? GetGV(session, row.Parm(4)) : row.Parm(4);
    // The fact stays false when there is no item, so a check with the negative sense is then true.
    // It is not the missing fact that fails both senses.
    bool fact = false;
    if (item.number >= 1) {
        const ItemType type = ToItemType(item.type);
        const int value = appearance ? GetAppearance(session, item.number, type) : GetState(session, item.number, type);
        fact = value == wanted;
    }
    return Sensed(fact, row.Parm(2));
}

bool Property(Session& session, const TEvalObj& row)
{
    const ResolvedItem item = ResolveItem(session, row, 1, 0);
    const int property = row.Parm(1) == kFromContext ? GetGV(session, row.Parm(4)) : row.Parm(4);
    // The item number is tested first, so no property is looked up for an item that was not found.
    // As in ItemValue, that case counts as not having the property.
    const bool fact = item.number >= 1 && HasProperty(session, item.number, ToItemType(item.type), property);
    return Sensed(fact, row.Parm(2));
}

bool GlobalVariable(Session& session, const TEvalObj& row)
{
    // This 0 remains the value when parameter 2 is outside 1 to 4, and the comparison below still
    // runs with it.
    int value = 0;
    switch (row.Parm(2)) {
    case 1:
    case 2:
        value = SourceValue(session, row.Parm(2), row.Parm(4));
        break;
    case 3:
    case 4: {
        // Here the item is the pair in parameters 4 and 5, because 0 to 2 hold the variable, the
        // comparator and the kind of value.
        const ResolvedItem item = ResolveItem(session, row, 5, 0);
        // Without an item there is no value to compare, so the check is false for every
        // comparator, "not equal" included. ItemValue, in contrast, lets its negative sense hold.
        if (item.number < 1)
            return false;
        const ItemType type = ToItemType(item.type);
        value = row.Parm(2) == 3 ? GetAppearance(session, item.number, type) : GetState(session, item.number, type);
        break;
    }
    default:
        break;
    }
    // The variable is on the left: with 5 in it, comparator 4 and the number 5 give 5 >= 5, which
    // is true, while comparator 2 gives false.
    return Compare(GetGV(session, row.Parm(0)), row.Parm(1), value);
}

/** Checks 6, 7 and 21 on one field of an existing path. */
bool PathField(Session& session, const TEvalObj& row, const char* field, long long wanted)
{
    const ResolvedItem room = ResolveItem(session, row, 3, 2);
    const auto exit = ExistingPath(session, room.number, DirectionOf(session, row.Parm(0)));
    // Without a path there is no field to judge, so "has" and "doesn't have" are both false.
    if (!exit)
        return false;
    return Sensed(static_cast<long long>(exit->Int(field)) == wanted, row.Parm(4));
}

/** Checks 8 and 13: a stored procedure or message number compared with a value. */
bool TaskNumber(Session& session, const TEvalObj& row, TaskKind kind)
{
    const ResolvedItem item = ResolveItem(session, row, 1, 0);
    // Only persons have an active message here, so another type fails before the table is read,
    // whatever the comparator.
    if (kind == TaskKind::ActiveMessage && item.type != Code(ItemType::Person))
        return false;
    const auto stored = TaskRow(session, item.number, item.type, kind);
    // A missing number is not taken as 0: even the comparator for "not equal" is false then.
    if (!stored)
        return false;
    return Compare(*stored, row.Parm(2), SourceValue(session, row.Parm(4), row.Parm(5)));
}

bool ContextType(Session& session, const TEvalObj& row)
{
    const ProcedureContext& context = session.Runner().context;
    const int type = row.Parm(0) == 1 ? context.subjectType : context.objectType;
    // Only the type is compared, with no test for an empty slot. Such a slot is simply unequal to
    // a real type, and the negative sense is then true.
    return Sensed(type == row.Parm(4), row.Parm(2));
}

bool ContextValue(Session& session, const TEvalObj& row)
{
    const ResolvedItem item = ResolveItem(session, row, 1, 0);
    // Stays without a value when parameter 0 is outside 1 to 5, which makes the check false in
    // both senses.
    Fact fact;
    switch (row.Parm(0)) {
    case 1:
    case 2:
        // The type has to match as well, since object 4 and person 4 share a number.
        fact = item.number == row.Parm(4) && item.type == row.Parm(5);
        break;
    case 3:
    case 4: {
        // Parameter 3 says how to read parameter 4: 1 means the room number itself, any other
        // value a global variable that holds it.
        const int room = row.Parm(3) == 1 ? row.Parm(4) : GetGV(session, row.Parm(4));
        fact = item.number == room && item.type == row.Parm(5);
        break;
    }
    case 5:
        // A direction has no item type, so parameter 5 is left out of the comparison.
        fact = item.number == row.Parm(4);
        break;
    default:
        break;
    }
    return Sensed(fact, row.Parm(2));
}

bool Knowledge(Session& session, const TEvalObj& row)
{
    const ResolvedItem person = ResolveItem(session, row, 1, 0);
    // Only persons can know something. Returning here, before the sense is applied, keeps "doesn't
    // have Knowledge" from being true for objects, scenery and rooms.
    if (person.type != Code(ItemType::Person))
        return false;
    return Sensed(HasKnowledge(session, person.number, row.Parm(4)), row.Parm(2));
}

bool AttitudeIs(Session& session, const TEvalObj& row)
{
    const ResolvedItem person = ResolveItem(session, row, 1, 0);
    if (person.type != Code(ItemType::Person))
        return false;
    const auto attitude = TaskRow(session, person.number, person.type, TaskKind::Attitude);
    // A person without a stored attitude fails both senses, so "doesn't have Attitude" needs a row
    // too.
    if (!attitude)
        return false;
    // The parameter lies two above the stored attitude, so that parameters 1, 2 and 3 stand for
    // -1, 0 and 1. It is widened first so that the subtraction cannot overflow.
    return Sensed(static_cast<long long>(*attitude) == static_cast<long long>(row.Parm(4)) - 2, row.Parm(2));
}

bool RoomStatus(Session& session, const TEvalObj& row)
{
    // The pair names a room, so the last argument is 2, as in the path checks; the checks on items
    // pass 0.
    const ResolvedItem room = ResolveItem(session, row, 1, 2);
    if (room.number < 1)
        return false;
    const Value status = session.Db().Get(TableId::R).Lookup("RNum", {room.number}, "RStatus");
    if (status.IsNull())
        return false;
    const auto bits = status.AsInt();
    // RStatus combines two marks: 1 for visited and 2 for looked into, so 3 is both. A room with
    // status 2 has been looked into but not visited. With status 0 the facts are false and only
    // the negative senses hold.
    switch (row.Parm(4)) {
    case 1:
        return Sensed(bits == 2 || bits == 3, row.Parm(2));
    case 2:
        return Sensed(bits == 1 || bits == 3, row.Parm(2));
    default:
        return false;
    }
}

// One number lets the six comparators work across hours, minutes and seconds: 9:15:30 is 32400 +
// 900 + 30 = 33330.
long long SecondsOfDay(long long hours, long long minutes, long long seconds)
{
    return hours * 3600 + minutes * 60 + seconds;
}

// Needed before SecondsOfDay, which would let a part out of range run into the next: 0:75:00 and
// 1:15:00 both give 4500.
bool IsTimeOfDay(long long hours, long long minutes, long long seconds)
{
    return hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 59 && seconds >= 0 && seconds <= 59;
}

bool GameTurn(Session& session, const TEvalObj& row)
{
    const int comparator = row.Parm(0);
    // Parameter 4 chooses the quantity: 0 the turn counter, 2 the time of day, any other value the
    // days. Only the time uses parameter 3; the other two take a source from 1 and a number from
    // 2.
    switch (row.Parm(4)) {
    case 0:
        return Compare(session.State().turnCounter, comparator, SourceValue(session, row.Parm(1), row.Parm(2)));
    case 2: {
        // The clock is read through ClockValue and not from the table, so a check made while an
        // action is under way sees the time that action has set. A part whose row is missing
        // counts as 0.
        const long long hours = ClockValue(session, -16);
        const long long minutes = ClockValue(session, -17);
        const long long seconds = ClockValue(session, -18);
        const long long wantedHours = row.Parm(2);
        // Minutes and seconds share parameter 3: 1530 splits into 15 and 30. A value such as 1575
        // gives 75 seconds, which the test below turns down.
        const long long wantedMinutes = row.Parm(3) / 100;
        const long long wantedSeconds = row.Parm(3) % 100;
        // Only times of day compare; a clock or a check outside one is never true.
        if (!IsTimeOfDay(hours, minutes, seconds) || !IsTimeOfDay(wantedHours, wantedMinutes, wantedSeconds))
            return false;
        return Compare(SecondsOfDay(hours, minutes, seconds), comparator,
                       SecondsOfDay(wantedHours, wantedMinutes, wantedSeconds));
    }
    default:
        return Compare(ClockValue(session, -19), comparator, SourceValue(session, row.Parm(1), row.Parm(2)));
    }
}

bool EarlierRoom(Session& session, const TEvalObj& row, bool preRoom)
{
    const PplRow* person = NamedPerson(session, ResolveItem(session, row, 1, 0));
    // A pair that names no person, or one without a row, is false in both senses.
    if (person == nullptr)
        return false;
    const int room = preRoom ? person->PPreRm : person->PPrevRm;
    // An unknown source gives room 0, which matches only a person whose stored room is 0 too.
    return Sensed(room == RoomSource(session, row.Parm(3), row.Parm(4)), row.Parm(2));
}

bool LastMove(Session& session, const TEvalObj& row)
{
    const PplRow* person = NamedPerson(session, ResolveItem(session, row, 1, 0));
    if (person == nullptr)
        return false;
    const int direction = DirectionOf(session, row.Parm(4));
    // Parameter 2 has three meanings here and so does not go through Sensed, which would treat 3
    // as a negation.
    switch (row.Parm(2)) {
    case 1:
        return person->PLastDir == direction;
    case 2:
        // Someone who has never moved has 0 here, which differs from any direction numbered above
        // 0, so such a person passes "didn't last move".
        return person->PLastDir != direction;
    case 3:
        return person->PLastDir == 0;
    default:
        return false;
    }
}

bool PathExists(Session& session, const TEvalObj& row)
{
    const ResolvedItem room = ResolveItem(session, row, 3, 2);
    // Uses ExitRow and not ExistingPath, because "doesn't exist" has to be true for a row whose
    // XDest is 0 or below. Only a missing row is false in both senses.
    const auto exit = ExitRow(session, room.number, DirectionOf(session, row.Parm(0)));
    if (!exit)
        return false;
    const bool exists = exit->Int("XDest") > 0;
    return row.Parm(4) == 1 ? exists : !exists;
}

bool PathLeadsTo(Session& session, const TEvalObj& row)
{
    const ResolvedItem room = ResolveItem(session, row, 3, 2);
    const auto exit = ExistingPath(session, room.number, DirectionOf(session, row.Parm(0)));
    // This check has no sense parameter. ExistingPath leaves only destinations above 0, so an
    // unknown source, which gives room 0, can never match.
    return exit && exit->Int("XDest") == RoomSource(session, row.Parm(1), row.Parm(4));
}

bool LightSource(Session& session, const TEvalObj& row)
{
    const ResolvedItem room = ResolveItem(session, row, 1, 2);
    // A room number below 1 counts as a room without light, so "doesn't have a lightsource" is
    // true for it; RoomStatus fails both senses in that case.
    return Sensed(room.number >= 1 && RoomHasLightSource(session, room.number), row.Parm(2));
}

bool ProcessProcedure(Session& session, const TEvalObj& row)
{
    const int gvRow = row.Parm(0) == 1 ? -4 : -5;
    // The stored value is fetched as a Value so that null can be told from 0. Null makes the check
    // false for every comparator.
    const Value stored = session.Db().Get(TableId::GV).KeptValue(gvRow);
    if (stored.IsNull())
        return false;
    return Compare(stored.AsInt32(), row.Parm(2), SourceValue(session, row.Parm(4), row.Parm(5)));
}

// The numbers follow the option names of actions.h, 1 to 6. Any other number counts as an option
// that is off, so a check on it can still be true when it asks for "Disabled".
bool OptionOn(const GameOptions& options, int option)
{
    switch (option) {
    case 1:
        return options.testingMode;
    case 2:
        return options.lookDir;
    case 3:
        return options.throwDir;
    case 4:
        return options.hintsMode;
    case 5:
        return options.flagNewChoices;
    case 6:
        return options.mapUpdateMode;
    default:
        return false;
    }
}

bool GameOption(Session& session, const TEvalObj& row)
{
    // The sense and the asked-for state together say which state makes it true.
    const bool same = row.Parm(2) == row.Parm(4);
    // "is Enabled" (1, 1) and "isn't Disabled" (2, 2) have equal parameters and need the option
    // on; "is Disabled" (1, 2) and "isn't Enabled" (2, 1) differ and need it off. This works only
    // while both parameters use the same two codes.
    return OptionOn(session.State().options, row.Parm(0)) ? same : !same;
}

bool Choice(Session& session, const TEvalObj& row, bool frequency)
{
    const auto choice =
        session.Db().Get(TableId::Vc).Find("VNum;VLayer;VChoice", {row.Parm(0), row.Parm(2), row.Parm(4)});
    // A choice that is not in the table is neither active nor inactive, and has no frequency.
    if (!choice)
        return false;
    if (frequency)
        return static_cast<long long>(choice->Int("VCFreq")) == static_cast<long long>(row.Parm(5)) - 1;
    // Parameter 5 is the sense itself: 1 asks for an active choice and any other value for an
    // inactive one.
    return choice->Bool("VCActive") == (row.Parm(5) == 1);
}

} // namespace

bool EvaluateCheck(Session& session, const TEvalObj& row)
{
    // Each function below applies the sense or comparator of its own row, so the result is
    // returned as it is. A code outside 1 to 27 is false, whatever its parameters.
    switch (row.Func()) {
    case 1:
        return ItemLocation(session, row);
    case 2:
        return ItemValue(session, row, true);
    case 3:
        return ItemValue(session, row, false);
    case 4:
        return Property(session, row);
    case 5:
        return GlobalVariable(session, row);
    case 6:
        // Status and visibility are stored one below the parameter, so parameter 3 looks for 2.
        // The type in check 21 is stored without this shift, which is why the wanted value is
        // worked out here and not in PathField.
        return PathField(session, row, "XStatus", static_cast<long long>(row.Parm(5)) - 1);
    case 7:
        return PathField(session, row, "XVis", static_cast<long long>(row.Parm(5)) - 1);
    case 8:
        return TaskNumber(session, row, TaskKind::ActiveTask);
    case 9:
        return ContextType(session, row);
    case 10:
        return ContextValue(session, row);
    case 11:
        return Knowledge(session, row);
    case 12:
        return AttitudeIs(session, row);
    case 13:
        return TaskNumber(session, row, TaskKind::ActiveMessage);
    case 14:
        return RoomStatus(session, row);
    case 15:
        return Compare(session.State().score, row.Parm(0), SourceValue(session, row.Parm(1), row.Parm(2)));
    case 16:
        return GameTurn(session, row);
    case 17:
        return EarlierRoom(session, row, true);
    case 18:
        return EarlierRoom(session, row, false);
    case 19:
        return LastMove(session, row);
    case 20:
        return PathExists(session, row);
    case 21:
        return PathField(session, row, "XType", row.Parm(5));
    case 22:
        return PathLeadsTo(session, row);
    case 23:
        return LightSource(session, row);
    case 24:
        return ProcessProcedure(session, row);
    case 25:
        return GameOption(session, row);
    case 26:
        return Choice(session, row, false);
    case 27:
        return Choice(session, row, true);
    default:
        return false;
    }
}

} // namespace zolv
