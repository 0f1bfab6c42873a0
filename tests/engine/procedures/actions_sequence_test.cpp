// actions_sequence_test.cpp: one run that performs every action code once, in order, on the test game.
#include "engine/procedures/catalogue_dispatcher.h"
#include "engine/world/item_values.h"
#include "tests/engine/procedures/actions_test_support.h"

namespace zolv::test {
namespace {

// Builds a row that shapes the control flow rather than performing an action. The level gives the
// nesting: Repeat and Until sit one below their Loop, and what belongs to them one deeper.
ProcRow Structure(RowKind kind, int level, int func = 0, std::array<int, 6> parms = {})
{
    return ProcRow{.GSeq = 0, .GType = static_cast<int>(kind), .GLevel = level, .GOper = kOperAnd, .GFunc = func,
                   .GParm = parms};
}

// Procedure 60 runs codes 0 to 12: 10 inside a loop, 11 calls 61 (code 22, relative, so 60 goes on), 12 jumps
// to 62, which runs 13 to 44 but 22, 23 and 32, then 23; the conversation window runs 63 with code 32.
GameFixture SequenceGame()
{
    GameFixture game = ActionGame();
    game.Verb(1, 1, 14, 0).Verb(2, 3, 15, 0);
    // Each of the four procedures ends with a row that sets GV1 to the procedure's own number.
    // None of these may run, because the row before it jumps, ends the procedure or ends the game,
    // so a GV1 other than 0 names the procedure that ran too far.
    game.Procedure(60, Numbered({
                           ActionRow(0),
                           ActionRow(1, {10}),
                           ActionRow(2, {2, 3, 1, 0, 2}),
                           ActionRow(3, {1, 1, 1, 0, 2}),
                           ActionRow(4, {1, 0, 4, 0, 1, 1}),
                           ActionRow(5, {3, 1, 3}),
                           ActionRow(6, {0, 2}),
                           ActionRow(7, {5, 1, 1, 0, 1}),
                           ActionRow(8, {2, 2, 1, 0, 4}),
                           ActionRow(9, {1, 2, 1, 0, 7}),
                           Structure(RowKind::Loop, 0),
                           Structure(RowKind::Repeat, 1),
                           ActionRow(10, {}, 2),
                           Structure(RowKind::Until, 1),
                           Structure(RowKind::Check, 2),
                           ActionRow(11, {61}),
                           ActionRow(12, {62}),
                           ActionRow(7, {1, 0, 1, 0, 60}),
                       }));
    game.Procedure(61, Numbered({ActionRow(22, {1}), ActionRow(7, {1, 0, 1, 0, 61})}));
    // The order matters for the path rows: 16 lays the path from room 7 to room 3, and 18, 19 and
    // 20 then set the status, visibility and move procedure of that same exit. Row 13 shows
    // message 12 before row 24 appends to it. Row 23 has to come last of the actions, since it
    // ends the game.
    game.Procedure(62, Numbered({
                           ActionRow(13, {12, 11}),
                           ActionRow(14, {5, 4, 7, 3, 1}),
                           ActionRow(15, {1, 0, 6}),
                           ActionRow(16, {1, 1, 7, 4, 3}),
                           ActionRow(17, {3, 0, 3, 4}),
                           ActionRow(18, {1, 0, 7, 4, 3}),
                           ActionRow(19, {1, 0, 7, 4, 3}),
                           ActionRow(20, {1, 0, 7, 4, 1, 61}),
                           ActionRow(21, {1, 1, 1, 5}),
                           ActionRow(24, {12, 1, 1, 0, 11}),
                           ActionRow(25),
                           ActionRow(26, {1, 1, 1, 0, 4}),
                           ActionRow(27, {1, 0, 1, 0, 4}),
                           ActionRow(28, {1, 1}),
                           ActionRow(29, {2}),
                           ActionRow(30, {1, 0, 1, 0, 2, 3}),
                           ActionRow(31, {2, 0, 2, 3}),
                           ActionRow(33, {4, 0, 3, 4, 2}),
                           ActionRow(34, {2, 3, 1, 12}),
                           ActionRow(35, {0, 0, 1, 17}),
                           ActionRow(36, {1, 0, 1, 0, 5}),
                           ActionRow(37, {1, 2}),
                           ActionRow(38, {2, 0, 3}),
                           ActionRow(39, {2, 3, 3, 0, 2}),
                           ActionRow(40, {7, 4, 4}),
                           ActionRow(41, {1, 0, 1, 0, 2, 1}),
                           ActionRow(42, {0, 1, 0, 0, 2, 3}),
                           ActionRow(43, {1, 4, 4, 0, 6}),
                           ActionRow(44, {1, 0, 1, 50}),
                           ActionRow(23, {1, 0, 1}),
                           ActionRow(7, {1, 0, 1, 0, 62}),
                       }));
    game.Procedure(63, Numbered({ActionRow(32), ActionRow(7, {1, 0, 1, 0, 63})}));
    return game;
}

TEST_F(ActionsTest, EveryActionCodeOnceInOneRun)
{
    Start(SequenceGame());
    CatalogueDispatcher catalogue;
    // The runner keeps a pointer to this local object, which therefore has to live until both the
    // main run and the nested conversation run are over.
    session.Runner().dispatcher = &catalogue;
    // Both hooks write to one list, so comparing it checks the order of the calls as well as their
    // arguments.
    std::vector<std::string> events;
    ActionHooks& hooks = session.Runner().actions.hooks;
    hooks.movePerson = [&](int person, int direction, bool obey) {
        events.push_back("move " + std::to_string(person) + " " + std::to_string(direction) + (obey ? " obeying" : ""));
    };
    hooks.openConversation = [&](int c, int n, int t, bool attitude) {
        events.push_back("conversation " + std::to_string(c) + " with " + std::to_string(n) + "/" +
                         std::to_string(t) + (attitude ? " attitude" : ""));
    };
    // The conversation procedure is started from inside the port callback, so it runs nested
    // rather than after the main run.
    ports.onConversation = [&] { RunProcedure(session, true, 63); };
    // There is a single answer for the single game over expected below.
    ports.gameOverAnswers = {true};
    SetContext(session, 0, 0, 0, 0, 3, 3, 0);

    RunProcedure(session, true, 60);

    // A depth below zero means that no procedure is left running, although the run went through a
    // call, a jump and a nested conversation.
    EXPECT_LT(session.Runner().depth, 0);
    EXPECT_EQ(GV(1), 0) << "no row after a jump, an end or a conversation ran";
    EXPECT_EQ(events, (std::vector<std::string>{"move 2 3 obeying", "conversation 1 with 2/3 attitude"}));
    // Only the message of row 1 is narrated; the cut scene text of row 13 went to the report
    // alone.
    EXPECT_EQ(session.Display().screen.narrationText, "Hello there.");
    EXPECT_EQ(GetAppearance(session, 2, ItemType::Person), 2);
    EXPECT_EQ(GetState(session, 1, ItemType::Object), 2);
    EXPECT_TRUE(HasProperty(session, 1, ItemType::Object, 4));
    EXPECT_EQ(ObjectRoom(3), 3);
    EXPECT_EQ(ObjectRoom(1), 4);
    EXPECT_EQ(session.Play().lastMoveResult, Decision::AllowSilent);
    EXPECT_EQ(session.Play().lastLookResult, Decision::PreventReported);
    EXPECT_EQ(session.Play().lastThrowResult, Decision::PreventSilent);
    EXPECT_EQ(GV(5), 8);
    EXPECT_EQ(SceneryRooms(2), (std::vector<int>{3, 4}));
    EXPECT_EQ(SceneryRooms(1), (std::vector<int>{4}));
    ASSERT_EQ(ports.reports.size(), 1u);
    EXPECT_EQ(ports.reports[0].caption, "The Title");
    EXPECT_EQ((std::array<int, 2>{RoomRow(5).Int("MCol"), RoomRow(5).Int("MRow")}), (std::array<int, 2>{7, 3}));
    EXPECT_TRUE(session.State().options.mapUpdateMode);
    const Row north = ExitRow(7, 1);
    // The values trace back to four rows: 16 gives destination 3 and type 1, status 3 is stored as
    // 2, visibility 3 is stored as 2, and 61 is the move procedure.
    EXPECT_EQ((std::array<int, 5>{north.Int("XDest"), north.Int("XType"), north.Int("XStatus"), north.Int("XVis"),
                                  north.Int("XPgmMove")}),
              (std::array<int, 5>{3, 1, 2, 2, 61}));
    // Row 17 destroyed the path between rooms 3 and 4, checked next, while the way back laid by
    // row 16 from room 3 to room 7 stays.
    EXPECT_EQ(ExitRow(3, 5).Int("XDest"), 7);
    EXPECT_EQ(ExitRow(3, 3).Int("XDest"), 0);
    EXPECT_EQ(ExitRow(4, 7).Int("XDest"), 0);
    EXPECT_EQ(Verb(1, 1, 11), 5);
    // The title appears once at the end, so the append row ran exactly one time.
    EXPECT_EQ(MessageTextOf(12), "Body text.The Title");
    EXPECT_EQ(ports.Lines("wait 500").size(), 1u);
    EXPECT_EQ(session.State().turnCounter, 5);
    EXPECT_FALSE(session.Runner().actions.conversation.choiceValid);
    EXPECT_EQ(session.Runner().actions.conversation.response, 17);
    EXPECT_TRUE(HasKnowledge(session, 2, 1));
    EXPECT_EQ(Verb(2, 3, 16), 1);
    EXPECT_EQ(GV(2), 3);
    EXPECT_EQ(Verb(2, 3, 17), 12);
    EXPECT_EQ(session.State().score, 15);
    EXPECT_EQ(GV(3), 15);
    // Row 40 asked for status 4, which is stored one lower.
    EXPECT_EQ(RoomRow(7).Int("RStatus"), 3);
    EXPECT_EQ(session.Db().Get(TableId::Vc).Lookup("VNum;VLayer;VChoice", {1, 1, 2}, "VCActive").AsInt(), 1);
    EXPECT_EQ(Context().subjectNum, 2);
    EXPECT_EQ(GV(4), 6);
    EXPECT_EQ(GV(-4), 50);
    EXPECT_EQ(ports.Lines("game over").size(), 1u);
    EXPECT_EQ(session.Play().endState, GameEndState::BackToWelcome);
}

} // namespace
} // namespace zolv::test
