// transcript_test.cpp: the transcript's bounds, its search and its plain text and HTML.
#include "engine/world/transcript.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// Exercises the transcript as a bounded list of turns: Add appends an entry with a running
// sequence number and drops the oldest entries once the turn or byte limit is passed. DropFrom
// takes entries off the other end by sequence number, while Search and the two text forms read
// what is left. Each test fills its own Transcript, so no state passes between them.
TEST(Transcript, TheOldestTurnsDropPastTheTurnLimitAndNumbersStayKnown)
{
    Transcript transcript;
    for (std::size_t i = 0; i < kTranscriptTurns + 50; ++i)
        transcript.Add(static_cast<int>(i), 3, "Hall", "turn " + std::to_string(i));
    ASSERT_EQ(transcript.Entries().size(), kTranscriptTurns);
    EXPECT_EQ(transcript.Entries().front().turn, 50);
    // Sequence numbers start at 1 and are not reused after a drop: turns 0 to 49 went with numbers
    // 1 to 50, so turn 50 carries 51.
    EXPECT_EQ(transcript.Entries().front().sequence, 51u);
    EXPECT_EQ(transcript.Entries().back().text, "turn " + std::to_string(kTranscriptTurns + 49));
}

TEST(Transcript, TheOldestTurnsDropPastTheByteLimitButTheNewestStays)
{
    Transcript transcript;
    // Three such texts would fill the limit to within two bytes, and the result below is that two
    // entries stay, the newest being turn 4.
    const std::string big(kTranscriptBytes / 3, 'x');
    for (int i = 0; i < 5; ++i)
        transcript.Add(i, 3, "Hall", big);
    EXPECT_LE(transcript.Bytes(), kTranscriptBytes);
    EXPECT_EQ(transcript.Entries().size(), 2u);
    EXPECT_EQ(transcript.Entries().back().turn, 4);

    Transcript huge;
    huge.Add(1, 3, "Hall", std::string(kTranscriptBytes + 10, 'y'));
    EXPECT_EQ(huge.Entries().size(), 1u) << "a single turn larger than the limit is still kept";
}

TEST(Transcript, EmptyNarrationIsNotKeptAndDropFromTakesBackLaterTurns)
{
    Transcript transcript;
    transcript.Add(0, 3, "Hall", "Welcome.");
    // Taken before the later turns, the mark is a number no present entry has yet, so DropFrom
    // removes what was added after this point and leaves the welcome text.
    const std::uint64_t mark = transcript.NextSequence();
    transcript.Add(1, 3, "Hall", "");
    transcript.Add(1, 4, "Yard", "You go east.");
    transcript.Add(2, 4, "Yard", "A dog barks.");
    ASSERT_EQ(transcript.Entries().size(), 3u);
    transcript.DropFrom(mark);
    ASSERT_EQ(transcript.Entries().size(), 1u);
    EXPECT_EQ(transcript.Entries().front().text, "Welcome.");
}

TEST(Transcript, SearchFindsTextAndLocationsInAnyCase)
{
    Transcript transcript;
    transcript.Add(0, 3, "Harbour Quay", "Gulls cry over the harbour.");
    transcript.Add(1, 4, "Shed", "A ROPE lies here.");
    transcript.Add(2, 5, "Jetty", "Waves.");
    // Results are positions in Entries, counted from 0, not turn or sequence numbers.
    EXPECT_EQ(transcript.Search("rope"), (std::vector<std::size_t>{1}));
    // The word occurs in both the location and the text of this entry, which is still reported
    // once.
    EXPECT_EQ(transcript.Search("HARBOUR"), (std::vector<std::size_t>{0}));
    EXPECT_EQ(transcript.Search("jet"), (std::vector<std::size_t>{2}));
    EXPECT_TRUE(transcript.Search("anchor").empty());
    EXPECT_EQ(transcript.Search("").size(), 3u);
}

TEST(Transcript, PlainTextAndHtmlShowEachTurnWithItsNumberAndLocation)
{
    Transcript transcript;
    transcript.Add(0, 3, "Hall", "Welcome.\r\n\r\nA <door> & \"bell\".\r\nIt's late.");
    transcript.Add(1, 4, "Yard", "You go east.");
    // Line ends become plain newlines, the game's own characters stay unescaped, and a blank line
    // closes each turn, the last one included.
    EXPECT_EQ(transcript.PlainText(),
              "Turn 0 - Hall\nWelcome.\n\nA <door> & \"bell\".\nIt's late.\n\nTurn 1 - Yard\nYou go east.\n\n");
    const std::string html = transcript.Html("Tide & <Watch>");
    EXPECT_NE(html.find("<title>Tide &amp; &lt;Watch&gt;</title>"), std::string::npos);
    // A blank line in the text starts a new paragraph, while a single line break becomes a br
    // inside the current one. Quotes and apostrophes are escaped as well as angle brackets.
    EXPECT_NE(html.find("<h2>Turn 0 - Hall</h2>\n<p>Welcome.</p>\n<p>A &lt;door&gt; &amp; &quot;bell&quot;.<br>\nIt&#39;s late.</p>"),
              std::string::npos);
    EXPECT_NE(html.find("<h2>Turn 1 - Yard</h2>\n<p>You go east.</p>"), std::string::npos);
    EXPECT_EQ(html.find("<door>"), std::string::npos) << "nothing of the game's text becomes markup";
}

} // namespace
} // namespace zolv
