// game_fixture.cpp: table files for tests.
#include "tests/support/game_fixture.h"

#include "engine/database/table.h"

#include <set>

namespace zolv::test {

// Collects table rows for a small game in memory and writes them out as table files. The row
// helpers put their arguments in field order and end in Add, which stores the row in m_rows under
// its table and returns the fixture so that calls can be chained. Nothing reaches the disk before
// Write, which works on a copy of the rows, so a fixture can be extended and written again.
GameFixture GameFixture::Basic()
{
    GameFixture game;
    game.Title("Test Game").MapGrid(20, 20).Level(1).Room({.RNum = 3, .MName = "Hall"}).Person(1, "You", 3);
    return game;
}

GameFixture& GameFixture::Add(TableId table, std::vector<Value> values)
{
    m_rows[table].push_back(std::move(values));
    return *this;
}

GameFixture& GameFixture::Comment(int cNum, int cType, const std::string& text)
{
    return Add(TableId::C, {cNum, cType, text});
}

GameFixture& GameFixture::Room(const RoomSpec& r)
{
    return Add(TableId::R, {r.RNum, r.MLevel, r.MCol, r.MRow, r.MDrawType, r.MParent, r.RDescMsg, r.RDarkMsg,
                            r.RStatus, r.RDrawType, r.MRptMsg, r.MRptApp, r.MName, r.MDesc1, r.MDesc2, r.MDesc3});
}

GameFixture& GameFixture::Level(int level, int drawType)
{
    // Level rows share table R with the rooms under negative numbers: level 2 becomes RNum -2. The
    // zeros are spelled out because RoomSpec defaults these fields to 1.
    return Room({.RNum = -level, .MLevel = 0, .MCol = 0, .MRow = 0, .RDrawType = drawType,
                 .MName = "Level " + std::to_string(level)});
}

GameFixture& GameFixture::MapGrid(int rows, int cols)
{
    // In this row MCol and MRow hold the grid size, not a position: MapGrid(20, 30) stores MRow 20
    // and MCol 30.
    return Room({.RNum = 0, .MLevel = 0, .MCol = cols, .MRow = rows});
}

GameFixture& GameFixture::Exit(const ExitSpec& x)
{
    return Add(TableId::X, {x.RNum, x.XNum, x.XDest, x.XType, x.XVis, x.XStatus, x.XPgmMove, x.XPgmLook,
                            x.XPgmThrow, x.XClass});
}

GameFixture& GameFixture::Object(int oNum, const std::string& desc, int room, int listMsg)
{
    return Add(TableId::O, {oNum, desc, room, listMsg, 0, false});
}

GameFixture& GameFixture::Scenery(int sNum, int room, const std::string& desc, int listMsg)
{
    return Add(TableId::S, {sNum, room, desc, listMsg, 0, false});
}

GameFixture& GameFixture::Person(int pNum, const std::string& desc, int room, int listMsg)
{
    // The room fills three fields: Person(1, "You", 3) puts 3 in the third, fifth and sixth.
    return Add(TableId::Pp, {pNum, desc, room, listMsg, room, room, 0, 0, false});
}

GameFixture& GameFixture::Message(const MessageSpec& m)
{
    std::vector<Value> values{m.MsgNum, m.MsgText, m.Truncate, m.ForcePara, 0};
    for (int link : m.Links)
        values.emplace_back(link);
    return Add(TableId::M, std::move(values));
}

GameFixture& GameFixture::GV(int gvNum, int value, const std::string& desc)
{
    return Add(TableId::GV, {gvNum, value, desc});
}

GameFixture& GameFixture::Verb(int iNum, int iType, int verbNum, int progNum)
{
    return Add(TableId::V, {iNum, iType, verbNum, progNum, -1});
}

GameFixture& GameFixture::Attribute(int aNum, int aClass, int aType, int aValue, const std::string& desc)
{
    return Add(TableId::A, {aNum, aClass, aType, aValue, desc});
}

GameFixture& GameFixture::Procedure(int gNum, const std::vector<ProcRow>& rows, const std::string& title)
{
    // gNum ties the header row in Ph to its rows in P; an empty list still leaves the header.
    Add(TableId::Ph, {gNum, title});
    for (const ProcRow& r : rows) {
        Add(TableId::P, {gNum, r.GSeq, r.GType, r.GLevel, r.GOper, r.GFunc, r.GParm[0], r.GParm[1], r.GParm[2],
                         r.GParm[3], r.GParm[4], r.GParm[5], r.GParent});
    }
    return *this;
}

GameFixture& GameFixture::Picture(int msgClass, const Blob& bytes)
{
    return Add(TableId::Mb, {msgClass, bytes});
}

GameFixture& GameFixture::AutofillExits(bool on)
{
    m_autofillExits = on;
    return *this;
}

bool GameFixture::Write(const std::filesystem::path& dir) const
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A copy, because this method is const while the filling below adds rows, and operator[]
    // inserts an empty list for a table without rows.
    std::map<TableId, std::vector<std::vector<Value>>> rows = m_rows;
    if (m_autofillExits) {
        std::set<std::pair<std::int64_t, std::int64_t>> given;
        for (const auto& x : rows[TableId::X])
            given.insert({x[0].AsInt(), x[1].AsInt()});
        for (const auto& r : rows[TableId::R]) {
            // Numbers below 3 include the grid row 0 and the negative level rows, which get no
            // exits.
            if (r[0].AsInt() < 3)
                continue;
            for (int dir = 1; dir <= 10; ++dir) {
                // A room given only exit 2 gets nine rows here, for 1 and 3 to 10, after the given
                // ones.
                if (given.count({r[0].AsInt(), dir}) == 0)
                    rows[TableId::X].push_back({r[0], dir, 0, 0, 0, 0, 0, 0, 0, 0});
            }
        }
    }
    // Tables without rows get a file too. A failure stops at once and leaves the files already
    // written.
    for (const TableDef& def : TableCatalogue()) {
        if (!CreateTableFile(dir, def, DefaultFileFields(def)))
            return false;
        Table table(def);
        if (!table.Open(dir) || !table.Begin())
            return false;
        for (const auto& values : rows[def.id]) {
            if (!table.Append(values))
                return false;
        }
        if (!table.Commit() || !table.Close())
            return false;
    }
    return true;
}

} // namespace zolv::test
