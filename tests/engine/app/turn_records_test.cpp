// turn_records_test.cpp: each finished turn written through to PData, undone and replayed, on the bundled Tidewatch.
#include "engine/app/action_modes.h"
#include "engine/app/engine_setup.h"
#include "engine/app/game_init.h"
#include "engine/app/packages.h"
#include "engine/app/program_start.h"
#include "engine/app/turn_records.h"
#include "engine/common/files.h"
#include "engine/database/turn_journal.h"
#include "engine/source/source_reader.h"
#include "engine/source/table_files.h"
#include "engine/world/conversation.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <sstream>

namespace zolv {
namespace {

namespace fs = std::filesystem;

/** The walkthrough of tests/cli/play/tidewatch_walkthrough up to its last action; numbers are conversation choices. */
const std::vector<std::string> kWalkthrough{
    "look east", "go north", "go north", "go east", "go north", "examine tall clock", "go down", "go up",
    "go west", "talk Ossian 1 2 1 2 3 4 3 3 3 1", "take ham bone", "take box of matches", "go east", "go south",
    "throw ham bone west", "go east", "take storm lantern", "use box of matches with storm lantern", "go west",
    "go west", "go down", "take clay pipe", "examine crack in the rock", "go west", "take bell clapper", "go up",
    "go west", "use clay pipe with Ossian", "go east", "go up", "go up", "use bell clapper with tide bell",
    "go east", "look east", "go west"};
/** The walkthrough's last action: the ending. */
const std::string kEnding = "use tide bell";

// Null is spelled out so that it does not look like an empty text. A blob shows only its size, 12
// bytes as blob12, so two blobs of equal size compare as equal.
std::string Text(const Value& v)
{
    if (v.IsNull())
        return "null";
    if (v.IsBlob())
        return "blob" + std::to_string(v.AsBlob().size());
    return v.AsText();
}

/** One run of the program on a directory whose PData holds Tidewatch. */
struct PlayRun {
    explicit PlayRun(const fs::path& dir) : session(dir, ports.AsPorts())
    {
        ports.display = &session.Display();
        StartProgram(session);
        session.FinishPauseMs() = 0;
        session.UserSettings().Set(SettingPos::GettingStarted, 0);
        ConnectEngine(session);
        // A fixed seed gives each run the same random numbers, so that a failure can be repeated.
        session.Random().seed(17);
        // Feeds the queued choices to a conversation until the queue is empty or the conversation
        // closes. Do notes in closed how many close lines the log held before the talk; one more
        // ends the loop, and choices left over stay in the queue for Do to report. The lambda
        // holds this, so a PlayRun must not be copied or moved.
        ports.onConversation = [this] {
            while (!choices.empty() && ports.Lines("close conversation").size() == closed) {
                const int choice = choices.front();
                // Taken off the queue before the click, so that if the click leads back into this
                // callback, it goes on with the next choice.
                choices.pop_front();
                // The walkthrough counts choices from 1, ClickChoice from 0.
                ClickChoice(session, choice - 1);
            }
        };
    }

    /** Game initialisation and the start of the game, as Continue does. */
    void Begin()
    {
        ASSERT_TRUE(session.Db().VerifyDatabase());
        InitialiseGame(session, StatusBarId::Welcome, 10);
        RunStartOfGameSequence(session);
        ASSERT_TRUE(session.Display().mainVisible);
    }

    /** The entry named name on either list: (list, index). */
    std::pair<ItemListId, int> Entry(const std::string& name)
    {
        const GameScreenModel& screen = session.Display().screen;
        // The environment is searched before the inventory and the first match wins, so an entry
        // in the room goes before a carried one that starts with the same words.
        for (const auto& [id, list] : {std::pair{ItemListId::Environment, &screen.environment},
                                        std::pair{ItemListId::Inventory, &screen.inventory}}) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                // Names as zolv-play takes them: a lantern "(unlit)" is still the storm lantern.
                if ((*list)[i].name.starts_with(name))
                    return {id, static_cast<int>(i)};
            }
        }
        std::string shown;
        for (const ListEntry& e : screen.environment)
            shown += "[" + e.name + "]";
        // ADD_FAILURE marks the test as failed but does not stop it, so the caller still gets a
        // pair, with -1 as the index.
        ADD_FAILURE() << "no entry " << name << " in " << shown << " room " << session.World().currentRoom;
        return {ItemListId::Environment, -1};
    }

    static int Direction(const std::string& word)
    {
        // The position in this list plus one is the direction's number: north 1, east 3, south 5,
        // west 7, up 9, down 10. An unknown word gives 0.
        const std::vector<std::string> names{"north", "ne", "east", "se", "south", "sw", "west", "nw", "up", "down"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == word)
                return static_cast<int>(i) + 1;
        }
        ADD_FAILURE() << "no direction " << word;
        return 0;
    }

    void Click(int mode, const std::string& name)
    {
        // The mode comes first, because the click on the list is carried out in whatever mode is
        // then set.
        SetActionMode(session, mode);
        const auto [list, index] = Entry(name);
        ClickItemList(session, list, MouseButton::Left, index);
    }

    /** Plays one line of the walkthrough, as zolv-play would. */
    void Do(const std::string& line)
    {
        // A line needs a verb and something after it. Without a space, find gives npos, npos + 1
        // wraps to 0, and rest would be the whole line again.
        const std::size_t space = line.find(' ');
        const std::string verb = line.substr(0, space);
        std::string rest = line.substr(space + 1);
        if (verb == "go") {
            // The same compass click walks in this mode and only looks in kModeLookDir. The mode
            // is set each time because the line before may have left another one.
            SetActionMode(session, kModeExamine);
            ClickCompass(session, MouseButton::Left, Direction(rest));
        } else if (verb == "look") {
            SetActionMode(session, kModeLookDir);
            ClickCompass(session, MouseButton::Left, Direction(rest));
        } else if (verb == "take") {
            Click(kModeTakeDrop, rest);
        } else if (verb == "examine") {
            Click(kModeExamine, rest);
        } else if (verb == "talk") {
            // "talk Ossian 1 2 1" gives the partner Ossian and the choices 1, 2, 1. The partner
            // has to be a single word, and the loop ends when no more numbers can be read.
            std::istringstream words(rest);
            std::string partner;
            words >> partner;
            for (int choice = 0; words >> choice;)
                choices.push_back(choice);
            // This count and the choices must be in place before the click, because the
            // conversation runs through onConversation while the click is being handled.
            closed = ports.Lines("close conversation").size();
            Click(kModeTalk, partner);
            EXPECT_TRUE(choices.empty()) << "the conversation took every choice";
        } else if (verb == "throw") {
            // The last word is the direction and the rest is the item, which may have several
            // words: "ham bone west" splits into "ham bone" and "west".
            const std::size_t last = rest.rfind(' ');
            Click(kModeUse, rest.substr(0, last));
            ClickCompass(session, MouseButton::Left, Direction(rest.substr(last + 1)));
        } else if (const std::size_t with = rest.find(" with "); with != std::string::npos) {
            Click(kModeUse, rest.substr(0, with));
            // " with " is six characters long, so with + 6 is where the second name starts: "storm
            // lantern" in "box of matches with storm lantern". It is looked up after the first
            // click, when the lists are as that click left them.
            const auto [list, index] = Entry(rest.substr(with + 6));
            ClickItemList(session, list, MouseButton::Left, index);
        } else {
            // What remains is an item used by itself, such as "tide bell" in the ending.
            Click(kModeUse, rest);
        }
    }

    /** Every table row, memory-table row and the program state an undo restores, as text. */
    std::string State(bool withDecisions = true)
    {
        std::ostringstream out;
        GameDatabase& db = session.Db();
        for (const TableDef& def : TableCatalogue()) {
            Table& table = db.Get(def.id);
            // O, S and Pp are compared through the memory tables they mirror.
            if (!table.IsOpen() || def.id == TableId::O || def.id == TableId::S || def.id == TableId::Pp)
                continue;
            // The letters and the separators keep the parts apart, so that equal text means equal
            // tables.
            out << def.letters << ":";
            // Rows are compared by value and in the order the table gives them; their row ids are
            // not part of the text.
            for (const Row& row : table.Rows()) {
                for (const Value& v : row.Values())
                    out << Text(v) << ",";
                out << ";";
            }
            out << "\n";
        }
        // Each memory row is written as a letter, its number and its room, so object 3 in room 2
        // starts with o3@2. The description is included for objects, and the previous rooms and
        // last direction for people.
        db.Memory().mtObj.ForEach([&](const ObjRow& r) { out << "o" << r.ONum << "@" << r.ORm << r.ODesc << ";"; });
        db.Memory().mtScen.ForEach([&](const ScenRow& r) { out << "s" << r.SNum << "@" << r.SRm << ";"; });
        db.Memory().mtPpl.ForEach([&](const PplRow& r) {
            out << "p" << r.PNum << "@" << r.PRm << "," << r.PPreRm << "," << r.PPrevRm << "," << r.PLastDir << ";";
        });
        const ProgramState& state = session.State();
        out << "\nturn " << state.turnCounter << " score " << state.score << " room " << session.World().currentRoom
            << " parent " << session.World().mapParent << " look " << state.options.lookDir << " throw "
            << state.options.throwDir;
        // A game started from copied files has no last move, look or throw of its own, so the
        // crash test leaves these results out.
        if (withDecisions)
            out << " move " << static_cast<int>(session.Play().lastMoveResult) << "/"
            << static_cast<int>(session.Play().lastLookResult) << "/" << static_cast<int>(session.Play().lastThrowResult);
        return out.str();
    }

    /** What the screen shows of the game's state (not the narration, whose move texts are random). */
    std::string Screen()
    {
        const GameScreenModel& screen = session.Display().screen;
        std::string out = screen.descriptionText + "|";
        for (const ListEntry& e : screen.environment)
            out += e.name + ",";
        out += "|";
        for (const ListEntry& e : screen.inventory)
            out += e.name + ",";
        return out + "|" + session.Display().mainStatus.panels[2];
    }

    // Declared above the session because the session is built from it; members are built in this
    // order.
    test::RecordingPorts ports;
    Session session;
    std::deque<int> choices;
    std::size_t closed = 0;
};

// Plays the bundled game through a PlayRun: Do turns a line of the walkthrough into the clicks of
// a player, State and Screen turn the outcome into text, and the tests compare those texts across
// undo, replay and a copy of the files. SetUp writes the tables into a fresh folder first, so each
// test begins at the start of the game.
class TurnRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Found from the place of this source file: three folders up from tests/engine/app is the
        // one that holds games.
        const auto source = ReadGameSourceFile(fs::path(__FILE__).parent_path() / "../../../games/tidewatch.yaml");
        ASSERT_TRUE(source.problems.empty());
        std::string error;
        ASSERT_TRUE(WriteTableFiles(source.tables, dir / "PData", error)) << error;
        // Only after the tables are written, because Begin verifies what it finds in PData.
        run = std::make_unique<PlayRun>(dir.Path());
        run->Begin();
    }

    Session& S() { return run->session; }

    test::TempDir dir;
    // Declared after dir and so destroyed before it: the program lets go of its files while the
    // folder still exists.
    std::unique_ptr<PlayRun> run;
};

TEST_F(TurnRecordsTest, EveryTurnCanBeUndoneAndReplayedToTheSameGame)
{
    // The state after each recorded turn, from the start of the game on.
    std::vector<std::string> states{run->State()};
    // The three lists start with the game before any turn, so entry i + 1 belongs to the
    // walkthrough's line i. The 35 lines give 36 entries.
    std::vector<std::string> screens{run->Screen()};
    std::vector<std::string> transcripts{S().GameTranscript().PlainText()};
    std::vector<std::size_t> lineOfRecord;
    for (std::size_t i = 0; i < kWalkthrough.size(); ++i) {
        const std::size_t before = S().Undo().Count();
        run->Do(kWalkthrough[i]);
        // Each line must record exactly one turn. With none or two, the entries above and the undo
        // records would no longer match, and the checks below would compare the wrong turns.
        ASSERT_EQ(S().Undo().Count(), before + 1) << kWalkthrough[i] << " is one turn: " << S().Display().screen.narrationText;
        states.push_back(run->State());
        screens.push_back(run->Screen());
        transcripts.push_back(S().GameTranscript().PlainText());
        lineOfRecord.push_back(i);
    }
    const std::string end = states.back();
    // If playing had changed nothing, the comparisons during undo and replay would all hold
    // without proving anything.
    ASSERT_NE(end, states.front());

    // Back to the start, one turn at a time: each undo gives exactly the game and screen of the turn before.
    for (std::size_t k = lineOfRecord.size(); k > 0; --k) {
        // k is the number of turns still recorded. With 35 of them, the first undo leaves 34 and
        // must give states[34], the game before the last turn; the last undo gives states[0].
        ASSERT_TRUE(CanUndo(S()));
        const UndoResult undone = UndoTurn(S());
        ASSERT_TRUE(undone.undone);
        EXPECT_EQ(undone.remaining, k - 1);
        ASSERT_EQ(run->State(), states[k - 1]) << "undo of " << kWalkthrough[lineOfRecord[k - 1]];
        EXPECT_EQ(run->Screen(), screens[k - 1]) << "undo of " << kWalkthrough[lineOfRecord[k - 1]];
        EXPECT_EQ(S().GameTranscript().PlainText(), transcripts[k - 1]);
        // Undo counts as a change to the game, so the modified mark must be set after it.
        EXPECT_TRUE(S().State().current.modified);
    }
    EXPECT_FALSE(CanUndo(S()));
    // Asked with nothing recorded, UndoTurn reports that it undid nothing instead of failing.
    EXPECT_FALSE(UndoTurn(S()).undone);

    // Played again, the same actions lead through the same games.
    for (std::size_t k = 0; k < lineOfRecord.size(); ++k) {
        // The undos led back to states[0], so replaying line k must give states[k + 1]. Only the
        // game is compared here, not the screen or the transcript.
        run->Do(kWalkthrough[lineOfRecord[k]]);
        ASSERT_EQ(run->State(), states[k + 1]) << "replay of " << kWalkthrough[lineOfRecord[k]];
    }

    // The ending: a turn that ends the game leaves nothing to undo.
    run->ports.gameOverAnswers.push_back(true);
    run->Do(kEnding);
    EXPECT_NE(S().Play().endState, GameEndState::Playing);
    EXPECT_FALSE(CanUndo(S()));
    // The replay had left 35 turns recorded; the ending drops them all, not just its own.
    EXPECT_EQ(S().Undo().Count(), 0u);
    EXPECT_FALSE(UndoTurn(S()).undone);
}

TEST_F(TurnRecordsTest, EachTurnIsInPDataAtOnceSoContinueAfterACrashResumesIt)
{
    // The first twelve lines take in walking, looking, examining, the conversation and two items
    // taken.
    for (std::size_t i = 0; i < 12; ++i) {
        run->Do(kWalkthrough[i]);
        // A crash now: the files as they are, copied while the program still holds them.
        const fs::path crashed = dir / ("crash" + std::to_string(i));
        fs::create_directories(crashed / "PData");
        // Copied one by one while the first run still has its tables open and has not been told to
        // close or save, so a change not yet written to disk would be missing from the copy.
        for (const auto& file : fs::directory_iterator(dir / "PData"))
            fs::copy_file(file.path(), crashed / "PData" / file.path().filename());
        // The journal exists only while a turn is being written. Once Do returns, the turn is in
        // the tables and nothing is left to recover.
        EXPECT_FALSE(fs::exists(crashed / "PData" / kTurnJournalName));
        const std::string expected = run->State(false);

        PlayRun next(crashed);
        // The constructor opens no game, so the database can still be pointed at the copy;
        // verifying and initialising then follow in the same order as in Begin.
        next.session.Db().SetDirectory(crashed / "PData");
        ASSERT_TRUE(next.session.Db().VerifyDatabase());
        InitialiseGame(next.session, StatusBarId::Welcome, 10);
        // The same tables and positions, without the start-of-game sequence's turn end.
        EXPECT_EQ(next.State(false), expected) << "after " << kWalkthrough[i];
    }
}

TEST_F(TurnRecordsTest, UndoAfterSaveStillWorksAndNewDropsTheRecords)
{
    run->Do("go north");
    run->Do("go north");
    ASSERT_EQ(S().Undo().Count(), 2u);
    // Saving closes and reopens the tables; the records stay.
    ASSERT_TRUE(SavePosition(S(), dir / "Saved Games" / "two.ZVG", false));
    // Saving clears the modified mark, yet the two turns before it can still be undone: the mark
    // and the records are separate.
    EXPECT_FALSE(S().State().current.modified);
    EXPECT_TRUE(CanUndo(S()));
    EXPECT_TRUE(UndoTurn(S()).undone);
    // A game initialised again (New, Open, Load) starts without records or transcript.
    InitialiseGame(S(), StatusBarId::Main, 5);
    EXPECT_EQ(S().Undo().Count(), 0u);
    EXPECT_TRUE(S().GameTranscript().Entries().empty());
    EXPECT_FALSE(CanUndo(S()));
}

TEST_F(TurnRecordsTest, TheTranscriptKeepsEachTurnWithItsNumberAndLocation)
{
    // A reference to the transcript's own list, which grows as turns are played; the checks at the
    // end see the new entries through it.
    const auto& entries = S().GameTranscript().Entries();
    ASSERT_FALSE(entries.empty()) << "the introduction narrates";
    EXPECT_EQ(entries.front().turn, 0);
    for (std::size_t i = 1; i < 6; ++i)
        run->Do(kWalkthrough[i]);
    ASSERT_GE(entries.size(), 2u);
    // The counter has already gone on to the next turn when a turn is finished, so the newest
    // entry carries one less.
    EXPECT_EQ(entries.back().turn, S().State().turnCounter - 1);
    EXPECT_EQ(entries.back().room, S().World().currentRoom);
    EXPECT_FALSE(entries.back().location.empty());
    EXPECT_EQ(entries.back().location.front() == '<', false);
    EXPECT_EQ(entries.back().text, S().Display().screen.narrationText);
}

// Builds the changes of one turn by hand, writes them as a journal and lets RecoverTurnJournal
// carry them out, as after a program that ended between writing the journal and changing the
// tables. The test itself changes no table, so the new values can come only from the journal.
TEST(TurnJournal, AJournalLeftByAKilledCommitIsFinishedOnceAndThenGone)
{
    test::TempDir dir;
    const fs::path pdata = dir / "PData";
    const auto source = ReadGameSourceFile(fs::path(__FILE__).parent_path() / "../../../games/tidewatch.yaml");
    std::string error;
    ASSERT_TRUE(WriteTableFiles(source.tables, pdata, error)) << error;

    GameDatabase db(pdata);
    ASSERT_TRUE(db.OpenTable(TableId::GV));
    ASSERT_TRUE(db.OpenTable(TableId::O));
    const auto turn = db.Get(TableId::GV).Find("GVNum", {-1});
    ASSERT_TRUE(turn);
    const auto object = db.Get(TableId::O).Rows().front();
    // Counted beforehand to show that recovery changes the object's row in place and adds no
    // second one.
    const std::int64_t objects = db.Get(TableId::O).Count();
    TurnChanges changes;
    std::vector<Value> turnAfter = turn->Values();
    // Index 1 is the field GVVal, as the lookup after recovery shows.
    turnAfter[1] = Value(77);
    // A row change carries the values before as well as after, together with the row's id. Objects
    // go in below as memory rows instead, with their number in place of a row id.
    changes.rows.push_back({TableId::GV, turn->RowId(), turn->Values(), turnAfter});
    auto objectRow = MtObj::FromValues(object.Values());
    ASSERT_TRUE(objectRow);
    // A copy, so that the row before and the row after differ in the room alone.
    ObjRow moved = *objectRow;
    moved.ORm = 2;
    changes.objects.push_back({moved.ONum, *objectRow, moved});
    // Recovery is given the folder and not this database, so the tables are closed before it works
    // on the files.
    ASSERT_TRUE(db.Disconnect());
    ASSERT_TRUE(WriteTurnJournal(pdata, changes));

    // The second pass meets tables that already hold the changes. Writing 77 and room 2 over
    // themselves must give the same result and the same number of rows, because recovery can be
    // cut short and run again.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            ASSERT_TRUE(WriteTurnJournal(pdata, changes)) << "a kill during recovery leaves the journal";
        }
        EXPECT_TRUE(RecoverTurnJournal(pdata));
        EXPECT_FALSE(fs::exists(pdata / kTurnJournalName));
        // A new database in each pass reads what is on disk, and it is gone again before the next
        // recovery.
        GameDatabase check(pdata);
        ASSERT_TRUE(check.OpenTable(TableId::GV));
        ASSERT_TRUE(check.OpenTable(TableId::O));
        EXPECT_EQ(check.Get(TableId::GV).Lookup("GVNum", {-1}, "GVVal").AsInt(), 77);
        EXPECT_EQ(check.Get(TableId::O).Lookup("ONum", {moved.ONum}, "ORm").AsInt(), 2);
        EXPECT_EQ(check.Get(TableId::O).Count(), objects);
    }

    // A damaged journal is dropped, the tables left as they are.
    ASSERT_TRUE(WriteFileAtomically(pdata / kTurnJournalName, "ZOLV turn journal 1\ngarbage"));
    // Recovery reports false but still removes the file, so a journal that cannot be read does not
    // turn up again at the next recovery.
    EXPECT_FALSE(RecoverTurnJournal(pdata));
    EXPECT_FALSE(fs::exists(pdata / kTurnJournalName));
}

} // namespace
} // namespace zolv
