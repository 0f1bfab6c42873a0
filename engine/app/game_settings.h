// game_settings.h: reading the game's settings rows (C rows with CType 99, GV system rows).
#pragma once

#include "engine/database/game_database.h"

#include <optional>
#include <string>

namespace zolv {

/** CText of the C row (cNum, cType); none when the row is missing. */
std::optional<std::string> SettingsText(GameDatabase& db, int cNum, int cType = 99);
/** GVVal of a GV row; fallback when the row or its value is missing. */
int GVValue(GameDatabase& db, int gvNum, int fallback = 0);
/** GVDesc of a GV row; none when the row is missing. */
std::optional<std::string> GVDescText(GameDatabase& db, int gvNum);

} // namespace zolv
