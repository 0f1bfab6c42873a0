// queries.h: the named queries on the game tables, as bound statements.
#pragma once

#include "engine/database/game_database.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zolv {

/** qryChoices: all choices of a conversation layer in display order (VSeq). */
std::vector<Row> QryChoices(GameDatabase& db, std::int32_t vNum, std::int32_t vLayer);
/** qryLayers: the layers of a conversation in layer order. */
std::vector<Row> QryLayers(GameDatabase& db, std::int32_t vNum);
/** qryConvHdrs: layer 0 of every conversation. */
std::vector<Row> QryConvHdrs(GameDatabase& db);
/** qryActiveChoices: the offered choices of a layer in VSeq order; rows can be posted back to Vc. */
std::vector<Row> QryActiveChoices(GameDatabase& db, std::int32_t vNum, std::int32_t vLayer);
/** qryAllVisibleByLevel: the rooms drawn on a map level. */
std::vector<Row> QryAllVisibleByLevel(GameDatabase& db, std::int32_t level);
/** qryTasks: every Active Task (INum, IType, ProgNum), ordered by IType and ProgNum. */
std::vector<Row> QryTasks(GameDatabase& db);
/** The rows of qryTasks, kept by table V until a write changes a task row (every turn reads them). */
std::shared_ptr<const std::vector<Row>> QryTasksKept(GameDatabase& db);
/** qryTemp on R: true when no room (RNum > 0) stands in the map cell. */
bool QryTempCellIsFree(GameDatabase& db, std::int32_t level, std::int32_t col, std::int32_t row);

} // namespace zolv
