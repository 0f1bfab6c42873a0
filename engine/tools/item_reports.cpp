// item_reports.cpp: building the details report of an item and the report on the global variables.
#include "engine/tools/item_reports.h"

#include "engine/app/session.h"
#include "engine/world/item_values.h"
#include "engine/world/messages.h"

#include <cstdint>
#include <string_view>

namespace zolv {

namespace {

constexpr const char* kIndent = "   ";
constexpr const char* kNoDescription = "Description not found";
// Properties and knowledge are tried for the numbers 0 to 29; a higher one would not be listed.
constexpr int kValueBits = 30;
constexpr int kReportedGVs = 35;

/** The name and place of step 2 of the details: name and room, or for a room its name and level. */
struct Located {
    std::string name;
    int place = 0;
};

// Gathers one details report. The helpers append to m_report, so the order in which Build calls
// them is the order of the lines on the page. Build moves nothing out and clears nothing, so a
// builder serves for one report; the session is held by reference and must outlive it.
class DetailsBuilder {
public:
    DetailsBuilder(Session& session, int n, ItemType type) : m_session(session), m_n(n), m_type(type) {}

    ToolReport Build();

private:
    std::optional<Located> Locate();
    Value VerbValue(TaskKind kind, ItemType type);
    Value VerbValue(TaskKind kind) { return VerbValue(kind, m_type); }
    /** ADesc of the A row (aNum, aClass, aType, value), or "Description not found". */
    std::string AttributeName(int aNum, int aClass, AttributeKind aType, const Value& value);
    std::string RoomName(int room, const std::string& missing);

    void Label(const std::string& label, const std::string& text = {}) { m_report.lines.push_back({label, text}); }
    void Indented(const std::string& text) { m_report.lines.push_back({{}, kIndent + text}); }
    void Blank() { m_report.lines.emplace_back(); }

    void Place(const Located& located);
    void Values();
    void PersonSections();
    void ActiveTask();
    void Contents();

    Session& m_session;
    int m_n;
    ItemType m_type;
    ToolReport m_report;
};

// Objects, scenery and people are sought in the memory tables by a 16-bit number, rooms in table R
// by the full number. An empty result means there is no such item, and Build then reports that
// instead of any details.
std::optional<Located> DetailsBuilder::Locate()
{
    MemoryTables& memory = m_session.Db().Memory();
    // The cast below would wrap a large number onto another item, 65537 becoming 1, so key is used
    // only when small is true.
    const bool small = FitsSmallInt(m_n);
    const auto key = static_cast<std::int16_t>(m_n);
    switch (m_type) {
    case ItemType::Object:
        if (const ObjRow* row = small ? memory.mtObj.Find(key) : nullptr)
            return Located{row->ODesc, row->ORm};
        return std::nullopt;
    case ItemType::Scenery: {
        std::optional<Located> found;
        if (small) {
            memory.mtScen.ForEach([&](const ScenRow& row) {
                // Scenery has a row for each room it stands in. The first row supplies the name,
                // and !found makes the rest of the walk change nothing.
                if (!found && row.SNum == key)
                    found = Located{row.SDesc, row.SRm};
            });
        }
        return found;
    }
    case ItemType::Person:
        if (const PplRow* row = small ? memory.mtPpl.Find(key) : nullptr)
            return Located{row->PDesc, row->PRm};
        return std::nullopt;
    case ItemType::Room:
        if (const auto row = m_session.Db().Get(TableId::R).Find("RNum", {m_n}))
            return Located{row->Text("MName"), row->Int("MLevel")};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Fetches the ProgNum that table V holds for this item and verb code. The result can be null,
// which AttributeName and the attitude section turn into words.
Value DetailsBuilder::VerbValue(TaskKind kind, ItemType type)
{
    return m_session.Db().Get(TableId::V).Lookup("INum;IType;VerbNum", {m_n, Code(type), Code(kind)}, "ProgNum");
}

// Turns a stored value into its name. Appearance and state names are sought under the item's own
// number, while property and knowledge names are sought under number 0, shared by all items of the
// type. A null value skips the lookup, and a missing name gives the same text.
std::string DetailsBuilder::AttributeName(int aNum, int aClass, AttributeKind aType, const Value& value)
{
    if (value.IsNull())
        return kNoDescription;
    const Value name = m_session.Db().Get(TableId::A).Lookup("ANum;AClass;AType;AValue",
                                                             {aNum, aClass, Code(aType), value}, "ADesc");
    return name.IsNull() ? std::string(kNoDescription) : name.AsText();
}

// A room without a row and a room with an empty name both give missing, so the caller decides how
// the gap is worded.
std::string DetailsBuilder::RoomName(int room, const std::string& missing)
{
    const Value name = m_session.Db().Get(TableId::R).Lookup("RNum", {room}, "MName");
    return name.IsNull() || name.AsText().empty() ? missing : name.AsText();
}

// Prints nothing for a room, whose place is its level. For scenery it ignores located.place, which
// is only the first room, and lists one line for each row; a nameless room 12 shows as "Room 12".
void DetailsBuilder::Place(const Located& located)
{
    switch (m_type) {
    case ItemType::Object:
    case ItemType::Person:
        Label("Room: ", RoomName(located.place, "Room name not found"));
        Blank();
        break;
    case ItemType::Scenery:
        Label("Room(s): ");
        for (const ScenRow& row : m_session.Db().Memory().mtScen.Filtered("SNum=" + std::to_string(m_n)))
            Indented(RoomName(row.SRm, "Room " + std::to_string(row.SRm)));
        Blank();
        break;
    default:
        break;
    }
}

void DetailsBuilder::Values()
{
    const int t = Code(m_type);
    Label("Appearance: ", AttributeName(m_n, t, AttributeKind::Appearance, VerbValue(TaskKind::Appearance)));
    Blank();
    Label("State: ", AttributeName(m_n, t, AttributeKind::State, VerbValue(TaskKind::State)));
    Blank();
    Label("Properties Set: ");
    for (int i = 0; i < kValueBits; ++i) {
        // Only properties that are set get a line; one that is set but has no name in table A
        // still shows, as "Description not found".
        if (HasProperty(m_session, m_n, m_type, i))
            Indented(AttributeName(0, t, AttributeKind::Property, i));
    }
}

// Starts with a blank line because Values ends without one; ActiveTask and Contents do the same,
// so each can follow whichever section came before.
void DetailsBuilder::PersonSections()
{
    const int person = Code(ItemType::Person);
    Blank();
    Label("Knowledge Set: ");
    for (int i = 0; i < kValueBits; ++i) {
        if (HasKnowledge(m_session, m_n, i))
            Indented(AttributeName(0, person, AttributeKind::Knowledge, i));
    }
    Blank();
    const Value attitude = VerbValue(TaskKind::Attitude);
    // This text stays both when the person has no attitude row and when the stored number is none
    // of the three known attitudes.
    std::string attitudeText = "Value not found";
    if (!attitude.IsNull()) {
        switch (attitude.AsInt()) {
        case Code(Attitude::Hostile):
            attitudeText = "Hostile";
            break;
        case Code(Attitude::Neutral):
            attitudeText = "Neutral";
            break;
        case Code(Attitude::Friendly):
            attitudeText = "Friendly";
            break;
        default:
            break;
        }
    }
    Label("Attitude: ", attitudeText);
    Blank();
    const int message = VerbValue(TaskKind::ActiveMessage).AsInt32();
    Label("Active Message: ", std::to_string(message));
    if (message > 0) {
        // The text is picked up from the session's message buffer after this call. It is copied
        // into a string of its own, so cutting the leading blank paragraph leaves the buffer as it
        // was.
        MessageText(m_session, true, message, 0, "");
        std::string text = m_session.World().messages.buffer;
        if (text.starts_with(kBlankParagraph))
            text.erase(0, kBlankParagraph.size());
        if (!text.empty())
            Indented(text);
    }
}

void DetailsBuilder::ActiveTask()
{
    Blank();
    const int task = VerbValue(TaskKind::ActiveTask).AsInt32();
    Label("Active Task: ", std::to_string(task));
    // The number is shown even when it is 0 or negative; only a positive one has a title looked
    // up, and an empty title adds no line.
    if (task <= 0)
        return;
    const Value title = m_session.Db().Get(TableId::Ph).Lookup("GNum", {task}, "GText");
    if (!title.AsText().empty())
        Indented(title.AsText());
}

// Lists objects, then scenery, then people whose room is this one, each group straight after the
// other without headings.
void DetailsBuilder::Contents()
{
    Blank();
    Label("Contents: ");
    const MemoryTables& memory = m_session.Db().Memory();
    const std::string room = std::to_string(m_n);
    for (const ObjRow& row : memory.mtObj.Filtered("ORm=" + room))
        Indented(row.ODesc);
    for (const ScenRow& row : memory.mtScen.Filtered("SRm=" + room))
        Indented(row.SDesc);
    for (const PplRow& row : memory.mtPpl.Filtered("PRm=" + room))
        Indented(row.PDesc);
}

ToolReport DetailsBuilder::Build()
{
    const std::string typeName(ItemTypeName(m_type));
    if (m_type != ItemType::Object && m_type != ItemType::Scenery && m_type != ItemType::Person &&
        m_type != ItemType::Room)
        return m_report;
    const std::optional<Located> located = Locate();
    if (!located) {
        m_report.lines.push_back({{}, "Unable to locate " + typeName + " " + std::to_string(m_n)});
        return m_report;
    }
    // Set only once the item is found. When Locate fails the caption stays empty, which lets the
    // report window keep the one it had.
    m_report.caption = "Details of " + typeName + ": " + located->name;
    Place(*located);
    Values();
    if (m_type == ItemType::Person)
        PersonSections();
    // Runs for all four types, not only for people.
    ActiveTask();
    if (m_type == ItemType::Room)
        Contents();
    return m_report;
}

std::string GVLabel(int n)
{
    // Pads to two digits so that the labels line up: 7 gives "GV07" and 35 gives "GV35".
    return (n < 10 ? "GV0" : "GV") + std::to_string(n);
}

} // namespace

ToolReport ItemDetailsReport(Session& session, int n, ItemType type)
{
    return DetailsBuilder(session, n, type).Build();
}

ToolReport GlobalVariablesReport(Session& session)
{
    ToolReport report;
    report.caption = "Details of GVs";
    Table& gvs = session.Db().Get(TableId::GV);
    // Each number gives exactly one line whether or not it has a row, so gaps in the table stay
    // visible.
    for (int n = 1; n <= kReportedGVs; ++n) {
        std::string line;
        const std::optional<Row> row = gvs.Find("GVNum", {n});
        if (!row) {
            line += ": Not found";
        } else {
            // The description is optional but the value is not: a row with the description "Oil"
            // and value 5 gives ": Oil = 5", and without a description just " = 5".
            if (const std::string description = row->Text("GVDesc"); !description.empty())
                line += ": " + description;
            line += " = " + std::to_string(row->Int("GVVal"));
        }
        report.lines.push_back({GVLabel(n), line});
    }
    return report;
}

} // namespace zolv
