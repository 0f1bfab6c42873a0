// queries.cpp: the named queries, prepared once per table and rebound for every use.
#include "engine/database/queries.h"

namespace zolv {

namespace {

// Runs fixed SQL on the table a query belongs to and returns whole rows with their rowid in front.
// Most queries go through Run, whose values fill ?1, ?2 and so on in order; the task query asks
// table V for a shared result instead. Each ORDER BY ends in rowid, so rows with equal sort values
// still come in a fixed order.
std::vector<Row> Run(GameDatabase& db, TableId id, const char* name, const char* sql,
                     const std::vector<Value>& parameters)
{
    return db.Get(id).Select(name, sql, parameters);
}

} // namespace

std::vector<Row> QryChoices(GameDatabase& db, std::int32_t vNum, std::int32_t vLayer)
{
    return Run(db, TableId::Vc, "qryChoices",
               "SELECT rowid, * FROM VC WHERE VNum=?1 AND VLayer=?2 ORDER BY VSeq, rowid", {vNum, vLayer});
}

std::vector<Row> QryLayers(GameDatabase& db, std::int32_t vNum)
{
    return Run(db, TableId::VH, "qryLayers", "SELECT rowid, * FROM VH WHERE VNum=?1 ORDER BY VLayer, rowid",
               {vNum});
}

std::vector<Row> QryConvHdrs(GameDatabase& db)
{
    return Run(db, TableId::VH, "qryConvHdrs", "SELECT rowid, * FROM VH WHERE VLayer=0 ORDER BY VNum, rowid", {});
}

std::vector<Row> QryActiveChoices(GameDatabase& db, std::int32_t vNum, std::int32_t vLayer)
{
    // A NULL VCActive fails the <>0 test in SQL, so that choice is left out just like one holding
    // 0.
    return Run(db, TableId::Vc, "qryActiveChoices",
               "SELECT rowid, * FROM VC WHERE VNum=?1 AND VLayer=?2 AND VCActive<>0 ORDER BY VSeq, rowid",
               {vNum, vLayer});
}

std::vector<Row> QryAllVisibleByLevel(GameDatabase& db, std::int32_t level)
{
    return Run(db, TableId::R, "qryAllVisibleByLevel",
               "SELECT rowid, * FROM R WHERE MLevel=?1 AND RNum>0 AND RDrawType>0 ORDER BY RNum, rowid", {level});
}

std::vector<Row> QryTasks(GameDatabase& db)
{
    // Copies the shared rows, so a caller can change its own vector without touching the kept one.
    return *QryTasksKept(db);
}

std::shared_ptr<const std::vector<Row>> QryTasksKept(GameDatabase& db)
{
    // The same number stands as a literal in the SQL below; the two must change together.
    constexpr int kActiveTask = 11;
    return db.Get(TableId::V).SelectKept(
        "qryTasks", "SELECT rowid, * FROM V WHERE VerbNum=11 ORDER BY IType, ProgNum, rowid", "VerbNum", kActiveTask);
}

bool QryTempCellIsFree(GameDatabase& db, std::int32_t level, std::int32_t col, std::int32_t row)
{
    return Run(db, TableId::R, "qryTempCell",
               "SELECT rowid, * FROM R WHERE RNum>0 AND MLevel=?1 AND MCol=?2 AND MRow=?3 LIMIT 1",
               {level, col, row})
        .empty();
}

} // namespace zolv
