// game_settings.cpp: settings rows of tables C and GV.
#include "engine/app/game_settings.h"

namespace zolv {

// Reads single settings rows of tables C and GV by key. The two text readers return none only for
// a missing row, so callers can tell it from an empty text, while GVValue replaces a null value
// with the fallback.
std::optional<std::string> SettingsText(GameDatabase& db, int cNum, int cType)
{
    const auto row = db.Get(TableId::C).Find("CNum;CType", {cNum, cType});
    if (!row)
        return std::nullopt;
    return row->Text("CText");
}

int GVValue(GameDatabase& db, int gvNum, int fallback)
{
    const Value v = db.Get(TableId::GV).KeptValue(gvNum);
    return v.IsNull() ? fallback : v.AsInt32();
}

std::optional<std::string> GVDescText(GameDatabase& db, int gvNum)
{
    const auto row = db.Get(TableId::GV).Find("GVNum", {gvNum});
    if (!row)
        return std::nullopt;
    return row->Text("GVDesc");
}

} // namespace zolv
