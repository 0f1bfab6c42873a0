// action_texts.cpp: the line the procedure viewer shows for each action code.
#include "engine/procedures/action_support.h"
#include "engine/procedures/actions.h"
#include "engine/procedures/checks.h"
#include "engine/procedures/procedure_catalogue.h"

#include "engine/world/world_codes.h"

namespace zolv {

namespace {

// Turns an action code and its six parameters into the one line of text that describes the action.
// ActionText starts an empty ActionLine, picks a helper by code and returns whatever text the line
// ends up with. The helpers append from left to right; a value whose place depends on the
// operator, or whose failure must win or lose against another, is first built on an ActionLine of
// its own and joined with Append. Because a failed line drops later parts, helpers mostly go on
// appending without testing for failure, and the order of the look-ups decides which missing name
// is reported.
constexpr int kLevelList = 5;
constexpr int kConversationList = 6;
constexpr int kLayerList = 9;
constexpr int kChoiceList = 10;

// The number is added so the broken reference can be found: "Msg" and 12 give "Invalid Action :
// Missing Msg (12)".
std::string MissingMessage(std::string_view what, int n)
{
    return std::string(kInvalidActionMissing) + std::string(what) + " (" + std::to_string(n) + ")";
}

// Parameter i of the action.
class Parms {
public:
    // Keeps a reference and no copy, so the array must outlive this object.
    explicit Parms(const std::array<int, 6>& p) : m_p(p) {}
    // There is no range test; i must be 0 to 5.
    int operator[](int i) const { return m_p[static_cast<std::size_t>(i)]; }

private:
    const std::array<int, 6>& m_p;
};

// The value text of an item (codes 1, 7, 13, 24): a context slot by number for type 5, else the item's listed name.
void ItemValue(ActionLine& line, int number, int type)
{
    // With the context type, number is a slot from 1 to 4 and not an item number, so it must not
    // be looked up in a name list. A number outside the slots adds no text.
    if (type == kFromContext)
        line << ContextName(number);
    else
        line.Item(number, type);
}

// The link of codes 1 and 13.
void Link(ActionLine& line, int source, int p4, int p5)
{
    // p5 counts only for sources 3 and 4, where p4 and p5 together name an item. Source 2 with p4
    // 7 gives "GV7"; an unknown source adds nothing, so the caller's line then ends after "Link ".
    switch (source) {
    case 1:
        line << p4;
        break;
    case 2:
        line << "GV" << p4;
        break;
    case 3:
        line << "Appearance of ";
        ItemValue(line, p4, p5);
        break;
    case 4:
        line << "State of ";
        ItemValue(line, p4, p5);
        break;
    default:
        break;
    }
}

// The value of the number sources of codes 7, 27 and 36.
void NumberValue(ActionLine& line, int source, int p4)
{
    // The source numbers are those of NumberSource. Only the range is shown for source 2, no
    // number is drawn: p4 6 gives "Random Number (1 to 6)".
    switch (source) {
    case 1:
        line << p4;
        break;
    case 2:
        line << "Random Number (1 to " << p4 << ")";
        break;
    case 3:
        line << "GV" << p4;
        break;
    default:
        break;
    }
}

// "Set X equal to v", "Add v to X", "Subtract v from X", "Multiply X by v", "Divide X by v".
void Operation(ActionLine& line, int oper, std::string_view target, const ActionLine& value)
{
    // The value stands before the target for add and subtract and after it for the others, which
    // is why it arrives ready built. Operator 1, target "GV3" and value "5" give "Add 5 to GV3".
    // An unknown operator leaves the line untouched, and a failure held in value is then not
    // passed on.
    switch (oper) {
    case 0:
        line << "Set " << target << " equal to ";
        line.Append(value);
        break;
    case 1:
        line << "Add ";
        // Append gives back this line, so the chain goes on after the value; if the value had
        // failed, the target is dropped and only the failure text remains.
        line.Append(value) << " to " << target;
        break;
    case 2:
        line << "Subtract ";
        line.Append(value) << " from " << target;
        break;
    case 3:
        line << "Multiply " << target << " by ";
        line.Append(value);
        break;
    case 4:
        line << "Divide " << target << " by ";
        line.Append(value);
        break;
    default:
        break;
    }
}

std::string_view Direction(int code)
{
    return DirectionName(code);
}

// The room of a rooms-only pair: a context room by number for type 5, else the room's listed name.
void PairRoom(ActionLine& line, int number, int type)
{
    // With the context type only slot 1 is tested; another number reads as the person room.
    if (type == kFromContext)
        line << (number == 1 ? "Context Action Room" : "Context Person Room");
    else
        line.Room(number);
}

// "<verb> in Context Direction from " or "<verb> <direction> from ".
void PathStart(ActionLine& line, std::string_view verb, int direction)
{
    if (direction == kContextDirection)
        line << verb << " in Context Direction from ";
    else
        line << verb << " " << Direction(direction) << " from ";
}

std::string TwoDigits(int n)
{
    // Pads to two places: 7 gives "07" and 12 gives "12". Longer numbers are not cut.
    return (n < 10 ? "0" : "") + std::to_string(n);
}

void Text1(ActionLine& line, Session& session, const Parms& p)
{
    // The message is tested before the link is built, so a missing message is reported even when
    // the item in the link is missing too.
    if (!MessageExists(session, p[0])) {
        line.Fail(MissingMessage("Msg", p[0]));
        return;
    }
    line << "Show Msg " << p[0] << ", Link ";
    Link(line, p[2], p[4], p[5]);
}

void Text2And3(ActionLine& line, Session& session, int code, const Parms& p)
{
    const std::string_view what = code == 2 ? "Appearance" : "State";
    line << "Set " << what << " of ";
    // A context slot stands for an item known only when the procedure runs, so there is no item
    // whose value names could be looked up. The value is therefore shown as global variable p[4],
    // and p[2] is not read.
    if (p[1] == kFromContext) {
        line << Choose(p[0], {"Context Subject to ", "Context Object to ", "Context Action Room to ",
                              "Context Person Room to "})
             << "GV" << p[4];
        return;
    }
    line.Item(p[0], p[1]) << " to ";
    // The value comes from a global variable here, so p[4] is its number and has no name to look
    // up.
    if (p[2] != 1) {
        line << "GV" << p[4];
        return;
    }
    // Value names belong to the single item: the row is found by item number p[0], type p[1], this
    // kind and value p[4]. If the item itself was missing above, that failure stays and the one
    // below is ignored.
    const int kind = code == 2 ? Code(AttributeKind::Appearance) : Code(AttributeKind::State);
    if (const auto name = AttributeName(session, p[0], p[1], kind, p[4]))
        line << "'" << *name << "'";
    else
        line.Fail(kInvalidActionMissing + std::string(what));
}

void Text4(ActionLine& line, Session& session, const Parms& p)
{
    line << (p[0] == 1 ? "Set Property " : "Unset Property ");
    // p[2] changes its meaning with the target: a global variable's number for a context slot, a
    // property's number otherwise.
    if (p[5] == kFromContext) {
        line << "GV" << p[2] << " for Context " << Choose(p[4], {"Subject", "Object", "Action Room", "Person Room"});
        return;
    }
    // Properties are found with number 0, so they belong to an item type as a whole, unlike the
    // appearance and state names, which belong to one item.
    const auto name = AttributeName(session, 0, p[5], Code(AttributeKind::Property), p[2]);
    if (!name) {
        line.Fail(std::string(kInvalidActionMissing) + "Property");
        return;
    }
    line << "'" << *name << "'" << " for ";
    line.Item(p[4], p[5]);
}

void TextDecision(ActionLine& line, int code, const Parms& p)
{
    // Serves codes 6, 28 and 37. A p[0] of 0 allows and anything else prevents: code 28 with p[0]
    // 1 and p[1] 1 gives "Prevent Look (Dir), Reported".
    if (code == 6)
        line << (p[0] == 0 ? "Allow Move" : "Prevent Move");
    else
        line << (p[0] == 0 ? "Allow " : "Prevent ") << (code == 28 ? "Look" : "Throw") << " (Dir)";
    line << (p[1] == 1 ? ", Reported" : ", Silent");
}

void Text7(ActionLine& line, Session& session, const Parms& p)
{
    ActionLine value(session);
    // Sources 4 and 5 exist only for code 7, so they are handled here and the rest go to
    // NumberValue. Target 3, operator 1, source 2 and p[4] 6 give "Add Random Number (1 to 6) to
    // GV3".
    switch (p[2]) {
    case 4:
        value << "Appearance of ";
        ItemValue(value, p[4], p[5]);
        break;
    case 5:
        value << "State of ";
        ItemValue(value, p[4], p[5]);
        break;
    default:
        NumberValue(value, p[2], p[4]);
        break;
    }
    Operation(line, p[1], "GV" + std::to_string(p[0]), value);
}

void Text8And9(ActionLine& line, int code, const Parms& p)
{
    const bool copy = code == 8;
    // p[0] is a slot for the context type and an item number otherwise. Copying slot 2 with p[2] 3
    // and p[4] 9 gives "Copy Context Object to Room GV9".
    if (p[1] == kFromContext) {
        line << (copy ? "Copy Context " : "Delete Context ") << (p[0] == 1 ? "Subject" : "Object")
             << (copy ? " to " : " from ");
    } else {
        line << (copy ? "Copy " : "Delete ");
        line.Item(p[0], p[1]) << (copy ? " to " : " from ");
    }
    // p[2] says how p[4] names the room: 1 by room number, 2 by context room, 3 by the number of
    // the global variable that holds it.
    switch (p[2]) {
    case 1:
        line.Room(p[4]);
        break;
    case 2:
        line << (p[4] == 1 ? "Context Action Room" : "Context Person Room");
        break;
    case 3:
        line << "Room GV" << p[4];
        break;
    default:
        break;
    }
}

void Text13(ActionLine& line, Session& session, const Parms& p)
{
    // p[0] is the scene's message and p[1] the message that gives its title. The scene is tested
    // first, so its absence hides problems in the link and the title.
    if (!MessageExists(session, p[0])) {
        line.Fail(MissingMessage("Msg", p[0]));
        return;
    }
    line << "Cut Scene " << p[0] << ", Link ";
    Link(line, p[2], p[4], p[5]);
    line << ", entitled '";
    // Title 0 means that no message was chosen, so a placeholder is shown and nothing is looked
    // up. The title is composed only while the line is still good, since the text would otherwise
    // be dropped after the work was done.
    if (p[1] == 0)
        line << "[Title]'";
    else if (!MessageExists(session, p[1]))
        line.Fail(MissingMessage("Msg", p[1]));
    else if (!line.Failed())
        line << ComposedMessage(session, p[1]) << "'";
}

void Text14(ActionLine& line, const Parms& p)
{
    if (p[1] == kFromContext) {
        line << "Move " << (p[0] == 1 ? "Context Action Room" : "Context Person Room") << " to co-ordinates [";
    } else {
        line << "Move ";
        line.Room(p[0]) << " to co-ordinates [";
    }
    line << p[2] << "," << p[3] << "], ";
    // -1 keeps the room on its level, so it must be caught before the level list is searched for
    // it.
    if (p[4] == -1)
        line << "same Level";
    else
        line.Listed(kLevelList, p[4], "Level");
}

void Text16(ActionLine& line, const Parms& p)
{
    line << Choose(p[0], {"Create a Normal path ", "Create a One-Way path ", "Create a Secret path ",
                          "Create an Interrupted path "});
    if (p[1] == kContextDirection)
        line << " in Context Direction from ";
    else
        line << Direction(p[1]) << " from ";
    // Only the starting room may come from the context; p[3] is its type. The destination p[4] has
    // no type parameter and is always a room number.
    if (p[3] == kFromContext) {
        line << (p[2] == 1 ? "Context Action Room to " : "Context Person Room to ");
    } else {
        line.Room(p[2]) << " to ";
    }
    line.Room(p[4]);
}

void Text18And19(ActionLine& line, int code, const Parms& p)
{
    PathStart(line, "Set path", p[0]);
    if (p[3] == kFromContext)
        line << (p[2] == 1 ? "Context Action Room to " : "Context Person Room to ");
    else
        line.Room(p[2]) << " to ";
    // p[4] has a different name table for each code: status for 18, visibility for 19.
    const std::string_view name = ValueNameOf(code == 18 ? PathStatusNames() : PathVisibilityNames(), p[4]);
    // A value without a name leaves out the name and its quotes; the line does not fail.
    line << (code == 18 ? "Status " : "Visibility ") << (name.empty() ? "" : "'" + std::string(name) + "'");
}

void Text20(ActionLine& line, const Parms& p)
{
    PathStart(line, "For path", p[0]);
    PairRoom(line, p[2], p[3]);
    // p[4] picks which of the path's procedures is set and p[5] is the new procedure's number: 3
    // and 12 end the line with ", set Throw Procedure to 12".
    line << Choose(p[4], {", set Move", ", set Look", ", set Throw"}) << " Procedure to " << p[5];
}

void Text21And34(ActionLine& line, int code, const Parms& p)
{
    line << (code == 21 ? "Set Active Task of " : "Set Active Message of ");
    if (p[1] == kFromContext)
        line << Choose(p[0], {"Context Subject to ", "Context Object to ", "Context Action Room to ",
                              "Context Person Room to "});
    else
        line.Item(p[0], p[1]) << " to ";
    // p[2] tells whether p[3] is the number itself or a global variable holding it: 2 and 8 give
    // "GV8", 1 and 8 give "8".
    line << (p[2] == 2 ? "GV" : "") << p[3];
}

void Text23(ActionLine& line, const Parms& p)
{
    line << "Open Conversation '";
    // A conversation missing from the list replaces the whole line, the fixed ending included.
    line.Listed(kConversationList, p[0], "Conversation")
        << "'" << (p[2] == 1 ? " & show Attitude" : " & hide Attitude") << " - END ALL PROCEDURES";
}

void Text24(ActionLine& line, Session& session, const Parms& p)
{
    // The source is built apart because its place in the sentence depends on p[1]. Its texts start
    // with a space, since they follow "Append" or "with" directly.
    ActionLine source(session);
    switch (p[2]) {
    case 1:
        if (MessageExists(session, p[4]))
            source << " Message " << p[4];
        else
            source.Fail(MissingMessage("Message", p[4]));
        break;
    case 2:
        source << " Message of GV" << p[4];
        break;
    case 3:
        source << " Value of GV" << p[4];
        break;
    case 4:
        source << " Description of ";
        ItemValue(source, p[4], p[5]);
        break;
    default:
        break;
    }
    // Looked up once for both branches, which use it at different points: the order of Append and
    // Fail decides which failure is shown when source and target are both missing.
    const bool targetExists = MessageExists(session, p[0]);
    if (p[1] == 1) {
        line << "Append";
        // The source is joined before the target is tested, so a missing source is reported first.
        // With both present, source message 4 and target 9 give "Append Message 4 to Message 9".
        line.Append(source);
        if (!targetExists)
            line.Fail(MissingMessage("Message", p[0]));
        line << " to Message " << p[0];
    } else {
        // Here the target comes first in the sentence, and so its failure wins over one in the
        // source.
        if (!targetExists)
            line.Fail(MissingMessage("Message", p[0]));
        line << "Overwrite Message " << p[0] << " with";
        line.Append(source);
    }
}

void Text26(ActionLine& line, const Parms& p)
{
    line << "Move ";
    if (p[1] == kFromContext)
        line << (p[0] == 1 ? "Context Subject to " : "Context Object to ");
    else
        line.Item(p[0], p[1]) << " to ";
    // p[2] 1 names the destination itself, 2 to 4 the room that an item is in. The list searched
    // comes from p[5], not from p[2].
    switch (p[2]) {
    case 1:
    case 2:
    case 3:
    case 4:
        line << (p[2] == 1 ? "" : "room of ");
        line.Item(p[4], p[5]);
        break;
    case 5:
        // Slots 1 and 2 are items, so the destination is the room they are in; slots 3 and 4 are
        // rooms already.
        line << Choose(p[4], {"room of Context Subject", "room of Context Object", "Context Action Room",
                              "Context Person Room"});
        break;
    case 6:
        line << "Room GV" << p[4];
        break;
    default:
        break;
    }
}

void Text27(ActionLine& line, Session& session, const Parms& p)
{
    const int oper = p[0];
    if (p[1] == 2) {
        // p[4] holds the hours, and p[5] packs minutes and seconds as minutes * 100 + seconds.
        // With p[4] 7 and p[5] 1530 the text is "07:15:30".
        const std::string time =
            TwoDigits(p[4]) + ":" + TwoDigits(p[5] / 100) + ":" + TwoDigits(p[5] % 100);
        // Setting the clock ignores p[2] and uses the typed time. For the other operators p[2]
        // tells a typed time from a global variable holding seconds, whose number is then p[4].
        if (oper == 0)
            line << "Set Game Time equal to " << time;
        else if (p[2] == 1)
            line << (oper == 1 ? "Add " : "Subtract ") << time << (oper == 1 ? " to Game Time" : " from Game Time");
        else
            line << (oper == 1 ? "Add " : "Subtract ") << "GV" << p[4]
                 << (oper == 1 ? " seconds to Game Time" : " seconds from Game Time");
        return;
    }
    // Choose counts from 1 while p[1] counts from 0, hence the + 1. Any p[1] outside 0 to 2 ends
    // here with no text.
    const std::string_view target = Choose(p[1] + 1, {"Game Turn", "Game Days"});
    if (target.empty())
        return;
    ActionLine value(session);
    NumberValue(value, p[2], p[4]);
    Operation(line, oper, target, value);
}

void Text30(ActionLine& line, Session& session, const Parms& p)
{
    line << (p[0] == 1 ? "Set Knowledge " : "Unset Knowledge ");
    // Knowledge is looked up under the person type with number 0, so the names are common to that
    // type. p[5] only decides how the target is worded below.
    const auto name = AttributeName(session, 0, Code(ItemType::Person), Code(AttributeKind::Knowledge), p[2]);
    if (!name) {
        line.Fail(std::string(kInvalidActionMissing) + "Knowledge");
        return;
    }
    line << "'" << *name << "'" << " for ";
    if (p[5] == kFromContext)
        line << (p[4] == 1 ? "Context Subject" : "Context Object");
    else
        line.Item(p[4], p[5]);
}

void Text31(ActionLine& line, const Parms& p)
{
    line << Choose(p[0], {"Set ", "Improve ", "Worsen "}) << "Attitude of ";
    if (p[3] == kFromContext)
        line << (p[2] == 1 ? "Context Subject" : "Context Object");
    else
        line.Listed(Code(ItemType::Person), p[2], "Person");
    // Only p[0] 1 uses p[4], the attitude to set; improving and worsening go by one step and need
    // no value.
    if (p[0] == 1) {
        if (const std::string_view attitude = ValueNameOf(AttitudeNames(), p[4]); !attitude.empty())
            line << " to " << attitude;
    } else
        line << " by one step";
}

void Text33(ActionLine& line, const Parms& p)
{
    // p[0] 1 with the context type, p[2] 2 and p[4] 7 gives "Count Objects in Context Person Room
    // & store in GV7".
    line << Choose(p[0], {"Count Objects in ", "Count Scenery in ", "Count People in ", "Count All Items in "});
    PairRoom(line, p[2], p[3]);
    line << " & store in GV" << p[4];
}

void Text36(ActionLine& line, Session& session, const Parms& p)
{
    ActionLine value(session);
    // Takes the same sources as code 27, but the operator is in p[0] and the target is fixed.
    NumberValue(value, p[2], p[4]);
    Operation(line, p[0], "Score", value);
}

void Text38(ActionLine& line, const Parms& p)
{
    // Score is marked by p[0] alone; p[1] is read only for the turn and clock values. Counting
    // from 0, p[1] 2 with p[2] 15 gives "Store Game Time Hours in GV15".
    if (p[0] == 2)
        line << "Store Score in GV";
    else
        line << Choose(p[1] + 1, {"Store Game Turn in GV", "Store Game Days in GV", "Store Game Time Hours in GV",
                                  "Store Game Time Minutes in GV", "Store Game Time Seconds in GV"});
    line << p[2];
}

void Text39(ActionLine& line, const Parms& p)
{
    if (p[1] == kFromContext) {
        line << (p[0] == 1 ? "Move Context Subject" : "Move Context Object");
    } else {
        line << "Move ";
        line.Listed(Code(ItemType::Person), p[0], "Person");
    }
    if (p[2] == kContextDirection)
        line << " in Context Direction";
    else
        line << " " << Direction(p[2]);
    // Other values of p[4] add no remark about path procedures.
    if (p[4] == 1)
        line << ", ignoring path Procedures";
    else if (p[4] == 2)
        line << ", obeying path Procedures";
}

void Text40(ActionLine& line, const Parms& p)
{
    if (p[1] == kFromContext) {
        line << (p[0] == 1 ? "Set Context Action Room to Status '" : "Set Context Person Room to Status '");
    } else {
        line << "Set ";
        line.Room(p[0]) << " to Status '";
    }
    if (const std::string_view status = ValueNameOf(RoomStatusNames(), p[2]); !status.empty())
        line << status << "'";
}

void Text41(ActionLine& line, Session& session, const Parms& p)
{
    // Must come before the look-ups below: the choice and layer names depend on conversation p[0]
    // and layer p[2], so those two lists have to be filled for this action first.
    FillConversationLists(session, p[0], p[2]);
    line << "Set Choice '";
    // The choice is looked up first, so it is the one reported when the layer or conversation is
    // missing as well.
    line.Listed(kChoiceList, p[4], "Choice") << "' in ";
    line.Listed(kLayerList, p[2], "Layer") << " of Conv '";
    line.Listed(kConversationList, p[0], "Conversation") << "'" << (p[5] == 1 ? " to Active" : " to Inactive");
}

void Text42(ActionLine& line, const Parms& p)
{
    line << Choose(p[1], {"Set Context Subject to ", "Set Context Object to ", "Set Context Action Room to ",
                          "Set Context Person Room to ", "Set Context Direction to "});
    // p[1] decides how p[4] and p[5] are read: an item for slots 1 and 2, a room for 3 and 4, and
    // a direction code in p[4] alone for 5.
    switch (p[1]) {
    case 1:
    case 2:
        if (p[5] == kFromContext)
            line << (p[4] == 1 ? "Context Subject" : "Context Object");
        else
            line.Item(p[4], p[5]);
        break;
    case 3:
    case 4:
        // For rooms, p[5] 0 means that p[4] is the number of a global variable holding the room. A
        // type other than the three tested adds nothing.
        if (p[5] == 0)
            line << "Room GV" << p[4];
        else if (p[5] == Code(ItemType::Room))
            line.Room(p[4]);
        else if (p[5] == kFromContext)
            line << (p[4] == 1 ? "Context Action Room" : "Context Person Room");
        break;
    case 5:
        line << Direction(p[4]);
        break;
    default:
        break;
    }
}

void Text43(ActionLine& line, const Parms& p)
{
    // With the room type, p[0] is no item number but the way the room is found: 1 takes room p[4]
    // itself, the others take the room next to a starting room in direction p[3].
    if (p[1] == Code(ItemType::Room)) {
        if (p[0] == 1) {
            line << "Store ";
            line.Room(p[4]) << " in GV" << p[2];
            return;
        }
        if (p[3] == kContextDirection)
            line << "Store room in Context Direction from ";
        else
            line << "Store room to " << Direction(p[3]) << " of ";
        // p[0] 3 takes the starting room from the context, where p[4] 1 is the action room;
        // otherwise p[4] is a room number.
        if (p[0] == 3)
            line << (p[4] == 1 ? "Context Action Room in GV" : "Context Person Room in GV");
        else
            line.Room(p[4]) << " in GV";
        line << p[2];
        return;
    }
    // From here on the room is that of an item or a context slot: slot 2 and p[2] 9 give "Store
    // room of Context Object in GV9".
    if (p[1] == kFromContext) {
        line << Choose(p[0], {"Store room of Context Subject", "Store room of Context Object",
                              "Store Context Action Room", "Store Context Person Room"});
    } else {
        line << "Store room of ";
        line.Item(p[0], p[1]);
    }
    line << " in GV" << p[2];
}

} // namespace

std::string ActionText(Session& session, int code, const std::array<int, 6>& parms)
{
    // Codes below 1 stand for a row without an action, so neither the parameters nor the lists are
    // touched.
    if (code < 1)
        return "[No Action]";
    const Parms p(parms);
    ActionLine line(session);
    switch (code) {
    case 1:
        Text1(line, session, p);
        break;
    case 2:
    case 3:
        Text2And3(line, session, code, p);
        break;
    case 4:
        Text4(line, session, p);
        break;
    case 5:
        line << "Move ";
        line.Item(p[0], p[1]) << " to ";
        line.Room(p[2]);
        break;
    case 6:
    case 28:
    case 37:
        TextDecision(line, code, p);
        break;
    case 7:
        Text7(line, session, p);
        break;
    case 8:
    case 9:
        Text8And9(line, code, p);
        break;
    case 10:
        line << "Break Loop";
        break;
    case 11:
        line << "Call Procedure " << p[0];
        break;
    case 12:
        line << "Jump to Procedure " << p[0];
        break;
    case 13:
        Text13(line, session, p);
        break;
    case 14:
        Text14(line, p);
        break;
    case 15:
        line << (p[0] == 1 ? "Enable " : "Disable ") << GameOptionName(p[2]);
        break;
    case 16:
        Text16(line, p);
        break;
    case 17:
        PathStart(line, "Destroy path", p[0]);
        PairRoom(line, p[2], p[3]);
        break;
    case 18:
    case 19:
        Text18And19(line, code, p);
        break;
    case 20:
        Text20(line, p);
        break;
    case 21:
    case 34:
        Text21And34(line, code, p);
        break;
    case 22:
        line << (p[0] == 1 ? "End Procedure - Relative" : "End Procedure - Absolute");
        break;
    case 23:
        Text23(line, p);
        break;
    case 24:
        Text24(line, session, p);
        break;
    case 25:
        line << "Display 'Invalid Action' Cursor";
        break;
    case 26:
        Text26(line, p);
        break;
    case 27:
        Text27(line, session, p);
        break;
    case 29:
        line << (p[0] == 1 ? "Set Choice to Valid" : "Set Choice to Invalid");
        break;
    case 30:
        Text30(line, session, p);
        break;
    case 31:
        Text31(line, p);
        break;
    case 32:
        line << "End Game";
        break;
    case 33:
        Text33(line, p);
        break;
    case 35:
        line << "Set Response to " << (p[2] == 2 ? "GV" : "") << p[3];
        break;
    case 36:
        Text36(line, session, p);
        break;
    case 38:
        Text38(line, p);
        break;
    case 39:
        Text39(line, p);
        break;
    case 40:
        Text40(line, p);
        break;
    case 41:
        Text41(line, session, p);
        break;
    case 42:
        Text42(line, p);
        break;
    case 43:
        Text43(line, p);
        break;
    case 44:
        line << (p[0] == 1 ? "Set Pre-Process Procedure to " : "Set Post-Process Procedure to ")
             << (p[2] == 2 ? "GV" : "") << p[3];
        break;
    // Appended as ordinary text and not through Fail, which makes no difference here as only the
    // text is returned: code 45 gives "Invalid Action : Unknown Action 45".
    default:
        line << "Invalid Action : Unknown Action " << code;
        break;
    }
    // Holds either the finished line or the failure text; a caller can tell them apart only by the
    // wording.
    return line.Text();
}

std::string ActionText(Session& session, const TEvalObj& row)
{
    return ActionText(session, row.Func(), row.Parms());
}

} // namespace zolv
