// procedure_reference.cpp: the reference page of checks and actions, written from the catalogue.
#include "engine/procedures/procedure_reference.h"

#include "engine/world/world_codes.h"

namespace zolv {

namespace {

using K = ParameterKind;

// Builds all its text from the catalogue and keeps no state, so the same catalogue gives the same
// page. ProcedureReferencePage puts the fixed introduction first and then has Codes append the
// checks and the actions to one growing string. For each code, Codes calls Parameters, which asks
// DescribeParameter to word every meaning, and SourceExample, which goes through SourceCodeText
// for the row notation. The small helpers return phrases that are joined in mid-sentence, so their
// punctuation and leading separators must fit the callers.
std::string P(int parameter)
{
    return "P" + std::to_string(parameter);
}

// "1 the fact; 2 (or 0) its negation": values of the same meaning are named together, the first one first.
std::string ChoiceText(const std::vector<ValueName>& values)
{
    // Each value looks ahead for later values of the same name and marks them done, so they need
    // not be neighbours in the list. With 1 A, 2 B, 0 B the first pass writes "1 A", the second
    // finds 0 and writes "2 (or 0) B", and the third is skipped.
    std::string text;
    std::vector<bool> done(values.size(), false);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (done[i])
            continue;
        std::string others;
        for (std::size_t j = i + 1; j < values.size(); ++j) {
            if (!done[j] && values[j].name == values[i].name) {
                others += (others.empty() ? "" : ", ") + std::to_string(values[j].value);
                done[j] = true;
            }
        }
        text += (text.empty() ? "" : "; ") + std::to_string(values[i].value) +
            (others.empty() ? "" : " (or " + others + ")") + " " + std::string(values[i].name);
    }
    return text;
}

// Reads one bit per type, bit 1 for objects up to bit 4 for rooms. A mask of 10 (2 + 8) gives "1
// object, 3 person". A mask of 0 gives an empty text, which DescribeParameter takes to mean that
// context slots alone are allowed.
std::string TypesText(int types)
{
    static constexpr const char* names[] = {"object", "scenery", "person", "room"};
    std::string text;
    for (int type = 1; type <= 4; ++type) {
        if (types & (1 << type))
            text += (text.empty() ? "" : ", ") + std::to_string(type) + " " + names[type - 1];
    }
    return text;
}

std::string FixedTypeText(int type)
{
    static constexpr const char* names[] = {"an object (its row in O)", "scenery (its rows in S)",
                                            "a person (its row in Pp)", "a room (3 and up)"};
    // The range test keeps the index inside the four names; another type gets the general wording.
    return type >= 1 && type <= 4 ? names[type - 1] : "an item";
}

// "1 the context Subject or 2 the context Object".
std::string SlotsText(const std::vector<ValueName>& slots)
{
    std::string text;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // The last separator is "or" and the earlier ones are commas: three slots read "1 a, 2 b
        // or 3 c", and a single slot gets no separator.
        if (i > 0)
            text += i + 1 == slots.size() ? " or " : ", ";
        text += std::to_string(slots[i].value) + " " + std::string(slots[i].name);
    }
    return text;
}

// Starts with a semicolon because it is appended to a finished phrase. VerbNum 12 to 17 index the
// six names from 0, so 14 gives "properties"; other numbers fall back to "value".
std::string ValueRowText(int verbNum)
{
    static constexpr const char* what[] = {"appearance", "state", "properties", "knowledge", "attitude",
                                           "Active Message"};
    const std::string name = verbNum >= 12 && verbNum <= 17 ? what[verbNum - 12] : "value";
    return "; it needs its V row of VerbNum " + std::to_string(verbNum) + " (its " + name + ")";
}

// Whether any meaning of a type parameter lets type 5 take a context slot.
bool TakesContext(const ProcedureCode& code, int parameter)
{
    // An item in P5 has no parameter after it, and index 6 would lie past the array of six.
    if (parameter > 5)
        return false;
    const ParameterEntry& described = code.parameters[static_cast<std::size_t>(parameter)];
    // The item's text is written without knowing which case of the type parameter will apply, so
    // one meaning with slots, the default or any case, is enough to mention type 5.
    bool context = described.meaning.kind == K::ItemType && !described.meaning.values.empty();
    for (const ParameterCase& c : described.cases)
        context = context || (c.meaning.kind == K::ItemType && !c.meaning.values.empty());
    return context;
}

// Picks the shortest wording for the range: 2 to 2 on P3 reads "P3 is 2", 2 to 3 reads "P3 is 2 or
// 3", and 2 to 5 reads "P3 is from 2 to 5".
std::string ConditionText(const ParameterCondition& condition)
{
    std::string text = P(condition.parameter) + " is ";
    if (condition.low == condition.high)
        return text + std::to_string(condition.low);
    if (condition.high == condition.low + 1)
        return text + std::to_string(condition.low) + " or " + std::to_string(condition.high);
    return text + "from " + std::to_string(condition.low) + " to " + std::to_string(condition.high);
}

// Cases are listed in catalogue order with the default meaning last, because the first case that
// holds wins. A reader going down the list therefore meets the meanings in the order in which they
// are tried.
void Parameters(const ProcedureCode& code, std::string& out)
{
    bool any = false;
    for (int i = 0; i < 6; ++i) {
        const ParameterEntry& described = code.parameters[static_cast<std::size_t>(i)];
        if (described.name.empty())
            continue;
        any = true;
        out += "- " + P(i) + " `" + std::string(described.name) + "`";
        if (described.cases.empty()) {
            out += ": " + DescribeParameter(code, i, described.meaning) + "\n";
            continue;
        }
        out += ":\n";
        for (const ParameterCase& c : described.cases) {
            std::string when = ConditionText(c.when);
            // A second condition of parameter -1 holds for every row, so it is left out of the
            // text.
            if (c.also.parameter >= 0)
                when += " and " + ConditionText(c.also);
            out += "  - when " + when + ": " + DescribeParameter(code, i, c.meaning) + "\n";
        }
        out += "  - otherwise: " + DescribeParameter(code, i, described.meaning) + "\n";
    }
    if (!any)
        out += "No parameters.\n";
}

void Codes(const std::vector<ProcedureCode>& codes, const char* word, std::string& out)
{
    out += "| code | name | what it does |\n|---|---|---|\n";
    // The link target must equal the anchor that Markdown renderers commonly derive from the
    // heading written below: "check 4: some-name" becomes "check-4-some-name", with the colon
    // dropped and spaces turned into hyphens. Change the heading and the link together, and keep
    // the word and the names in lower case.
    for (const ProcedureCode& code : codes)
        out += "| " + std::to_string(code.code) + " | [" + std::string(code.name) + "](#" + word + "-" +
            std::to_string(code.code) + "-" + std::string(code.name) + ") | " + std::string(code.summary) + " |\n";
    for (const ProcedureCode& code : codes) {
        out += "\n### " + std::string(word) + " " + std::to_string(code.code) + ": " + std::string(code.name) + "\n\n";
        out += std::string(code.summary) + "\n\n";
        Parameters(code, out);
        out += "\nExample: `" + SourceExample(code) + "`, by name: `" + SourceExample(code, true) + "`\n";
    }
}

// A raw string, so quotes, backticks and line breaks stand as they are up to the closing
// delimiter. The numbers in this prose are not taken from the catalogue: a change to item types,
// context slots, directions or VerbNums has to be made here as well.
constexpr const char* kIntroduction = R"page(# Checks and actions

<!-- Written by `zolv-pack reference -o docs/procedure-reference.md` from engine/procedures/procedure_catalogue.cpp; a test compares the two. -->

A procedure's checks and actions are rows of table `P` whose `GFunc` is the
code and whose `GParm0` to `GParm5` are the parameters P0 to P5. In the game
source (see [the game source format](game-format.md)) a check is written
`{check: CODE, p: [P0, P1, ...]}` and an action `{action: CODE, p: [...]}`,
or by the names below: `{action: set-property, set: 1, property: 1, item: 1,
item-type: 1}`. Parameters left out are 0.

How parameters name things:

- **Items** are named by a pair of parameters: the item's number, then its type
  (1 object, 2 scenery, 3 person, 4 room). Type 5 takes the item from the
  procedure context instead: the number then chooses the slot (1 the context
  Subject, 2 the Object, 3 the Action Room, 4 the Person Room). A pair that can
  name only a room counts its slots from the rooms: 1 the Action Room, 2 the
  Person Room. Which types and slots a pair allows is given below.
- **Rooms** are numbered from 3; 1 is the Inventory and 2 Limbo where a code
  allows them.
- **Directions** are 1 North, 2 North-East, 3 East, 4 South-East, 5 South,
  6 South-West, 7 West, 8 North-West, 9 Up, 10 Down; 11 is the context
  Direction where a code allows it.
- **Global variables** of the game's logic are numbered from 1 and need their
  row in `GV`: without it a value read is 0 and a value stored is dropped.
- **Appearances, states, properties and knowledge** are defined by rows of `A`
  (`ANum;AClass;AType;AValue`): an appearance v of item (n, t) by (n, t, 1, v),
  a state by (n, t, 2, v), a property p of items of type t by (0, t, 3, p), a
  knowledge k by (0, 3, 4, k). A value without its row is never set. An item
  keeps them in its rows of `V` (`VerbNum` 12 appearance, 13 state,
  14 properties, 15 knowledge, 16 attitude, 17 Active Message); an action on an
  item without that row changes nothing.
- **Choices** name what each value means; values that mean the same are given
  together ("2 (or 0)").

A parameter's meaning may depend on the values of others: "when P3 is 1" gives
its meaning for rows whose P3 is 1. `zolv-pack check` reports a parameter that
names a row that does not exist, or whose value lies outside what is listed here.
)page";

} // namespace

// Words one meaning without looking at row values, so Parameters can call it for the default and
// for every case. The index serves to name neighbours: an item in P2 refers to its type as P3, and
// a type in P3 refers back to P2.
std::string DescribeParameter(const ProcedureCode& code, int parameter, const ParameterMeaning& m)
{
    const std::string text(m.text);
    switch (m.kind) {
    case K::Unused:
        return "not used";
    case K::Number:
        return text;
    case K::PositiveNumber:
        return text + ", 1 or more";
    case K::Choice:
        return text + ": " + ChoiceText(m.values);
    case K::Item:
        if (m.itemType != 0)
            return text + ": " + FixedTypeText(m.itemType) + (m.valueRow ? ValueRowText(m.valueRow) : "");
        return text + ": an item of the type " + P(parameter + 1) + " gives" +
            (TakesContext(code, parameter + 1) ? ", or a context slot when that is 5" : "") +
            (m.valueRow ? ValueRowText(m.valueRow) : "");
    case K::ItemType: {
        // Types and slots are built apart because either may be missing; the semicolon between
        // them appears when both are present.
        std::string types = TypesText(m.types);
        std::string slots;
        if (!m.values.empty())
            slots = "5 the context, " + P(parameter - 1) + " then being " + SlotsText(m.values);
        if (types.empty())
            return text + ": " + slots;
        return text + ": " + types + (slots.empty() ? "" : "; " + slots);
    }
    case K::Place:
        return text + ": a room (3 and up), 1 the Inventory or 2 Limbo";
    case K::SceneryPlace:
        return text + ": a room (3 and up) or 2 Limbo";
    case K::Room:
        return text + ": a room (3 and up)";
    case K::Message:
        return text + ": a message (its row in M)";
    case K::Procedure:
        return text + ": a procedure (with rows in P)";
    case K::Response:
        return text + ": a response (its row in T)";
    case K::GlobalVariable:
        return text + ": a global variable (1 and up, with its row in GV)";
    case K::Appearance:
        return text + ": an appearance of the item " + P(m.owner) + " names (its A row: item, type, 1, value)";
    case K::State:
        return text + ": a state of the item " + P(m.owner) + " names (its A row: item, type, 2, value)";
    case K::Property:
        // Properties belong to a type and not to a single item, so the text points at the
        // parameter after the owner: with the item in P2 it names P3.
        return text + ": a property 0 to 30 of items of the type " + P(m.owner + 1) +
            " gives (its A row: 0, type, 3, property)";
    case K::Knowledge:
        return text + ": a knowledge 0 to 30 (its A row: 0, 3, 4, knowledge)";
    case K::Conversation:
        return text + ": a conversation (its layer 0 in VH)";
    case K::Layer:
        return text + ": a layer of conversation " + P(m.owner) + " (its row in VH)";
    case K::ConversationChoice:
        // The layer stands two places after the conversation: with the conversation in P1 the text
        // says "in layer P3".
        return text + ": a choice of conversation " + P(m.owner) + " in layer " + P(m.owner + 2) +
            " (its row in Vc)";
    case K::Direction:
        return text + ": " + (m.zeroAllowed ? "0 none, " : "") + "1 to 10 (North to Down)" +
            (m.contextAllowed ? ", 11 the context Direction" : "");
    case K::Level:
        return text + ": 1 to 5 (with its row in R), -1 the room's own level, 0 off the levels";
    case K::MapCell:
        return text + ": odd, 1 or more";
    case K::Hours:
        return text + ": 0 to 23";
    case K::MinutesSeconds:
        return text + ": minutes * 100 + seconds, each 0 to 59 (1530 is 15 minutes 30 seconds)";
    }
    return text;
}

std::string SourceCodeText(bool action, std::int64_t code, const ParameterValues& p, bool names)
{
    const char* keyword = action ? "action: " : "check: ";
    // Stays null when names are not wanted or the code is outside the catalogue; both cases then
    // use the numeric form.
    const ProcedureCode* described = names ? (action ? FindActionCode(code) : FindCheckCode(code)) : nullptr;
    std::size_t count = p.size();
    // Cuts zeros from the end and keeps inner ones, since those hold later values in place: 1, 0,
    // 1, 0, 0, 0 becomes "[1, 0, 1]". A row of zeros has no list at all.
    while (count > 0 && p[count - 1] == 0)
        --count;
    std::string list;
    for (std::size_t i = 0; i < count; ++i)
        list += (i ? ", " : "") + std::to_string(p[i]);
    if (!list.empty())
        list = ", p: [" + list + "]";
    if (described == nullptr)
        return keyword + std::to_string(code) + list;
    std::string named;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] == 0)
            continue;
        // One unnamed value turns the whole row back to the list, and the names collected so far
        // are dropped. Values 5 and 7 with P1 unnamed give the code's name followed by "p: [5,
        // 7]", so positions and names are not mixed.
        const std::string_view name = described->parameters[i].name;
        // A value the code never reads has no name: the list keeps it.
        if (name.empty())
            return keyword + std::string(described->name) + list;
        named += ", " + std::string(name) + ": " + std::to_string(p[i]);
    }
    return keyword + std::string(described->name) + named;
}

std::string SourceExample(const ProcedureCode& code, bool names)
{
    // The catalogue keeps examples as int while rows are 64 bits wide, so the values are copied
    // one by one.
    ParameterValues values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = code.example[i];
    return "{" + SourceCodeText(code.action, code.code, values, names) + "}";
}

std::string ProcedureReferencePage()
{
    // The words passed to Codes go into both the headings and the link targets. The text is fixed
    // apart from the catalogue, which lets a stored copy be compared with it.
    std::string out = kIntroduction;
    out += "\n## Checks\n\nA check is true or false. Check 0 is always false.\n\n";
    Codes(CheckCodes(), "check", out);
    out += "\n## Actions\n\nAn action changes the game, or the way the procedure goes on.\n\n";
    Codes(ActionCodes(), "action", out);
    return out;
}

} // namespace zolv
