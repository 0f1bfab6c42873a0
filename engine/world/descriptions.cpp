// descriptions.cpp: describing the current room and naming items and locations.
#include "engine/world/descriptions.h"

#include "engine/world/item_values.h"
#include "engine/world/messages.h"

namespace zolv {

namespace {

// Turns message chains into the description pane's text and into the names that lists and
// narration use. The work goes through the one shared message buffer: a clearing call starts it
// afresh and later calls append, so whoever needs a text must take it before the next name is
// built. ItemDisplayName finds an item's list message and hands it to ItemNameFromListMessage,
// which builds and trims the text or falls back on a placeholder. LocationName reads the map
// labels instead and leaves the buffer alone.
std::string Placeholder(ItemType type, int n)
{
    return "[" + std::string(ItemTypeName(type)) + " " + std::to_string(n) + "]";
}

/** Stores the message just shown on the row of the room the map draws; the map's description window repeats it. */
void RecordShownMessage(Session& session, Row& currentRow, int descriptionRoom, int message, int appearance)
{
    Table& rooms = session.Db().Get(TableId::R);
    std::optional<Row> other;
    Row* row = &currentRow;
    // The caller's row is reused when the room is drawn by itself. Otherwise the parent's row is
    // fetched into other, which must outlive the pointer taken to it.
    if (descriptionRoom != session.World().currentRoom) {
        other = rooms.Find("RNum", {descriptionRoom});
        if (!other)
            return;
        row = &*other;
    }
    row->Set("MRptMsg", message);
    row->Set("MRptApp", appearance);
    rooms.Post(*row);
}

/** Active Messages of the people in the room, after a blank line, in PNum order. */
void AppendPeople(Session& session, int room)
{
    MessageState& m = session.World().messages;
    bool first = true;
    for (const PplRow& person : session.Db().Memory().mtPpl.Filtered(RowFilter::Equals("PRm", room))) {
        const int message = TaskValue(session, person.PNum, ItemType::Person, TaskKind::ActiveMessage);
        // A missing V row reads as 0, so such people are passed over and the blank line waits for
        // the first one with a message.
        if (message <= 0)
            continue;
        if (first) {
            m.buffer += kBlankParagraph;
            // With a length of 0 the next run gets no separator, so the first message follows the
            // blank line directly.
            m.paragraphLength = 0;
            first = false;
        }
        MessageText(session, false, message, GetAppearance(session, person.PNum, ItemType::Person), "");
    }
}

} // namespace

void DescribeRoom(Session& session, bool lit)
{
    WorldState& world = session.World();
    const int room = world.currentRoom;
    // Without a row the note is the current room's own.
    int descriptionRoom = room;
    auto row = session.Db().Get(TableId::R).Find("RNum", {room});
    if (!row) {
        SetMessageBuffer(session, "Error locating details for room [" + std::to_string(room) + "]");
    } else {
        // For room 12 drawn in parent 5, the record and the note belong to room 5, while the
        // message and appearance still come from room 12.
        if (row->Int("MDrawType") == kDrawnInParent)
            descriptionRoom = row->Int("MParent");
        const int message = row->Int(lit ? "RDescMsg" : "RDarkMsg");
        const int appearance = GetAppearance(session, room, ItemType::Room);
        // Recorded even when the message is 0 or less, so the row does not keep the number of an
        // earlier message.
        RecordShownMessage(session, *row, descriptionRoom, message, appearance);
        if (message >= 1)
            MessageText(session, true, message, appearance, "");
        else if (lit)
            SetMessageBuffer(session, "Error retrieving description for room [" + std::to_string(room) + "]");
        else
            SetMessageBuffer(session, "It is pitch dark.");
    }
    if (lit)
        AppendPeople(session, room);

    // The note is added to a copy, so the message buffer ends with the description and the people
    // only.
    std::string text = world.messages.buffer;
    const std::string note =
        session.Db().Get(TableId::C).Lookup("CNum;CType", {descriptionRoom, 4}, "CText").AsText();
    if (!note.empty())
        text += "\r\n\r\n[NOTE]\r\n" + note;
    session.Display().screen.descriptionText = std::move(text);
    session.Changed(DisplayPart::Description);
    world.refresh.description = false;
}

std::string ItemNameFromListMessage(Session& session, int n, ItemType type, int listMessage)
{
    std::string name;
    if (listMessage > 0) {
        MessageText(session, true, listMessage, GetAppearance(session, n, type), "");
        name = session.World().messages.buffer;
    }
    // "<Yourself>" needs a person with no list message at all; a positive message that yields no
    // text gives the placeholder instead.
    if (name.empty())
        name = listMessage <= 0 && type == ItemType::Person ? "<Yourself>" : Placeholder(type, n);
    // A message that forces a paragraph starts with a blank line, which has no place in a list
    // entry. One leading blank line and one final line break are removed.
    if (name.starts_with(kBlankParagraph))
        name.erase(0, kBlankParagraph.size());
    if (name.ends_with("\r\n"))
        name.erase(name.size() - 2);
    MessageState& m = session.World().messages;
    // After a build only the text and its length are replaced, which keeps the truncate count the
    // chain supplied; SetMessageBuffer would reset it to 0.
    if (listMessage > 0) {
        m.buffer = name;
        m.paragraphLength = CharacterCount(name);
    } else {
        SetMessageBuffer(session, name);
    }
    return name;
}

std::string ItemDisplayName(Session& session, int n, ItemType type)
{
    MemoryTables& memory = session.Db().Memory();
    int listMessage = 0;
    switch (type) {
    case ItemType::Object:
        // The key is 16 bits wide: a number that does not fit counts as not found instead of being
        // narrowed to another item's number.
        if (const ObjRow* row = FitsSmallInt(n) ? memory.mtObj.Find(static_cast<std::int16_t>(n)) : nullptr)
            listMessage = row->OListMsg;
        break;
    case ItemType::Scenery: {
        // Key order puts the row with the lowest room first.
        const auto rows = memory.mtScen.Filtered(RowFilter::Equals("SNum", n));
        if (!rows.empty())
            listMessage = rows.front().SListMsg;
        break;
    }
    case ItemType::Person:
        if (const PplRow* row = FitsSmallInt(n) ? memory.mtPpl.Find(static_cast<std::int16_t>(n)) : nullptr)
            listMessage = row->PListMsg;
        break;
    case ItemType::Room:
        listMessage = session.Db().Get(TableId::R).Lookup("RNum", {n}, "RDescMsg").AsInt32();
        break;
    default:
        // Emptied so that no earlier name is left in the buffer to be taken for this one.
        SetMessageBuffer(session, "");
        return {};
    }
    return ItemNameFromListMessage(session, n, type, listMessage);
}

std::string LocationName(Session& session, int room)
{
    Table& rooms = session.Db().Get(TableId::R);
    auto row = rooms.Find("RNum", {room});
    if (!row)
        return "<Location>";
    const int parent = row->Int("MParent");
    // Only one step up is taken; the parent's own MParent is not followed.
    if (parent > 0) {
        row = rooms.Find("RNum", {parent});
        if (!row)
            return "<Location>";
    }
    std::string name = "<" + row->Text("MDesc1");
    // Empty lines are skipped to avoid double spaces: "Old", "" and "Mill" give "<Old Mill>".
    for (const char* field : {"MDesc2", "MDesc3"}) {
        const std::string line = row->Text(field);
        if (!line.empty())
            name += " " + line;
    }
    return name + ">";
}

void ApplyDescriptionFont(Session& session, Appearance& richEdit)
{
    richEdit = session.Display().Group(DisplayGroup::Description);
}

} // namespace zolv
