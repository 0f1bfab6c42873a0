// map_colours.cpp: colour number parsing and the derived level colours.
#include "engine/map/map_colours.h"

#include <cstdint>

namespace zolv {

namespace {

// Turns the text of a background colour into the full set of map colours. MapColoursFromText lets
// ParseColourNumber read the text, as decimal or as hexadecimal after $, and falls back to green
// when there is no text or no valid number. DeriveMapColours then picks the other colours to suit
// the background.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::int32_t> ParseColourNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i < text.size() && text[i] == '$') {
        ++i;
        // At most 8 digits, so value below cannot overflow 32 bits; a lone $ is no number.
        if (i == text.size() || text.size() - i > 8)
            return std::nullopt;
        std::uint32_t value = 0;
        for (; i < text.size(); ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        // Eight hexadecimal digits fill all 32 bits, so $FFFFFFFF is -1.
        const auto bits = static_cast<std::int32_t>(value);
        // Negated as unsigned, which is defined for $80000000 too; -$1 gives -1.
        return negative ? static_cast<std::int32_t>(0u - value) : bits;
    }
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // One more than INT32_MAX passes here so that -2147483648 can be read; without the minus
        // it is turned down below. Stopping early also keeps long digit runs from overflowing
        // value.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

MapColours DeriveMapColours(CanvasColour background)
{
    MapColours colours;
    colours.Of(MapColourSlot::Background) = background;
    // Each colour from here on has a substitute for the one background it would vanish into: black
    // lines turn silver on black.
    colours.Of(MapColourSlot::Line) = background == kColourBlack ? kColourSilver : kColourBlack;
    colours.Of(MapColourSlot::Room) = background == kColourWhite ? kColourSilver : kColourWhite;
    colours.Of(MapColourSlot::Label) = background == kColourNavy ? kColourGray : kColourNavy;
    colours.Of(MapColourSlot::Current) = background == kColourLime ? kColourYellow : kColourLime;
    return colours;
}

MapColours MapColoursFromText(const std::optional<std::string>& text)
{
    if (!text)
        return DeriveMapColours(kColourGreen);
    return DeriveMapColours(ParseColourNumber(*text).value_or(kColourGreen));
}

} // namespace zolv
