// conversation_test.cpp: the conversation engine on small games: layers, validation, responses, frequencies, the window's model.
#include "engine/world/conversation.h"

#include "engine/app/engine_setup.h"
#include "engine/procedures/catalogue_dispatcher.h"
#include "engine/procedures/procedure_dispatcher.h"
#include "engine/procedures/procedure_values.h"
#include "engine/world/item_values.h"
#include "tests/engine/procedures/runner_test_support.h"
#include "tests/engine/world/world_fixture.h"

#include <optional>
#include <tuple>

namespace zolv {
namespace {

// Codes of the conversation tests' catalogue; 29, 35 and 41 behave as the game's own actions.
constexpr int kCheckGVEquals = 20;  // GV P0 = P1
constexpr int kActTrace = 1;        // traces "m" + P0
constexpr int kActSetGV = 7;        // GV P0 := P1
constexpr int kActChoiceValid = 29; // choice valid := (P0 = 1)
constexpr int kActResponse = 35;    // response := P3 (P2 = 1) or GV P3
constexpr int kActChoiceActive = 41; // VCActive of (P0, P2, P4) := (P5 = 1)
constexpr int kActTraceContext = 43; // traces "ctx" and the seven context values

// A small catalogue that has just the check and the actions these tests need. Its actions write to
// the same window state, global variables and choice table that the engine reads, and the trace
// records which procedures ran and in what order.
class ConversationDispatcher : public ProcedureDispatcher {
public:
    bool EvaluateCheck(Session& session, const TEvalObj& row) override
    {
        // A check with another function code counts as false instead of failing the test.
        return row.Func() == kCheckGVEquals && GetGV(session, row.Parm(0)) == row.Parm(1);
    }

    int ExecuteAction(Session& session, const TEvalObj& row) override
    {
        ConversationWindowState& window = session.Runner().actions.conversation;
        switch (row.Func()) {
        case kActTrace:
            trace.push_back("m" + std::to_string(row.Parm(0)));
            break;
        case kActSetGV:
            SetGV(session, row.Parm(0), row.Parm(1));
            break;
        case kActChoiceValid:
            window.choiceValid = row.Parm(0) == 1;
            break;
        case kActResponse:
            // With P2 = 1 the response is P3 itself; otherwise P3 names the global variable that
            // holds it. For example, the parameters {0, 0, 2, 2} give response 33 while GV 2 is
            // 33.
            window.response = row.Parm(2) == 1 ? row.Parm(3) : GetGV(session, row.Parm(3));
            break;
        case kActChoiceActive: {
            Table& choices = session.Db().Get(TableId::Vc);
            // A choice that is not in the table is skipped without an error. The change is made on
            // the row that was found and reaches the table through Post.
            if (auto choice = choices.Find("VNum;VLayer;VChoice", {row.Parm(0), row.Parm(2), row.Parm(4)})) {
                choice->Set("VCActive", row.Parm(5) == 1);
                choices.Post(*choice);
            }
            break;
        }
        case kActTraceContext: {
            const ProcedureContext& c = session.Runner().context;
            std::string text = "ctx";
            for (int v : {c.subjectNum, c.subjectType, c.objectNum, c.objectType, c.actionRoom, c.personRoom,
                          c.direction})
                text += " " + std::to_string(v);
            trace.push_back(text);
            break;
        }
        default:
            break;
        }
        // Codes without a case also report kActionDone, so a mistyped code in a test shows up only
        // through its missing effect.
        return kActionDone;
    }

    std::vector<std::string> trace;
};

// One row of the choice table. The defaults describe an active, unused choice without a validation
// procedure, whose own text is written when it is taken. With VCType 0 the response is the second
// entry of VCParm, which is why many tests write {0, n} to lead to response n.
struct ChoiceSpec {
    int VNum = 1;
    int VLayer = 1;
    int VChoice = 1;
    int VSeq = 1;
    int VCMsg = 0;
    bool VCActive = true;
    int VCDisplay = -1;
    int VCFreq = 0;
    int VCType = 0;
    int VCVal = 0;
    std::array<int, 9> VCParm{};
};

// One response row. TFollow is the layer to go to: 0 stays on the current layer and -1 leads to
// the exit entry. With TAuto the engine takes a choice of that layer itself instead of listing it.
// TMsg is the answer's text and TPgm a procedure to run, with 0 for none.
struct ResponseSpec {
    int TNum = 1;
    int TFollow = 0;
    bool TAuto = false;
    int TMsg = 0;
    int TPgm = 0;
};

constexpr int kGuard = 5;
constexpr int kRoom = 3;

test::GameFixture& Choice(test::GameFixture& game, const ChoiceSpec& c)
{
    // The values are matched to the columns by position, so this order must stay that of the
    // choice table, with the nine parameters at the end.
    std::vector<Value> values{c.VNum,      c.VLayer, c.VChoice, c.VSeq,  c.VCMsg, c.VCActive,
                              c.VCDisplay, c.VCFreq, c.VCType,  c.VCVal};
    for (int parm : c.VCParm)
        values.emplace_back(parm);
    return game.Add(TableId::Vc, std::move(values));
}

test::GameFixture& Response(test::GameFixture& game, const ResponseSpec& t)
{
    return game.Add(TableId::T, {t.TNum, t.TFollow, t.TAuto, t.TMsg, t.TPgm});
}

test::GameFixture& Text(test::GameFixture& game, int n, const std::string& text, bool forcePara = false)
{
    return game.Message({.MsgNum = n, .MsgText = text, .ForcePara = forcePara});
}

/** A procedure that makes its choice invalid while GV gv holds value. */
std::vector<test::ProcRow> InvalidWhile(int gv, int value, int label)
{
    using namespace test;
    // The label is traced before the condition is tested, so the trace counts every validation,
    // whether the choice turns out valid or not.
    return Proc({Act(0, kActTrace, {label}), Cond(0), If(1),
                 RowOf(RowKind::Check, 2, kOperAnd, kCheckGVEquals, {gv, value}), Then(1),
                 Act(2, kActChoiceValid, {0}), Else(1), NoAction(2)});
}

std::vector<test::ProcRow> Always(std::vector<test::ProcRow> rows) { return test::Proc(std::move(rows)); }

class ConversationTest : public test::WorldTest {
protected:
    // The runner keeps only a pointer to the test's dispatcher. It is set once here, and the tests
    // count on it still being in place after Start().
    ConversationTest() { session.Runner().dispatcher = &dispatcher; }

    /**
     * Room 3 with the player and the guard (friendly, named "the guard", "the guard (angry)" in appearance 2);
     * conversation 1 titled from table C.
     */
    static test::GameFixture Game()
    {
        test::GameFixture game = test::GameFixture::Basic();
        // Value 16 of the guard holds his attitude, 1 for friendly. GV 1 starts at 0, so that
        // InvalidWhile(1, 1, ...) lets its choice pass until a procedure sets the variable.
        game.Person(kGuard, "Guard", kRoom, 100).Verb(kGuard, 3, 16, 1).GV(1, 0);
        // The conversation's row points to comment 20, and a comment has to be of type 6 to serve
        // as a title.
        game.Add(TableId::VH, {1, 0, 20}).Comment(20, 6, "Talking to the Guard");
        // The third link, for appearance 2, leads to message 101, whose text is added after the
        // name.
        game.Message({.MsgNum = 100, .MsgText = "the guard", .Links = {0, 0, 101}});
        Text(game, 101, "(angry)");
        return game;
    }

    void Open(int partner = kGuard, int partnerType = 3, bool showAttitude = true)
    {
        // The state is replaced completely, so nothing is left over when a test opens twice.
        // showing has to be set by hand because no window is opened here, and without it the exit
        // entry would close nothing.
        ConversationWindowState& window = session.Runner().actions.conversation;
        window = ConversationWindowState{};
        window.showing = true;
        OpenConversation(session, 1, partner, partnerType, showAttitude);
    }

    ConversationWindowModel& Model() { return session.World().conversation; }
    std::vector<std::string> ChoiceTexts()
    {
        std::vector<std::string> texts;
        for (const ChoiceEntry& entry : Model().choices)
            texts.push_back(entry.text);
        return texts;
    }
    int Frequency(int layer, int choice)
    {
        return session.Db().Get(TableId::Vc).Lookup("VNum;VLayer;VChoice", {1, layer, choice}, "VCFreq").AsInt32();
    }

    ConversationDispatcher dispatcher;
};

using Runs = std::vector<ConversationRun>;
using Texts = std::vector<std::string>;

TEST_F(ConversationTest, TheIntroIsTakenAutomaticallyAndLeadsToTheFirstChoices)
{
    test::GameFixture game = Game();
    Text(game, 1, "You greet the guard.");
    Text(game, 2, "\"Halt!\"");
    Text(game, 3, "Ask about the gate");
    Text(game, 4, "Leave");
    Choice(game, {.VLayer = 0, .VChoice = 1, .VCMsg = 1, .VCParm = {0, 1}});
    Response(game, {.TNum = 1, .TFollow = 1, .TMsg = 2});
    // The second choice is added first on purpose: the list must follow VSeq and not the order of
    // the rows.
    Choice(game, {.VLayer = 1, .VChoice = 2, .VSeq = 2, .VCMsg = 4, .VCFreq = 2});
    Choice(game, {.VLayer = 1, .VChoice = 1, .VSeq = 1, .VCMsg = 3});
    Start(game);
    Open();

    EXPECT_EQ(Model().caption, "Talking to the Guard");
    // A run holds its text, then whether it is bold, then whether it is red. The answer follows
    // the player's line after a single line break, while a further line of the player's gets a
    // blank line before it.
    EXPECT_EQ(Model().text, (Runs{{"You greet the guard.", true, true}, {"\r\n\"Halt!\"", false, false}}));
    // After the text an entry holds the frequency, the number of the choice and its layer, so
    // "Leave" shows the 2 from its VCFreq followed by the 2 from its VChoice.
    EXPECT_EQ(Model().choices, (std::vector<ChoiceEntry>{{"Ask about the gate", 0, 1, 1}, {"Leave", 2, 2, 1}}));
    EXPECT_EQ(Model().currentLayer, 1);
    EXPECT_EQ(Frequency(0, 1), 1);
    EXPECT_TRUE(ports.Lines("error").empty());
}

TEST_F(ConversationTest, AnIntroWithoutAValidActiveChoiceOpensOnLayerOne)
{
    test::GameFixture game = Game();
    Text(game, 1, "Hidden intro");
    Text(game, 2, "Inactive intro");
    Text(game, 3, "First line");
    // Procedure 50 refuses the first intro choice and the second is inactive, so layer 0 offers
    // nothing. The conversation then starts with the list of layer 1, writes no line and counts
    // neither choice as taken.
    Choice(game, {.VLayer = 0, .VChoice = 1, .VCMsg = 1, .VCVal = 50});
    Choice(game, {.VLayer = 0, .VChoice = 2, .VSeq = 2, .VCMsg = 2, .VCActive = false});
    Choice(game, {.VLayer = 1, .VChoice = 1, .VCMsg = 3});
    game.Procedure(50, Always({test::Act(0, kActChoiceValid, {0})}));
    Start(game);
    Open();

    EXPECT_EQ(ChoiceTexts(), (Texts{"First line"}));
    EXPECT_EQ(Model().currentLayer, 1);
    EXPECT_FALSE(Model().HasText());
    EXPECT_EQ(Frequency(0, 1), 0);
    EXPECT_EQ(Frequency(0, 2), 0);
}

TEST_F(ConversationTest, SetChoiceToInvalidHidesTheChoiceFromTheListAndFromAutomaticSelection)
{
    test::GameFixture game = Game();
    Text(game, 1, "Refused intro");
    Text(game, 2, "Taken intro");
    Text(game, 3, "Secret question");
    Text(game, 4, "Plain question");
    // The refused intro comes first by VSeq and names a response that does not exist. Only if the
    // engine passes over it does the second choice, with response 1, lead on to layer 1.
    Choice(game, {.VLayer = 0, .VChoice = 1, .VSeq = 1, .VCMsg = 1, .VCVal = 50, .VCParm = {0, 9}});
    Choice(game, {.VLayer = 0, .VChoice = 2, .VSeq = 2, .VCMsg = 2, .VCParm = {0, 1}});
    Response(game, {.TNum = 1, .TFollow = 1});
    Choice(game, {.VLayer = 1, .VChoice = 1, .VSeq = 1, .VCMsg = 3, .VCVal = 50});
    Choice(game, {.VLayer = 1, .VChoice = 2, .VSeq = 2, .VCMsg = 4, .VCVal = 51});
    game.Procedure(50, Always({test::Act(0, kActChoiceValid, {0})}));
    // The last setting counts: this procedure refuses its choice and then accepts it again, so
    // "Plain question" is listed while "Secret question", refused by procedure 50, is not.
    game.Procedure(51, Always({test::Act(0, kActChoiceValid, {0}), test::Act(0, kActChoiceValid, {1})}));
    Start(game);
    Open();

    EXPECT_EQ(Model().PlainText(), "Taken intro");
    EXPECT_EQ(Frequency(0, 1), 0);
    EXPECT_EQ(ChoiceTexts(), (Texts{"Plain question"}));
}

TEST_F(ConversationTest, ValidationAndResponseProceduresRunWithTheConversationContext)
{
    struct Case {
        const char* name;
        int partner;
        int partnerType;
        const char* context;
    };
    // The player (1, type 3) is the subject each time. A person or an object as partner fills the
    // object pair; a room leaves that pair at 0 and is given as the action room instead, the first
    // 3 after the two zeros.
    const Case cases[] = {
        {"person", kGuard, 3, "ctx 1 3 5 3 0 3 0"},
        {"object", 12, 1, "ctx 1 3 12 1 0 3 0"},
        {"room", kRoom, 4, "ctx 1 3 0 0 3 3 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameFixture game = Game();
        Text(game, 1, "Hello");
        Choice(game, {.VLayer = 0, .VChoice = 1, .VCMsg = 1, .VCVal = 50, .VCParm = {0, 1}});
        Response(game, {.TNum = 1, .TFollow = -1, .TPgm = 51});
        game.Object(12, "box", kRoom);
        game.Procedure(50, Always({test::Act(0, kActTraceContext)}));
        game.Procedure(51, Always({test::Act(0, kActTraceContext)}));
        Start(game);
        // All cases share one dispatcher, so the trace is emptied to leave exactly two lines: one
        // from the validation by procedure 50 and one from the response's procedure 51.
        dispatcher.trace.clear();
        // Something else left in the context must not leak into the conversation's runs.
        SetContext(session, 9, 9, 9, 9, 9, 9, 9);
        Open(c.partner, c.partnerType);
        EXPECT_EQ(dispatcher.trace, (Texts{c.context, c.context}));
        EXPECT_EQ(Model().choices, (std::vector<ChoiceEntry>{{"[Exit]", 0, 0, kExitLayer}}));
    }
}

TEST_F(ConversationTest, TheTopPanelShowsOnlyForAPersonWithTheAttitudeShown)
{
    struct Case {
        const char* name;
        int partner;
        int partnerType;
        bool showAttitude;
        bool panel;
        const char* label;
        bool icon;
    };
    // Panel and icon are decided separately. The second person has neither an attitude nor a name
    // message, so the panel appears without the icon and with "<Yourself>" as its label.
    const Case cases[] = {
        {"friendly person shown", kGuard, 3, true, true, "the guard", true},
        {"attitude hidden", kGuard, 3, false, false, "", false},
        {"person without an attitude row", 6, 3, true, true, "<Yourself>", false},
        {"room partner", kRoom, 4, true, false, "", false},
        {"object partner", 12, 1, true, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameFixture game = Game();
        game.Person(6, "Mute", kRoom).Object(12, "box", kRoom);
        Start(game);
        Open(c.partner, c.partnerType, c.showAttitude);
        EXPECT_EQ(Model().topPanelVisible, c.panel);
        EXPECT_EQ(session.Runner().actions.conversation.attitudePanel, c.panel);
        EXPECT_EQ(Model().nameLabel, c.label);
        EXPECT_EQ(Model().attitudeIconVisible, c.icon);
        if (c.icon) {
            EXPECT_EQ(Model().AttitudeImage(), 8);
            EXPECT_EQ(Model().attitudeHint, "Friendly");
        }
    }
}

TEST_F(ConversationTest, TheCaptionIsTheConversationsTitleOrConversation)
{
    struct Case {
        const char* name;
        int vParm;
        bool titleRow;
        const char* caption;
    };
    // The second case has a comment 21, but only of type 4, so a match on the number alone is not
    // enough. In the third case a title row with number 0 does exist and is still not used, since
    // 0 stands for no title.
    const Case cases[] = {
        {"titled", 20, true, "Talking to the Guard"},
        {"title row missing", 21, false, "Conversation"},
        {"no title number", 0, true, "Conversation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameFixture game = test::GameFixture::Basic();
        game.Add(TableId::VH, {1, 0, c.vParm});
        if (c.titleRow)
            game.Comment(c.vParm, 6, "Talking to the Guard");
        game.Comment(c.vParm, 4, "A room note, not a title");
        Start(game);
        Open(kRoom, 4);
        EXPECT_EQ(Model().caption, c.caption);
    }
}

TEST_F(ConversationTest, TheAttitudeIconAndHintFollowTheAttitude)
{
    Start(Game());
    // The image number is the attitude plus 7, so -1 gives 6 and 1 gives 8. Each change must also
    // be reported to the ports, or the window would go on showing the old icon.
    const std::tuple<int, int, const char*> cases[] = {{-1, 6, "Hostile"}, {0, 7, "Neutral"}, {1, 8, "Friendly"}};
    for (const auto& [attitude, image, hint] : cases) {
        ShowAttitude(session, attitude);
        EXPECT_EQ(Model().AttitudeImage(), image);
        EXPECT_EQ(Model().attitudeHint, hint);
        EXPECT_EQ(ports.conversationChanges.back(), ConversationPart::Attitude);
    }
}

TEST_F(ConversationTest, AChoiceTakenAFourthTimeKeepsFrequencyThreeAndTheThirdTimeResponse)
{
    test::GameFixture game = Game();
    Text(game, 1, "Again?");
    Text(game, 11, "First answer.");
    Text(game, 12, "Second answer.");
    Text(game, 13, "Third answer.");
    // Type 1 picks by frequency from positions 1, 4 and 7 of the parameters, here responses 11, 12
    // and 13. A fourth choice would point beyond them, so the stored frequency stops at 3 and the
    // third answer is repeated.
    Choice(game, {.VLayer = 1, .VChoice = 1, .VCMsg = 1, .VCType = 1, .VCParm = {0, 11, 0, 0, 12, 0, 0, 13, 0}});
    for (int t : {11, 12, 13})
        Response(game, {.TNum = t, .TFollow = 0, .TMsg = t});
    Start(game);
    Open();
    ASSERT_EQ(ChoiceTexts(), (Texts{"Again?"}));

    const std::pair<int, const char*> expected[] = {
        {1, "First answer."}, {2, "Second answer."}, {3, "Third answer."}, {3, "Third answer."}};
    for (const auto& [frequency, answer] : expected) {
        // TFollow 0 lists the layer again after each answer, so the same entry can be clicked
        // again and already shows the new frequency.
        ClickChoice(session, 0);
        EXPECT_EQ(Frequency(1, 1), frequency);
        EXPECT_EQ(Model().text.back().text, std::string("\r\n") + answer);
        ASSERT_EQ(Model().choices.size(), 1u);
        EXPECT_EQ(Model().choices[0].frequency, frequency);
    }
}

TEST(ConversationResponseTest, TheResponseFollowsTheTypeTheFrequencyAndTheAttitude)
{
    // Position i holds 10 + i, so an expected response of 17 means position 7. Type 0 uses
    // position 1, type 1 uses 3 * (frequency - 1) + 1, type 2 uses attitude + 1, and type 3 uses 3
    // * (frequency - 1) + attitude + 1. Type 3 with frequency 3 and attitude 1 thus gives 6 + 2 =
    // 8, the response 18.
    const std::array<int, 9> p{10, 11, 12, 13, 14, 15, 16, 17, 18};
    struct Case {
        int type;
        int frequency;
        int attitude;
        std::optional<int> response;
    };
    // A frequency outside 1 to 3 or an attitude outside -1 to 1 gives no response, but only for
    // the types that use that value: type 2 ignores the frequency and type 0 ignores both. Type 4
    // gives nothing here, since its response comes from a procedure.
    const Case cases[] = {
        {0, 3, -1, 11},           {1, 1, 0, 11},           {1, 2, 1, 14},           {1, 3, -1, 17},
        {1, 4, 0, std::nullopt},  {1, 0, 0, std::nullopt}, {2, 1, -1, 10},          {2, 3, 0, 11},
        {2, 2, 1, 12},            {2, 1, 2, std::nullopt}, {3, 1, -1, 10},          {3, 1, 1, 12},
        {3, 2, -1, 13},           {3, 2, 0, 14},           {3, 3, 0, 17},           {3, 3, 1, 18},
        {3, 4, -1, std::nullopt}, {3, 2, -2, std::nullopt}, {4, 1, 0, std::nullopt}, {5, 1, 0, std::nullopt},
        {-1, 1, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " f " + std::to_string(c.frequency) + " a " +
                     std::to_string(c.attitude));
        EXPECT_EQ(ResponseByType(c.type, p, c.frequency, c.attitude), c.response);
    }
}

TEST_F(ConversationTest, TheAttitudeOfAPersonPartnerPicksTheResponseAndOtherPartnersCountAsNeutral)
{
    struct Case {
        const char* name;
        int partner;
        int partnerType;
        const char* answer;
    };
    const Case cases[] = {
        {"friendly guard", kGuard, 3, "Welcome, friend."},
        {"person without an attitude row", 6, 3, "What do you want?"},
        {"hostile person", 7, 3, "Go away!"},
        {"room", kRoom, 4, "What do you want?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameFixture game = Game();
        game.Person(6, "Mute", kRoom).Person(7, "Thug", kRoom).Verb(7, 3, 16, -1);
        Text(game, 1, "Hello.");
        Text(game, 21, "Go away!");
        Text(game, 22, "What do you want?");
        Text(game, 23, "Welcome, friend.");
        // Type 2 reads the first three parameters as the answers to a hostile, a neutral and a
        // friendly partner. The person without an attitude and the room both get the middle one,
        // 22.
        Choice(game, {.VLayer = 0, .VChoice = 1, .VCMsg = 1, .VCType = 2, .VCParm = {21, 22, 23}});
        for (int t : {21, 22, 23})
            Response(game, {.TNum = t, .TFollow = -1, .TMsg = t});
        Start(game);
        Open(c.partner, c.partnerType);
        EXPECT_EQ(Model().PlainText(), std::string("Hello.\r\n") + c.answer);
    }
}

TEST_F(ConversationTest, AProcedureChoosesTheResponseOrNoneAtAll)
{
    test::GameFixture game = Game();
    game.GV(2, 33);
    Text(game, 1, "Roll the dice");
    Text(game, 2, "Guess");
    Text(game, 33, "Thirty-three.");
    // With type 4 the first parameter is a procedure, not a response. Procedure 60 takes the
    // response from GV 2, which holds 33, and procedure 61 sets none.
    Choice(game, {.VLayer = 1, .VChoice = 1, .VCMsg = 1, .VCType = 4, .VCParm = {60}});
    Choice(game, {.VLayer = 1, .VChoice = 2, .VSeq = 2, .VCMsg = 2, .VCType = 4, .VCParm = {61}});
    Response(game, {.TNum = 33, .TFollow = 0, .TMsg = 33});
    game.Procedure(60, Always({test::Act(0, kActResponse, {0, 0, 2, 2})}));
    game.Procedure(61, Always({test::Act(0, kActTrace, {61})}));
    Start(game);
    Open();

    ClickChoice(session, 0);
    EXPECT_EQ(Model().PlainText(), "Roll the dice\r\nThirty-three.");

    // Response 0 left from the procedure that sets none: nothing answers and the list stays.
    session.Runner().actions.conversation.response = 33;
    ports.conversationChanges.clear();
    ClickChoice(session, 1);
    EXPECT_EQ(dispatcher.trace.back(), "m61");
    // The 33 set above must be gone before procedure 61 runs. Otherwise the old response would be
    // given again as the answer to "Guess".
    EXPECT_EQ(session.Runner().actions.conversation.response, 0);
    EXPECT_EQ(Model().PlainText(), "Roll the dice\r\nThirty-three.\r\n\r\nGuess");
    EXPECT_EQ(Frequency(1, 2), 1);
    EXPECT_EQ(ports.conversationChanges, (std::vector<ConversationPart>{ConversationPart::Text}));
    // Without a response the list is not built again. The table already counts the choice as
    // taken, while the entry on screen keeps its old frequency of 0.
    EXPECT_EQ(Model().choices[1].frequency, 0);
}

TEST_F(ConversationTest, TFollowZeroWithoutAutoListsTheCurrentLayerAgainAndRevalidates)
{
    test::GameFixture game = Game();
    Text(game, 1, "Ask about the key");
    Text(game, 2, "Mention the gold");
    Text(game, 3, "\"Gold? Then forget the key.\"");
    Choice(game, {.VLayer = 1, .VChoice = 1, .VSeq = 1, .VCMsg = 1, .VCVal = 50});
    Choice(game, {.VLayer = 1, .VChoice = 2, .VSeq = 2, .VCMsg = 2, .VCParm = {0, 1}});
    Response(game, {.TNum = 1, .TFollow = 0, .TAuto = false, .TMsg = 3, .TPgm = 51});
    game.Procedure(50, InvalidWhile(1, 1, 50));
    game.Procedure(51, Always({test::Act(0, kActSetGV, {1, 1})}));
    Start(game);
    Open();
    ASSERT_EQ(ChoiceTexts(), (Texts{"Ask about the key", "Mention the gold"}));
    // Opening the conversation has already validated the first choice once, so that run is removed
    // from the trace.
    dispatcher.trace.clear();

    ClickChoice(session, 1);
    // The response's procedure sets GV 1 to 1 before the layer is listed again. The single "m50"
    // is the validation for that new list, which now finds the variable set and drops the question
    // about the key.
    EXPECT_EQ(dispatcher.trace, (Texts{"m50"}));
    EXPECT_EQ(ChoiceTexts(), (Texts{"Mention the gold"}));
    EXPECT_EQ(Model().currentLayer, 1);
    EXPECT_EQ(Model().choices[0].frequency, 1);
}

TEST_F(ConversationTest, AnAutomaticStepIntoALayerWithoutAValidChoiceOffersTheCurrentLayerAgain)
{
    test::GameFixture game = Game();
    Text(game, 1, "Try the door");
    Text(game, 2, "Locked line");
    Choice(game, {.VLayer = 1, .VChoice = 1, .VCMsg = 1, .VCParm = {0, 1}});
    // The step leads to layer 2, where procedure 50 refuses the only choice. Instead of leaving
    // the player with an empty list, the engine falls back to layer 1, and the refused choice is
    // not counted.
    Response(game, {.TNum = 1, .TFollow = 2, .TAuto = true});
    Choice(game, {.VLayer = 2, .VChoice = 1, .VCMsg = 2, .VCVal = 50});
    game.Procedure(50, Always({test::Act(0, kActChoiceValid, {0})}));
    Start(game);
    Open();

    ClickChoice(session, 0);
    EXPECT_EQ(Model().currentLayer, 1);
    EXPECT_EQ(ChoiceTexts(), (Texts{"Try the door"}));
    EXPECT_EQ(Frequency(2, 1), 0);
}

class AutoStepTest : public ConversationTest, public ::testing::WithParamInterface<int> {};

// Layers 0 to steps - 1 each hold one choice that leads on automatically; the last leads to a list of layer 50.
TEST_P(AutoStepTest, TenAutomaticStepsInARowAreAllowedAndTheEleventhEndsTheConversation)
{
    const int steps = GetParam();
    test::GameFixture game = Game();
    Text(game, 1, "Step");
    Text(game, 2, "Rest");
    // Layer n leads to layer n + 1 through response n + 1. Every response but the last goes on
    // automatically, so the number of layers is the number of automatic steps, with the taking of
    // the intro as the first.
    for (int layer = 0; layer < steps; ++layer) {
        Choice(game, {.VLayer = layer, .VChoice = 1, .VCMsg = 1, .VCParm = {0, layer + 1}});
        const bool last = layer == steps - 1;
        Response(game, {.TNum = layer + 1, .TFollow = last ? 50 : layer + 1, .TAuto = !last});
    }
    Choice(game, {.VLayer = 50, .VChoice = 1, .VCMsg = 2});
    Start(game);
    Open();

    const bool tooMany = steps > kAutoStepLimit;
    if (tooMany) {
        EXPECT_EQ(ports.Lines("error"), (Texts{std::string("error: ") + kAutoStepError}));
        // Too many steps end in the exit entry and not in an empty list, so the player can still
        // leave the conversation.
        EXPECT_EQ(Model().choices, (std::vector<ChoiceEntry>{{"[Exit]", 0, 0, kExitLayer}}));
        EXPECT_EQ(Model().currentLayer, kExitLayer);
    } else {
        EXPECT_TRUE(ports.Lines("error").empty());
        EXPECT_EQ(ChoiceTexts(), (Texts{"Rest"}));
    }
    // Only choices within the limit are counted as taken. With 11 layers, 0 to 9 have frequency 1
    // and layer 10, where the chain is stopped, stays at 0.
    for (int layer = 0; layer < steps; ++layer)
        EXPECT_EQ(Frequency(layer, 1), layer < kAutoStepLimit ? 1 : 0) << "layer " << layer;
    // The counter is back at 0 after a list as well as after the error, so one long chain does not
    // shorten the next.
    EXPECT_EQ(Model().autoSteps, 0);
}

// The values are the longest chain allowed, the first that is too long, and one that would go on
// well past the stop.
INSTANTIATE_TEST_SUITE_P(Chains, AutoStepTest, ::testing::Values(10, 11, 14));

TEST_F(ConversationTest, ShowingChoicesStartsTheCountOfAutomaticStepsAfresh)
{
    test::GameFixture game = Game();
    Text(game, 1, "Step");
    // Six automatic steps lead to the list of layer 10, whose choice leads through five more: eleven in all.
    for (int layer = 0; layer < 12; ++layer) {
        // Rounds 0 to 5 fill layers 0 to 5, and rounds 6 to 11 fill layers 10 to 15. Round 5 leads
        // to the list of layer 10, and round 11 from layer 15 to the list of layer 30.
        const int at = layer < 6 ? layer : layer + 4;
        const bool lastBeforeList = layer == 5;
        Choice(game, {.VLayer = at, .VChoice = 1, .VCMsg = 1, .VCParm = {0, layer + 1}});
        Response(game, {.TNum = layer + 1, .TFollow = lastBeforeList ? 10 : (layer == 11 ? 30 : at + 1),
                        .TAuto = !lastBeforeList && layer != 11});
    }
    Choice(game, {.VLayer = 30, .VChoice = 1, .VCMsg = 1});
    Start(game);
    Open();
    ASSERT_EQ(Model().currentLayer, 10);

    // This choice is made by the player and is no automatic step; layers 11 to 15 then follow as
    // the five further ones. If the list had not reset the counter, the last of them would be the
    // eleventh step and end in the error.
    ClickChoice(session, 0);
    EXPECT_TRUE(ports.Lines("error").empty());
    EXPECT_EQ(Model().currentLayer, 30);
}

TEST_F(ConversationTest, ExitIsOfferedAsANewChoiceAndClosesTheShownWindowWithOk)
{
    test::GameFixture game = Game();
    Text(game, 1, "Goodbye");
    Text(game, 2, "Old question");
    Choice(game, {.VLayer = 1, .VChoice = 1, .VCMsg = 1, .VCParm = {0, 1}});
    Choice(game, {.VLayer = 1, .VChoice = 2, .VSeq = 2, .VCMsg = 2, .VCFreq = 1});
    Response(game, {.TNum = 1, .TFollow = -1});
    Start(game);
    session.State().options.flagNewChoices = true;
    Open();
    ASSERT_EQ(Model().choices.size(), 2u);
    // New means a frequency of 0. The second choice starts with 1, so it gets no image, and its
    // text stays at the normal left edge even though the option is on.
    EXPECT_TRUE(Model().ShowsNewChoiceImage(Model().choices[0]));
    EXPECT_FALSE(Model().ShowsNewChoiceImage(Model().choices[1]));
    EXPECT_EQ(Model().TextLeft(Model().choices[1]), kChoiceTextLeft);

    ClickChoice(session, 0);
    ASSERT_EQ(Model().choices, (std::vector<ChoiceEntry>{{"[Exit]", 0, 0, kExitLayer}}));
    // The exit entry has a frequency of 0, so it is marked like any other choice not yet taken.
    EXPECT_TRUE(Model().ShowsNewChoiceImage(Model().choices[0]));
    EXPECT_EQ(Model().TextLeft(Model().choices[0]), kChoiceTextLeftFlagged);

    session.State().options.flagNewChoices = false;
    ShowLayerChoices(session, kExitLayer);
    EXPECT_FALSE(Model().ShowsNewChoiceImage(Model().choices[0]));
    EXPECT_EQ(Model().TextLeft(Model().choices[0]), kChoiceTextLeft);

    ports.log.clear();
    // The entry asks for the window to be closed only while the window is showing. The first click
    // must therefore leave no line in the log, and the second exactly one.
    session.Runner().actions.conversation.showing = false;
    ClickChoice(session, 0);
    EXPECT_TRUE(ports.Lines("close").empty());
    session.Runner().actions.conversation.showing = true;
    ClickChoice(session, 0);
    EXPECT_EQ(ports.Lines("close"), (Texts{"close conversation"}));
}

TEST_F(ConversationTest, ThePlayersNewestLineIsBoldEveryPlayerLineRedAndAnswersPlain)
{
    test::GameFixture game = Game();
    Text(game, 1, "You nod.");
    Text(game, 2, "You wave.");
    Text(game, 3, "Question one");
    Text(game, 4, "Question two");
    Text(game, 5, "Answer one.");
    Text(game, 6, "Aside.");
    // The intro takes two automatic lines, the second leads to layer 1.
    Choice(game, {.VLayer = 0, .VChoice = 1, .VCMsg = 1, .VCParm = {0, 1}});
    Response(game, {.TNum = 1, .TFollow = 2, .TAuto = true});
    Choice(game, {.VLayer = 2, .VChoice = 1, .VCMsg = 2, .VCParm = {0, 2}});
    Response(game, {.TNum = 2, .TFollow = 1});
    Choice(game, {.VLayer = 1, .VChoice = 1, .VSeq = 1, .VCMsg = 3, .VCParm = {0, 3}});
    Choice(game, {.VLayer = 1, .VChoice = 2, .VSeq = 2, .VCMsg = 4, .VCDisplay = 0, .VCParm = {0, 4}});
    Response(game, {.TNum = 3, .TFollow = 0, .TMsg = 5});
    Response(game, {.TNum = 4, .TFollow = 0, .TMsg = 6});
    Start(game);
    Open();
    // Of the two lines taken automatically only the first is bold; the automatic step that follows
    // adds its line in red alone and does not take the bold over.
    EXPECT_EQ(Model().text, (Runs{{"You nod.", true, true}, {"\r\n\r\nYou wave.", false, true}}));

    ClickChoice(session, 0);
    // A click removes the bold from all earlier lines before it writes the new one. The red stays,
    // so the player's lines can still be told from the answers.
    EXPECT_EQ(Model().text, (Runs{{"You nod.", false, true},
                                  {"\r\n\r\nYou wave.", false, true},
                                  {"\r\n\r\nQuestion one", true, true},
                                  {"\r\nAnswer one.", false, false}}));
    EXPECT_TRUE(Model().textModified);

    // A choice that writes no line: its answer stands after a blank line, and the last line stays bold.
    ClickChoice(session, 1);
    // textModified tells whether the latest choice wrote a line of the player's. It is false here
    // although the answer did add a run, the fifth.
    EXPECT_FALSE(Model().textModified);
    EXPECT_EQ(Model().text.size(), 5u);
    EXPECT_TRUE(Model().text[2].bold);
    EXPECT_EQ(Model().text.back(), (ConversationRun{"\r\n\r\nAside.", false, false}));
}

TEST_F(ConversationTest, TheLineWrittenForAChoiceFollowsVCDisplay)
{
    struct Case {
        int display;
        int offered;
        const char* text;
    };
    // A positive VCDisplay names the message to write, and -1 repeats the text offered in the
    // list. The other cases write nothing: -1 without an offered text, 0, -2, and message 8, whose
    // text is empty. The choice is counted as taken in all of them.
    const Case cases[] = {
        {7, 1, "Shown instead"}, {-1, 1, "As offered"}, {-1, 0, ""}, {0, 1, ""}, {-2, 1, ""}, {8, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("VCDisplay " + std::to_string(c.display) + " VCMsg " + std::to_string(c.offered));
        test::GameFixture game = Game();
        Text(game, 1, "As offered");
        Text(game, 7, "Shown instead");
        Text(game, 8, "");
        Choice(game, {.VLayer = 1, .VChoice = 1, .VCMsg = c.offered, .VCDisplay = c.display});
        Start(game);
        Open();
        ClickChoice(session, 0);
        EXPECT_EQ(Model().PlainText(), c.text);
        EXPECT_EQ(Model().textModified, *c.text != '\0');
        EXPECT_EQ(Frequency(1, 1), 1);
    }
}

TEST_F(ConversationTest, ListedTextsDropALeadingBlankParagraphAndNameChoicesWithoutOne)
{
    test::GameFixture game = Game();
    Text(game, 1, "A new paragraph", true);
    Text(game, 2, "");
    // VSeq and VChoice differ on purpose: the order of the list comes from VSeq and the number in
    // the placeholder from VChoice. The placeholder appears for message 0, for an empty text and
    // for message 99, which is not in the table.
    Choice(game, {.VLayer = 1, .VChoice = 4, .VSeq = 1, .VCMsg = 1});
    Choice(game, {.VLayer = 1, .VChoice = 7, .VSeq = 2, .VCMsg = 0});
    Choice(game, {.VLayer = 1, .VChoice = 5, .VSeq = 3, .VCMsg = 2});
    Choice(game, {.VLayer = 1, .VChoice = 6, .VSeq = 4, .VCMsg = 99});
    Start(game);
    Open();
    EXPECT_EQ(ChoiceTexts(),
              (Texts{"A new paragraph", "[Layer 1, Choice 7]", "[Layer 1, Choice 5]", "[Layer 1, Choice 6]"}));
}

TEST_F(ConversationTest, MissingChoiceAndResponseRowsChangeNothing)
{
    test::GameFixture game = Game();
    Text(game, 1, "Ask");
    Choice(game, {.VLayer = 1, .VChoice = 1, .VCMsg = 1, .VCDisplay = 0, .VCParm = {0, 77}});
    Start(game);
    Open();
    const std::vector<ChoiceEntry> before = Model().choices;

    // None of these finds anything to act on: there is no choice 9 and no response 77, and both
    // list indices lie outside the single entry. They must leave the list and the frequency
    // untouched.
    SelectChoice(session, 9, 1, false);
    GiveResponse(session, 77);
    ClickChoice(session, 5);
    ClickChoice(session, -1);
    EXPECT_EQ(Model().choices, before);
    EXPECT_EQ(Frequency(1, 1), 0);

    // The choice exists but its response does not: it is counted and the list stays.
    ClickChoice(session, 0);
    EXPECT_EQ(Model().choices.size(), 1u);
    EXPECT_EQ(Frequency(1, 1), 1);
    // Only a response that is found lists the layer again, so the entry keeps the frequency it had
    // when it was listed.
    EXPECT_EQ(Model().choices[0].frequency, 0);
}

TEST_F(ConversationTest, TheWindowTakesTheDescriptionAndNarrationLooksAndStartsAfresh)
{
    test::GameFixture game = Game();
    Text(game, 1, "Hello.");
    Choice(game, {.VLayer = 0, .VChoice = 1, .VCMsg = 1, .VCParm = {0, 1}});
    Response(game, {.TNum = 1, .TFollow = -1});
    Start(game);
    // The fonts are set before Open() because the window takes them over when the conversation
    // starts: the description's for the text and the narration's for the list of choices.
    session.Display().Group(DisplayGroup::Description).fontName = "Liberation Serif";
    session.Display().Group(DisplayGroup::Narration).size = 12;
    Open();
    EXPECT_EQ(Model().textFont.fontName, "Liberation Serif");
    EXPECT_EQ(Model().listFont.size, 12);
    EXPECT_EQ(Model().itemHeight, 18) << "a 12-point list needs taller entries than 13 pixels";

    // Opening again writes "Hello." once and not twice, since the text starts empty, and it is
    // written although the intro was already taken before. The guard's name is gone because a room
    // has no name panel.
    Open(kRoom, 4);
    EXPECT_EQ(Model().PlainText(), "Hello.");
    EXPECT_EQ(Model().nameLabel, "");
    EXPECT_EQ(Model().caption, "Talking to the Guard");
}

TEST_F(ConversationTest, TheNameLabelFollowsThePartnersAppearanceWhileTheWindowShows)
{
    test::GameFixture game = Game();
    // Value 12 holds the current appearance, here 0, and the attributes give the names of the
    // appearances. The guard's message has a text linked for appearance 2, so his label changes
    // with it.
    game.Verb(kGuard, 3, 12, 0).Attribute(kGuard, 3, 1, 0, "calm").Attribute(kGuard, 3, 1, 2, "angry");
    game.Person(6, "Cook", kRoom, 102).Verb(6, 3, 12, 0).Attribute(6, 3, 1, 2, "angry");
    Text(game, 102, "the cook");
    Start(game);
    // AttachConversations() has to run first: it connects a change of appearance in the world to
    // the name label.
    AttachConversations(session);
    Open();
    ASSERT_EQ(Model().nameLabel, "the guard");

    // The cook is not the partner, so a change to her must not touch the label.
    SetAppearance(session, 6, ItemType::Person, 2);
    EXPECT_EQ(Model().nameLabel, "the guard");
    SetAppearance(session, kGuard, ItemType::Person, 2);
    EXPECT_EQ(Model().nameLabel, "the guard (angry)");

    session.Runner().actions.conversation.showing = false;
    // Back at appearance 0 the label would read "the guard" again, but with the window no longer
    // showing it is left as it was.
    SetAppearance(session, kGuard, ItemType::Person, 0);
    EXPECT_EQ(Model().nameLabel, "the guard (angry)");
}

TEST_F(ConversationTest, TheActionsReachTheEngineThroughTheirHooks)
{
    test::GameFixture game = Game();
    Text(game, 1, "Hello.");
    Choice(game, {.VLayer = 1, .VChoice = 1, .VCMsg = 1});
    Start(game);
    ConnectEngine(session);
    ActionHooks& hooks = session.Runner().actions.hooks;
    // The assertions end the test before a hook that was not set could be called.
    ASSERT_TRUE(hooks.openConversation);
    ASSERT_TRUE(hooks.showAttitude);

    hooks.openConversation(1, kGuard, 3, true);
    EXPECT_EQ(session.Runner().actions.conversation.conversation, 1);
    EXPECT_EQ(ChoiceTexts(), (Texts{"Hello."}));
    hooks.showAttitude(-1);
    EXPECT_EQ(Model().attitudeHint, "Hostile");
    ASSERT_TRUE(session.World().hooks.refreshConversationName);
}

TEST_F(ConversationTest, ValidationProceduresMayChangeWhatIsActive)
{
    // Deactivating a later choice while the list is built does not drop it from this listing, only from the next.
    test::GameFixture game = Game();
    Text(game, 1, "First");
    Text(game, 2, "Second");
    Choice(game, {.VLayer = 1, .VChoice = 1, .VSeq = 1, .VCMsg = 1, .VCVal = 50, .VCParm = {0, 1}});
    Choice(game, {.VLayer = 1, .VChoice = 2, .VSeq = 2, .VCMsg = 2});
    Response(game, {.TNum = 1, .TFollow = 0});
    // The parameters name conversation 1, layer 1 and choice 2, and the last 0 makes that choice
    // inactive. This happens while the first choice is validated, after the rows of the layer were
    // already picked, so "Second" is missing only when the click lists the layer again.
    game.Procedure(50, Always({test::Act(0, kActChoiceActive, {1, 0, 1, 0, 2, 0})}));
    Start(game);
    Open();
    EXPECT_EQ(ChoiceTexts(), (Texts{"First", "Second"}));
    ClickChoice(session, 0);
    EXPECT_EQ(ChoiceTexts(), (Texts{"First"}));
}

TEST_F(ConversationTest, AProcedureOpensTheConversationAndThePlayerTalksUntilExit)
{
    // The game's own actions: Open Conversation, Set Choice to Invalid and Worsen Attitude.
    test::GameFixture game = Game();
    Text(game, 1, "You greet the guard.");
    Text(game, 2, "Insult him");
    Text(game, 3, "Bribe him");
    Text(game, 4, "\"How dare you!\"");
    Choice(game, {.VLayer = 0, .VChoice = 1, .VCMsg = 1, .VCParm = {0, 1}});
    Response(game, {.TNum = 1, .TFollow = 1});
    Choice(game, {.VLayer = 1, .VChoice = 1, .VSeq = 1, .VCMsg = 2, .VCParm = {0, 2}});
    Choice(game, {.VLayer = 1, .VChoice = 2, .VSeq = 2, .VCMsg = 3, .VCVal = 51});
    Response(game, {.TNum = 2, .TFollow = -1, .TMsg = 4, .TPgm = 52});
    // The second action stands after the one that opens the conversation and must not run any
    // more. The check at the end that no narration was started depends on it.
    game.Procedure(50, Always({test::Act(0, 23, {1, 0, 1}), test::Act(0, 1, {4})}));
    game.Procedure(51, Always({test::Act(0, 29, {0})}));
    game.Procedure(52, Always({test::Act(0, 31, {3, 0, 2, 5})}));
    Start(game);
    CatalogueDispatcher catalogue;
    // From here on the game's own catalogue carries out the actions, so the codes 23, 29 and 31
    // have their real effect and nothing is added to the test's trace.
    session.Runner().dispatcher = &catalogue;
    AttachConversations(session);

    std::vector<std::string> offered;
    // The callback runs while RunProcedure() is still busy with procedure 50 and plays the part of
    // the player, so it must be set before that call. The first click insults the guard, whose
    // response leads to the exit entry, and the second click takes that entry.
    ports.onConversation = [&] {
        offered = ChoiceTexts();
        ClickChoice(session, 0);
        ClickChoice(session, 0);
    };
    SetContext(session, kGuard, 3, 0, 0, 0, kRoom, 0);
    RunProcedure(session, true, 50);

    EXPECT_EQ(offered, (Texts{"Insult him"}));
    EXPECT_EQ(ports.Lines("conversation window"), (Texts{"conversation window"}));
    EXPECT_EQ(ports.Lines("close"), (Texts{"close conversation"}));
    EXPECT_EQ(Model().PlainText(), "You greet the guard.\r\n\r\nInsult him\r\n\"How dare you!\"");
    // Procedure 52 lowered the guard's attitude by one step, from 1 to 0, and the open window
    // followed.
    EXPECT_EQ(Model().attitudeHint, "Neutral");
    EXPECT_EQ(Model().AttitudeImage(), 7);
    EXPECT_EQ(session.Play().endState, GameEndState::Playing);
    EXPECT_FALSE(session.Runner().actions.conversation.showing);
    // Opening the conversation ended every running procedure.
    EXPECT_FALSE(session.World().narration.started);
}

TEST(ConversationModelTest, TheEntryUnderTheMouseCountsFromTheTopIndex)
{
    ConversationWindowModel model;
    model.choices.resize(5);
    // The index is the top index plus the full entry heights above the mouse, with 13 pixels for
    // an entry: y 27 with top 2 gives 2 + 2 = 4. At y 65 the result would be 5, past the last of
    // the five entries, so it is -1, as it is for a negative y or a top index out of range.
    const std::tuple<int, int, int> cases[] = {{0, 0, 0}, {12, 0, 0}, {13, 0, 1}, {27, 2, 4},
                                               {65, 0, -1}, {-1, 0, -1}, {0, -1, -1}, {0, 7, -1}};
    for (const auto& [y, top, index] : cases)
        EXPECT_EQ(model.EntryAt(y, top), index) << "y " << y << " top " << top;
}

TEST(ConversationModelTest, TheEntryHeightFollowsTheListFont)
{
    // The heights listed equal the size at four pixels to three points, rounded up, plus 2: 10
    // points give 14 + 2 = 16. They never fall below 13, which also covers a size of 0 or less.
    const std::pair<int, int> cases[] = {{8, 13}, {9, 14}, {10, 16}, {12, 18}, {14, 21}, {72, 98}, {0, 13}, {-5, 13}};
    for (const auto& [points, height] : cases) {
        Appearance font;
        font.size = points;
        EXPECT_EQ(ChoiceItemHeightFor(font), height) << points << " points";
    }
    Appearance huge;
    // Four times this size does not fit into 32 bits, so a plain int calculation could turn
    // negative.
    huge.size = 2'000'000'000;
    EXPECT_GT(ChoiceItemHeightFor(huge), 0) << "no overflow on a hostile size";
}

TEST(ConversationModelTest, TheEntryUnderTheMouseCountsWithTheEntryHeight)
{
    ConversationWindowModel model;
    model.choices.resize(5);
    model.itemHeight = 20;
    // With 20 pixels to an entry, y 19 still belongs to the first and y 45 with top 2 gives 2 + 2
    // = 4. The five entries end at y 99.
    const std::tuple<int, int, int> cases[] = {{0, 0, 0}, {13, 0, 0}, {19, 0, 0}, {20, 0, 1}, {45, 2, 4}, {99, 0, 4},
                                               {100, 0, -1}};
    for (const auto& [y, top, index] : cases)
        EXPECT_EQ(model.EntryAt(y, top), index) << "y " << y << " top " << top;
    model.itemHeight = 0;
    EXPECT_EQ(model.EntryAt(3, 0), 3) << "a height below 1 counts as 1";
}

TEST_F(ConversationTest, TheFrontEndsMeasuredHeightIsWhatTheMouseSelectionUses)
{
    test::GameFixture game = Game();
    Text(game, 1, "Hello.");
    Text(game, 2, "Goodbye.");
    Choice(game, {.VLayer = 1, .VChoice = 1, .VSeq = 1, .VCMsg = 1});
    Choice(game, {.VLayer = 1, .VChoice = 2, .VSeq = 2, .VCMsg = 2});
    Start(game);
    Open();
    ASSERT_EQ(Model().itemHeight, kChoiceItemHeight);
    // The same point, y 15, lies in the second entry at the estimated height and in the first once
    // the entries are 24 pixels tall.
    EXPECT_EQ(Model().EntryAt(15, 0), 1);

    SetChoiceItemHeight(session, 24);
    EXPECT_EQ(Model().EntryAt(15, 0), 0);
    EXPECT_EQ(Model().EntryAt(24, 0), 1);
    // Heights below 1 are ignored, so the last measured value of 24 stays in use.
    SetChoiceItemHeight(session, 0);
    SetChoiceItemHeight(session, -3);
    EXPECT_EQ(Model().itemHeight, 24);

    // A new conversation estimates again from its own font.
    Open();
    EXPECT_EQ(Model().itemHeight, kChoiceItemHeight);
}

} // namespace
} // namespace zolv
