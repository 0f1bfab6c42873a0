// check_text.cpp: the one-line texts of the checks, and the conversation name lists they refill.
#include "engine/procedures/checks.h"

#include "engine/app/session.h"
#include "engine/common/utf8.h"
#include "engine/procedures/action_support.h"
#include "engine/procedures/procedure_catalogue.h"
#include "engine/procedures/actions.h"
#include "engine/database/queries.h"
#include "engine/world/messages.h"
#include "engine/world/world_codes.h"

#include <initializer_list>
#include <optional>
#include <string_view>

namespace zolv {

namespace {

/** Characters of a choice's message that name it in list 10. */
constexpr int kChoiceNameLength = 30;

// LastMove puts this in place of the whole line when its direction parameter is neither the
// context marker nor a known direction.
constexpr const char* kDirectionNotRecognised = "Invalid Check : Direction Not Recognised";
// CheckText appends the code, which is why the text ends in a blank: code 99 gives "Invalid Check
// : Unknown Check 99".
constexpr const char* kUnknownCheckText = "Invalid Check : Unknown Check ";

// There is no range test: 1 is the Subject and every other value reads as the Object.
std::string_view SubjectOrObject(int p)
{
    return p == 1 ? "Context Subject" : "Context Object";
}

// The split is the same as in the evaluation's RoomSource, where 1 takes the action room and any
// other number the person room.
std::string_view ActionOrPersonRoom(int p)
{
    return p == 1 ? "Context Action Room" : "Context Person Room";
}

// The comparator's words with their trailing blank; nothing for a comparator outside 0 to 5.
std::string ComparatorText(int comparator)
{
    // The blank is added only to a name that was found; otherwise an unlisted comparator would
    // leave two blanks in a row.
    const std::string_view name = ValueNameOf(ComparatorNames(), comparator);
    return name.empty() ? std::string() : std::string(name) + " ";
}

// A value's name in single quotes; nothing when the list does not hold it.
std::string QuotedName(const std::vector<ValueName>& names, int v)
{
    // Without the test for an empty name the line would show a pair of quotes with nothing between
    // them.
    const std::string_view name = ValueNameOf(names, v);
    return name.empty() ? std::string() : "'" + std::string(name) + "'";
}

// Pads but never cuts: 7 gives "07", 30 stays "30" and 123 keeps its three digits.
std::string TwoDigits(long long v)
{
    return (v < 10 ? "0" : "") + std::to_string(v);
}

/**
 * A check's line, built left to right. A name that the lists cannot give
 * replaces the whole line; the first such failure wins and later parts are
 * dropped.
 */
class CheckLine {
public:
    // The session is held by reference for the name lookups, so it must outlive the line.
    // CheckText makes a new line for each text.
    explicit CheckLine(Session& session) : m_session(session) {}

    // Every piece of text, numbers included, is appended through this overload, so its one test is
    // enough to freeze a line that has failed.
    CheckLine& operator<<(std::string_view text)
    {
        if (!m_failed)
            m_text += text;
        return *this;
    }
    // The temporary string lives until the end of the full expression, so the view into it is
    // still valid while the text is copied.
    CheckLine& operator<<(long long number) { return *this << std::string_view(std::to_string(number)); }
    CheckLine& operator<<(int number) { return *this << static_cast<long long>(number); }

    /** Replaces the whole line unless it has already failed. */
    CheckLine& Replace(std::string text)
    {
        if (!m_failed) {
            // From here on appended text is ignored and a second failure cannot overwrite the
            // first. The builders below can therefore keep appending without testing for failure
            // after each name.
            m_failed = true;
            m_text = std::move(text);
        }
        return *this;
    }
    CheckLine& Fail(std::string_view missing)
    {
        // The caller passes only the kind of thing that is missing, such as "Room" or "Property";
        // the common beginning is put in front here.
        return Replace(std::string(kInvalidCheckMissing) + std::string(missing));
    }
    /** The listed name of number in list k; missing: the line says what is missing. */
    CheckLine& Listed(int k, int number, std::string_view missing)
    {
        // A failed line can no longer show the name, so the lookup is left out.
        if (m_failed)
            return *this;
        const auto name = ListedName(m_session, k, number);
        return name ? *this << std::string_view(*name) : Fail(missing);
    }
    /** An item named by number and type: its type is its list. */
    CheckLine& Item(int number, int type) { return Listed(type, number, ItemTypeName(ToItemType(type))); }
    CheckLine& Room(int number) { return Listed(kRoomNames, number, "Room"); }
    /** A name found beforehand, quoted; none: the line says what is missing. */
    CheckLine& Quoted(const std::optional<std::string>& name, std::string_view missing)
    {
        // A missing name does not just leave a gap: Fail also discards the words already appended
        // in front of it.
        return name ? *this << "'" << std::string_view(*name) << "'" : Fail(missing);
    }

    std::string Text() const { return m_text; }

private:
    Session& m_session;
    // Holds the growing line and, after a failure, the final replacement text, so Text needs no
    // case of its own for failures.
    std::string m_text;
    // Never cleared once set, so one CheckLine serves for one text only.
    bool m_failed = false;
};

/** ADesc of the A row (aNum, aClass, aType, aValue); none without a row. */
std::optional<std::string> AttributeDesc(Session& session, int aNum, int aClass, int aType, int aValue)
{
    // All four columns must match. The callers pass AType 1 for an appearance, 2 for a state, 3
    // for a property and 4 for knowledge. Properties and knowledge are looked up under item number
    // 0, so they are described per class and not per item.
    const auto row = session.Db().Get(TableId::A).Find("ANum;AClass;AType;AValue", {aNum, aClass, aType, aValue});
    if (!row)
        return std::nullopt;
    return row->Text("ADesc");
}

/** The item of a pair (p0, p1); with p1 = 5 one of the four context names. */
void ItemOrContext(CheckLine& line, int p0, int p1)
{
    if (p1 == 5)
        line << ContextName(p0);
    else
        line.Item(p0, p1);
}

/** An item of a pair that names only the Subject or the Object from the context: the Subject for p0 = 1. */
void ItemOrSubjectObject(CheckLine& line, int p0, int p1)
{
    if (p1 == 5)
        line << SubjectOrObject(p0);
    else
        line.Item(p0, p1);
}

/** A room of a pair with the room offset; with type 5 the Action Room (p = 1) or the Person Room. */
void RoomOrContext(CheckLine& line, int number, int type)
{
    if (type == 5)
        line << ActionOrPersonRoom(number);
    else
        line.Room(number);
}

/** Source 1 a room, 2 a context room, 3 the room in a global variable. */
void RoomSource(CheckLine& line, int source, int p)
{
    // A source outside 1 to 3 adds nothing, so the line simply ends after the words before it.
    switch (source) {
    case 1:
        line.Room(p);
        break;
    case 2:
        line << ActionOrPersonRoom(p);
        break;
    case 3:
        // The variable is named, not read: 12 gives "Room GV12" whatever room it holds at the
        // moment, so the text does not change during play.
        line << "Room GV" << p;
        break;
    default:
        break;
    }
}

/** Source 1 a number, 2 a global variable. */
void NumberSource(CheckLine& line, int source, int p)
{
    // Any other source leaves the number out of the text, while the evaluation's SourceValue then
    // counts with 0.
    if (source == 1)
        line << p;
    else if (source == 2)
        line << "GV" << p;
}

// Begins the lines of the path checks 6, 7, 20, 21 and 22. Parameter 0 is the direction and
// parameters 2 and 3 are the room the path starts from, so those checks must keep their other
// values in parameters 1, 4 and 5.
void PathFrom(CheckLine& line, const std::array<int, 6>& p)
{
    if (p[0] == kContextDirection)
        line << "Path in Context Direction from ";
    else
        line << "Path " << DirectionName(p[0]) << " from ";
    RoomOrContext(line, p[2], p[3]);
}

// Parameters 0 and 1 name the item, 2 is the sense, 3 the kind of place, and 4 and 5 the place
// itself. With 2, 3 and 4 set to 1, 2 and an object, the line reads "is in room of" and then the
// object's name.
void ItemLocation(CheckLine& line, const std::array<int, 6>& p)
{
    ItemOrSubjectObject(line, p[0], p[1]);
    line << (p[2] == 1 ? " is in " : " isn't in ");
    switch (p[3]) {
    case 1:
    case 2:
    case 3:
    case 4:
        // Kind 1 names a room directly, while kinds 2 to 4 name an object, scenery or person whose
        // room is meant. Parameter 5 picks the name list in all four cases.
        if (p[3] != 1)
            line << "room of ";
        line.Item(p[4], p[5]);
        break;
    case 5:
        // The evaluation takes any other value for the Subject's room; so does its text.
        if (p[4] == 3 || p[4] == 4)
            line << ContextName(p[4]);
        else
            line << "room of " << ContextName(p[4] == 2 ? 2 : 1);
        break;
    case 6:
        line << "Room GV" << p[4];
        break;
    default:
        break;
    }
}

void ItemValue(Session& session, CheckLine& line, const std::array<int, 6>& p, int attributeType)
{
    const std::string_view what = attributeType == 1 ? "Appearance" : "State";
    const std::string_view has = p[2] == 2 ? " doesn't have " : " has ";
    // With a context item, parameter 4 is the number of a global variable and not a value, just as
    // in the evaluation. The line therefore shows "GV" with that number and looks up no
    // description.
    if (p[1] == 5) {
        line << ContextName(p[0]) << has << what << " of GV" << p[4];
        return;
    }
    // The item is named before its attribute, so when both names are missing the line reports the
    // item. Property does it the other way round.
    line.Item(p[0], p[1]);
    line << has << what << " ";
    line.Quoted(AttributeDesc(session, p[0], p[1], attributeType, p[4]), what);
}

void Property(Session& session, CheckLine& line, const std::array<int, 6>& p)
{
    const std::string_view has = p[2] == 2 ? " doesn't have " : " has ";
    // As in ItemValue, a context item turns parameter 4 into the number of a variable that holds
    // the property.
    if (p[1] == 5) {
        line << ContextName(p[0]) << has << "Property GV" << p[4];
        return;
    }
    // The property's name is looked up before the item's, so its absence wins.
    const auto property = AttributeDesc(session, 0, p[1], 3, p[4]);
    if (!property) {
        line.Fail("Property");
        return;
    }
    line.Item(p[0], p[1]);
    line << has << "Property ";
    line.Quoted(property, "Property");
}

// Parameter 0 is the variable, 1 the comparator, 2 the kind of value and 4 the value, with 5 as
// its type when an item is meant. Parameters 7, 2, 1, 0, 10, 0 give "GV7 is ", the words of
// comparator 2 and then "10".
void GlobalVariable(CheckLine& line, const std::array<int, 6>& p)
{
    line << "GV" << p[0] << " is " << ComparatorText(p[1]);
    switch (p[2]) {
    case 1:
        line << p[4];
        break;
    case 2:
        line << "GV" << p[4];
        break;
    case 3:
    case 4:
        line << (p[2] == 3 ? "Appearance of " : "State of ");
        ItemOrContext(line, p[4], p[5]);
        break;
    default:
        break;
    }
}

void PathField(CheckLine& line, const std::array<int, 6>& p, int code)
{
    PathFrom(line, p);
    // Parameter 4 is the sense in the three path field checks and parameter 5 the value, since
    // PathFrom has already used 0, 2 and 3.
    const bool sensed = p[4] == 1;
    switch (code) {
    case 6:
        // A value outside the name list leaves the line without its last word; unlike a missing
        // item or room, it does not replace the line.
        line << (sensed ? " has Status " : " doesn't have Status ") << QuotedName(PathStatusNames(), p[5]);
        break;
    case 7:
        line << (sensed ? " has Visibility " : " doesn't have Visibility ")
             << QuotedName(PathVisibilityNames(), p[5]);
        break;
    default:
        line << (sensed ? " is Type " : " isn't Type ") << QuotedName(PathTypeNames(), p[5]);
        break;
    }
}

void TaskNumber(CheckLine& line, const std::array<int, 6>& p, bool activeMessage)
{
    ItemOrContext(line, p[0], p[1]);
    line << (activeMessage ? " has Active Message " : " has Active Task ") << ComparatorText(p[2]);
    // Only the prefix depends on the source, as parameter 5 holds the number in both cases: 8 is
    // shown as "8" or as "GV8".
    if (p[4] == 2)
        line << "GV";
    line << p[5];
}

void ContextValue(CheckLine& line, const std::array<int, 6>& p)
{
    // Slots 1 and 2 hold items, 3 and 4 rooms and 5 the direction, the same numbering the
    // evaluation uses.
    line << "Context " << Choose(p[0], {"Subject", "Object", "Action Room", "Person Room", "Direction"})
         << (p[2] == 1 ? " is " : " isn't ");
    // Parameter 5 is the type of the value compared with and decides how parameter 4 is read: 0 as
    // a direction, 4 as a room or a room variable, anything else as an item from the list of that
    // type.
    switch (p[5]) {
    case 0:
        line << DirectionName(p[4]);
        break;
    case 4:
        if (p[3] == 2)
            line << "Room GV" << p[4];
        else
            line.Room(p[4]);
        break;
    default:
        line.Item(p[4], p[5]);
        break;
    }
}

void Knowledge(Session& session, CheckLine& line, const std::array<int, 6>& p)
{
    ItemOrSubjectObject(line, p[0], p[1]);
    line << (p[2] == 2 ? " doesn't have " : " has ") << "Knowledge ";
    // Knowledge is described once for all persons, under item number 0 and class 3, so the person
    // named in the pair plays no part in this lookup.
    line.Quoted(AttributeDesc(session, 0, 3, 4, p[4]), "Knowledge");
}

void GameTurn(CheckLine& line, const std::array<int, 6>& p)
{
    if (p[4] == 0)
        line << "Game Turn is ";
    else if (p[4] == 2)
        line << "Game Time is ";
    else
        line << "Game Days are ";
    line << ComparatorText(p[0]);
    // A time keeps its hours in parameter 2 and packs minutes and seconds into parameter 3 as
    // minutes times 100 plus seconds. With 9 and 1530 the line shows "09:15:30". For turns and
    // days, parameter 1 is the source and 2 the number instead.
    if (p[4] == 2)
        line << TwoDigits(p[2]) << ":" << TwoDigits(p[3] / 100) << ":" << TwoDigits(p[3] % 100);
    else
        NumberSource(line, p[1], p[2]);
}

void EarlierRoom(CheckLine& line, const std::array<int, 6>& p, bool preRoom)
{
    line << (preRoom ? "Pre-room of " : "Previous room of ");
    ItemOrSubjectObject(line, p[0], p[1]);
    line << (p[2] == 1 ? " was " : " wasn't ");
    RoomSource(line, p[3], p[4]);
}

void LastMove(CheckLine& line, const std::array<int, 6>& p)
{
    ItemOrSubjectObject(line, p[0], p[1]);
    // Sense 3 ends the line before the direction is looked at, so an unusable direction parameter
    // does no harm there.
    if (p[2] == 3) {
        line << " has never moved";
        return;
    }
    line << (p[2] == 1 ? " last moved " : " didn't last move ");
    if (p[4] == kContextDirection) {
        line << "in Context Direction";
        return;
    }
    // The context marker has been dealt with above, so only plain directions are judged here.
    // Replace drops the person's name from the line too, unless that name was missing first; then
    // its failure text stays.
    if (!IsDirection(p[4])) {
        line.Replace(kDirectionNotRecognised);
        return;
    }
    line << DirectionName(p[4]);
}

void Choice(Session& session, CheckLine& line, const std::array<int, 6>& p, bool frequency)
{
    // This must come before the lookups below: the layer and choice lists hold only what was last
    // filled in, and without the refill the line would name entries of another conversation.
    FillConversationLists(session, p[0], p[2]);
    line << "Choice '";
    // The choice is looked up first, then the layer, then the conversation, so that is also the
    // order in which a missing name wins.
    line.Listed(kChoiceNames, p[4], "Choice");
    line << "' in ";
    line.Listed(kLayerNames, p[2], "Layer");
    line << " of Conv '";
    line.Listed(kConversationNames, p[0], "Conversation");
    line << "'";
    // Parameter 5 is one more than the frequency it stands for, so 4 is shown as 3 and 1 as 0. The
    // value is widened before the subtraction, which keeps the smallest int from overflowing.
    if (frequency)
        line << " has Frequency " << static_cast<long long>(p[5]) - 1;
    else
        line << (p[5] == 1 ? " is Active" : " isn't Active");
}

/** The first count characters of UTF-8 text. */
} // namespace

// Refills both lists in place for all readers of the session's names, not just for the text being
// built. The layer list covers the whole conversation, but the choice list covers only the given
// layer, so a change of layer alone needs a new call.
void FillConversationLists(Session& session, int conversation, int layer)
{
    // Both lists must already exist in the session's names, because the pointers are used without
    // a test.
    NameEntries& layers = *session.Names().Get(kLayerNames);
    NameEntries& choices = *session.Names().Get(kChoiceNames);
    // Clearing first means that a conversation without rows leaves the lists empty, and Choice
    // then reports the missing name instead of showing an old one.
    layers.clear();
    choices.clear();
    GameDatabase& db = session.Db();
    for (const Row& row : QryLayers(db, conversation)) {
        const int number = row.Int("VLayer");
        // Layer 0 is shown as "INTRO" and layer 2 as "LAYER 2". The name goes in with the
        // conversation number, the layer number and the kind of entry.
        layers.push_back({number == 0 ? std::string("INTRO") : "LAYER " + std::to_string(number),
                          {row.Int("VNum"), number, Code(NameKind::Layer)}});
    }
    for (const Row& row : QryChoices(db, conversation, layer)) {
        std::string text = ComposedMessage(session, row.Int("VCMsg"));
        // The leading blank paragraph is removed before the text is cut, as it would otherwise use
        // up part of the 30 characters. Only one is taken off.
        if (text.starts_with(kBlankParagraph))
            text.erase(0, kBlankParagraph.size());
        choices.push_back({FirstCharacters(text, kChoiceNameLength),
                           {row.Int("VLayer"), row.Int("VChoice"), Code(NameKind::Choice)}});
    }
}

std::string CheckText(Session& session, int code, const std::array<int, 6>& p)
{
    // Code 0 and negative codes count as no check, while codes above 27 are reported as unknown by
    // the default below.
    if (code < 1)
        return kNoCheckText;
    CheckLine line(session);
    switch (code) {
    case 1:
        ItemLocation(line, p);
        break;
    case 2:
    case 3:
        // Checks 2 and 3 share one builder; the last argument is the AType under which their
        // descriptions are filed, 1 for appearances and 2 for states.
        ItemValue(session, line, p, code == 2 ? 1 : 2);
        break;
    case 4:
        Property(session, line, p);
        break;
    case 5:
        GlobalVariable(line, p);
        break;
    case 6:
    case 7:
    case 21:
        PathField(line, p, code);
        break;
    case 8:
    case 13:
        TaskNumber(line, p, code == 13);
        break;
    case 9:
        line << (p[0] == 1 ? "Context Subject " : "Context Object ") << (p[2] == 1 ? "is of type " : "isn't of type ")
             << ItemTypeName(ToItemType(p[4]));
        break;
    case 10:
        ContextValue(line, p);
        break;
    case 11:
        Knowledge(session, line, p);
        break;
    case 12:
        ItemOrSubjectObject(line, p[0], p[1]);
        line << (p[2] == 2 ? " doesn't have Attitude " : " has Attitude ") << QuotedName(AttitudeNames(), p[4]);
        break;
    case 14:
        RoomOrContext(line, p[0], p[1]);
        // Parameter 4 picks the words: 1 is "looked into", and any other value reads as "visited".
        line << (p[2] == 1 ? " has been " : " hasn't been ") << (p[4] == 1 ? "looked into" : "visited");
        break;
    case 15:
        line << "Score is " << ComparatorText(p[0]);
        NumberSource(line, p[1], p[2]);
        break;
    case 16:
        GameTurn(line, p);
        break;
    case 17:
    case 18:
        EarlierRoom(line, p, code == 17);
        break;
    case 19:
        LastMove(line, p);
        break;
    case 20:
        PathFrom(line, p);
        line << (p[4] == 1 ? " exists" : " doesn't exist");
        break;
    case 22:
        PathFrom(line, p);
        line << " leads to ";
        RoomSource(line, p[1], p[4]);
        break;
    case 23:
        RoomOrContext(line, p[0], p[1]);
        line << (p[2] == 1 ? " has a lightsource" : " doesn't have a lightsource");
        break;
    case 24:
        line << (p[0] == 1 ? "Pre-Process Procedure is " : "Post-Process Procedure is ") << ComparatorText(p[2]);
        if (p[4] == 2)
            line << "GV";
        line << p[5];
        break;
    case 25:
        // An option number outside 1 to 6 has no name, and the line then starts with "is " or
        // "isn't ".
        if (const std::string option = GameOptionName(p[0]); !option.empty())
            line << option << " ";
        line << (p[2] == 1 ? "is " : "isn't ") << (p[4] == 1 ? "Enabled" : "Disabled");
        break;
    case 26:
    case 27:
        Choice(session, line, p, code == 27);
        break;
    default:
        return kUnknownCheckText + std::to_string(code);
    }
    return line.Text();
}

} // namespace zolv
