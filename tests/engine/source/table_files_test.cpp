// table_files_test.cpp: the game tables written into table files: rows, their order, the key index, and a key
// given twice refused with the row that repeats it.
#include "engine/database/sqlite_handle.h"
#include "engine/database/table.h"
#include "engine/source/table_files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// Appends a row of table id with the given fields, the rest at their defaults.
void AddRow(GameTables& tables, TableId id, const std::vector<std::pair<std::string, Value>>& fields)
{
    TableData& data = tables.Get(id);
    TableRow& row = data.AppendRow();
    for (const auto& [name, value] : fields)
        row.values[static_cast<std::size_t>(data.ColumnIndex(name))] = value;
}

struct DuplicateCase {
    const char* name;
    TableId table;
    std::vector<std::vector<std::pair<std::string, Value>>> rows;
    // Empty when the rows are written.
    std::string error;
};

TEST(TableFiles, KeyGivenTwiceIsRefusedWithTheFirstRowThatRepeatsIt)
{
    const std::vector<DuplicateCase> cases = {
        {"distinct keys", TableId::R, {{{"RNum", 3}}, {{"RNum", 4}}, {{"RNum", 5}}}, ""},
        {"one key twice", TableId::R, {{{"RNum", 3}}, {{"RNum", 4}}, {{"RNum", 3}}},
         "cannot store a row of table R (RNum 3; is the key unique?)"},
        // The repeat met first in row order is named, not the key first given.
        {"earliest repeat", TableId::R, {{{"RNum", 3}}, {{"RNum", 4}}, {{"RNum", 5}}, {{"RNum", 4}}, {{"RNum", 3}}},
         "cannot store a row of table R (RNum 4; is the key unique?)"},
        // Text in a number field is stored as the number.
        {"text of a number", TableId::R, {{{"RNum", 7}}, {{"RNum", "7"}}},
         "cannot store a row of table R (RNum 7; is the key unique?)"},
        {"two fields, distinct", TableId::X, {{{"RNum", 3}, {"XNum", 1}}, {{"RNum", 3}, {"XNum", 2}}, {{"RNum", 4}, {"XNum", 1}}},
         ""},
        {"two fields twice", TableId::X,
         {{{"RNum", 3}, {"XNum", 1}}, {{"RNum", 4}, {"XNum", 1}}, {{"RNum", 3}, {"XNum", 2}}, {{"RNum", 4}, {"XNum", 1}}},
         "cannot store a row of table X (RNum 4, XNum 1; is the key unique?)"},
        // Null keys are all different from each other, as SQL's unique indexes have them.
        {"null keys", TableId::R, {{{"RNum", Value()}}, {{"RNum", Value()}}, {{"RNum", 3}}}, ""},
    };
    for (const DuplicateCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir temp;
        GameTables tables;
        for (const auto& fields : c.rows)
            AddRow(tables, c.table, fields);
        std::string error;
        EXPECT_EQ(WriteTableFiles(tables, temp / "tables", error), c.error.empty());
        EXPECT_EQ(error, c.error);
    }
}

TEST(TableFiles, RowsAreWrittenInTheirOrderWithTheKeyIndex)
{
    test::TempDir temp;
    GameTables tables;
    AddRow(tables, TableId::M, {{"MsgNum", 9}, {"MsgText", "last"}});
    AddRow(tables, TableId::M, {{"MsgNum", 2}, {"MsgText", "first"}});
    for (int i = 0; i < 3000; ++i)
        AddRow(tables, TableId::P, {{"GNum", 1 + i / 10}, {"GSeq", i % 10}, {"GParm0", i}});
    std::string error;
    ASSERT_TRUE(WriteTableFiles(tables, temp / "tables", error)) << error;

    {
        SqliteConnection connection;
        ASSERT_TRUE(connection.Open(temp / "tables" / "M.DAT", SqliteConnection::Mode::ReadWrite));
        Statement rows = connection.Prepare("SELECT MsgNum, MsgText FROM M ORDER BY rowid");
        ASSERT_TRUE(rows.Step());
        EXPECT_EQ(rows.Column(0), Value(9));
        EXPECT_EQ(rows.Column(1), Value("last"));
        ASSERT_TRUE(rows.Step());
        EXPECT_EQ(rows.Column(0), Value(2));
        EXPECT_FALSE(rows.Step());
        Statement index = connection.Prepare("SELECT sql FROM sqlite_master WHERE type = 'index'");
        ASSERT_TRUE(index.Step());
        EXPECT_EQ(index.Column(0), Value("CREATE UNIQUE INDEX \"M_key\" ON \"M\" (\"MsgNum\")"));
    }

    // A table of many rows, read back through the table layer in key order.
    Table p(tables.Get(TableId::P).Def());
    ASSERT_TRUE(p.Open(temp / "tables"));
    const std::vector<Row> read = p.Rows();
    ASSERT_EQ(read.size(), 3000u);
    for (std::size_t i = 0; i < read.size(); i += 997)
        EXPECT_EQ(read[i].At(static_cast<std::size_t>(p.ColumnIndex("GParm0"))), Value(static_cast<int>(i)));
}

} // namespace
} // namespace zolv
