// messages_test.cpp: message chains, their spacing and paragraphs, loops, the truncate count and the turn narration.
#include "engine/world/messages.h"
#include "tests/engine/world/world_fixture.h"

namespace zolv {
namespace {

using test::MessageSpec;

// Builds text from chains of messages in one buffer of the session and checks it together with its
// paragraph length and truncate count. MessageText takes a flag that clears the buffer first, a
// message number, the appearance that picks the link to follow, and a prefix. StartWith has to run
// first, because the helpers read the started session. Narrate gathers the turn's text apart from
// that buffer; WriteNarration shows it in the pane and ResetNarration empties it.
class MessagesTest : public test::WorldTest {
protected:
    void StartWith(const std::vector<MessageSpec>& messages)
    {
        test::GameFixture game = test::GameFixture::Basic();
        for (const MessageSpec& m : messages)
            game.Message(m);
        Start(game);
    }
    // This refers to the live state, so what it shows changes with the next build.
    const MessageState& Built() { return session.World().messages; }
    // The buffer is cleared first and the result returned as a copy, which later builds leave
    // alone.
    std::string Text(int n, int appearance = 0, const std::string& prefix = "")
    {
        MessageText(session, true, n, appearance, prefix);
        return Built().buffer;
    }
};

struct ChainCase {
    const char* name;
    std::vector<MessageSpec> messages;  // the chain starts at message 1
    std::string expected;
};

class ChainTest : public MessagesTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainTest, JoinsTheTextsOfAChain)
{
    StartWith(GetParam().messages);
    EXPECT_EQ(Text(1), GetParam().expected);
}

// The separator depends on how the text so far ends: two spaces after a full stop, one after a
// comma or a word, none after a blank line. That last rule is why an empty forced paragraph is
// followed directly by "More.". The chain 1, 2, 1 stops on reaching a message already printed, and
// link -2 is not followed as 2.
INSTANTIATE_TEST_SUITE_P(
    Spacing, ChainTest,
    ::testing::Values(
        ChainCase{"TwoSpacesAfterAFullStop",
                  {{.MsgNum = 1, .MsgText = "A door.", .Links = {2}}, {.MsgNum = 2, .MsgText = "It is shut."}},
                  "A door.  It is shut."},
        ChainCase{"OneSpaceOtherwise",
                  {{.MsgNum = 1, .MsgText = "A door,", .Links = {2}}, {.MsgNum = 2, .MsgText = "shut"}},
                  "A door, shut"},
        ChainCase{"ForceParaStartsAfterABlankLine",
                  {{.MsgNum = 1, .MsgText = "A door.", .Links = {2}},
                   {.MsgNum = 2, .MsgText = "Later.", .ForcePara = true, .Links = {3}},
                   {.MsgNum = 3, .MsgText = "More."}},
                  "A door.\r\n\r\nLater.  More."},
        ChainCase{"AnEmptyForcedParagraphLeavesNoSeparator",
                  {{.MsgNum = 1, .MsgText = "A door.", .Links = {2}},
                   {.MsgNum = 2, .MsgText = "", .ForcePara = true, .Links = {3}},
                   {.MsgNum = 3, .MsgText = "More."}},
                  "A door.\r\n\r\nMore."},
        ChainCase{"AForcedFirstMessageStartsWithTheBlankLine",
                  {{.MsgNum = 1, .MsgText = "Hello", .ForcePara = true}},
                  "\r\n\r\nHello"},
        ChainCase{"ALoopPrintsEachMessageOnce",
                  {{.MsgNum = 1, .MsgText = "One", .Links = {2}}, {.MsgNum = 2, .MsgText = "two", .Links = {1}}},
                  "One two"},
        ChainCase{"AMessageLinkingToItselfPrintsOnce", {{.MsgNum = 1, .MsgText = "Echo", .Links = {1}}}, "Echo"},
        ChainCase{"ANegativeLinkEndsTheChain",
                  {{.MsgNum = 1, .MsgText = "End", .Links = {-2}}, {.MsgNum = 2, .MsgText = "never"}},
                  "End"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AppearanceCase {
    int appearance;
    const char* expected;
};

class AppearanceLinkTest : public MessagesTest, public ::testing::WithParamInterface<AppearanceCase> {};

TEST_P(AppearanceLinkTest, TheAppearanceChoosesTheLink)
{
    // The ten links answer to appearances 0 to 9. Appearance 2 finds link 0, which ends the chain,
    // while 10, 12 and -1 lie outside the range and fall back to the first link.
    StartWith({{.MsgNum = 1, .MsgText = "The lamp is", .Links = {2, 3, 0, 0, 0, 0, 0, 0, 0, 4}},
               {.MsgNum = 2, .MsgText = "dark."},
               {.MsgNum = 3, .MsgText = "lit."},
               {.MsgNum = 4, .MsgText = "gone."}});
    EXPECT_EQ(Text(1, GetParam().appearance), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Links, AppearanceLinkTest,
                         ::testing::Values(AppearanceCase{0, "The lamp is dark."}, AppearanceCase{1, "The lamp is lit."},
                                           AppearanceCase{2, "The lamp is"}, AppearanceCase{9, "The lamp is gone."},
                                           AppearanceCase{10, "The lamp is dark."},
                                           AppearanceCase{12, "The lamp is dark."},
                                           AppearanceCase{-1, "The lamp is dark."}));

TEST_F(MessagesTest, APrefixComesFirstAndIsSpacedLikeAnyText)
{
    StartWith({{.MsgNum = 1, .MsgText = "lamp"}});
    EXPECT_EQ(Text(1, 0, "You take the"), "You take the lamp");
    EXPECT_EQ(Text(1, 0, "Done."), "Done.  lamp");
    // With false the buffer is kept, and message number 0 adds the prefix alone.
    MessageText(session, false, 0, 0, "Then more");
    EXPECT_EQ(Built().buffer, "Done.  lamp Then more");
}

TEST_F(MessagesTest, ParagraphLengthCountsCharactersSinceTheLastBreak)
{
    StartWith({{.MsgNum = 1, .MsgText = "Über", .Links = {2}}, {.MsgNum = 2, .MsgText = "Tür", .ForcePara = true}});
    Text(1);
    // "Tür" counts as 3 although ü takes two bytes in UTF-8, so the length is in characters and
    // starts again after the forced blank line.
    EXPECT_EQ(Built().paragraphLength, 3);
    Text(0, 0, "ab.");
    EXPECT_EQ(Built().paragraphLength, 3);
    MessageText(session, false, 0, 0, "cd");
    // The 3 characters of "ab.", two spaces and the 2 of "cd" make 7.
    EXPECT_EQ(Built().paragraphLength, 7);
}

TEST_F(MessagesTest, TruncateCountIsTheFirstNonZeroSinceTheBufferWasCleared)
{
    StartWith({{.MsgNum = 1, .MsgText = "a", .Truncate = 0, .Links = {2}},
               {.MsgNum = 2, .MsgText = "b", .Truncate = 12, .Links = {3}},
               {.MsgNum = 3, .MsgText = "c", .Truncate = 5},
               {.MsgNum = 4, .MsgText = "d", .Truncate = 7}});
    Text(1);
    // The 0 of message 1 is passed over, 12 is kept, and the later 5 does not replace it.
    EXPECT_EQ(Built().truncateCount, 12);
    // Adding to the buffer keeps the 12; the build after this one clears the buffer, so 7 can take
    // its place.
    MessageText(session, false, 4, 0, "");
    EXPECT_EQ(Built().truncateCount, 12);
    Text(4);
    EXPECT_EQ(Built().truncateCount, 7);
}

TEST_F(MessagesTest, AMissingMessageIsNamedOnlyInTestingMode)
{
    StartWith({{.MsgNum = 1, .MsgText = "Go", .Links = {9}}});
    EXPECT_EQ(Text(1), "Go");
    SetTesting(true);
    EXPECT_EQ(Text(1), "Go [Invalid Msg: 9]");
    // The inserted notice counts towards the paragraph. The text is plain ASCII without a break,
    // so characters and bytes agree.
    EXPECT_EQ(Built().paragraphLength, static_cast<int>(Built().buffer.size()));
    EXPECT_TRUE(ports.Lines("warning").empty());
}

TEST_F(MessagesTest, NoMessageAndNoPrefixIsWarnedInTestingMode)
{
    StartWith({});
    Text(0);
    EXPECT_TRUE(ports.Lines("warning").empty());
    SetTesting(true);
    // A prefix is enough to build from, so message 0 draws no warning here.
    Text(0, 0, "Only a prefix");
    EXPECT_TRUE(ports.Lines("warning").empty());
    Text(-3);
    EXPECT_EQ(ports.Lines("warning"), std::vector<std::string>{"warning: Testing Mode warning : unable to read Msg -3"});
}

TEST_F(MessagesTest, NarrationCollectsATurnAndShowsItWithoutALeadingBlankLine)
{
    StartWith({{.MsgNum = 1, .MsgText = "A voice.", .ForcePara = true}, {.MsgNum = 2, .MsgText = "Nothing"}});
    // Text already in the buffer must not find its way into the turn's narration.
    SetMessageBuffer(session, "left over");
    Narrate(session, 1, 0, "");
    Narrate(session, 0, 0, "You wait.");
    // This overwrites the shared buffer in mid-turn, and the narration has to carry on from its
    // own text.
    Text(2);  // something else built in between
    Narrate(session, 2, 0, "");
    EXPECT_EQ(session.World().narration.turnText, "\r\n\r\nA voice.  You wait.  Nothing");
    WriteNarration(session);
    // The blank line in front stays in the turn text and is dropped on the way to the pane.
    EXPECT_EQ(Screen().narrationText, "A voice.  You wait.  Nothing");
    EXPECT_EQ(ports.changes.back(), DisplayPart::Narration);

    ResetNarration(session);
    Narrate(session, 0, 0, "Fresh");
    // Nothing precedes this text after the reset, so it gets no separator.
    EXPECT_EQ(session.World().narration.turnText, "Fresh");
}

TEST_F(MessagesTest, AnEmptyNarrationEmptiesThePane)
{
    StartWith({});
    Screen().narrationText = "old";
    WriteNarration(session);
    EXPECT_EQ(Screen().narrationText, "");
}

TEST_F(MessagesTest, ThePrefixMayBeTheBufferItself)
{
    StartWith({});
    Narrate(session, 0, 0, "First.");
    SetMessageBuffer(session, "Second");
    // The prefix is read from the very buffer in which texts are built, and "Second" must survive
    // the new build.
    Narrate(session, 0, 0, Built().buffer);
    EXPECT_EQ(session.World().narration.turnText, "First.  Second");
}

} // namespace
} // namespace zolv
