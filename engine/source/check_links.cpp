// check_links.cpp: fields that name messages, procedures, rooms and items that must exist.
#include "engine/source/check_context.h"


namespace zolv::check {

namespace {

// Finds fields whose number points at a message, procedure, room or item that does not exist.
// Plain links are data: a table pairs each field with the kind of thing it names, and one loop
// runs every row of those tables through a single test that returns a message or an empty string.
// Links whose meaning depends on another field of the same row, such as an item's type or a verb
// number, have functions of their own, run after the loop. Nothing is changed but the context's
// list of problems, and no step needs the result of another.
enum class Target {
    Message,   // a message when above 0
    Procedure, // a procedure when above 0
    Room,      // a real room when above 0
    AnyRoom,   // always a real room
    Place,     // 1 Inventory, 2 Limbo or a real room
    OldPlace,  // as Place, or 0 for none yet
};

struct Link {
    TableId table;
    std::string_view field;
    Target target;
};

// A new link that depends on one field alone needs only an entry here. A field whose meaning
// changes with another field of its row does not fit, which is why ProgNum is listed for U but not
// for V.
constexpr Link kLinks[] = {
    {TableId::R, "RDescMsg", Target::Message},   {TableId::R, "RDarkMsg", Target::Message},
    {TableId::R, "MRptMsg", Target::Message},    {TableId::O, "OListMsg", Target::Message},
    {TableId::S, "SListMsg", Target::Message},   {TableId::Pp, "PListMsg", Target::Message},
    {TableId::T, "TMsg", Target::Message},       {TableId::T, "TPgm", Target::Procedure},
    {TableId::Vc, "VCMsg", Target::Message},     {TableId::Vc, "VCDisplay", Target::Message},
    {TableId::Vc, "VCVal", Target::Procedure},   {TableId::X, "XPgmMove", Target::Procedure},
    {TableId::X, "XPgmLook", Target::Procedure}, {TableId::X, "XPgmThrow", Target::Procedure},
    {TableId::U, "ProgNum", Target::Procedure},  {TableId::X, "XDest", Target::Room},
    {TableId::X, "RNum", Target::AnyRoom},       {TableId::O, "ORm", Target::Place},
    {TableId::S, "SRm", Target::Place},          {TableId::Pp, "PRm", Target::Place},
    {TableId::Pp, "PPreRm", Target::OldPlace},   {TableId::Pp, "PPrevRm", Target::OldPlace},
    {TableId::M, "Link0", Target::Message},      {TableId::M, "Link1", Target::Message},
    {TableId::M, "Link2", Target::Message},      {TableId::M, "Link3", Target::Message},
    {TableId::M, "Link4", Target::Message},      {TableId::M, "Link5", Target::Message},
    {TableId::M, "Link6", Target::Message},      {TableId::M, "Link7", Target::Message},
    {TableId::M, "Link8", Target::Message},      {TableId::M, "Link9", Target::Message},
};

std::string ItemName(std::int64_t number, std::int64_t type)
{
    static constexpr const char* names[] = {"object", "scenery", "person", "room"};
    // Types count from 1 and the array from 0, so type 3 reads names[2] and item 5 becomes "person
    // 5". The range test must come before the index.
    const std::string kind = type >= 1 && type <= 4 ? names[type - 1] : "item of type " + std::to_string(type);
    return kind + " " + std::to_string(number);
}

// The problem with a link's value, or empty when it is fine.
std::string LinkProblem(const CheckContext& context, Target target, std::int64_t v)
{
    const std::string n = std::to_string(v);
    // The targets differ mainly in how they take 0 and negative numbers. Message, Procedure and
    // Room read them as no link, while AnyRoom reports them: an exit with RNum 0 is a problem, one
    // with XDest 0 is not.
    switch (target) {
    case Target::Message:
        return v > 0 && !context.HasMessage(v) ? "message " + n + " does not exist" : "";
    case Target::Procedure:
        return v > 0 && !context.HasProcedure(v) ? "procedure " + n + " does not exist" : "";
    case Target::Room:
        return v > 0 && !context.HasRoom(v) ? "room " + n + " does not exist" : "";
    case Target::AnyRoom:
        return !context.HasRoom(v) ? "room " + n + " does not exist" : "";
    case Target::OldPlace:
        if (v == 0)
            return "";
        // Once 0 is accepted, an old place obeys the same rule as a current one. Place itself
        // refuses 0.
        [[fallthrough]];
    case Target::Place:
        return v != 1 && v != 2 && !context.HasRoom(v)
            ? "room " + n + " does not exist (1 is the Inventory, 2 Limbo, real rooms 3 and up)"
            : "";
    }
    return "";
}

// Checks an item named by two fields, its number and its type. A type outside 1 to 4 is passed
// over, since there is no set of items to look in; a problem is put on the number field.
void CheckItem(CheckContext& context, TableId table, std::size_t r, std::string_view numberField,
               std::string_view typeField)
{
    const TableData& data = context.Get(table);
    const std::int64_t number = data.Int(data.Rows()[r], numberField);
    const std::int64_t type = data.Int(data.Rows()[r], typeField);
    if (type >= 1 && type <= 4 && !context.HasItem(number, type))
        context.Report(table, r, numberField, ItemName(number, type) + " does not exist");
}

void CheckVerbsAndUses(CheckContext& context)
{
    const TableData& verbs = context.Get(TableId::V);
    for (std::size_t r = 0; r < verbs.Rows().size(); ++r) {
        const TableRow& row = verbs.Rows()[r];
        CheckItem(context, TableId::V, r, "INum", "IType");
        const std::int64_t verb = verbs.Int(row, "VerbNum");
        const std::int64_t value = verbs.Int(row, "ProgNum");
        // VerbNum decides what ProgNum holds: a procedure for 1 to 11, a message for 17. For other
        // verb numbers the value is not taken as a link, so it is left alone.
        if (verb >= 1 && verb <= 11 && value > 0 && !context.HasProcedure(value))
            context.Report(TableId::V, r, "ProgNum", "procedure " + std::to_string(value) + " does not exist");
        if (verb == 17 && value > 0 && !context.HasMessage(value))
            context.Report(TableId::V, r, "ProgNum",
                           "the active message " + std::to_string(value) + " does not exist");
    }
    const TableData& uses = context.Get(TableId::U);
    for (std::size_t r = 0; r < uses.Rows().size(); ++r) {
        CheckItem(context, TableId::U, r, "INum", "IType");
        CheckItem(context, TableId::U, r, "TargNum", "TargType");
    }
    const TableData& attributes = context.Get(TableId::A);
    for (std::size_t r = 0; r < attributes.Rows().size(); ++r) {
        const std::int64_t type = attributes.Int(attributes.Rows()[r], "AType");
        // Only attributes of type 1 and 2 belong to a single item, with its number in ANum and its
        // type in AClass. The parameter checks look up types 3 and 4 with ANum 0, which names no
        // item.
        if (type == 1 || type == 2)
            CheckItem(context, TableId::A, r, "ANum", "AClass");
    }
}

void CheckMapParents(CheckContext& context)
{
    const TableData& rooms = context.Get(TableId::R);
    for (std::size_t r = 0; r < rooms.Rows().size(); ++r) {
        const TableRow& row = rooms.Rows()[r];
        const std::int64_t parent = rooms.Int(row, "MParent");
        // MParent matters only for a real room with MDrawType 2; elsewhere it may hold anything.
        // Here 0 is reported too, because such a room cannot do without a parent.
        if (rooms.Int(row, "RNum") >= 3 && rooms.Int(row, "MDrawType") == 2 && !context.HasRoom(parent))
            context.Report(TableId::R, r, "MParent",
                           "the room is drawn as its map parent, but room " + std::to_string(parent) +
                               " does not exist");
    }
}

// A colour is a whole number, in decimal or in hexadecimal after '$'.
bool IsColourText(const std::string& text)
{
    // Leading spaces are skipped but trailing ones are not, so " 255" passes and "255 " fails.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return false;
    // The sign comes before the '$': "-$1F" passes and "$-1F" does not.
    if (text[i] == '+' || text[i] == '-')
        ++i;
    const bool hex = i < text.size() && text[i] == '$';
    if (hex)
        ++i;
    // A sign or '$' with nothing after it has no digits and is no number. Without this test the
    // loop below would not run and "$" would pass.
    if (i >= text.size())
        return false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        const bool hexDigit = digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        // Letters count as digits only after '$', so "$00FF00" passes and "00FF00" fails at its
        // first F.
        if (!(hex ? hexDigit : digit))
            return false;
    }
    return true;
}

void CheckGlobals(CheckContext& context)
{
    const TableData& globals = context.Get(TableId::GV);
    for (std::size_t r = 0; r < globals.Rows().size(); ++r) {
        const TableRow& row = globals.Rows()[r];
        const std::int64_t number = globals.Int(row, "GVNum");
        const std::int64_t value = globals.Int(row, "GVVal");
        if ((number == -3 || number == -4 || number == -5) && value > 0 && !context.HasProcedure(value)) {
            // Numbers -3, -4 and -5 map to indexes 0, 1 and 2: for -5, 5 - 3 = 2 gives
            // "post-process". The condition above keeps the index in range.
            static constexpr const char* what[] = {"introduction", "pre-process", "post-process"};
            context.Report(TableId::GV, r, "GVVal",
                           std::string("the ") + what[-number - 3] + " procedure " + std::to_string(value) +
                               " does not exist");
        }
        const std::string desc = globals.Get(row, "GVDesc").AsText();
        // An empty description is accepted as no colour set, but one of spaces alone is reported.
        if (number <= -51 && number >= -55 && !desc.empty() && !IsColourText(desc))
            context.Report(TableId::GV, r, "GVDesc",
                           "a map colour is a whole number (is '" + desc + "'); the map would use green");
    }
}

} // namespace

void CheckLinks(CheckContext& context)
{
    for (const Link& link : kLinks) {
        const TableData& table = context.Get(link.table);
        for (std::size_t r = 0; r < table.Rows().size(); ++r) {
            const std::string problem = LinkProblem(context, link.target, table.Int(table.Rows()[r], link.field));
            if (!problem.empty())
                context.Report(link.table, r, link.field, problem);
        }
    }
    CheckVerbsAndUses(context);
    CheckMapParents(context);
    CheckGlobals(context);
    // The player is required even when no field names person 1. There is no row to point at, so
    // the index given is one past the last row of Pp.
    if (!context.HasItem(1, 3))
        context.Report(TableId::Pp, context.Get(TableId::Pp).Rows().size(), "PNum",
                       "the player (person 1) does not exist");
}

} // namespace zolv::check
