// game_fixture.h: writes a complete set of game table files from a few lines of test code.
#pragma once

#include "engine/database/table_catalogue.h"
#include "engine/database/value.h"

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zolv::test {

struct RoomSpec {
    int RNum = 3;
    int MLevel = 1;
    int MCol = 1;
    int MRow = 1;
    int MDrawType = 0;
    int MParent = 0;
    int RDescMsg = 0;
    int RDarkMsg = 0;
    int RStatus = 0;
    int RDrawType = 0;
    int MRptMsg = 0;
    int MRptApp = 0;
    std::string MName{};
    std::string MDesc1{};
    std::string MDesc2{};
    std::string MDesc3{};
};

struct ExitSpec {
    int RNum = 3;
    int XNum = 1;
    int XDest = 0;
    int XType = 1;
    int XVis = 0;
    int XStatus = 0;
    int XPgmMove = 0;
    int XPgmLook = 0;
    int XPgmThrow = 0;
    int XClass = 0;
};

struct MessageSpec {
    int MsgNum = 1;
    std::string MsgText{};
    int Truncate = 0;
    bool ForcePara = false;
    std::array<int, 10> Links{};
};

/** One procedure row of table P. */
struct ProcRow {
    int GSeq = 0;
    int GType = 5;
    int GLevel = 0;
    int GOper = 0;
    int GFunc = 0;
    std::array<int, 6> GParm{};
    int GParent = -1;
};

/**
 * A small game in memory. Add rows with the helpers (or Add for any table),
 * then Write puts all nineteen table files into a folder. Every room (3 and up)
 * gets its ten exit rows: those not given have XDest 0.
 */
class GameFixture {
public:
    /** A playable minimum: a title, room 3 on level 1 (shown), the player in it. */
    static GameFixture Basic();

    GameFixture& Title(const std::string& title) { return Comment(1, 99, title); }
    GameFixture& Comment(int cNum, int cType, const std::string& text);
    GameFixture& Room(const RoomSpec& room);
    /** The map level row (RNum = -level) with its draw type (2: tab offered). */
    GameFixture& Level(int level, int drawType = 2);
    /** Row 0 of R: the map grid size. */
    GameFixture& MapGrid(int rows, int cols);
    GameFixture& Exit(const ExitSpec& exit);
    GameFixture& Object(int oNum, const std::string& desc, int room, int listMsg = 0);
    GameFixture& Scenery(int sNum, int room, const std::string& desc, int listMsg = 0);
    GameFixture& Person(int pNum, const std::string& desc, int room, int listMsg = 0);
    GameFixture& Message(const MessageSpec& message);
    GameFixture& GV(int gvNum, int value, const std::string& desc = {});
    GameFixture& Verb(int iNum, int iType, int verbNum, int progNum);
    GameFixture& Attribute(int aNum, int aClass, int aType, int aValue, const std::string& desc);
    GameFixture& Procedure(int gNum, const std::vector<ProcRow>& rows, const std::string& title = {});
    GameFixture& Picture(int msgClass, const Blob& bytes);
    /** Any row of any table, by its leading fields in field order. */
    GameFixture& Add(TableId table, std::vector<Value> values);
    /** Turns off the filling of missing exit rows. */
    GameFixture& AutofillExits(bool on);

    /** Writes the nineteen files into dir (created when missing); false on failure. */
    bool Write(const std::filesystem::path& dir) const;

private:
    std::map<TableId, std::vector<std::vector<Value>>> m_rows;
    bool m_autofillExits = true;
};

} // namespace zolv::test
