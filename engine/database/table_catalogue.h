// table_catalogue.h: the game's tables, their files, fields and keys.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace zolv {

/** How the player reads and writes a field. */
enum class FieldKind { Integer, Text, Memo, Boolean, Picture };

struct FieldDef {
    std::string_view name;
    FieldKind kind;
};

/** The nineteen game tables. */
enum class TableId { VH, C, A, M, R, O, S, X, Ph, T, Vc, Mb, Pp, GV, U, V, P, I, CL };

inline constexpr std::size_t kTableCount = 19;

struct TableDef {
    TableId id;
    /** The table's letters as the game names them ("Vc"). */
    std::string_view letters;
    /** The table name inside its file and in SQL ("VC"). */
    std::string_view sqlName;
    /** The file in the working directory ("VC.DAT"). */
    std::string_view fileName;
    /** The component name the game logic knows the table by ("tblChoice"). */
    std::string_view component;
    /** The fields the player relies on, in field order; empty for I and CL, whose fields are free. */
    std::vector<FieldDef> fields;
    /** The primary key list ("RNum;XNum"); rows are walked in this order. Empty: file order. */
    std::string_view key;
};

/** All tables in the order the data module declares them. */
const std::array<TableDef, kTableCount>& TableCatalogue();
const TableDef& GetTableDef(TableId id);
/** The table whose letters, SQL name or file name equals name (upper-cased); null if none. */
const TableDef* FindTableDef(std::string_view name);

/** The 19 file names a complete working directory holds. */
std::vector<std::string_view> GameTableFileNames();
/** The title files kept when a finished game is cleared away. */
inline constexpr std::array<std::string_view, 2> kTitleFileNames{"C.DAT", "MB.DAT"};

/** The tables opened by "open the game tables", in their opening order (not O, S, Pp). */
const std::array<TableId, 16>& GameTablesOpenOrder();

/** Splits a key list "RNum;XNum" into its field names. */
std::vector<std::string_view> SplitKeyList(std::string_view keyList);

} // namespace zolv
