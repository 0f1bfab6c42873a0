// game_screen.h: the main game page's panes, lists and compass as display data.
#pragma once

#include "engine/world/list_entry.h"
#include "engine/world/world_codes.h"

#include <array>
#include <string>

namespace zolv {

/** One compass button; the floating compass window shows the same states. */
struct CompassButton {
    bool enabled = false;
    /** The direction's name while the button is enabled; empty (no hint) while it is disabled. */
    std::string hint;

    bool operator==(const CompassButton&) const = default;
};

/**
 * What the main game page shows. The front end renders each part when told it
 * changed; a pane always shows the beginning of its new text.
 */
struct GameScreenModel {
    /** memoDesc: the room description, with the room note below it. */
    std::string descriptionText;
    /** memoNarr: the narration of the last turn. */
    std::string narrationText;
    /** lbEnv, sorted without regard to case; the room's own entry is among them. */
    ItemList environment;
    /** lbInv, sorted the same way; the player's own entry is among them. */
    ItemList inventory;
    /** The ten buttons, index 0 for direction 1 (North) to index 9 for direction 10 (Down). */
    std::array<CompassButton, kDirectionCount> compass{};

    CompassButton& Button(int direction) { return compass[static_cast<std::size_t>(direction - 1)]; }
    const CompassButton& Button(int direction) const { return compass[static_cast<std::size_t>(direction - 1)]; }
};

} // namespace zolv
