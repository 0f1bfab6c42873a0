// map_colours.h: the five colours of a map level and how they follow from its background.
#pragma once

#include "engine/ports/canvas.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zolv {

inline constexpr CanvasColour kColourBlack = 0;
inline constexpr CanvasColour kColourGreen = 32768;
inline constexpr CanvasColour kColourLime = 65280;
inline constexpr CanvasColour kColourYellow = 65535;
inline constexpr CanvasColour kColourNavy = 8388608;
inline constexpr CanvasColour kColourGray = 8421504;
inline constexpr CanvasColour kColourSilver = 12632256;
inline constexpr CanvasColour kColourWhite = 16777215;

/** The colour slots of a level, in the order they are calibrated. */
enum class MapColourSlot { Background, Line, Room, Label, Current };
inline constexpr std::size_t kMapColourSlotCount = 5;

/** The colours one level is drawn in. */
struct MapColours {
    std::array<CanvasColour, kMapColourSlotCount> slots{kColourGreen, kColourBlack, kColourWhite, kColourNavy,
                                                        kColourLime};

    CanvasColour Of(MapColourSlot slot) const { return slots[static_cast<std::size_t>(slot)]; }
    CanvasColour& Of(MapColourSlot slot) { return slots[static_cast<std::size_t>(slot)]; }
    bool operator==(const MapColours&) const = default;
};

/**
 * Reads a whole number as colour rows hold it: leading blanks, an optional
 * sign, then decimal digits or "$" and hexadecimal digits (at most 32 bits).
 * Anything else, trailing characters included, gives none.
 */
std::optional<std::int32_t> ParseColourNumber(std::string_view text);

/** The level colours for a background: each slot takes its usual colour unless that equals the background. */
MapColours DeriveMapColours(CanvasColour background);

/** The level colours from the text of a colour row; a missing row or a text that is no number gives green. */
MapColours MapColoursFromText(const std::optional<std::string>& text);

} // namespace zolv
