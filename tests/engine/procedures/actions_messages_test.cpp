// actions_messages_test.cpp: narrating a message with its link value, the cut scene, and changing a message's text.
#include "engine/world/messages.h"
#include "tests/engine/procedures/actions_test_support.h"

namespace zolv::test {
namespace {

// Starts the base test game with extra messages, then checks what an action leaves behind: the
// turn narration, the reports sent to the ports or a stored message text. Code 1 shows a message,
// 13 opens a cut scene and 24 changes a text.
class ActionMessagesTest : public ActionsTest {
protected:
    void SetUp() override
    {
        GameFixture game = ActionGame();
        // The link value indexes Links, so 1 leads from message 14 to 15 and 2 leads to 16.
        // Message 18 exists but is empty.
        game.Message({.MsgNum = 14, .MsgText = "Start.", .Links = {0, 15, 16}})
            .Message({.MsgNum = 15, .MsgText = "One."})
            .Message({.MsgNum = 16, .MsgText = "Two."})
            .Message({.MsgNum = 17, .MsgText = "A Title", .ForcePara = true})
            .Message({.MsgNum = 18, .MsgText = ""})
            .Message({.MsgNum = 19, .MsgText = "a coil of rope"})
            .Object(4, "rope", 3, 19)
            .GV(6, 2)
            .GV(7, 10);
        Start(game);
    }
    std::string Narration() { return session.World().narration.turnText; }
};

TEST_F(ActionMessagesTest, ShowMessageReadsTheChainWithTheLinkValue)
{
    // The third parameter selects the source of the link value. Source 1 takes the fifth as it
    // stands; source 2 reads the GV it names, so 6 gives GV6 = 2 and message 16. With the unknown
    // source 9 the chain stops after its first message.
    const std::pair<std::array<int, 6>, std::string> cases[] = {
        {{14, 0, 1, 0, 1, 0}, "Start.  One."},
        {{14, 0, 2, 0, 6, 0}, "Start.  Two."},
        {{14, 0, 3, 0, 2, 3}, "Start.  One."},
        {{14, 0, 4, 0, 1, 1}, "Start.  One."},
        {{14, 0, 9, 0, 1, 0}, "Start."},
        {{14, 0, 3, 0, 1, 5}, "Start."},
    };
    for (const auto& [parms, text] : cases) {
        // Narration gathers within a turn, so without this reset each case would also read the
        // texts before it.
        ResetNarration(session);
        EXPECT_EQ(Act(1, parms), kActionDone);
        EXPECT_EQ(Narration(), text) << parms[2] << " " << parms[4];
    }
}

TEST_F(ActionMessagesTest, ShownMessagesJoinTheTurnNarration)
{
    Act(1, {10});
    Act(1, {14, 0, 1, 0, 2});
    EXPECT_EQ(Narration(), "Hello there.  Start.  Two.");
}

TEST_F(ActionMessagesTest, CutSceneShowsTitleAndBodyInTheDescriptionFont)
{
    session.Display().Group(DisplayGroup::Description).fontName = "Georgia";
    session.Display().Group(DisplayGroup::Description).size = 13;
    // Link value 2 composes the body from messages 14 and 16; the title comes from 17, without its
    // forced paragraph.
    EXPECT_EQ(Act(13, {14, 17, 1, 0, 2, 0}), kActionDone);
    ASSERT_EQ(ports.reports.size(), 1u);
    const ReportContent& report = ports.reports[0];
    EXPECT_EQ(report.caption, "A Title");
    EXPECT_EQ(report.lines, (std::vector<ReportLine>{{"", "Start.  Two."}}));
    EXPECT_EQ(report.font.fontName, "Georgia");
    EXPECT_EQ(report.font.size, 13);
    EXPECT_NE(std::find(ports.changes.begin(), ports.changes.end(), DisplayPart::Windows), ports.changes.end())
        << "the main window is painted again";
}

TEST_F(ActionMessagesTest, CutSceneTitles)
{
    // Zero, a negative number, the empty message 18 and the absent 99 all fall back to the
    // standard caption.
    const std::pair<int, std::string> cases[] = {{0, "[Cut Scene]"}, {-4, "[Cut Scene]"}, {18, "[Cut Scene]"},
                                                 {11, "The Title"},  {17, "A Title"},     {99, "[Cut Scene]"}};
    for (const auto& [title, caption] : cases) {
        Act(13, {17, title});
        EXPECT_EQ(ports.reports.back().caption, caption) << title;
        EXPECT_EQ(ReportPlainText(ports.reports.back()), "A Title") << "the leading blank paragraph of the body goes";
    }
}

TEST_F(ActionMessagesTest, CutSceneLeavesTheMessageBufferAsItWas)
{
    Act(1, {10});
    const std::string buffer = session.World().messages.buffer;
    Act(13, {14, 11, 1, 0, 1});
    EXPECT_EQ(session.World().messages.buffer, buffer);
    Act(1, {15});
    EXPECT_EQ(Narration(), "Hello there.  One.");
}

TEST_F(ActionsTest, CutSceneInAProcedureGoesOnAfterTheWindowCloses)
{
    GameFixture game = ActionGame();
    // The second row sets GV1 to 5, which shows that the procedure resumed after the cut scene.
    game.Procedure(60, Numbered({ActionRow(13, {10}), ActionRow(7, {1, 0, 1, 0, 5})}));
    Start(game);
    RunProcedure(session, true, 60);
    EXPECT_EQ(ports.Lines("report").size(), 1u);
    EXPECT_EQ(GV(1), 5);
}

struct ChangeCase {
    const char* name;
    std::array<int, 6> parms;
    std::string text;
};

TEST_F(ActionMessagesTest, AppendOrOverwriteAMessage)
{
    // The second parameter is the mode: 1 appends without a separator, 0 and 2 overwrite. Source 2
    // with 7 reads GV7 = 10 and fetches message 10, while source 3 turns the GV's own value into
    // text. An unknown source counts as empty text.
    const ChangeCase cases[] = {
        {"append message 11", {12, 1, 1, 0, 11}, "Body text.The Title"},
        {"overwrite with message 11", {12, 0, 1, 0, 11}, "The Title"},
        {"append the message in GV7", {12, 1, 2, 0, 7}, "Body text.Hello there."},
        {"append the value of GV4", {12, 1, 3, 0, 4}, "Body text.-3"},
        {"overwrite with an item's description", {12, 2, 4, 0, 4, 1}, "a coil of rope"},
        {"append a composed chain", {12, 1, 1, 0, 17}, "Body text.\r\n\r\nA Title"},
        {"overwrite from an unknown source empties it", {12, 0, 9, 0, 11}, ""},
        {"append from an unknown source keeps it", {12, 1, 9, 0, 11}, "Body text."},
    };
    for (const ChangeCase& c : cases) {
        Table& messages = session.Db().Get(TableId::M);
        std::optional<Row> row = messages.Find("MsgNum", {12});
        // All cases share one game, so the text is put back before each change.
        row->Set("MsgText", "Body text.");
        messages.Post(*row);
        EXPECT_EQ(Act(24, c.parms), kActionDone) << c.name;
        EXPECT_EQ(MessageTextOf(12), c.text) << c.name;
    }
}

TEST_F(ActionMessagesTest, AppendingToAMissingMessageStoresNothing)
{
    const auto before = session.Db().Get(TableId::M).Count();
    Act(24, {50, 1, 1, 0, 11});
    // Mode 0 checks that overwriting does not create message 50 either.
    Act(24, {50, 0, 3, 0, 4});
    EXPECT_EQ(session.Db().Get(TableId::M).Count(), before);
}

} // namespace
} // namespace zolv::test
