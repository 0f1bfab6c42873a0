// procedure_catalogue.cpp: the table of every check and action code and what its parameters name.
#include "engine/procedures/procedure_catalogue.h"

#include "engine/world/world_codes.h"

#include <algorithm>
#include <utility>

namespace zolv {

namespace {

using K = ParameterKind;
using Values = std::vector<ValueName>;

// Masks of the item types a type parameter takes. ParameterRangeProblem tests them as 1 << type,
// with 1 an object, 2 scenery, 3 a person and 4 a room. The context type 5 has no bit here; it is
// let in by the slot list a Type meaning carries.
constexpr int kThings = kObjectTypeBit | kSceneryTypeBit | kPersonTypeBit;
// Adds the room, so a refused type is reported as "from 1 to 4" where kThings gives "from 1 to 3".
constexpr int kAnyItem = kThings | kRoomTypeBit;

// VerbNum of the V rows that hold an item's values.
constexpr int kAppearanceRow = 12;
constexpr int kStateRow = 13;
constexpr int kPropertiesRow = 14;
constexpr int kKnowledgeRow = 15;
constexpr int kAttitudeRow = 16;
constexpr int kActiveMessageRow = 17;

// The numbers are what an item-number parameter may hold when the type parameter beside it is 5.
// For example, number 2 with type 5 is the context Object, not item 2.
const Values& SubjectObject()
{
    // A local static is built at the first call, so the list is ready whenever the catalogue is
    // built, even during the start-up of other code, and the reference stays valid afterwards.
    static const Values slots = {{1, "the context Subject"}, {2, "the context Object"}};
    return slots;
}

// Slots 1 and 2 agree with SubjectObject; this list adds the two rooms for codes whose item may
// itself be a room. Which list a Type gets decides which slot numbers are accepted, so swapping
// the lists changes what passes.
const Values& FourSlots()
{
    static const Values slots = {{1, "the context Subject"},
                                 {2, "the context Object"},
                                 {3, "the context Action Room"},
                                 {4, "the context Person Room"}};
    return slots;
}

// Pairs that can name only a room take the context with an offset of 2.
const Values& RoomSlots()
{
    // Numbers 1 and 2 here are the rooms that FourSlots numbers 3 and 4. The same row value
    // therefore names different slots: number 1 with type 5 is the Action Room in a rooms-only
    // pair, but the Subject in an any-item pair.
    static const Values slots = {{1, "the context Action Room"}, {2, "the context Person Room"}};
    return slots;
}

// The base of the other meaning builders: it sets kind and text and leaves the remaining fields at
// their defaults for the builder to fill in. The text arrives as a view; the catalogue passes
// string literals, which last for the whole run.
ParameterMeaning Meaning(K kind, std::string_view text)
{
    ParameterMeaning m;
    m.kind = kind;
    m.text = text;
    return m;
}

// ParameterRangeProblem has no case for this kind, so a plain number passes whatever its size or
// sign. Use Choice, PositiveNumber or another bounded kind where a range must hold.
ParameterMeaning Number(std::string_view text)
{
    return Meaning(K::Number, text);
}

// The value list is the exact set of accepted numbers: ParameterRangeProblem compares with each
// entry and refuses the rest. The order of entries does not affect the test, since the message
// sorts the numbers, but a repeated number would be named by its first entry.
ParameterMeaning Choice(std::string_view text, Values values)
{
    ParameterMeaning m = Meaning(K::Choice, text);
    m.values = std::move(values);
    return m;
}

// A parameter read as "1 means one thing, any other value the other": 2 is the other value, 0 is taken too.
ParameterMeaning OneOrOther(std::string_view text, std::string_view one, std::string_view other)
{
    // Both 2 and 0 carry the second name, so ValueNameOf gives the same text for either. A value
    // of 3 is still refused, with "must be from 0 to 2 (is 3)".
    return Choice(text, {{1, one}, {2, other}, {0, other}});
}

// Unlike OneOrOther, 0 is not accepted here: a row that leaves the sense at 0 gets "must be 1 or 2
// (is 0)".
ParameterMeaning Sense()
{
    return Choice("what is asked", {{1, "the fact"}, {2, "its negation"}});
}

// Comparators count from 0, so a row left at 0 means "equal to" and passes. The names come from
// the shared ComparatorNames list.
ParameterMeaning Comparator()
{
    return Choice("how the game's value compares with the value named", ComparatorNames());
}

// Counts from 0, so an unset operator means "set". Action 27 replaces this meaning by a shorter
// list when the time of day is changed, where multiplying and dividing are refused.
ParameterMeaning Operator()
{
    return Choice("what is done with the value",
                  {{0, "set to it"}, {1, "add it"}, {2, "subtract it"}, {3, "multiply by it"}, {4, "divide by it"}});
}

// With fixedType 0 the item's type is taken from the next parameter, so an item number must stand
// directly before its type in the row: ParameterRangeProblem reads parameter + 1. A nonzero
// fixedType settles the type and skips that lookup. The valueRow is the VerbNum of a row tied to
// the item, 0 for none; it is carried as data and not tested by the range check.
ParameterMeaning Item(std::string_view text, int fixedType = 0, int valueRow = 0)
{
    ParameterMeaning m = Meaning(K::Item, text);
    m.itemType = fixedType;
    m.valueRow = valueRow;
    return m;
}

// Here values does not list the type's own numbers: it names the context slots the item number
// before it may choose. An empty list refuses type 5, a filled one accepts it. With types 0 and a
// filled list, 5 is the one type accepted.
ParameterMeaning Type(std::string_view text, int types, const Values& slots)
{
    ParameterMeaning m = Meaning(K::ItemType, text);
    m.types = types;
    m.values = slots;
    return m;
}

// The owner is the index of the parameter that names the item or conversation the value belongs
// to. It must follow the row's layout: check 4 has its item in P0 and passes 0, action 4 has it in
// P4 and passes 4.
ParameterMeaning Owned(K kind, std::string_view text, int owner)
{
    ParameterMeaning m = Meaning(kind, text);
    m.owner = owner;
    return m;
}

// The range check asks for 1 or more and sets no upper end, so a pass does not mean that the game
// has such a variable.
ParameterMeaning Gv(std::string_view text)
{
    return Meaning(K::GlobalVariable, text);
}

// The flag records that 0 stands for "none" instead of a message. ParameterRangeProblem does not
// test message numbers, so the flag matters to code that takes the meaning from MeaningOf and
// looks the number up.
ParameterMeaning Message(std::string_view text, bool zeroAllowed = false)
{
    ParameterMeaning m = Meaning(K::Message, text);
    m.zeroAllowed = zeroAllowed;
    return m;
}

// Works as Message does: the number passes the range check whatever it is, and zeroAllowed tells
// users of the meaning that 0 takes the procedure away or stands for none.
ParameterMeaning Procedure(std::string_view text, bool zeroAllowed = false)
{
    ParameterMeaning m = Meaning(K::Procedure, text);
    m.zeroAllowed = zeroAllowed;
    return m;
}

// By default the context direction is accepted besides the real ones. Check 10 and action 42 pass
// false, because there the value is what the context's Direction slot is compared with or set to.
ParameterMeaning Direction(std::string_view text, bool contextAllowed = true)
{
    ParameterMeaning m = Meaning(K::Direction, text);
    m.contextAllowed = contextAllowed;
    return m;
}

// A choice of one value, used where the row must hold a constant. The range check words it
// differently from a longer list: Fixed("names a room", 4, "a room") with 2 in the row gives "must
// be 4 (a room): names a room (is 2)".
ParameterMeaning Fixed(std::string_view text, int value, std::string_view name)
{
    return Choice(text, {{value, name}});
}

// The meaning given here is the fallback. MeaningOf tries the cases in order and returns the first
// that holds, so narrow cases must come before wider ones that overlap them.
ParameterEntry P(std::string_view name, ParameterMeaning meaning, std::vector<ParameterCase> cases = {})
{
    return ParameterEntry{name, std::move(meaning), std::move(cases)};
}

// A parameter the code never reads.
ParameterEntry Unread()
{
    // An empty entry has no cases, so MeaningOf returns its default meaning whatever the row
    // holds. The bare {} entries in the tables below do the same.
    return {};
}

// A parameter read only in some cases: unused otherwise.
ParameterEntry Sometimes(std::string_view name, std::vector<ParameterCase> cases)
{
    // The fallback is a default meaning, so a value of the selecting parameter that no case covers
    // leaves this one without a meaning of its own.
    return ParameterEntry{name, {}, std::move(cases)};
}

// Both ends are inclusive. The second condition is left at its default, and Holds passes a
// condition whose parameter is negative, so one range alone decides the case.
ParameterCase When(int parameter, int low, int high, ParameterMeaning meaning)
{
    return ParameterCase{{parameter, low, high}, {}, std::move(meaning)};
}

ParameterCase When(int parameter, int value, ParameterMeaning meaning)
{
    return When(parameter, value, value, std::move(meaning));
}

// Both ranges must hold. Such a case usually refines a wider When on the same parameter and has to
// stand before it. In check 10, P0 = 3 with P3 = 1 makes P4 a room number; with P3 = 2 the next
// case makes it a global variable.
ParameterCase WhenBoth(int parameter, int low, int high, int other, int otherLow, int otherHigh,
                       ParameterMeaning meaning)
{
    return ParameterCase{{parameter, low, high}, {other, otherLow, otherHigh}, std::move(meaning)};
}

// The room of a rooms-only pair: its number, then its type (4 a room, 5 a context room).
ParameterEntry RoomNumber(std::string_view text)
{
    // Leaves the type open, so the RoomType entry must come right after it. With type 5 the number
    // is checked against RoomSlots: 3 gives "a context slot must be 1 or 2 (1 the context Action
    // Room, 2 the context Person Room) (is 3)".
    return P("room", Item(text));
}

ParameterEntry RoomType()
{
    return P("room-type", Type("the type of that room", kRoomTypeBit, RoomSlots()));
}

// Shared by Check and Action. The summary and parameters are description, while example is a full
// row of six numbers. The one-argument calls such as Code(ItemType::Object) further down are a
// different function, which turns an item type into its number.
ProcedureCode Code(bool action, int code, std::string_view name, std::string_view summary,
                   std::array<int, 6> example, std::array<ParameterEntry, 6> parameters)
{
    ProcedureCode c;
    c.action = action;
    c.code = code;
    c.name = name;
    c.summary = summary;
    c.parameters = std::move(parameters);
    c.example = example;
    return c;
}

// An example shorter than six numbers is filled up with zeros, as is usual for a std::array: {2,
// 1, 10} is the row 2, 1, 10, 0, 0, 0.
ProcedureCode Check(int code, std::string_view name, std::string_view summary, std::array<int, 6> example,
                    std::array<ParameterEntry, 6> parameters)
{
    return Code(false, code, name, summary, example, std::move(parameters));
}

ProcedureCode Action(int code, std::string_view name, std::string_view summary, std::array<int, 6> example,
                     std::array<ParameterEntry, 6> parameters)
{
    return Code(true, code, name, summary, example, std::move(parameters));
}

// Where check 1 looks and where action 26 moves to: P4 and the type P5 gives it for the viewer's text.
std::vector<ParameterCase> PlaceOfCases(ParameterMeaning context, ParameterMeaning gv, int selector)
{
    // The selector is the index of the parameter that says where to look: 3 in check 1, 2 in
    // action 26. Choices 2 to 4 fix the item type, so the range check does not consult P5 for
    // them. The context case is passed in because the two codes differ: check 1 takes a plain
    // choice in P4, action 26 an item whose P5 must be 5.
    return {When(selector, 1, Meaning(K::Place, "the room")),
            When(selector, 2, Item("the object", Code(ItemType::Object))),
            When(selector, 3, Item("the scenery", Code(ItemType::Scenery))),
            When(selector, 4, Item("the person", Code(ItemType::Person))),
            When(selector, 5, std::move(context)),
            When(selector, 6, std::move(gv))};
}

// The place selector puts the room first while item types put it last, so the numbers do not line
// up: selectors 1, 2, 3 and 4 need types 4, 1, 2 and 3. Selectors 5 and 6 get no case here; action
// 26 adds its own for 5.
std::vector<ParameterCase> PlaceTypeCases(int selector)
{
    static constexpr std::string_view text = "the type of P4, for the procedure viewer's text";
    return {When(selector, 1, Fixed(text, 4, "a room")), When(selector, 2, Fixed(text, 1, "an object")),
            When(selector, 3, Fixed(text, 2, "scenery")), When(selector, 4, Fixed(text, 3, "a person"))};
}

// The link of actions 1 and 13: P2 chooses it, P4 and P5 give it.
std::array<ParameterEntry, 3> LinkParameters()
{
    // The indices in the conditions are fixed, so the three entries must be placed at P2, P4 and
    // P5, in this order. Link 0 matches no case and leaves P4 and P5 unused; links 1 and 2 use P4
    // alone; links 3 and 4 use the pair.
    return {P("link", Choice("the selector the message chain is read with",
                             {{0, "no selector (link 0)"},
                              {1, "the number P4"},
                              {2, "global variable P4"},
                              {3, "the appearance of item (P4, P5)"},
                              {4, "the state of item (P4, P5)"}})),
            Sometimes("value", {When(2, 1, Number("the selector (links 0 to 9; others read link 0)")),
                                When(2, 2, Gv("the global variable holding the selector")),
                                When(2, 3, 4, Item("the item"))}),
            Sometimes("value-type", {When(2, 3, 4, Type("the item's type", kAnyItem, FourSlots()))})};
}

// Serves codes 6 and 7, and takes any other code as the path type, which is 21. The row is the
// same for the three: the example {1, 0, 3, 4, 1, 2} asks about direction 1 from room 3, and its
// last number means "Looked Along" for 6, "Compass Only" for 7 and "One-Way" for 21. Status and
// visibility are held plus 1 in the row, the type is not.
ProcedureCode PathCheck(int code)
{
    const std::string_view field = code == 6 ? "status" : code == 7 ? "visibility" : "type";
    ParameterMeaning value = code == 6   ? Choice("the status plus 1", PathStatusNames())
                             : code == 7 ? Choice("the visibility plus 1", PathVisibilityNames())
                                         : Choice("the path type", PathTypeNames());
    return Check(code,
                 code == 6   ? "path-status"
                 : code == 7 ? "path-visibility"
                             : "path-type",
                 code == 6   ? "Whether the path from a room in a direction has a status."
                 : code == 7 ? "Whether the path from a room in a direction has a visibility."
                             : "Whether the path from a room in a direction is of a type.",
                 {1, 0, 3, 4, 1, 2},
                 {P("direction", Direction("the direction of the path")), {}, RoomNumber("the room the path leaves"),
                  RoomType(), P("sense", Sense()), P(field, std::move(value))});
}

// Checks 8 and 13.
ProcedureCode TaskCheck(int code)
{
    // Code 8 takes any item and all four context slots, code 13 a person and just the Subject or
    // Object. P4 decides what P5 is. The example compares with the number 0 using comparator 0, so
    // it asks whether the item has no Active Task, or the person no Active Message.
    const bool task = code == 8;
    return Check(code, task ? "active-task" : "active-message",
                 task ? "Compares the Active Task of an item with a number or a variable."
                      : "Compares the Active Message of a person with a number or a variable.",
                 {1, task ? 1 : 3, 0, 0, 1, 0},
                 {P(task ? "item" : "person", task ? Item("the item") : Item("the person", 0, kActiveMessageRow)),
                  P(task ? "item-type" : "person-type", task ? Type("the item's type", kAnyItem, FourSlots())
                                      : Type("the person's type", kPersonTypeBit, SubjectObject())),
                  P("comparator", Comparator()), {},
                  P("source", Choice("what it is compared with", {{1, "the number P5"}, {2, "global variable P5"}})),
                  Sometimes("value", {When(4, 1, task ? Procedure("the procedure (0: none)", true)
                                                      : Message("the message (0: none)", true)),
                                      When(4, 2, Gv("the global variable holding the number"))})});
}

// Checks 2 and 3.
ProcedureCode ValueCheck(int code)
{
    // With type 5 the item is known only from the context, and P4 changes from a value of the item
    // to a variable number. So {1, 1, 1, 0, 2} asks whether object 1 has appearance 2, while {1,
    // 5, 1, 0, 2} asks whether the Subject has the appearance held in global variable 2.
    const bool appearance = code == 2;
    return Check(code, appearance ? "appearance" : "state",
                 appearance ? "Whether an item has an appearance." : "Whether an item has a state.", {1, 1, 1, 0, 2},
                 {P("item", Item("the item")), P("item-type", Type("the item's type", kAnyItem, FourSlots())),
                  P("sense", Sense()), {},
                  P("value", Owned(appearance ? K::Appearance : K::State, appearance ? "the appearance" : "the state", 0),
                    {When(1, 5, Gv(appearance ? "the global variable holding the appearance"
                                              : "the global variable holding the state"))}),
                  {}});
}

// Checks 17 and 18.
ProcedureCode EarlierRoomCheck(int code)
{
    // P3 selects how P4 is read, so the same 2 in P4 is room 2, the Person Room or global variable
    // 2 for sources 1, 2 and 3. The example asks whether person 2 was in, or came from, room 3.
    return Check(code, code == 17 ? "pre-room" : "previous-room",
                 code == 17 ? "Whether a person was in a room at the start of the turn."
                            : "Whether a person last came from a room.",
                 {2, 3, 1, 1, 3},
                 {P("person", Item("the person")),
                  P("person-type", Type("the person's type", kPersonTypeBit, SubjectObject())), P("sense", Sense()),
                  P("source", Choice("where the room is", {{1, "the room P4"},
                                                           {2, "the context room P4 chooses"},
                                                           {3, "global variable P4"}})),
                  Sometimes("room", {When(3, 1, Meaning(K::Place, "the room")),
                                     When(3, 2, OneOrOther("the context room", "the Action Room", "the Person Room")),
                                     When(3, 3, Gv("the global variable holding the room"))}),
                  {}});
}

// Checks 26 and 27.
ProcedureCode ChoiceCheck(int code)
{
    // Both codes name a choice by P0, P2 and P4, with the layer and the choice owned by the
    // conversation in P0. P5 differs: 0 passes for code 26 as "inactive" but is refused for code
    // 27, where the frequency is held plus 1 and 1 means never taken.
    const bool active = code == 26;
    return Check(code, active ? "choice-active" : "choice-frequency",
                 active ? "Whether a conversation choice is active."
                        : "Whether a conversation choice was taken so many times.",
                 {1, 0, 0, 0, 1, 1},
                 {P("conversation", Meaning(K::Conversation, "the conversation")), {},
                  P("layer", Owned(K::Layer, "the layer", 0)), {},
                  P("choice", Owned(K::ConversationChoice, "the choice", 0)),
                  P(active ? "active" : "frequency",
                    active ? OneOrOther("what is asked", "active", "inactive")
                           : Choice("the frequency plus 1", {{1, "never taken (frequency 0)"},
                                                             {2, "frequency 1"},
                                                             {3, "frequency 2"},
                                                             {4, "frequency 3"}}))});
}

// Codes must be added in order from 0 without gaps, because FindCheckCode uses the code as the
// position in this vector. The 28 entries match kLastCheckCode; a new check belongs at the end,
// and a helper that serves several codes is called at each code's own place.
std::vector<ProcedureCode> BuildChecks()
{
    std::vector<ProcedureCode> checks;
    // Entry 0 keeps positions equal to codes. Without it each later check would be found under the
    // number below its own.
    checks.push_back(Check(0, "no-check", "Always false (\"[No Check]\").", {}, {}));
    // P3 decides the meaning of P4 and P5 together. The example {1, 1, 1, 1, 3, 4} asks whether
    // object 1 is in room 3, with 4 as the room's type. Changing P3 to 2 makes P4 an object and
    // requires 1 in P5; with 5 or 6, P5 is not used.
    checks.push_back(Check(
        1, "item-location",
        "Whether an item is in a room, in the room of another item, in a context room or in the room a global "
        "variable holds.",
        {1, 1, 1, 1, 3, 4},
        {P("item", Item("the item")), P("item-type", Type("the item's type", kThings, SubjectObject())),
         P("sense", Sense()),
         P("where", Choice("where to look", {{1, "the room P4"},
                                             {2, "the room of object P4"},
                                             {3, "the rooms of scenery P4"},
                                             {4, "the room of person P4"},
                                             {5, "the context room P4 chooses"},
                                             {6, "the room global variable P4 holds"}})),
         Sometimes("place", PlaceOfCases(Choice("the context room", {{1, "the room of the context Subject"},
                                                                     {2, "the room of the context Object"},
                                                                     {3, "the context Action Room"},
                                                                     {4, "the context Person Room"}}),
                                         Gv("the global variable holding the room"), 3)),
         Sometimes("place-type", PlaceTypeCases(3))}));
    checks.push_back(ValueCheck(2));
    checks.push_back(ValueCheck(3));
    // The accepted range of P4 moves with P1. For an item named directly it is a property from 0
    // to 30; for a context item it is a global variable, so 0 is refused and 31 is accepted.
    checks.push_back(Check(
        4, "property", "Whether an item has a property.", {1, 1, 1, 0, 1},
        {P("item", Item("the item")), P("item-type", Type("the item's type", kAnyItem, FourSlots())),
         P("sense", Sense()), {},
         P("property", Owned(K::Property, "the property", 0),
           {When(1, 5, Gv("the global variable holding the property"))}),
         {}}));
    // The example reads "variable 1 equals the number 1". P5 has a meaning just for sources 3 and
    // 4, where P4 and P5 form an item pair. These source numbers differ from action 7, where 2 is
    // a random number and the variable is 3.
    checks.push_back(Check(
        5, "global-variable", "Compares a global variable with a number, a variable, or an item's appearance or state.",
        {1, 0, 1, 0, 1},
        {P("variable", Gv("the global variable compared")), P("comparator", Comparator()),
         P("source", Choice("what it is compared with", {{1, "the number P4"},
                                                         {2, "global variable P4"},
                                                         {3, "the appearance of item (P4, P5)"},
                                                         {4, "the state of item (P4, P5)"}})),
         {},
         Sometimes("value", {When(2, 1, Number("the number")), When(2, 2, Gv("the other global variable")),
                             When(2, 3, 4, Item("the item"))}),
         Sometimes("value-type", {When(2, 3, 4, Type("the item's type", kAnyItem, FourSlots()))})}));
    checks.push_back(PathCheck(6));
    checks.push_back(PathCheck(7));
    checks.push_back(TaskCheck(8));
    // The type is a choice and not a Type meaning, because the context code 5 makes no sense as an
    // answer here, while 0 does: it asks whether the slot is empty. The accepted numbers are
    // therefore 0 to 4.
    checks.push_back(Check(
        9, "context-type", "Whether the context Subject or Object is of an item type.", {1, 0, 1, 0, 1},
        {P("slot", OneOrOther("the context slot", "the Subject", "the Object")), {}, P("sense", Sense()), {},
         P("type", Choice("the item type", {{1, "an object"},
                                            {2, "scenery"},
                                            {3, "a person"},
                                            {4, "a room"},
                                            {0, "nothing (the slot is empty)"}})),
         {}}));
    // P0 decides the rest. Slots 1 and 2 take an item pair, slots 3 and 4 a room or a variable
    // chosen by P3, slot 5 a direction. In the value cases the room case with P3 = 1 stands before
    // the plain one for slots 3 and 4, which would otherwise take the room number for a variable.
    // The type list has no slots, so the item compared with must be named directly and type 5 is
    // refused.
    checks.push_back(Check(
        10, "context-value", "Whether a slot of the procedure context holds an item, a room or a direction.",
        {1, 5, 1, 0, 1, 1},
        {P("slot", Choice("the context slot", {{1, "the Subject"},
                                               {2, "the Object"},
                                               {3, "the Action Room"},
                                               {4, "the Person Room"},
                                               {5, "the Direction"}})),
         P("context", Fixed("reads the context", 5, "the context")), P("sense", Sense()),
         Sometimes("room-source",
                   {When(0, 3, 4, Choice("where the room is", {{1, "the room P4"}, {2, "global variable P4"}}))}),
         Sometimes("value", {When(0, 1, 2, Item("the item")), WhenBoth(0, 3, 4, 3, 1, 1, Meaning(K::Room, "the room")),
                             When(0, 3, 4, Gv("the global variable holding the room")),
                             When(0, 5, Direction("the direction", false))}),
         Sometimes("value-type", {When(0, 1, 2, Type("the item's type", kAnyItem, {})),
                                  When(0, 3, 4, Fixed("names a room", 4, "a room")),
                                  When(0, 5, Fixed("names a direction", 0, "a direction"))})}));
    // A knowledge has no owner index, unlike a property, and keeps its meaning when the person
    // comes from the context. It must be from 0 to 30.
    checks.push_back(Check(
        11, "knowledge", "Whether a person has a knowledge.", {1, 3, 1, 0, 1},
        {P("person", Item("the person")), P("person-type", Type("the person's type", kPersonTypeBit, SubjectObject())),
         P("sense", Sense()), {}, P("knowledge", Meaning(K::Knowledge, "the knowledge")), {}}));
    // The value row marks the person as one tied to an attitude row. The example asks whether
    // person 2 is Friendly, attitude 3.
    checks.push_back(Check(
        12, "attitude", "Whether a person has an attitude.", {2, 3, 1, 0, 3},
        {P("person", Item("the person", 0, kAttitudeRow)),
         P("person-type", Type("the person's type", kPersonTypeBit, SubjectObject())), P("sense", Sense()), {},
         P("attitude", Choice("the attitude", AttitudeNames())), {}}));
    checks.push_back(TaskCheck(13));
    // The choice in P4 puts "looked into" at 1 and "visited" at 2. This is not the numbering of
    // RoomStatusNames, which action 40 uses, where 2 is "visited only".
    checks.push_back(Check(
        14, "room-status", "Whether a room has been looked into or visited.", {3, 4, 1, 0, 2},
        {RoomNumber("the room"), P("room-type", Type("the room's type", kRoomTypeBit, RoomSlots())),
         P("sense", Sense()), {}, P("what", Choice("what is asked", {{1, "looked into"}, {2, "visited"}})), {}}));
    // The comparator is in P0 here, so the source and value follow in P1 and P2 and the second
    // half of the row is unused. The example {2, 1, 10} asks whether the score is greater than 10.
    checks.push_back(Check(
        15, "score", "Compares the score with a number or a variable.", {2, 1, 10},
        {P("comparator", Comparator()),
         P("source", Choice("what it is compared with", {{1, "the number P2"}, {2, "global variable P2"}})),
         Sometimes("value", {When(1, 1, Number("the number")), When(1, 2, Gv("the global variable"))}), {}, {}, {}}));
    // P4 selects what is compared and rules over P1. In the example {4, 1, 9, 3000, 2} the time of
    // day must be at or after 9:30:00, with 9 in P2 and 30 * 100 + 0 in P3. P1 is 1 there too, so
    // the hours case of P2 must come before the number case, or 9 would be read as a plain number
    // and 24 would pass as an hour. P1 itself has no meaning for the time of day.
    checks.push_back(Check(
        16, "game-time", "Compares the game turn, the game days or the time of day.", {4, 1, 9, 3000, 2},
        {P("comparator", Comparator()),
         Sometimes("source", {When(4, 0, 1, Choice("what it is compared with", {{1, "the number P2"},
                                                                                {2, "global variable P2"}}))}),
         Sometimes("value", {When(4, 2, Meaning(K::Hours, "the hours of the time")), When(1, 1, Number("the number")),
                             When(1, 2, Gv("the global variable"))}),
         Sometimes("minutes-seconds", {When(4, 2, Meaning(K::MinutesSeconds, "the minutes and seconds"))}),
         P("what", Choice("what is compared", {{0, "the game turn"}, {1, "the game days"}, {2, "the time of day"}})),
         {}}));
    checks.push_back(EarlierRoomCheck(17));
    checks.push_back(EarlierRoomCheck(18));
    // The choice in P2 already holds the negation, so there is no sense parameter. Asking for "has
    // never moved", 3, leaves P4 unused.
    checks.push_back(Check(
        19, "last-move", "Whether a person last moved in a direction, or has never moved.", {1, 3, 1, 0, 1},
        {P("person", Item("the person")), P("person-type", Type("the person's type", kPersonTypeBit, SubjectObject())),
         P("how", Choice("what is asked", {{1, "last moved in direction P4"},
                                           {2, "did not last move in direction P4"},
                                           {3, "has never moved"}})),
         {}, Sometimes("direction", {When(2, 1, 2, Direction("the direction"))}), {}}));
    checks.push_back(Check(20, "path-exists", "Whether there is a path from a room in a direction.", {1, 0, 3, 4, 1},
                           {P("direction", Direction("the direction of the path")), {},
                            RoomNumber("the room the path leaves"), RoomType(), P("sense", Sense()), {}}));
    checks.push_back(PathCheck(21));
    // P1 says how P4 names the destination, while P2 and P3 name the starting room. The example
    // asks whether direction 1 from room 3 leads to room 4.
    checks.push_back(Check(
        22, "path-leads-to", "Whether the path from a room in a direction leads to a room.", {1, 1, 3, 4, 4},
        {P("direction", Direction("the direction of the path")),
         P("source", Choice("where the destination is", {{1, "the room P4"},
                                                          {2, "the context room P4 chooses"},
                                                          {3, "global variable P4"}})),
         RoomNumber("the room the path leaves"), RoomType(),
         Sometimes("destination", {When(1, 1, Meaning(K::Room, "the room")),
                                   When(1, 2, OneOrOther("the context room", "the Action Room", "the Person Room")),
                                   When(1, 3, Gv("the global variable holding the room"))}),
         {}}));
    checks.push_back(Check(23, "light-source", "Whether something in a room gives light.", {3, 4, 1},
                           {RoomNumber("the room"), P("room-type", Type("the room's type", kRoomTypeBit, RoomSlots())),
                            P("sense", Sense()), {}, {}, {}}));
    // P4 chooses between a procedure and a variable for P5. The example compares the pre-process
    // procedure with procedure 2 for equality; with 0 in P5 it would ask whether none is set.
    checks.push_back(Check(
        24, "process-procedure", "Compares the pre-process or post-process procedure with a number or a variable.",
        {1, 0, 0, 0, 1, 2},
        {P("which", OneOrOther("which procedure", "the pre-process procedure", "the post-process procedure")), {},
         P("comparator", Comparator()), {},
         P("source", Choice("what it is compared with", {{1, "the number P5"}, {2, "global variable P5"}})),
         Sometimes("value", {When(4, 1, Procedure("the procedure (0: none)", true)),
                             When(4, 2, Gv("the global variable holding the number"))})}));
    // Sense and state both turn the question round: sense 2 with state 2 asks for the negation of
    // "disabled". Neither accepts 0.
    checks.push_back(Check(
        25, "game-option", "Whether a game option is enabled or disabled.", {4, 0, 1, 0, 1},
        {P("option", Choice("the game option", GameOptionNames())), {}, P("sense", Sense()), {},
         P("state", Choice("the state asked for", {{1, "enabled"}, {2, "disabled"}})), {}}));
    checks.push_back(ChoiceCheck(26));
    checks.push_back(ChoiceCheck(27));
    return checks;
}

// Actions 2 and 3.
ProcedureCode SetValueAction(int code)
{
    // The order of the cases matters when the item is in the context and P2 is 1, since both then
    // hold: the first one wins and P4 is a global variable. For an item named directly, P2 = 1
    // makes P4 the value itself, and sources 2 and 0 fall through to the variable. So {1, 1, 1, 0,
    // 2} gives object 1 the value 2.
    const bool appearance = code == 2;
    return Action(
        code, appearance ? "set-appearance" : "set-state",
        appearance ? "Sets the appearance of an item." : "Sets the state of an item.", {1, 1, 1, 0, 2},
        {P("item", Item("the item", 0, appearance ? kAppearanceRow : kStateRow)),
         P("item-type", Type("the item's type", kAnyItem, FourSlots())),
         P("source", Choice("where the value is", {{1, "the value P4"}, {2, "global variable P4"}, {0, "global variable P4"}})),
         {},
         P("value", Gv("the global variable holding the value"),
           {When(1, 5, Gv("the global variable holding the value")),
            When(2, 1, Owned(appearance ? K::Appearance : K::State, appearance ? "the appearance" : "the state", 0))}),
         {}});
}

// The common row of actions 17 to 20: direction in P0, room pair in P2 and P3, and what is set in
// P4 and P5. An empty value leaves P4 unused, as for destroying a path, and P5 is filled just by
// action 20.
std::array<ParameterEntry, 6> PathParameters(ParameterEntry value, ParameterEntry procedure = {})
{
    return {P("direction", Direction("the direction of the path")), {}, RoomNumber("the room the path leaves"),
            RoomType(), std::move(value), std::move(procedure)};
}

// The two parameters count differently: "allow" is 0, but the report starts at 1, so a zero in P1
// is refused with "must be 1 or 2 (is 0)". The example {1, 2} prevents without telling the player.
ProcedureCode DecisionAction(int code, std::string_view name, std::string_view what)
{
    return Action(code, name, what, {1, 2},
                  {P("decision", Choice("what happens", {{0, "allow"}, {1, "prevent"}})),
                   P("report", Choice("whether the player is told", {{1, "reported"}, {2, "silent"}})), {}, {}, {},
                   {}});
}

// The same rule of order as for the checks: FindActionCode takes the code as the position, so the
// entries run from 0 to 44 without a gap, the pair 8 and 9 included, which a loop adds.
std::vector<ProcedureCode> BuildActions()
{
    std::vector<ProcedureCode> actions;
    actions.push_back(Action(0, "no-action", "Does nothing (\"[No Action]\").", {}, {}));
    {
        // The entries are moved out one by one into P2, P4 and P5, the places their conditions are
        // written for. The braces end the life of the emptied array, and action 13 builds a fresh
        // one.
        auto link = LinkParameters();
        actions.push_back(Action(1, "show-message", "Adds a message to the turn's narration.", {4},
                                 {P("message", Message("the message")), {}, std::move(link[0]), {},
                                  std::move(link[1]), std::move(link[2])}));
    }
    actions.push_back(SetValueAction(2));
    actions.push_back(SetValueAction(3));
    // The property stands before its item in this row, so its owner is 4 and its context case
    // looks at P5. The example {1, 0, 1, 0, 1, 1} sets property 1 of object 1; with 5 in P5 the
    // property number comes from variable 1 and the item is the Subject.
    actions.push_back(Action(
        4, "set-property", "Sets or unsets a property of an item.", {1, 0, 1, 0, 1, 1},
        {P("set", OneOrOther("what is done", "set", "unset")), {},
         P("property", Owned(K::Property, "the property", 4),
           {When(5, 5, Gv("the global variable holding the property"))}),
         {}, P("item", Item("the item", 0, kPropertiesRow)),
         P("item-type", Type("the item's type", kAnyItem, FourSlots()))}));
    // The type has no slot list, so 5 is refused with "an item type must be from 1 to 3 (is 5)".
    // Action 26 is the one that moves a context item.
    actions.push_back(Action(
        5, "move-item", "Moves an item named directly to a room, the Inventory or Limbo.", {1, 1, 1},
        {P("item", Item("the item")), P("item-type", Type("the item's type (no context slots)", kThings, {})),
         P("room", Meaning(K::Place, "where it goes")), {}, {}, {}}));
    actions.push_back(DecisionAction(6, "allow-move", "Allows or prevents the move that started the procedure."));
    // The example adds the number 1 to variable 1. Source 2 uses the same P4 as the top of a
    // random range and so demands 1 or more, while source 1 accepts zero and negative numbers.
    // Sources 4 and 5 need the item pair in P4 and P5.
    actions.push_back(Action(
        7, "change-variable", "Sets a global variable, or adds to, subtracts from, multiplies or divides it.",
        {1, 1, 1, 0, 1},
        {P("variable", Gv("the global variable changed")), P("operator", Operator()),
         P("source", Choice("where the value is", {{1, "the number P4"},
                                                   {2, "a random number from 1 to P4"},
                                                   {3, "global variable P4"},
                                                   {4, "the appearance of item (P4, P5)"},
                                                   {5, "the state of item (P4, P5)"}})),
         {},
         Sometimes("value", {When(2, 1, Number("the number")),
                             When(2, 2, Meaning(K::PositiveNumber, "the top of the random range")),
                             When(2, 3, Gv("the other global variable")), When(2, 4, 5, Item("the item"))}),
         Sometimes("value-type", {When(2, 4, 5, Type("the item's type", kAnyItem, FourSlots()))})}));
    // The two actions share one row layout and must be added in this order to land on positions 8
    // and 9. The room has its own kind, SceneryPlace, when it is named directly; sources 2 and 3
    // read P4 as a context choice or a variable, as in checks 17 and 18.
    for (int code : {8, 9}) {
        const bool copy = code == 8;
        actions.push_back(Action(
            code, copy ? "copy-scenery" : "delete-scenery",
            copy ? "Makes scenery stand in one more room." : "Takes scenery away from a room.", {1, 2, 1, 0, 4},
            {P("scenery", Item("the scenery")),
             P("scenery-type", Type("the scenery's type", kSceneryTypeBit, SubjectObject())),
             P("source", Choice("where the room is", {{1, "the room P4"},
                                                      {2, "the context room P4 chooses"},
                                                      {3, "global variable P4"}})),
             {},
             Sometimes("room", {When(2, 1, Meaning(K::SceneryPlace, "the room")),
                                When(2, 2, OneOrOther("the context room", "the Action Room", "the Person Room")),
                                When(2, 3, Gv("the global variable holding the room"))}),
             {}}));
    }
    actions.push_back(Action(10, "break-loop", "Leaves the loop that holds the action.", {}, {}));
    // The procedure is given without zeroAllowed, so 0 does not stand for "none" here as it does
    // in the actions that store a procedure number. The same holds for action 12.
    actions.push_back(Action(11, "call-procedure", "Runs a procedure; the calling procedure goes on afterwards.", {2},
                             {P("procedure", Procedure("the procedure")), {}, {}, {}, {}, {}}));
    actions.push_back(Action(12, "jump-to-procedure",
                             "Runs a procedure instead of the running ones, which do not go on.", {2},
                             {P("procedure", Procedure("the procedure")), {}, {}, {}, {}, {}}));
    {
        auto link = LinkParameters();
        // The title takes P1, which action 1 leaves unused, so the link keeps its places. In the
        // example message 5 is shown under the title in message 6, with link 0.
        actions.push_back(Action(13, "cut-scene", "Shows a message in a window of its own, with a title.", {5, 6},
                                 {P("message", Message("the message")),
                                  P("title", Message("the message of the title (0: \"[Cut Scene]\")", true)),
                                  std::move(link[0]), {}, std::move(link[1]), std::move(link[2])}));
    }
    // The example moves room 4 to column 5, row 1 and keeps its level with -1. Column 4 would be
    // refused, as rooms stand on odd cells. A level of 0 takes the room off the levels.
    actions.push_back(Action(
        14, "move-room", "Moves a room to another cell of the map, or to another level.", {4, 4, 5, 1, -1},
        {RoomNumber("the room"), P("room-type", Type("the room's type", kRoomTypeBit, RoomSlots())),
         P("column", Meaning(K::MapCell, "the map column")), P("row", Meaning(K::MapCell, "the map row")),
         P("level", Meaning(K::Level, "the map level")), {}}));
    actions.push_back(Action(15, "set-option", "Enables or disables a game option.", {1, 0, 4},
                             {P("enable", OneOrOther("what is done", "enable", "disable")), {},
                              P("option", Choice("the game option", GameOptionNames())), {}, {}, {}}));
    // Written out instead of using PathParameters because the type takes P0 and pushes the
    // direction to P1. The example lays a Normal path from room 3 in direction 3 to room 4.
    actions.push_back(Action(
        16, "create-path", "Lays a path from a room in a direction, and back unless it is one-way.", {1, 3, 3, 4, 4},
        {P("type", Choice("the path type", PathTypeNames())), P("direction", Direction("the direction of the path")),
         RoomNumber("the room the path leaves"), RoomType(), P("destination", Meaning(K::Room, "the room it leads to")),
         {}}));
    actions.push_back(Action(17, "destroy-path", "Clears a path, at both ends unless it is one-way.", {3, 0, 3, 4},
                             PathParameters({})));
    // The status is held plus 1: the example's 2 is "Looked Along", a status of 1. A row with 0 is
    // refused, which keeps an unset parameter from passing as "Unused".
    actions.push_back(Action(18, "set-path-status", "Sets the status of a path, at both ends.", {3, 0, 3, 4, 2},
                             PathParameters(P("status", Choice("the status plus 1", PathStatusNames())))));
    actions.push_back(Action(
        19, "set-path-visibility", "Sets the visibility of a path, at both ends.", {3, 0, 3, 4, 4},
        PathParameters(P("visibility", Choice("the visibility plus 1", PathVisibilityNames())))));
    // P4 chooses which of the path's three procedures is set, and P5 is the procedure, 0 taking it
    // away. The example sets procedure 2 as the one for moving.
    actions.push_back(Action(
        20, "set-path-procedure", "Sets the procedure run when the player moves, looks or throws along a path.",
        {3, 0, 3, 4, 1, 2},
        PathParameters(P("which", Choice("which procedure", {{1, "move"}, {2, "look"}, {3, "throw"}})),
                       P("procedure", Procedure("the procedure (0: none)", true)))));
    // A source of 0 means the number P3 here, while in actions 2 and 3 it means the variable. The
    // fallback of P3 is the procedure, which covers sources 0 and 1, and source 2 alone turns it
    // into a variable. The example gives object 1 procedure 2.
    actions.push_back(Action(
        21, "set-active-task", "Sets the procedure an item runs at every turn (0 takes it away).", {1, 1, 1, 2},
        {P("item", Item("the item")), P("item-type", Type("the item's type", kAnyItem, FourSlots())),
         P("source", Choice("where the number is", {{1, "the number P3"}, {2, "global variable P3"}, {0, "the number P3"}})),
         P("value", Procedure("the procedure (0: none)", true),
           {When(2, 2, Gv("the global variable holding the procedure number"))}),
         {}, {}}));
    actions.push_back(Action(22, "end-procedure", "Ends the procedure, or every running procedure.", {1},
                             {P("how", Choice("which procedures end", {{1, "this one (relative)"},
                                                                       {2, "all of them (absolute)"}})),
                              {}, {}, {}, {}, {}}));
    actions.push_back(Action(
        23, "open-conversation",
        "Opens a conversation with the context Subject (or the Action Room); every running procedure ends.", {1, 0, 1},
        {P("conversation", Meaning(K::Conversation, "the conversation")), {},
         P("attitude", OneOrOther("the partner's attitude", "shown", "hidden")), {}, {}, {}}));
    // The example appends message 8 to message 7. Sources 2 and 3 both name a variable in P4 but
    // differ in use: for 2 its value is a message number, for 3 the value itself is the text. Any
    // P1 accepted other than 1 overwrites.
    actions.push_back(Action(
        24, "change-message", "Appends a text to a message or overwrites the message with it.", {7, 1, 1, 0, 8},
        {P("message", Message("the message changed")), P("append", OneOrOther("what is done", "append", "overwrite")),
         P("source", Choice("where the text comes from", {{1, "message P4"},
                                                          {2, "the message global variable P4 names"},
                                                          {3, "the value of global variable P4"},
                                                          {4, "the name of item (P4, P5)"}})),
         {},
         Sometimes("value", {When(2, 1, Message("the message")), When(2, 2, 3, Gv("the global variable")),
                             When(2, 4, Item("the item"))}),
         Sometimes("value-type", {When(2, 4, Type("the item's type", kAnyItem, FourSlots()))})}));
    actions.push_back(Action(25, "invalid-cursor", "Shows the 'Invalid Action' cursor.", {}, {}));
    // P2 decides how P4 and P5 are read. The example puts object 1 in room 3. With where = 5, P4
    // is a slot number and P5 must be 5, so that the range check of P4 finds the slot list; with
    // 6, P4 is a variable and P5 is unused.
    actions.push_back(Action(
        26, "move-item-to", "Moves an item to a room, to the room of another item, or to the room a variable holds.",
        {1, 1, 1, 0, 3, 4},
        {P("item", Item("the item")), P("item-type", Type("the item's type", kThings, SubjectObject())),
         P("where", Choice("where it goes", {{1, "the room P4"},
                                             {2, "the room of object P4"},
                                             {3, "the room of scenery P4"},
                                             {4, "the room of person P4"},
                                             {5, "the room of the context slot P4"},
                                             {6, "the room global variable P4 holds"}})),
         {},
         Sometimes("place",
                   PlaceOfCases(Item("the item whose room it is"), Gv("the global variable holding the room"), 2)),
         Sometimes("place-type", [] {
             std::vector<ParameterCase> cases = PlaceTypeCases(2);
             // A mask of 0 with a filled slot list accepts 5 alone; any other type gets "must be
             // 5, the context". The slots listed here are also what P4 is checked against.
             cases.push_back(When(2, 5, Type("reads the context", 0, FourSlots())));
             return cases;
         }())}));
    // The time of day, P1 = 2, has its own rules, so its cases precede those that look at P2
    // alone. To set it, P2 is unused and P4 and P5 hold the time: {0, 2, 0, 0, 9, 3000} is
    // 9:30:00. The empty meaning for P2 keeps the wider case after it from demanding a source. To
    // add or subtract, P2 = 1 takes hours and minutes * 100 + seconds without a range, and P2 = 2
    // takes seconds from variable P4. For turns and days the example {1, 0, 1, 0, 1} adds 1 to the
    // turn.
    actions.push_back(Action(
        27, "change-time", "Changes the game turn, the game days or the time of day.", {1, 0, 1, 0, 1},
        {P("operator", Operator(),
           {When(1, 2, Choice("what is done", {{0, "set the time"}, {1, "add"}, {2, "subtract"}}))}),
         P("what", Choice("what changes", {{0, "the game turn"}, {1, "the game days"}, {2, "the time of day"}})),
         Sometimes("source",
                   {WhenBoth(1, 2, 2, 0, 0, 0, {}),
                    When(1, 2, Choice("what is added or subtracted", {{1, "the time P4:P5"},
                                                                      {2, "the seconds in global variable P4"}})),
                    When(1, 0, 1, Choice("where the value is", {{1, "the number P4"},
                                                                {2, "a random number from 1 to P4"},
                                                                {3, "global variable P4"}}))}),
         {},
         Sometimes("value", {WhenBoth(1, 2, 2, 0, 0, 0, Meaning(K::Hours, "the hours")),
                             WhenBoth(1, 2, 2, 2, 2, 2, Gv("the global variable holding the seconds")),
                             When(1, 2, Number("the hours")), When(2, 1, Number("the number")),
                             When(2, 2, Meaning(K::PositiveNumber, "the top of the random range")),
                             When(2, 3, Gv("the global variable"))}),
         Sometimes("minutes-seconds",
                   {WhenBoth(1, 2, 2, 0, 0, 0, Meaning(K::MinutesSeconds, "the minutes and seconds")),
                    WhenBoth(1, 2, 2, 2, 1, 1, Number("minutes * 100 + seconds"))})}));
    actions.push_back(DecisionAction(28, "allow-look", "Allows or prevents the look that started the procedure."));
    actions.push_back(Action(29, "set-choice-valid", "Tells the conversation whether the choice taken is valid.", {1},
                             {P("valid", OneOrOther("what the choice is", "valid", "invalid")), {}, {}, {}, {}, {}}));
    // Laid out as action 4, with the person in P4 and P5, but the knowledge stays a knowledge
    // number for a context person too. The example gives knowledge 1 to person 2.
    actions.push_back(Action(
        30, "set-knowledge", "Sets or unsets a knowledge of a person.", {1, 0, 1, 0, 2, 3},
        {P("set", OneOrOther("what is done", "set", "unset")), {},
         P("knowledge", Meaning(K::Knowledge, "the knowledge")), {},
         P("person", Item("the person", 0, kKnowledgeRow)),
         P("person-type", Type("the person's type", kPersonTypeBit, SubjectObject()))}));
    // The attitude in P4 counts just when P0 is 1; improving or worsening leaves it unused, so any
    // number there passes. The example sets person 2 to Friendly.
    actions.push_back(Action(
        31, "change-attitude", "Sets, improves or worsens the attitude of a person.", {1, 0, 2, 3, 3},
        {P("how", Choice("what is done", {{1, "set to P4"}, {2, "improve by one step"}, {3, "worsen by one step"}})),
         {}, P("person", Item("the person", 0, kAttitudeRow)),
         P("person-type", Type("the person's type", kPersonTypeBit, SubjectObject())),
         Sometimes("attitude", {When(0, 1, Choice("the attitude", AttitudeNames()))}), {}}));
    actions.push_back(Action(32, "end-game", "Ends the game; every running procedure ends.", {}, {}));
    // P4 is where the result goes, not an input value. The example counts the objects in room 3
    // into variable 2.
    actions.push_back(Action(
        33, "count-items", "Counts the objects, scenery or people in a room into a global variable.", {1, 0, 3, 4, 2},
        {P("what", Choice("what is counted", {{1, "objects"}, {2, "scenery"}, {3, "people (not the player)"}, {4, "all three"}})),
         {}, RoomNumber("the room"), RoomType(), P("variable", Gv("the global variable that gets the count")), {}}));
    // As with action 21, a source of 0 means the number P3, and only source 2 makes P3 a variable.
    // The example gives person 2 message 4; 0 would leave the person with none.
    actions.push_back(Action(
        34, "set-active-message", "Sets the Active Message of a person.", {2, 3, 1, 4},
        {P("person", Item("the person", 0, kActiveMessageRow)),
         P("person-type", Type("the person's type", kPersonTypeBit, SubjectObject())),
         P("source", Choice("where the number is", {{1, "the number P3"}, {2, "global variable P3"}, {0, "the number P3"}})),
         P("value", Message("the message (0: none)", true),
           {When(2, 2, Gv("the global variable holding the message number"))}),
         {}, {}}));
    // Source 0 is not accepted, unlike in actions 21 and 34. The example names response 1
    // directly.
    actions.push_back(Action(
        35, "set-response", "Sets the response the conversation gives to the choice taken.", {0, 0, 1, 1},
        {Unread(), {}, P("source", Choice("where the number is", {{1, "the number P3"}, {2, "global variable P3"}})),
         P("response", [] {
               // Built in place because no builder sets zeroAllowed for this kind. The response
               // number itself is not range checked.
               ParameterMeaning m = Meaning(K::Response, "the response (0: none)");
               m.zeroAllowed = true;
               return m;
           }(),
           {When(2, 2, Gv("the global variable holding the response number"))}),
         {}, {}}));
    // Sources 1 to 3 mean what they do in action 7, but the item sources 4 and 5 are left out. The
    // example adds 10 to the score.
    actions.push_back(Action(
        36, "change-score", "Sets the score, or adds to, subtracts from, multiplies or divides it.", {1, 0, 1, 0, 10},
        {P("operator", Operator()), {},
         P("source", Choice("where the value is", {{1, "the number P4"},
                                                   {2, "a random number from 1 to P4"},
                                                   {3, "global variable P4"}})),
         {},
         Sometimes("value", {When(2, 1, Number("the number")),
                             When(2, 2, Meaning(K::PositiveNumber, "the top of the random range")),
                             When(2, 3, Gv("the global variable"))}),
         {}}));
    actions.push_back(DecisionAction(37, "allow-throw", "Allows or prevents the throw that started the procedure."));
    // P0 = 2 stores the score, and the empty case for P1 then overrides its list, so a leftover
    // part number does no harm. With 0 or 1 in P0 the part in P1 counts: the example {0, 2, 3}
    // stores the hours in variable 3.
    actions.push_back(Action(
        38, "store-clock", "Stores the score, the game turn or a part of the game clock in a global variable.",
        {0, 2, 3},
        {P("what", Choice("what is stored", {{2, "the score"}, {0, "the part of the clock P1"}, {1, "the part of the clock P1"}})),
         P("part", Choice("the part of the clock", {{0, "the game turn"},
                                                    {1, "the game days"},
                                                    {2, "the hours"},
                                                    {3, "the minutes"},
                                                    {4, "the seconds"}}),
           {When(0, 2, {})}),
         P("variable", Gv("the global variable that gets it")), {}, {}, {}}));
    // The person and direction may both come from the context, with type 5 and direction 11. The
    // example moves person 2 in direction 1 and obeys the path's move procedure.
    actions.push_back(Action(
        39, "move-person", "Moves a person along the path in a direction.", {2, 3, 1, 0, 2},
        {P("person", Item("the person")),
         P("person-type", Type("the person's type", kPersonTypeBit, SubjectObject())),
         P("direction", Direction("the direction")), {},
         P("procedures", Choice("the path's move procedure", {{1, "ignored"}, {2, "obeyed"}})), {}}));
    actions.push_back(Action(
        40, "set-room-status", "Sets whether a room has been looked into and visited.", {4, 4, 2},
        {RoomNumber("the room"), P("room-type", Type("the room's type", kRoomTypeBit, RoomSlots())),
         P("status", Choice("the status plus 1", RoomStatusNames())), {}, {}, {}}));
    actions.push_back(Action(
        41, "set-choice-active", "Makes a conversation choice active or inactive.", {1, 0, 0, 0, 1, 1},
        {P("conversation", Meaning(K::Conversation, "the conversation")), {},
         P("layer", Owned(K::Layer, "the layer", 0)), {},
         P("choice", Owned(K::ConversationChoice, "the choice", 0)),
         P("active", OneOrOther("what the choice becomes", "active", "inactive"))}));
    // P1 decides the rest. The Subject and Object take an item pair; the rooms take a pair when P3
    // is 1 and a variable otherwise, so the case for P3 = 1 must come first; the Direction takes a
    // number from 0 to 10. The example sets the Object to object 1. An item may be copied from the
    // context with type 5, from the Subject or Object for slots 1 and 2, and from the two rooms
    // for slots 3 and 4.
    actions.push_back(Action(
        42, "set-context", "Sets a slot of the procedure context.", {0, 2, 0, 0, 1, 1},
        {Unread(), P("slot", Choice("the context slot", {{1, "the Subject"},
                                                  {2, "the Object"},
                                                  {3, "the Action Room"},
                                                  {4, "the Person Room"},
                                                  {5, "the Direction"}})),
         {},
         Sometimes("room-source", {When(1, 3, 4, Choice("where the room is", {{1, "the room (P4, P5)"},
                                                                              {2, "global variable P4"},
                                                                              {0, "global variable P4"}}))}),
         Sometimes("value", {When(1, 1, 2, Item("the item")), WhenBoth(1, 3, 4, 3, 1, 1, Item("the room")),
                             When(1, 3, 4, Gv("the global variable holding the room")),
                             When(1, 5, [] {
                                 // Context directions are refused, since the value is what goes
                                 // into the Direction slot, and 0 is let in to empty it.
                                 ParameterMeaning m = Direction("the direction (0: none)", false);
                                 m.zeroAllowed = true;
                                 return m;
                             }())}),
         Sometimes("value-type",
                   {When(1, 1, 2, Type("the item's type", kAnyItem, SubjectObject())),
                    WhenBoth(1, 3, 4, 3, 1, 1, Type("the room's type", kRoomTypeBit, RoomSlots())),
                    When(1, 3, 4, Fixed("P4 is a global variable", 0, "a global variable"))})}));
    // P1 = 4 changes the role of P0 from an item number to a choice of which room. {1, 1, 2}
    // stores the room of object 1 in variable 2, but {2, 4, 2, 3, 5, 4} stores where the path from
    // room 5 in direction 3 leads. With P0 = 3 the starting room comes from the context, so P5
    // must be 5 and P4 is 1 or 2. For other item types P3 to P5 are unused.
    actions.push_back(Action(
        43, "store-room", "Stores a room, the room a path leads to or the room of an item in a global variable.",
        {1, 1, 2},
        {P("item", Item("the item"),
           {When(1, 4, Choice("which room", {{1, "the room P4"},
                                             {2, "the room a path leads to from room P4"},
                                             {3, "the room a path leads to from the context room P4"}}))}),
         P("item-type", Type("the item's type (4: P0 says which room)", kAnyItem, FourSlots())),
         P("variable", Gv("the global variable that gets the room number")),
         Sometimes("direction", {WhenBoth(1, 4, 4, 0, 2, 3, Direction("the direction of the path"))}),
         Sometimes("room", {WhenBoth(1, 4, 4, 0, 1, 1, Meaning(K::Room, "the room")),
                            WhenBoth(1, 4, 4, 0, 2, 3, Item("the room the path leaves"))}),
         Sometimes("room-type", {WhenBoth(1, 4, 4, 0, 2, 2, Fixed("names a room", 4, "a room")),
                                 WhenBoth(1, 4, 4, 0, 3, 3, Type("reads the context", 0, RoomSlots()))})}));
    // The example makes procedure 3 the pre-process procedure. With source 2 the same 3 would be
    // the variable holding the number.
    actions.push_back(Action(
        44, "set-process-procedure", "Sets the pre-process or post-process procedure.", {1, 0, 1, 3},
        {P("which", OneOrOther("which procedure", "the pre-process procedure", "the post-process procedure")), {},
         P("source", Choice("where the number is", {{1, "the number P3"}, {2, "global variable P3"}})),
         P("value", Procedure("the procedure (0: none)", true),
           {When(2, 2, Gv("the global variable holding the procedure number"))}),
         {}, {}}));
    return actions;
}

// A negative parameter marks an absent condition and holds for any row, which lets a case with one
// condition share the test of a case with two. The limits are inclusive and compared as 64-bit
// numbers, so a large value is not cut down before the test.
bool Holds(const ParameterCondition& condition, const ParameterValues& values)
{
    if (condition.parameter < 0)
        return true;
    const std::int64_t v = values[static_cast<std::size_t>(condition.parameter)];
    return v >= condition.low && v <= condition.high;
}

// Begins with a space because it is appended straight to a finished message, as in "must be 1 or 2
// (is 0)".
std::string Is(std::int64_t v)
{
    return " (is " + std::to_string(v) + ")";
}

// "1, 2 or 5"; "from 1 to 6" for a longer run without gaps.
std::string ValueList(std::vector<int> values)
{
    // Sorting and dropping repeats makes the text independent of the order in a table, and the run
    // test below depends on it. The list is taken by value, so the caller's copy is not changed.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    // Must precede the run test, since front and back need at least one element.
    if (values.empty())
        return "nothing";
    // In sorted values without repeats, a span equal to the count less one means there are no
    // gaps: 0, 1, 2 spans 2 with three values and becomes "from 0 to 2". Two values stay "1 or 2",
    // and 1, 2, 5 is listed.
    if (values.size() > 2 && values.back() - values.front() == static_cast<int>(values.size()) - 1)
        return "from " + std::to_string(values.front()) + " to " + std::to_string(values.back());
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The last separator is " or ", the earlier ones a comma, and the first value gets none.
        if (i > 0)
            text += i + 1 == values.size() ? " or " : ", ";
        text += std::to_string(values[i]);
    }
    return text;
}

// Keeps the table's order, repeats included; ValueList puts the numbers in order.
std::vector<int> ValuesOf(const Values& values)
{
    std::vector<int> numbers;
    for (const ValueName& v : values)
        numbers.push_back(v.value);
    return numbers;
}

} // namespace

// Built at the first call and not changed afterwards, so references and pointers into it, such as
// those from FindCheckCode, hold until the program ends. Initialising a local static is guarded by
// the language when several threads make the first call.
const std::vector<ProcedureCode>& CheckCodes()
{
    static const std::vector<ProcedureCode> checks = BuildChecks();
    return checks;
}

const std::vector<ProcedureCode>& ActionCodes()
{
    static const std::vector<ProcedureCode> actions = BuildActions();
    return actions;
}

// Gives null for a code outside the table, so callers must test the result: 28 and -1 have no
// entry, while 0 finds the "no-check" entry. The comparison is done in 64 bits before the cast, so
// a negative or huge code from a row cannot turn into a valid position.
const ProcedureCode* FindCheckCode(std::int64_t code)
{
    const auto& checks = CheckCodes();
    return code >= 0 && code < static_cast<std::int64_t>(checks.size()) ? &checks[static_cast<std::size_t>(code)]
                                                                        : nullptr;
}

// Works as FindCheckCode: 0 to 44 find an entry, 0 being "no-action", and anything else gives
// null.
const ProcedureCode* FindActionCode(std::int64_t code)
{
    const auto& actions = ActionCodes();
    return code >= 0 && code < static_cast<std::int64_t>(actions.size()) ? &actions[static_cast<std::size_t>(code)]
                                                                         : nullptr;
}

// The parameter must be from 0 to 5, as it is used as an index without a test. The result refers
// into the given code and lasts as long as that does; for catalogue entries this is until the
// program ends. Because other parameters select the case, changing one value of a row can change
// the meaning of the rest, and a kept reference then no longer fits the row.
const ParameterMeaning& MeaningOf(const ProcedureCode& code, int parameter, const ParameterValues& values)
{
    const ParameterEntry& described = code.parameters[static_cast<std::size_t>(parameter)];
    // The first match ends the search. For check 16 with P1 = 1 and P4 = 2, parameter 2 matches
    // the hours case first and the number case after it is not reached.
    for (const ParameterCase& c : described.cases) {
        if (Holds(c.when, values) && Holds(c.also, values))
            return c.meaning;
    }
    return described.meaning;
}

// An empty result means that no range is broken, not that the row is valid: whether a named item,
// message or variable exists is not looked up. The message depends on the meaning chosen by the
// whole row, so after any change each parameter should be asked about again.
std::string ParameterRangeProblem(const ProcedureCode& code, int parameter, const ParameterValues& values)
{
    const ParameterMeaning& meaning = MeaningOf(code, parameter, values);
    const std::int64_t v = values[static_cast<std::size_t>(parameter)];
    switch (meaning.kind) {
    case K::Choice:
        for (const ValueName& allowed : meaning.values) {
            if (allowed.value == v)
                return {};
        }
        // A single accepted value reads better with its name and the reason, so it is worded apart
        // from the list form.
        if (meaning.values.size() == 1)
            return "must be " + std::to_string(meaning.values[0].value) + " (" + std::string(meaning.values[0].name) +
                "): " + std::string(meaning.text) + Is(v);
        return "must be " + ValueList(ValuesOf(meaning.values)) + Is(v);
    case K::ItemType: {
        std::vector<int> allowed;
        // Turns the mask back into type numbers for the message. The context type 5 is left out
        // and mentioned separately.
        for (int type = 1; type <= 4; ++type) {
            if (meaning.types & (1 << type))
                allowed.push_back(type);
        }
        // The presence of slot names is what permits the context; no separate flag exists.
        const bool context = !meaning.values.empty();
        // The range of v is tested before the shift, because shifting by a negative or too large
        // count is undefined and v comes straight from the row.
        if ((v >= 1 && v <= 4 && (meaning.types & (1 << v))) || (context && v == 5))
            return {};
        if (allowed.empty())
            return "must be 5, the context" + Is(v);
        return "an item type must be " + ValueList(allowed) + (context ? ", or 5 for the context" : "") + Is(v);
    }
    case K::Item: {
        // The test for the last parameter must come before the read of the next one, which would
        // lie past the end of the row for P5. Items of a fixed type, and items whose next
        // parameter is not 5, pass here whatever their number.
        if (meaning.itemType != 0 || parameter >= 5 || values[static_cast<std::size_t>(parameter) + 1] != 5)
            return {};
        // With type 5 the number chooses a slot of the procedure context.
        const ParameterMeaning& type = MeaningOf(code, parameter + 1, values);
        // If the next parameter is not an item type, or takes no context, the number is let
        // through: the 5 itself is then judged when that next parameter is checked, so one mistake
        // is not reported twice. Otherwise the number must be one of the listed slots.
        if (type.kind != K::ItemType || type.values.empty() || !ValueNameOf(type.values, static_cast<int>(v)).empty())
            return {};
        // Lists the slots by number and name, since the same number names different slots in
        // different codes.
        std::string slots;
        for (const ValueName& slot : type.values)
            slots += std::string(slots.empty() ? "" : ", ") + std::to_string(slot.value) + " " + std::string(slot.name);
        return "a context slot must be " + ValueList(ValuesOf(type.values)) + " (" + slots + ")" + Is(v);
    }
    case K::PositiveNumber:
        return v >= 1 ? std::string() : "must be 1 or more" + Is(v);
    case K::GlobalVariable:
        return v >= 1 ? std::string() : "the game's global variables are numbered from 1" + Is(v);
    case K::Property:
    case K::Knowledge:
        return v >= 0 && v <= 30 ? std::string() : "must be from 0 to 30" + Is(v);
    case K::Direction:
        // Zero and the context direction count only where the meaning permits them. Action 42
        // takes 0 but not the context, and most path codes the reverse.
        if ((v >= 1 && v <= kDirectionCount) || (meaning.contextAllowed && v == kContextDirection) ||
            (meaning.zeroAllowed && v == 0))
            return {};
        // The message spells out 10 and 11, so it has to be kept in step with kDirectionCount and
        // kContextDirection.
        return std::string("a direction must be ") + (meaning.zeroAllowed ? "0 or " : "") + "from 1 to 10" +
            (meaning.contextAllowed ? ", or 11 for the context Direction" : "") + Is(v);
    case K::Level:
        // Two values below the first level are accepted for their own effect, -1 and 0. The
        // message names the highest level as 5, so it must follow kLevelCount.
        if (v >= -1 && v <= kLevelCount)
            return {};
        return "a map level must be from 1 to 5 (-1 keeps the room's level, 0 takes it off the levels)" + Is(v);
    case K::MapCell:
        // The sign is tested first, then the parity: 1, 3 and 5 pass, while 0, 2 and -1 are
        // refused.
        return v >= 1 && v % 2 == 1 ? std::string() : "rooms stand on odd map cells, 1 or more" + Is(v);
    case K::Hours:
        return v >= 0 && v <= 23 ? std::string() : "hours must be from 0 to 23" + Is(v);
    case K::MinutesSeconds:
        // The quotient and the remainder by 100 are judged apart: 3000 is 30 minutes and 0 seconds
        // and passes, 1275 fails for its 75 seconds and 6000 for its 60 minutes. Excluding
        // negatives first keeps the division from accepting them.
        if (v >= 0 && v / 100 <= 59 && v % 100 <= 59)
            return {};
        return "minutes * 100 + seconds, each from 0 to 59" + Is(v);
    // Kinds without a limit of their own, such as plain numbers, messages, procedures and rooms,
    // end here and count as in range.
    default:
        return {};
    }
}

// An empty view means that the number is not in the list. The slot check in ParameterRangeProblem
// relies on this, so a listed value must not be given an empty name.
std::string_view ValueNameOf(const std::vector<ValueName>& values, int v)
{
    for (const ValueName& name : values) {
        if (name.value == v)
            return name.name;
    }
    return {};
}

// The numbers start at 0, unlike the lists below, which start at 1. Comparator returns these names
// as the accepted values, so adding one here also widens what the range check lets through.
const std::vector<ValueName>& ComparatorNames()
{
    static const Values names = {{0, "equal to"},     {1, "not equal to"},           {2, "greater than"},
                                 {3, "less than"},    {4, "greater than/equal to"},  {5, "less than/equal to"}};
    return names;
}

// The row values are one above the status itself, so "Unused" is 1 here for a status of 0. Check 6
// and action 18 share the list.
const std::vector<ValueName>& PathStatusNames()
{
    static const Values names = {{1, "Unused"}, {2, "Looked Along"}, {3, "Travelled"}};
    return names;
}

// Shifted by 1 in the same way: "Invisible" is 4 in the row for a visibility of 3.
const std::vector<ValueName>& PathVisibilityNames()
{
    static const Values names = {{1, "Compass & Map"}, {2, "Compass Only"}, {3, "Map Only"}, {4, "Invisible"}};
    return names;
}

// These are the path types as they stand, without the shift of the two lists above. Check 21 and
// action 16 use them.
const std::vector<ValueName>& PathTypeNames()
{
    static const Values names = {{1, "Normal"}, {2, "One-Way"}, {3, "Secret"}, {4, "Interrupted"}};
    return names;
}

const std::vector<ValueName>& AttitudeNames()
{
    static const Values names = {{1, "Hostile"}, {2, "Neutral"}, {3, "Friendly"}};
    return names;
}

// Check 25 reads an option by these numbers in P0 and action 15 sets one by them in P2, so both
// must keep to one numbering.
const std::vector<ValueName>& GameOptionNames()
{
    static const Values names = {{1, "Testing Mode"}, {2, "Look (Dir)"},       {3, "Throw (Dir)"},
                                 {4, "Hints Mode"},   {5, "Flag New Choices"}, {6, "Map Update Mode"}};
    return names;
}

// Less 1, the values act as two flags, 1 for visited and 2 for looked into: row value 4 is 3, both
// at once, and row value 2 is 1, visited alone.
const std::vector<ValueName>& RoomStatusNames()
{
    static const Values names = {{1, "neither looked nor visited"},
                                 {2, "visited only"},
                                 {3, "looked into only"},
                                 {4, "both looked and visited"}};
    return names;
}

} // namespace zolv
