// map_colours_test.cpp: reading colour rows and deriving the five colours of a level.
#include "engine/map/map_colours.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// Checks how the five colours of a level come from the text of its background colour. The text is
// parsed to a signed 32-bit number, four drawing colours are derived from that number, and text
// that gives no number falls back to green. Tables of cases drive the first two steps, and the
// last test runs both together.
struct NumberCase {
    const char* text;
    std::optional<std::int32_t> value;
};

TEST(MapColoursTest, ColourNumbersAreDecimalOrDollarHexadecimal)
{
    // Leading blanks pass but trailing ones do not, and a sign stands before the dollar. Eight
    // hexadecimal digits wrap into the signed range, so $FFFFFFFF is -1, while decimal 2147483648
    // is refused as too large.
    const std::vector<NumberCase> cases{
        {"255", 255},          {"  65280", 65280},     {"+12", 12},           {"-1", -1},
        {"$FF", 255},          {"$00ff00", 65280},     {"-$10", -16},         {"$FFFFFFFF", -1},
        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt}, {"$123456789", std::nullopt}, {"$", std::nullopt},
        {"", std::nullopt},    {"   ", std::nullopt},  {"255 ", std::nullopt}, {"12a", std::nullopt},
        {"0x10", std::nullopt}, {"red", std::nullopt},  {"- 5", std::nullopt}, {"$G0", std::nullopt},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(ParseColourNumber(c.text), c.value) << '"' << c.text << '"';
}

struct DeriveCase {
    CanvasColour background;
    CanvasColour line, room, label, current;
};

TEST(MapColoursTest, EachSlotAvoidsTheBackgroundColour)
{
    // A slot leaves its usual colour only when the background already has it: on 0 the line turns
    // from black to silver, and on white the room does.
    const std::vector<DeriveCase> cases{
        {255, kColourBlack, kColourWhite, kColourNavy, kColourLime},
        {kColourGreen, kColourBlack, kColourWhite, kColourNavy, kColourLime},
        {0, kColourSilver, kColourWhite, kColourNavy, kColourLime},
        {kColourWhite, kColourBlack, kColourSilver, kColourNavy, kColourLime},
        {kColourNavy, kColourBlack, kColourWhite, kColourGray, kColourLime},
        {kColourLime, kColourBlack, kColourWhite, kColourNavy, kColourYellow},
    };
    for (const DeriveCase& c : cases) {
        const MapColours colours = DeriveMapColours(c.background);
        EXPECT_EQ(colours.Of(MapColourSlot::Background), c.background);
        EXPECT_EQ(colours.Of(MapColourSlot::Line), c.line) << c.background;
        EXPECT_EQ(colours.Of(MapColourSlot::Room), c.room) << c.background;
        EXPECT_EQ(colours.Of(MapColourSlot::Label), c.label) << c.background;
        EXPECT_EQ(colours.Of(MapColourSlot::Current), c.current) << c.background;
    }
}

TEST(MapColoursTest, AMissingRowOrATextThatIsNoNumberGivesGreen)
{
    EXPECT_EQ(MapColoursFromText(std::nullopt), DeriveMapColours(kColourGreen));
    EXPECT_EQ(MapColoursFromText(std::string("blue")), DeriveMapColours(kColourGreen));
    EXPECT_EQ(MapColoursFromText(std::string("")), DeriveMapColours(kColourGreen));
    // $FF0000 is 255 * 65536 = 16711680.
    EXPECT_EQ(MapColoursFromText(std::string("$FF0000")), DeriveMapColours(16711680));
}

} // namespace
} // namespace zolv
