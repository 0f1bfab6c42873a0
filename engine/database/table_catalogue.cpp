// table_catalogue.cpp: fields and keys of the nineteen game tables.
#include "engine/database/table_catalogue.h"

#include "engine/common/files.h"

namespace zolv {

namespace {

using K = FieldKind;

// Keeps the order of names as the field order, which matters because rows are read by position as
// well as by name.
std::vector<FieldDef> Ints(std::initializer_list<std::string_view> names)
{
    std::vector<FieldDef> fields;
    for (std::string_view n : names)
        fields.push_back({n, K::Integer});
    return fields;
}

// Gives fifteen fields: the five named ones at positions 0 to 4, then the links, so Link0 sits at
// 5 and Link9 at 14. A field added before the links would shift every one of them.
std::vector<FieldDef> MessageFields()
{
    // The link fields are read by position; their names are ours.
    std::vector<FieldDef> f{{"MsgNum", K::Integer}, {"MsgText", K::Memo}, {"Truncate", K::Integer},
                            {"ForcePara", K::Boolean}, {"MsgSpare", K::Integer}};
    static constexpr std::string_view links[] = {"Link0", "Link1", "Link2", "Link3", "Link4",
                                                 "Link5", "Link6", "Link7", "Link8", "Link9"};
    for (std::string_view l : links)
        f.push_back({l, K::Integer});
    return f;
}

// The twelve integers take positions 0 to 11 and the four texts follow at 12 to 15.
std::vector<FieldDef> RoomFields()
{
    std::vector<FieldDef> f = Ints({"RNum", "MLevel", "MCol", "MRow", "MDrawType", "MParent", "RDescMsg",
                                    "RDarkMsg", "RStatus", "RDrawType", "MRptMsg", "MRptApp"});
    for (std::string_view t : {"MName", "MDesc1", "MDesc2", "MDesc3"})
        f.push_back({t, K::Text});
    return f;
}

std::vector<FieldDef> ChoiceFields()
{
    std::vector<FieldDef> f = Ints({"VNum", "VLayer", "VChoice", "VSeq", "VCMsg"});
    // Pushed between the two integer runs because it must stand at position 5; VCDisplay then
    // follows at 6 and VCParm0 to VCParm8 at 10 to 18.
    f.push_back({"VCActive", K::Boolean});
    for (std::string_view n : {"VCDisplay", "VCFreq", "VCType", "VCVal", "VCParm0", "VCParm1", "VCParm2",
                               "VCParm3", "VCParm4", "VCParm5", "VCParm6", "VCParm7", "VCParm8"})
        f.push_back({n, K::Integer});
    return f;
}

std::array<TableDef, kTableCount> BuildCatalogue()
{
    return {{
        {TableId::VH, "VH", "VH", "VH.DAT", "tblConvHdr", Ints({"VNum", "VLayer", "VParm"}), "VNum;VLayer"},
        {TableId::C, "C", "C", "C.DAT", "tblComment",
         {{"CNum", K::Integer}, {"CType", K::Integer}, {"CText", K::Memo}}, "CNum;CType"},
        {TableId::A, "A", "A", "A.DAT", "tblAtts",
         {{"ANum", K::Integer}, {"AClass", K::Integer}, {"AType", K::Integer}, {"AValue", K::Integer},
          {"ADesc", K::Text}},
         "ANum;AClass;AType;AValue"},
        {TableId::M, "M", "M", "M.DAT", "tblMsg", MessageFields(), "MsgNum"},
        {TableId::R, "R", "R", "R.DAT", "tblRooms", RoomFields(), "RNum"},
        {TableId::O, "O", "O", "O.DAT", "tblObj",
         {{"ONum", K::Integer}, {"ODesc", K::Text}, {"ORm", K::Integer}, {"OListMsg", K::Integer},
          {"OClass", K::Integer}, {"OCUse", K::Boolean}},
         "ONum"},
        {TableId::S, "S", "S", "S.DAT", "tblScen",
         {{"SNum", K::Integer}, {"SRm", K::Integer}, {"SDesc", K::Text}, {"SListMsg", K::Integer},
          {"SClass", K::Integer}, {"SCUse", K::Boolean}},
         "SNum;SRm"},
        {TableId::X, "X", "X", "X.DAT", "tblExits",
         Ints({"RNum", "XNum", "XDest", "XType", "XVis", "XStatus", "XPgmMove", "XPgmLook", "XPgmThrow",
               "XClass"}),
         "RNum;XNum"},
        {TableId::Ph, "Ph", "PH", "PH.DAT", "tblPgmHdr", {{"GNum", K::Integer}, {"GText", K::Text}}, "GNum"},
        {TableId::T, "T", "T", "T.DAT", "tblResp",
         {{"TNum", K::Integer}, {"TFollow", K::Integer}, {"TAuto", K::Boolean}, {"TMsg", K::Integer},
          {"TPgm", K::Integer}},
         "TNum"},
        {TableId::Vc, "Vc", "VC", "VC.DAT", "tblChoice", ChoiceFields(), "VNum;VLayer;VChoice"},
        {TableId::Mb, "Mb", "MB", "MB.DAT", "tblMBmp", {{"MsgClass", K::Integer}, {"MsgBmp", K::Picture}}, ""},
        {TableId::Pp, "Pp", "PP", "PP.DAT", "tblPeople",
         {{"PNum", K::Integer}, {"PDesc", K::Text}, {"PRm", K::Integer}, {"PListMsg", K::Integer},
          {"PPreRm", K::Integer}, {"PPrevRm", K::Integer}, {"PLastDir", K::Integer}, {"PClass", K::Integer},
          {"PCUse", K::Boolean}},
         "PNum"},
        {TableId::GV, "GV", "GV", "GV.DAT", "tblGV",
         {{"GVNum", K::Integer}, {"GVVal", K::Integer}, {"GVDesc", K::Text}}, "GVNum"},
        {TableId::U, "U", "U", "U.DAT", "tblUse", Ints({"INum", "IType", "TargNum", "TargType", "ProgNum"}),
         "INum;IType;TargNum;TargType"},
        {TableId::V, "V", "V", "V.DAT", "tblVerb", Ints({"INum", "IType", "VerbNum", "ProgNum", "VUnused"}),
         "INum;IType;VerbNum"},
        {TableId::P, "P", "P", "P.DAT", "tblProg",
         Ints({"GNum", "GSeq", "GType", "GLevel", "GOper", "GFunc", "GParm0", "GParm1", "GParm2", "GParm3",
               "GParm4", "GParm5", "GParent"}),
         "GNum;GSeq"},
        {TableId::I, "I", "I", "I.DAT", "tblInClass", {}, ""},
        {TableId::CL, "CL", "CL", "CL.DAT", "tblClass", {}, ""},
    }};
}

} // namespace

const std::array<TableDef, kTableCount>& TableCatalogue()
{
    // Built on the first call and kept until the program ends, so references and pointers to its
    // entries, such as the one each Table holds, stay valid.
    static const std::array<TableDef, kTableCount> catalogue = BuildCatalogue();
    return catalogue;
}

// The id is not range-checked: it must be one of the catalogue's tables.
const TableDef& GetTableDef(TableId id)
{
    return TableCatalogue()[static_cast<std::size_t>(id)];
}

// Letter case does not matter: "ph", "Ph" and "ph.dat" all find the same table. The tbl names are
// not searched, so "tblMsg" gives null, as does any unknown name.
const TableDef* FindTableDef(std::string_view name)
{
    const std::string upper = ToUpper(name);
    for (const TableDef& def : TableCatalogue()) {
        // Only letters is raised here, as it can be mixed case ("Vc"); sqlName and fileName must
        // be written in capitals in the catalogue or they never match.
        if (ToUpper(def.letters) == upper || def.sqlName == upper || def.fileName == upper)
            return &def;
    }
    return nullptr;
}

// The views point at text the catalogue keeps alive, so they may be stored.
std::vector<std::string_view> GameTableFileNames()
{
    std::vector<std::string_view> names;
    for (const TableDef& def : TableCatalogue())
        names.push_back(def.fileName);
    return names;
}

// Holds sixteen of the nineteen tables: O, S and Pp are left out. The order differs from the
// catalogue's, so a position here is no table id.
const std::array<TableId, 16>& GameTablesOpenOrder()
{
    static constexpr std::array<TableId, 16> order{TableId::M, TableId::R, TableId::T,  TableId::Vc,
                                                   TableId::VH, TableId::Ph, TableId::A, TableId::X,
                                                   TableId::U, TableId::V,  TableId::P, TableId::Mb,
                                                   TableId::C, TableId::GV, TableId::I, TableId::CL};
    return order;
}

// The views point into keyList, whose text must outlive them. "GNum;GSeq" gives two fields and an
// empty list none; a trailing semicolon adds nothing, but a doubled one yields an empty name.
std::vector<std::string_view> SplitKeyList(std::string_view keyList)
{
    std::vector<std::string_view> fields;
    while (!keyList.empty()) {
        const std::size_t semi = keyList.find(';');
        fields.push_back(keyList.substr(0, semi));
        // Without this exit the last field would repeat forever: npos + 1 wraps to 0, so nothing
        // would be removed.
        if (semi == std::string_view::npos)
            break;
        keyList.remove_prefix(semi + 1);
    }
    return fields;
}

} // namespace zolv
