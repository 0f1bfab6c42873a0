// memory_tables.cpp: field lists of the memory tables and their two statements.
#include "engine/database/memory_tables.h"

#include "engine/common/utf8.h"

namespace zolv {

// Ties each row type's field names to its members. The header's templates look fields up by name
// in these lists, while FromValues and ToValues also follow their order, so moving an entry
// changes which table value lands in which member. The two statements work through the tables' own
// filter, walk and edit calls.
const std::vector<MemFieldDef<ObjRow>>& ObjRow::Fields()
{
    static const std::vector<MemFieldDef<ObjRow>> fields{
        {"ONum", &ObjRow::ONum},         {"ODesc", &ObjRow::ODesc},   {"ORm", &ObjRow::ORm},
        {"OListMsg", &ObjRow::OListMsg}, {"OClass", &ObjRow::OClass}, {"OCUse", &ObjRow::OCUse}};
    return fields;
}

const std::vector<MemFieldDef<ScenRow>>& ScenRow::Fields()
{
    static const std::vector<MemFieldDef<ScenRow>> fields{
        {"SNum", &ScenRow::SNum},         {"SRm", &ScenRow::SRm},       {"SDesc", &ScenRow::SDesc},
        {"SListMsg", &ScenRow::SListMsg}, {"SClass", &ScenRow::SClass}, {"SCUse", &ScenRow::SCUse}};
    return fields;
}

const std::vector<MemFieldDef<PplRow>>& PplRow::Fields()
{
    static const std::vector<MemFieldDef<PplRow>> fields{
        {"PNum", &PplRow::PNum},         {"PDesc", &PplRow::PDesc},     {"PRm", &PplRow::PRm},
        {"PListMsg", &PplRow::PListMsg}, {"PPreRm", &PplRow::PPreRm},   {"PPrevRm", &PplRow::PPrevRm},
        {"PLastDir", &PplRow::PLastDir}, {"PClass", &PplRow::PClass},   {"PCUse", &PplRow::PCUse}};
    return fields;
}

std::string CutMemText(const std::string& text)
{
    // Set sends text through here, so an overlong text is shortened, while a number outside 16
    // bits is refused.
    return FirstCharacters(text, kMemTextLength);
}

std::vector<std::int16_t> MemoryTables::SceneryRooms(std::int16_t sNum) const
{
    std::vector<std::int16_t> rooms;
    // SNum is just half of the key: rows (7, 2) and (7, 5) give rooms 2 and 5.
    for (const ScenRow& row : mtScen.Filtered(RowFilter::Equals("SNum", sNum)))
        rooms.push_back(row.SRm);
    return rooms;
}

void MemoryTables::SetPreRoomsToCurrent()
{
    // Only the people who moved change, so a turn keeps no copy of the others.
    std::vector<std::int16_t> moved;
    mtPpl.ForEach([&](const PplRow& row) {
        if (row.PPreRm != row.PRm)
            moved.push_back(row.PNum);
    });
    for (const std::int16_t person : moved) {
        // Edit keeps the before-image while recording, so it must come before the write.
        if (PplRow* row = mtPpl.Edit(person))
            row->PPreRm = row->PRm;
    }
}

} // namespace zolv
