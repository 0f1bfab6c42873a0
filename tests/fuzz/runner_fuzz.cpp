// runner_fuzz.cpp: random procedure rows in a small game, run by the real runner, checks and actions.
//
// The first input byte chooses the switches and the player's action; every further ten bytes are
// one row of table P: kind, level, procedure and operator, function, six parameters. Procedure 1
// is the introduction, 2 and 3 are tasks, 4 the path's procedures, an Active Task and the
// post-process procedure. New Game runs, then the chosen action; the map is drawn on a canvas
// that keeps nothing.
#include "engine/app/engine_setup.h"
#include "engine/app/game_init.h"
#include "engine/map/map_model.h"
#include "engine/procedures/runner.h"
#include "engine/world/conversation.h"
#include "engine/world/player_actions.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/small_game.h"
#include "tests/support/recording_ports.h"

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

namespace fs = std::filesystem;
using namespace zolv;

/** A canvas that draws nothing; Pixel shows the last solid rectangle, as the colour calibration expects. */
class NullCanvas : public Canvas {
public:
    CanvasSize Size() const override { return m_size; }
    void Resize(CanvasSize size) override { m_size = {std::max(size.width, 0), std::max(size.height, 0)}; }
    void Rectangle(const CanvasRect& rect) override
    {
        if (Brush().style == BrushStyle::Solid) {
            m_last = rect;
            m_lastColour = Brush().colour & 0xFFFFFF;
        }
    }
    void Line(CanvasPoint, CanvasPoint) override {}
    void Polygon(const std::vector<CanvasPoint>&) override {}
    void Text(CanvasPoint, const std::string&) override {}
    void TextClipped(const CanvasRect&, CanvasPoint, const std::string&) override {}
    int TextWidth(const std::string& text) override { return 6 * static_cast<int>(text.size()); }
    int TextHeight(const std::string&) override { return 14; }
    CanvasColour Pixel(CanvasPoint at) override
    {
        if (at.x < 0 || at.y < 0 || at.x >= m_size.width || at.y >= m_size.height)
            return kNoPixel;
        const bool inLast = at.x >= m_last.left && at.x < m_last.right && at.y >= m_last.top && at.y < m_last.bottom;
        return inLast ? m_lastColour : 0xFFFFFF;
    }

private:
    CanvasSize m_size;
    CanvasRect m_last;
    CanvasColour m_lastColour = 0xFFFFFF;
};

class NullMapImages : public MapImages {
public:
    Canvas* LevelImage(int level) override
    {
        return level >= 1 && level <= 5 ? &m_levels[static_cast<std::size_t>(level - 1)] : nullptr;
    }
    CanvasSize ScrollBoxSize(int) override { return {200, 150}; }

private:
    std::array<NullCanvas, 5> m_levels;
};

// Small numbers name the game's items, messages and variables; a few bytes stand for the edges.
int Parameter(std::uint8_t b)
{
    switch (b) {
    case 0x7D: return 100000;
    case 0x7E: return INT_MAX;
    case 0x7F: return 32767;
    case 0x80: return INT_MIN;
    case 0x81: return -32768;
    default: return static_cast<std::int8_t>(b);
    }
}

struct FuzzRow {
    int gNum = 1;
    int kind = 0;
    int level = 0;
    int oper = 0;
    int func = 0;
    std::array<int, 6> parm{};
};

std::vector<FuzzRow> DecodeRows(const std::uint8_t* data, std::size_t size)
{
    std::vector<FuzzRow> rows;
    for (std::size_t at = 0; at + 10 <= size; at += 10) {
        const std::uint8_t* b = data + at;
        FuzzRow row;
        row.kind = b[0] % 14;
        // Mostly levels a tree can have; now and then a negative one.
        row.level = b[1] >= 0xF0 ? static_cast<std::int8_t>(b[1]) : b[1] % 8;
        row.gNum = 1 + (b[2] & 3);
        row.oper = (b[2] >> 2) & 3;
        row.func = b[3] % 48;
        for (std::size_t i = 0; i < 6; ++i)
            row.parm[i] = Parameter(b[4 + i]);
        rows.push_back(row);
    }
    return rows;
}

void WriteRows(Table& p, const std::vector<FuzzRow>& rows)
{
    fuzz::Expect(p.Begin(), "table P does not start a transaction");
    std::array<int, fuzz::kFuzzProcedureCount + 1> seq{};
    std::array<std::vector<int>, fuzz::kFuzzProcedureCount + 1> levels;
    for (const FuzzRow& row : rows) {
        auto& mine = levels[static_cast<std::size_t>(row.gNum)];
        // The parent is the nearest earlier row one level up, as the construction tool stores it.
        int parent = -1;
        for (std::size_t j = mine.size(); j-- > 0;) {
            if (static_cast<long long>(mine[j]) == static_cast<long long>(row.level) - 1) {
                parent = static_cast<int>(j);
                break;
            }
        }
        mine.push_back(row.level);
        const int gSeq = seq[static_cast<std::size_t>(row.gNum)]++;
        fuzz::Expect(p.Append({row.gNum, gSeq, row.kind, row.level, row.oper, row.func, row.parm[0], row.parm[1],
                               row.parm[2], row.parm[3], row.parm[4], row.parm[5], parent}),
                     "a procedure row cannot be written");
    }
    fuzz::Expect(p.Commit(), "table P does not commit");
}

void SetSwitch(Table& gv, int gvNum, bool on)
{
    std::optional<Row> row = gv.Find("GVNum", {gvNum});
    fuzz::Expect(row.has_value(), "a switch row of the small game is missing");
    row->Set("GVVal", on ? 1 : 0);
    fuzz::Expect(gv.Post(*row), "a switch cannot be set");
}

bool Playing(Session& session)
{
    return !session.Ending() && session.Play().endState == GameEndState::Playing;
}

void PlayerAction(Session& session, int choice)
{
    switch (choice) {
    case 0: ExamineItem(session, 1, ItemType::Object); break;
    case 1:
        TakeItem(session, 1, ItemType::Object);
        if (Playing(session))
            DropItem(session, 1, ItemType::Object);
        break;
    case 2: UseItem(session, 1, ItemType::Object, "lamp"); break;
    case 3: TalkToItem(session, 2, ItemType::Person); break;
    case 4: MovePerson(session, 1, 3, true); break;
    case 5: LookInDirection(session, 3); break;
    case 6:
        UseItem(session, 2, ItemType::Object, "key");
        if (Playing(session))
            UseItemWith(session, 1, ItemType::Object);
        break;
    default:
        ListenToItem(session, 4, ItemType::Room);
        if (Playing(session))
            ExamineItem(session, 1, ItemType::Object);
        break;
    }
}

// Every value the game keeps in GV stays a small integer whatever the procedures did.
void CheckVariables(Session& session)
{
    Table& gv = session.Db().Get(TableId::GV);
    if (!gv.IsOpen())
        return;
    gv.ForEach([](const Row& row) {
        const Value& v = row.Get("GVVal");
        fuzz::Expect(!v.IsInt() || (v.AsInt() >= -32768 && v.AsInt() <= 32767),
                     "a global variable left the range of a small integer");
        return true;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t flags = data[0];
    const std::vector<FuzzRow> rows = DecodeRows(data + 1, size - 1);

    const fs::path& program = fuzz::ProgramDir();
    fuzz::EmptyFolder(program / "Saved Games");
    fuzz::WriteSmallGame(program / "PData");

    test::RecordingPorts ports;
    Session session(program, ports.AsPorts());
    ConnectEngine(session);
    NullMapImages images;
    MapModel map(session, images);
    AttachMap(session, map);
    session.FinishPauseMs() = 0;
    session.UserSettings().Set(SettingPos::GettingStarted, 0);
    int clicks = 0;
    ports.onConversation = [&session, &clicks] {
        if (clicks++ < 3)
            ClickChoice(session, 0);
    };

    GameDatabase& db = session.Db();
    db.SetDirectory(session.PDataDir());
    fuzz::Expect(db.VerifyDatabase(), "the small game does not verify");
    WriteRows(db.Get(TableId::P), rows);
    Table& gv = db.Get(TableId::GV);
    SetSwitch(gv, -6, (flags & 1) != 0);  // Testing Mode
    SetSwitch(gv, -12, (flags & 2) != 0); // Map Update Mode
    SetSwitch(gv, -2, (flags & 4) != 0);  // Look (Dir)

    InitialiseGame(session, StatusBarId::Welcome, 5);
    session.Runner().stepLimit = fuzz::kFuzzStepLimit;
    RunStartOfGameSequence(session);
    fuzz::Expect(session.Runner().depth < 0, "a procedure is still running after the start of the game");
    if (Playing(session)) {
        PlayerAction(session, (flags >> 3) & 7);
        fuzz::Expect(session.Runner().depth < 0, "a procedure is still running after the player's action");
    }
    CheckVariables(session);
    // ZOLV_FUZZ_SHOW=1 shows what an input did, for looking into a finding.
    if (std::getenv("ZOLV_FUZZ_SHOW") != nullptr) {
        std::fprintf(stderr, "%zu rows, %d steps\nnarration: %s\nstatus: %s\n", rows.size(),
                     session.Runner().stepCounter, session.Display().screen.narrationText.c_str(),
                     session.Display().mainStatus.panels[0].c_str());
        for (const std::string& line : ports.log)
            std::fprintf(stderr, "  %s\n", line.c_str());
    }
    return 0;
}
