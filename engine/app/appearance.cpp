// appearance.cpp: the display groups' GV rows and their defaults.
#include "engine/app/appearance.h"

#include "engine/app/game_settings.h"

namespace zolv {

namespace {

// Works out the font, colours and style of each display group from a game's GV table.
// ReadAppearance starts a group from DefaultAppearance and replaces just the values its rows
// supply, so a missing row or an unusable value leaves the default standing. The row numbers come
// from a fixed table indexed by group.
struct GroupRows {
    int charsetAndColour;
    int sizeAndName;
    int style;
    int background;
};

// ReadAppearance casts the index to DisplayGroup, so the order here must match that enum. The
// numbers cannot be calculated from one another: pages use -29 and -30, where the other groups'
// first two numbers lie four apart.
constexpr std::array<GroupRows, kDisplayGroupCount> kGroupRows{{
    {-21, -25, -5, -12}, // environment
    {-22, -26, -6, -13}, // inventory
    {-23, -27, -7, -14}, // description
    {-24, -28, -8, -15}, // narration
    {-29, -30, -9, -16}, // pages
}};

// Missing text and text that is not an integer both give no colour. "0" is a valid value and is
// returned as a colour.
std::optional<std::int32_t> ColourText(const std::optional<std::string>& text)
{
    std::int64_t v = 0;
    if (!text || !ParseInteger(*text, v))
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

} // namespace

Appearance DefaultAppearance(DisplayGroup group)
{
    Appearance a;
    switch (group) {
    case DisplayGroup::Environment:
        // The red part is the low byte: 128 is 0x000080, half red, while 8388608 below is
        // 0x800000, half blue.
        a.fontColour = Colour::Rgb(128); // maroon
        break;
    case DisplayGroup::Inventory:
        a.fontColour = Colour::Rgb(8388608); // navy
        break;
    case DisplayGroup::Pages:
        a.background = Colour::System(SystemColour::ButtonFace);
        break;
    case DisplayGroup::Description:
    case DisplayGroup::Narration:
        break;
    }
    return a;
}

// Letters only switch styles on, in whatever order they stand: "IB" gives bold and italic. Styles
// already set in the appearance stay set.
void ApplyStyleLetters(Appearance& a, const std::string& text)
{
    // Capital letters only: a game's lower-case letters have no effect.
    if (text.find('B') != std::string::npos)
        a.bold = true;
    if (text.find('I') != std::string::npos)
        a.italic = true;
    if (text.find('U') != std::string::npos)
        a.underline = true;
    if (text.find('S') != std::string::npos)
        a.strikeOut = true;
}

std::array<Appearance, kDisplayGroupCount> ReadAppearance(GameDatabase& db)
{
    std::array<Appearance, kDisplayGroupCount> groups{};
    Table& gv = db.Get(TableId::GV);
    for (std::size_t i = 0; i < kDisplayGroupCount; ++i) {
        const GroupRows& rows = kGroupRows[i];
        Appearance a = DefaultAppearance(static_cast<DisplayGroup>(i));
        // The row's two columns are tested separately: a null GVVal keeps the default charset
        // while GVDesc can still supply the font colour.
        if (const auto row = gv.Find("GVNum", {rows.charsetAndColour})) {
            if (!row->Get("GVVal").IsNull())
                a.charset = row->Int("GVVal");
            if (const auto colour = ColourText(row->Text("GVDesc")))
                a.fontColour = Colour::Rgb(*colour);
        }
        if (const auto row = gv.Find("GVNum", {rows.sizeAndName})) {
            if (!row->Get("GVVal").IsNull())
                a.size = row->Int("GVVal");
            if (!row->Text("GVDesc").empty())
                a.fontName = row->Text("GVDesc");
        }
        if (const auto style = GVDescText(db, rows.style))
            ApplyStyleLetters(a, *style);
        // A valid number replaces even the system colour that the pages group starts with.
        if (const auto colour = ColourText(GVDescText(db, rows.background)))
            a.background = Colour::Rgb(*colour);
        groups[i] = a;
    }
    return groups;
}

} // namespace zolv
