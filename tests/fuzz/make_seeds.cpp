// make_seeds.cpp: writes the binary seed corpora of the fuzz targets (archive, settings, tables, runner).
//
// Usage: zolv_fuzz_make_seeds FUZZ_DIR: writes FUZZ_DIR/corpus/TARGET/ and the regression inputs made of
// table files in FUZZ_DIR/regressions/tables/. The game source seeds are cut from the bundled games by hand.
#include "engine/app/settings_file.h"
#include "engine/archive/archive.h"
#include "engine/database/table.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/small_game.h"
#include "tests/support/zip_maker.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace zolv;

void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    test::WriteBytes(path, bytes);
    std::printf("%s (%zu bytes)\n", path.string().c_str(), bytes.size());
}

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string& CleanFile(const std::string& name)
{
    for (const auto& [fileName, bytes] : fuzz::SmallGameFiles()) {
        if (fileName == name)
            return bytes;
    }
    fuzz::Finding("the small game lacks a table file");
}

void ArchiveSeeds(const fs::path& dir)
{
    const fs::path scratch = fuzz::ScratchDir() / "archive";
    fuzz::EmptyFolder(scratch);
    // A master file of the two title files, as the player writes it.
    fuzz::WriteSmallGame(scratch);
    const fs::path master = scratch / "master.ZLV";
    fuzz::Expect(CompressFiles({scratch / "C.DAT", scratch / "MB.DAT"}, master, DefaultTablePassword()) ==
                     ArchiveError::None,
                 "cannot write the master file seed");
    Write(dir / "master.ZLV", FileBytes(master));
    const std::string password(DefaultTablePassword());
    const auto zip = [&](const std::string& name, const std::vector<test::ZipEntry>& entries) {
        const fs::path path = scratch / name;
        fuzz::Expect(test::WriteZip(path, entries, password), "cannot write a zip seed");
        Write(dir / name, FileBytes(path));
    };
    zip("plain-deflated.zip", {{"C.DAT", std::string(200, 'c'), false, true}, {"MB.DAT", "pictures", false, true}});
    zip("aes-stored.zip", {{"C.DAT", "title", true, false}, {"P.DAT", "rows", true, false}});
    Write(dir / "raw-stored.zip", test::RawZip({{"C.DAT", "abc", false, false}, {"x.DAT", "", false, false}}));
}

void SettingsSeeds(const fs::path& dir)
{
    const fs::path scratch = fuzz::ScratchDir() / "settings";
    fuzz::EmptyFolder(scratch);
    Settings settings;
    fuzz::Expect(WriteSettingsFile(scratch / "ZPPos.dat", settings), "cannot write the settings seed");
    Write(dir / "defaults.dat", FileBytes(scratch / "ZPPos.dat"));
    settings.Set(SettingPos::MainLeft, -1200);
    settings.Set(SettingPos::MainWidth, 1 << 30);
    settings.Set(SettingPos::RightMouse, kRightMouseCycle);
    settings.Set(SettingPos::DefaultAction, 7);
    fuzz::Expect(WriteSettingsFile(scratch / "ZPPos.dat", settings), "cannot write the settings seed");
    Write(dir / "placed.dat", FileBytes(scratch / "ZPPos.dat"));
}

// One damage of the table target: table index, kind, 16-bit length, for kind 1 a 16-bit offset, bytes.
std::string Damage(std::size_t table, int kind, const std::string& bytes, std::size_t offset = 0)
{
    std::string out;
    out.push_back(static_cast<char>(table));
    out.push_back(static_cast<char>(kind));
    out.push_back(static_cast<char>(bytes.size() & 0xFF));
    out.push_back(static_cast<char>(bytes.size() >> 8));
    if (kind == 1) {
        out.push_back(static_cast<char>(offset & 0xFF));
        out.push_back(static_cast<char>(offset >> 8));
    }
    return out + bytes;
}

// Which readers the table target runs.
constexpr char kPlayer = 0, kPack = 1, kBoth = 2;

std::size_t TableIndex(const std::string& name)
{
    const auto& files = fuzz::SmallGameFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].first == name)
            return i;
    }
    fuzz::Finding("the small game lacks a table file");
}

void TableSeeds(const fs::path& dir)
{
    const auto& files = fuzz::SmallGameFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& [name, bytes] = files[i];
        const std::string stem = fs::path(name).stem().string();
        // The file header and the last rows of the table's first page (SQLite fills a page from its end),
        // written over as they are.
        Write(dir / (stem + "-header"), kBoth + Damage(i, 1, bytes.substr(0, 100), 0));
        const std::size_t pageEnd = std::min<std::size_t>(bytes.size(), 2 * 4096);
        const std::size_t rows = pageEnd > 300 ? pageEnd - 300 : 0;
        Write(dir / (stem + "-rows"), (i % 2 == 0 ? kPlayer : kPack) +
                                          Damage(i, 1, bytes.substr(rows, pageEnd - rows), rows));
    }
    // Whole files of the tables the verification reads closely.
    for (const char* name : {"O.DAT", "GV.DAT", "P.DAT"})
        Write(dir / (fs::path(name).stem().string() + "-whole"), kBoth + Damage(TableIndex(name), 0, CleanFile(name)));
    Write(dir / "cut-and-removed", kBoth + Damage(0, 2, std::string(), 0) + Damage(5, 3, std::string()));
}

// C.DAT of the small game with the settings row that remembers the position's path.
std::string TitleFileRemembering(const std::string& storedPath)
{
    const fs::path scratch = fuzz::ScratchDir() / "stored-path";
    fuzz::EmptyFolder(scratch);
    fuzz::WriteSmallGame(scratch);
    {
        Table c(*FindTableDef("C"));
        fuzz::Expect(c.Open(scratch) && c.Append({2, 99, storedPath}) && c.Close(), "cannot write row (2, 99)");
    }
    return FileBytes(scratch / "C.DAT");
}

void TableRegressions(const fs::path& dir)
{
    // The game's tables must not choose where Save writes.
    Write(dir / "stored-path-outside",
          kPlayer + Damage(TableIndex("C.DAT"), 0, TitleFileRemembering("/nonexistent/evil.ZVG")));
    Write(dir / "stored-path-relative",
          kPlayer + Damage(TableIndex("C.DAT"), 0, TitleFileRemembering("..\\..\\evil.ZVG")));
}

// One row of the runner target: kind, level, procedure (1 to 4) and operator, function, six parameters.
std::string Row(int kind, int level, int procedure, int oper, int func, std::initializer_list<int> parms = {})
{
    std::string out;
    out.push_back(static_cast<char>(kind));
    out.push_back(static_cast<char>(level));
    out.push_back(static_cast<char>((procedure - 1) | (oper << 2)));
    out.push_back(static_cast<char>(func));
    std::array<int, 6> p{};
    std::size_t i = 0;
    for (int v : parms)
        p[i++] = v;
    for (int v : p)
        out.push_back(static_cast<char>(static_cast<std::int8_t>(v)));
    return out;
}

constexpr int kCondition = 1, kLoop = 2, kCheck = 3, kAction = 5, kIf = 6, kThen = 7, kElse = 8, kRepeat = 12,
              kUntil = 13;
constexpr int kShowMessage = 1, kSetGV = 7, kCall = 11, kJump = 12, kEnd = 22;
constexpr int kCheckGV = 5;

char Flags(bool testing, bool mapUpdate, bool lookDir, int action)
{
    return static_cast<char>((testing ? 1 : 0) | (mapUpdate ? 2 : 0) | (lookDir ? 4 : 0) | (action << 3));
}

void RunnerSeeds(const fs::path& dir)
{
    // A task that narrates, counts in GV 1 and tests the count.
    const std::string counting = Row(kCondition, 0, 2, 0, 0) + Row(kIf, 1, 2, 0, 0) +
        Row(kCheck, 2, 2, 0, kCheckGV, {1, 0, 1, 0, 0}) + Row(kThen, 1, 2, 0, 0) +
        Row(kAction, 2, 2, 0, kShowMessage, {5}) + Row(kElse, 1, 2, 0, 0) +
        Row(kAction, 2, 2, 0, kSetGV, {1, 1, 1, 0, 1});
    const std::string intro = Row(kAction, 0, 1, 0, kShowMessage, {6});
    const std::string useTask = Row(kAction, 0, 3, 0, kCall, {5}) + Row(kAction, 0, 3, 0, kSetGV, {2, 1, 1, 0, 3});
    const std::string everyTurn = Row(kAction, 0, 4, 0, kShowMessage, {4});
    for (int action = 0; action < 8; ++action) {
        Write(dir / ("action-" + std::to_string(action)),
              std::string(1, Flags(action % 2 == 1, action % 3 == 0, true, action)) + intro + counting + useTask +
                  everyTurn);
    }
    // A loop that counts to three in GV 1, then calls and jumps.
    Write(dir / "loop-until",
          std::string(1, Flags(true, false, true, 0)) + Row(kLoop, 0, 1, 0, 0) + Row(kRepeat, 1, 1, 0, 0) +
              Row(kAction, 2, 1, 0, kSetGV, {1, 1, 1, 0, 1}) + Row(kAction, 2, 1, 0, kShowMessage, {6}) +
              Row(kUntil, 1, 1, 0, 0) + Row(kCheck, 2, 1, 0, kCheckGV, {1, 0, 1, 0, 3}) +
              Row(kAction, 0, 1, 0, kCall, {2}) + Row(kAction, 0, 1, 0, kJump, {3}) + counting + useTask);
    // Talking opens the conversation (its first choice is clicked); the response runs procedure 5.
    constexpr int kConversation = 23, kEndGame = 32;
    Write(dir / "conversation",
          std::string(1, Flags(true, false, true, 3)) + Row(kAction, 0, 3, 0, kShowMessage, {6}) +
              Row(kAction, 0, 3, 0, kConversation, {1, 0, 1}));
    // The introduction ends the game.
    Write(dir / "end-game", std::string(1, Flags(false, false, false, 0)) + Row(kAction, 0, 1, 0, kShowMessage, {7}) +
                                Row(kAction, 0, 1, 0, kEndGame));
    // Calls of a procedure by itself and an end of every procedure.
    Write(dir / "recursion",
          std::string(1, Flags(true, true, false, 0)) + Row(kAction, 0, 2, 0, kCall, {2}) +
              Row(kAction, 0, 1, 0, kCall, {2}) + Row(kAction, 0, 1, 0, kEnd, {2}));
}

// Nested endless loops around one action: the inner loop runs until its pass limit on every pass of the outer.
std::string EndlessLoops(int procedure, const std::string& action)
{
    const auto never = [procedure](int level) { return Row(kCheck, level, procedure, 0, kCheckGV, {1, 0, 1, 0, 99}); };
    return Row(kLoop, 0, procedure, 0, 0) + Row(kRepeat, 1, procedure, 0, 0) + Row(kLoop, 2, procedure, 0, 0) +
        Row(kRepeat, 3, procedure, 0, 0) + action + Row(kUntil, 3, procedure, 0, 0) + never(4) +
        Row(kUntil, 1, procedure, 0, 0) + never(2);
}

void RunnerRegressions(const fs::path& dir)
{
    constexpr int kChangeTime = 27, kSetRoomStatus = 40;
    // The introduction narrates inside nested endless loops.
    Write(dir / "introduction-narrates-in-endless-loops",
          std::string(1, Flags(false, false, true, 0)) + EndlessLoops(1, Row(kAction, 4, 1, 0, kShowMessage, {6})));
    // An Examine task changes a room's status (a map redraw with Map Update Mode on) in endless loops.
    Write(dir / "room-status-in-endless-loops",
          std::string(1, Flags(false, true, true, 0)) +
              EndlessLoops(2, Row(kAction, 4, 2, 0, kSetRoomStatus, {3, 4, 2})));
    // An Examine task adds a second to the game clock in endless loops.
    Write(dir / "game-time-in-endless-loops",
          std::string(1, Flags(true, false, true, 0)) +
              EndlessLoops(2, Row(kAction, 4, 2, 0, kChangeTime, {1, 2, 1, 0, 0, 1})));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zolv_fuzz_make_seeds FUZZ_DIR\n");
        return 2;
    }
    const fs::path corpus = fs::path(argv[1]) / "corpus";
    ArchiveSeeds(corpus / "archive");
    SettingsSeeds(corpus / "settings");
    TableSeeds(corpus / "tables");
    RunnerSeeds(corpus / "runner");
    TableRegressions(fs::path(argv[1]) / "regressions" / "tables");
    RunnerRegressions(fs::path(argv[1]) / "regressions" / "runner");
    return 0;
}
