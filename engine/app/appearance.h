// appearance.h: fonts and colours of the five display groups, from the game's GV rows.
#pragma once

#include "engine/app/display_model.h"
#include "engine/database/game_database.h"

#include <array>

namespace zolv {

/** The looks of each group when the game gives nothing. */
Appearance DefaultAppearance(DisplayGroup group);
/** Reads all five groups from the GV system rows; missing rows and values keep the defaults. */
std::array<Appearance, kDisplayGroupCount> ReadAppearance(GameDatabase& db);
/** Adds the styles named by the capital letters B, I, U and S in text. */
void ApplyStyleLetters(Appearance& appearance, const std::string& text);

} // namespace zolv
