// checks_text_test.cpp: the viewer lines of every check code with and without name lists; the conversation lists.
#include "tests/engine/procedures/checks_test_support.h"

#include "engine/world/messages.h"

#include <vector>

namespace zolv::test {
namespace {

// One row of the table that both text tests walk: a check code, its parameters, and the exact line
// expected in each of the two set-ups.
struct TextCase {
    int code;
    // Handed to CheckText unchanged. A row may list fewer than six values and the rest become 0,
    // so {3, 0, 1} means {3, 0, 1, 0, 0, 0}. What each position means depends on the code.
    std::array<int, 6> p;
    /** With the name lists built. */
    const char* named;
    /** Without them, as outside testing mode; null: the same as named. */
    const char* unnamed = nullptr;
};

// Serves two purposes: the expected line when the number itself is unknown, and the unnamed line
// of rows whose object is valid but has no list to be found in.
constexpr const char* kMissingObject = "Invalid Check : Missing Object";
constexpr const char* kMissingPerson = "Invalid Check : Missing Person";
// Which missing thing is reported first matters. For {1, 1, 1, 1, 99, 4} under code 1 the lamp is
// looked up before room 99, so the line is this one with the lists but Missing Object without
// them.
constexpr const char* kMissingRoom = "Invalid Check : Missing Room";
// Conversation 2 gets this even with the lists built, because CheckGame gives it a layer 1 but no
// header row of layer 0. Conversation 3 has that header without a title row, so it is accepted and
// shown with an error text as its name.
constexpr const char* kMissingConversation = "Invalid Check : Missing Conversation";

// Numbers refer to CheckGame, where 99 is no room or object. Negation sits in different places:
// the third parameter for code 1, the fifth for codes 6, 7 and 21, the sixth for code 26. In the
// time rows of code 16 the fourth parameter packs minutes and seconds, so 13 with 4507 reads
// 13:45:07. A null unnamed line is a claim too: wording built from the context, GVs or paths in
// the context rooms must not need the lists, and a missing property is reported before the missing
// object.
const std::vector<TextCase> kCases = {
    {0, {}, "[No Check]"},
    {-5, {}, "[No Check]"},
    {28, {}, "Invalid Check : Unknown Check 28"},

    {1, {1, 1, 1, 1, 3, 4}, "lamp is in Hall", kMissingObject},
    {1, {1, 1, 2, 2, 4, 1}, "lamp isn't in room of coin", kMissingObject},
    {1, {2, 3, 1, 3, 1, 2}, "Guard is in room of tree", kMissingPerson},
    {1, {1, 1, 1, 4, 2, 3}, "lamp is in room of Guard", kMissingObject},
    {1, {2, 5, 1, 5, 3, 0}, "Context Object is in Context Action Room"},
    {1, {1, 5, 2, 5, 4, 0}, "Context Subject isn't in Context Person Room"},
    {1, {1, 5, 1, 5, 1, 0}, "Context Subject is in room of Context Subject"},
    {1, {3, 5, 1, 5, 2, 0}, "Context Object is in room of Context Object"},
    {1, {1, 5, 1, 6, 2, 0}, "Context Subject is in Room GV2"},
    {1, {1, 1, 1, 1, 99, 4}, kMissingRoom, kMissingObject},
    {1, {1, 1, 1, 2, 99, 1}, kMissingObject},
    {1, {1, 5, 1, 7, 0, 0}, "Context Subject is in "},

    {2, {1, 1, 1, 0, 2}, "lamp has Appearance 'lit'", kMissingObject},
    {2, {1, 1, 2, 0, 2}, "lamp doesn't have Appearance 'lit'", kMissingObject},
    {2, {1, 1, 1, 0, 5}, "Invalid Check : Missing Appearance", kMissingObject},
    {2, {2, 5, 2, 0, 3}, "Context Object doesn't have Appearance of GV3"},
    {2, {3, 5, 1, 0, 1}, "Context Action Room has Appearance of GV1"},
    {3, {1, 1, 1, 0, 1}, "lamp has State 'new'", kMissingObject},
    {3, {1, 1, 1, 0, 9}, "Invalid Check : Missing State", kMissingObject},
    {3, {4, 5, 1, 0, 7}, "Context Person Room has State of GV7"},

    {4, {1, 1, 1, 0, 1}, "lamp has Property 'Light'", kMissingObject},
    {4, {1, 1, 2, 0, 1}, "lamp doesn't have Property 'Light'", kMissingObject},
    {4, {1, 1, 1, 0, 7}, "Invalid Check : Missing Property"},
    {4, {99, 1, 1, 0, 1}, kMissingObject},
    {4, {2, 5, 2, 0, 8}, "Context Object doesn't have Property GV8"},

    {5, {1, 2, 1, 0, 3}, "GV1 is greater than 3"},
    {5, {1, 0, 2, 0, 4}, "GV1 is equal to GV4"},
    {5, {3, 1, 3, 0, 1, 1}, "GV3 is not equal to Appearance of lamp", kMissingObject},
    {5, {1, 5, 4, 0, 2, 5}, "GV1 is less than/equal to State of Context Object"},
    {5, {1, 3, 4, 0, 3, 3}, "GV1 is less than State of Ghost", kMissingPerson},
    {5, {1, 4, 1, 0, -2}, "GV1 is greater than/equal to -2"},
    {5, {1, 9, 1, 0, 3}, "GV1 is 3"},
    {5, {1, 0, 8, 0, 3}, "GV1 is equal to "},

    {6, {1, 0, 3, 0, 1, 3}, "Path North from Hall has Status 'Travelled'", kMissingRoom},
    {6, {11, 0, 1, 5, 2, 1}, "Path in Context Direction from Context Action Room doesn't have Status 'Unused'"},
    {6, {5, 0, 2, 5, 1, 2}, "Path South from Context Person Room has Status 'Looked Along'"},
    {7, {1, 0, 3, 0, 1, 2}, "Path North from Hall has Visibility 'Compass Only'", kMissingRoom},
    {7, {8, 0, 5, 0, 2, 4}, "Path North-West from Garden doesn't have Visibility 'Invisible'", kMissingRoom},
    {7, {3, 0, 4, 0, 1, 1}, "Path East from Kitchen has Visibility 'Compass & Map'", kMissingRoom},
    {7, {6, 0, 1, 5, 1, 3}, "Path South-West from Context Action Room has Visibility 'Map Only'"},
    {21, {2, 0, 3, 0, 1, 2}, "Path North-East from Hall is Type 'One-Way'", kMissingRoom},
    {21, {10, 0, 1, 5, 2, 4}, "Path Down from Context Action Room isn't Type 'Interrupted'"},
    {21, {9, 0, 2, 5, 1, 3}, "Path Up from Context Person Room is Type 'Secret'"},
    {21, {4, 0, 4, 0, 1, 1}, "Path South-East from Kitchen is Type 'Normal'", kMissingRoom},
    {21, {1, 0, 99, 0, 1, 1}, kMissingRoom},

    {8, {1, 1, 2, 0, 1, 10}, "lamp has Active Task greater than 10", kMissingObject},
    {8, {1, 5, 0, 0, 2, 4}, "Context Subject has Active Task equal to GV4"},
    {13, {2, 3, 0, 0, 1, 7}, "Guard has Active Message equal to 7", kMissingPerson},
    {13, {2, 5, 3, 0, 2, 1}, "Context Object has Active Message less than GV1"},

    {9, {1, 0, 1, 0, 3}, "Context Subject is of type Person"},
    {9, {2, 0, 2, 0, 4}, "Context Object isn't of type Room"},
    {9, {1, 0, 1, 0, 5}, "Context Subject is of type Map Level"},
    {9, {1, 0, 1, 0, 2}, "Context Subject is of type Scenery"},
    {9, {7, 0, 1, 0, 1}, "Context Object is of type Object"},

    {10, {1, 5, 1, 0, 2, 3}, "Context Subject is Guard", kMissingPerson},
    {10, {2, 5, 2, 0, 4, 1}, "Context Object isn't coin", kMissingObject},
    {10, {3, 5, 2, 2, 2, 4}, "Context Action Room isn't Room GV2"},
    {10, {4, 5, 1, 1, 3, 4}, "Context Person Room is Hall", kMissingRoom},
    {10, {5, 5, 1, 0, 9, 0}, "Context Direction is Up"},
    {10, {5, 5, 2, 0, 5, 0}, "Context Direction isn't South"},
    {10, {1, 5, 1, 0, 9, 2}, "Invalid Check : Missing Scenery"},

    {11, {2, 3, 1, 0, 2}, "Guard has Knowledge 'Password'", kMissingPerson},
    {11, {1, 5, 2, 0, 2}, "Context Subject doesn't have Knowledge 'Password'"},
    {11, {2, 5, 1, 0, 2}, "Context Object has Knowledge 'Password'"},
    {11, {1, 5, 1, 0, 9}, "Invalid Check : Missing Knowledge"},

    {12, {2, 3, 1, 0, 3}, "Guard has Attitude 'Friendly'", kMissingPerson},
    {12, {2, 5, 2, 0, 1}, "Context Object doesn't have Attitude 'Hostile'"},
    {12, {1, 5, 1, 0, 2}, "Context Subject has Attitude 'Neutral'"},

    {14, {4, 0, 1, 0, 1}, "Kitchen has been looked into", kMissingRoom},
    {14, {1, 5, 2, 0, 2}, "Context Action Room hasn't been visited"},
    {14, {2, 5, 1, 0, 1}, "Context Person Room has been looked into"},

    {15, {4, 1, 5}, "Score is greater than/equal to 5"},
    {15, {0, 2, 9}, "Score is equal to GV9"},
    {15, {1, 3, 9}, "Score is not equal to "},

    {16, {0, 1, 12, 0, 0}, "Game Turn is equal to 12"},
    {16, {3, 2, 3, 0, 1}, "Game Days are less than GV3"},
    {16, {2, 0, 9, 0, 2}, "Game Time is greater than 09:00:00"},
    {16, {0, 0, 13, 4507, 2}, "Game Time is equal to 13:45:07"},
    {16, {5, 1, 0, 0, 0}, "Game Turn is less than/equal to 0"},

    {17, {2, 3, 1, 1, 5}, "Pre-room of Guard was Garden", kMissingPerson},
    {17, {1, 5, 2, 2, 1}, "Pre-room of Context Subject wasn't Context Action Room"},
    {17, {1, 5, 1, 1, 99}, kMissingRoom},
    {18, {2, 5, 1, 3, 10}, "Previous room of Context Object was Room GV10"},
    {18, {1, 5, 2, 2, 2}, "Previous room of Context Subject wasn't Context Person Room"},
    {18, {3, 3, 1, 1, 4}, "Previous room of Ghost was Kitchen", kMissingPerson},

    {19, {2, 3, 1, 0, 3}, "Guard last moved East", kMissingPerson},
    {19, {1, 5, 2, 0, 11}, "Context Subject didn't last move in Context Direction"},
    {19, {3, 3, 3, 0, 0}, "Ghost has never moved", kMissingPerson},
    {19, {1, 5, 1, 0, 12}, "Invalid Check : Direction Not Recognised"},
    {19, {2, 5, 2, 0, 0}, "Invalid Check : Direction Not Recognised"},
    {19, {1, 5, 3, 0, 12}, "Context Subject has never moved"},
    {19, {9, 3, 1, 0, 12}, kMissingPerson},

    {20, {1, 0, 3, 0, 1}, "Path North from Hall exists", kMissingRoom},
    {20, {2, 0, 1, 5, 2}, "Path North-East from Context Action Room doesn't exist"},

    {22, {1, 1, 3, 0, 4}, "Path North from Hall leads to Kitchen", kMissingRoom},
    {22, {1, 2, 2, 5, 1}, "Path North from Context Person Room leads to Context Action Room"},
    {22, {1, 3, 2, 5, 2}, "Path North from Context Person Room leads to Room GV2"},
    {22, {1, 1, 2, 5, 99}, kMissingRoom},

    {23, {3, 0, 1}, "Hall has a lightsource", kMissingRoom},
    {23, {1, 5, 2}, "Context Action Room doesn't have a lightsource"},

    {24, {1, 0, 0, 0, 1, 30}, "Pre-Process Procedure is equal to 30"},
    {24, {2, 0, 1, 0, 2, 5}, "Post-Process Procedure is not equal to GV5"},

    {25, {4, 0, 2, 0, 2}, "Hints Mode isn't Disabled"},
    {25, {6, 0, 1, 0, 1}, "Map Update Mode is Enabled"},
    {25, {1, 0, 1, 0, 1}, "Testing Mode is Enabled"},
    {25, {2, 0, 1, 0, 2}, "Look (Dir) is Disabled"},
    {25, {3, 0, 2, 0, 2}, "Throw (Dir) isn't Disabled"},
    {25, {5, 0, 1, 0, 1}, "Flag New Choices is Enabled"},

    {26, {1, 0, 1, 0, 1, 1}, "Choice 'Hello there, how are you today' in LAYER 1 of Conv 'Chat with guard' is Active",
     kMissingConversation},
    {26, {1, 0, 1, 0, 2, 2}, "Choice 'Goodbye.' in LAYER 1 of Conv 'Chat with guard' isn't Active",
     kMissingConversation},
    {26, {3, 0, 0, 0, 1, 1}, "Choice 'What?' in INTRO of Conv 'Error retrieving dialogue name' is Active",
     kMissingConversation},
    {26, {1, 0, 1, 0, 9, 1}, "Invalid Check : Missing Choice"},
    {26, {1, 0, 3, 0, 1, 1}, "Invalid Check : Missing Layer"},
    {26, {2, 0, 1, 0, 1, 1}, kMissingConversation},
    {27, {1, 0, 1, 0, 1, 1},
     "Choice 'Hello there, how are you today' in LAYER 1 of Conv 'Chat with guard' has Frequency 0",
     kMissingConversation},
    {27, {1, 0, 1, 0, 2, 3}, "Choice 'Goodbye.' in LAYER 1 of Conv 'Chat with guard' has Frequency 2",
     kMissingConversation},
};

// SetUp only starts the session and sets the context, so BuildNameLists has not run here. The
// whole table shares that one session, so no row may leave names behind that change the line of a
// later one.
TEST_F(ChecksTest, TextsWithoutNameListsSayWhatIsMissing)
{
    for (const TextCase& c : kCases) {
        // Many rows share a code and all fail on the same source line, so the trace adds the
        // expected text to tell them apart. The null test is needed because a string cannot be
        // built from a null pointer.
        SCOPED_TRACE("code " + std::to_string(c.code) + " expecting " + (c.unnamed ? c.unnamed : c.named));
        EXPECT_EQ(Text(c.code, c.p), c.unnamed ? c.unnamed : c.named);
    }
}

TEST_F(ChecksTest, TextsWithNameLists)
{
    // Has to come before the loop: without it the first lamp row would already answer Missing
    // Object instead of "lamp is in Hall".
    BuildNameLists(session);
    for (const TextCase& c : kCases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        EXPECT_EQ(Text(c.code, c.p), c.named);
    }
}

// Repeats two kinds of line from the table after changing everything they could wrongly depend on.
TEST_F(ChecksTest, TextsReadNoContextAndNoGameState)
{
    // The line names what a check asks for, not what it finds.
    BuildNameLists(session);
    // Overwrites the Guard, lamp and rooms that SetUp put in the context. A text that resolved
    // Context Subject to the actual person would now come out differently.
    SetContext(session, 0, 0, 0, 0, 0, 0, 0);
    // CheckGame starts with score 10, the very number asked for below. Moving the score away shows
    // that the 10 in the line comes from the parameter.
    session.State().score = -4;
    EXPECT_EQ(Text(10, {1, 5, 1, 0, 2, 3}), "Context Subject is Guard");
    EXPECT_EQ(Text(15, {0, 1, 10}), "Score is equal to 10");
}

TEST_F(ChecksTest, FillConversationListsNamesLayersAndChoices)
{
    // The layer argument narrows only the choices; the layer list covers the whole conversation.
    // Name lists need not be built first.
    FillConversationLists(session, 1, 1);
    const NameEntries& layers = *NameList(session, kLayerNames);
    // Layers come from the header rows, not from the choices: conversation 1 has a choice in layer
    // 3 but no header for it, so no LAYER 3 is expected. Layer 0 is called INTRO.
    const NameEntries expectedLayers{{"INTRO", {1, 0, 12}}, {"LAYER 1", {1, 1, 12}}, {"LAYER 2", {1, 2, 12}}};
    EXPECT_EQ(layers, expectedLayers);
    // Choices in VSeq order, named by their first 30 characters; a leading blank paragraph is dropped.
    const NameEntries expectedChoices{{"Goodbye.", {1, 2, 13}}, {"Hello there, how are you today", {1, 1, 13}}};
    // Choice 2 has VSeq 1 and choice 1 has VSeq 2, hence the reversed numbers. Message 10 is cut
    // right after "today", its 30th character.
    EXPECT_EQ(*NameList(session, kChoiceNames), expectedChoices);

    // There is no conversation 9. Both lists must be emptied, not left holding the entries of
    // conversation 1.
    FillConversationLists(session, 9, 0);
    EXPECT_TRUE(NameList(session, kLayerNames)->empty());
    EXPECT_TRUE(NameList(session, kChoiceNames)->empty());
}

TEST_F(ChecksTest, ConversationListsLeaveTheMessageBufferAlone)
{
    // Called for its effect on the buffer, not its result. Message 12 is not used by layer 1 of
    // conversation 1, so reading that layer's messages through the buffer would show as a change.
    MessageText(session, true, 12, 0, "");
    // A copy, not a reference, or the comparisons below would compare the buffer with itself.
    const std::string before = session.World().messages.buffer;
    FillConversationLists(session, 1, 1);
    EXPECT_EQ(session.World().messages.buffer, before);
    // The name lists are not built, so the conversation is reported missing, but the choices are
    // read on this path as well and must spare the buffer too.
    EXPECT_EQ(Text(26, {1, 0, 1, 0, 1, 1}), kMissingConversation);
    EXPECT_EQ(session.World().messages.buffer, before);
}

// The returned lines are discarded: without name lists they only say that the conversation is
// missing. The lists are filled all the same.
TEST_F(ChecksTest, ChoiceTextsRefillTheConversationLists)
{
    (void)Text(26, {1, 0, 1, 0, 1, 1});
    EXPECT_EQ(NameList(session, kChoiceNames)->size(), 2u);
    (void)Text(27, {3, 0, 0, 0, 1, 1});
    // Layer 0 of conversation 3 has a single choice, which replaces the two from before. This must
    // be an ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(NameList(session, kChoiceNames)->size(), 1u);
    EXPECT_EQ(NameList(session, kChoiceNames)->front().name, "What?");
    // Other texts leave them as they are.
    (void)Text(1, {1, 1, 1, 1, 3, 4});
    EXPECT_EQ(NameList(session, kChoiceNames)->size(), 1u);
}

// Derives from WorldTest directly because ChecksTest starts its session in SetUp, before a test
// could add rows to the game.
class ChoiceNameTest : public WorldTest {};

TEST_F(ChoiceNameTest, ChoiceNamesCountCharactersNotBytes)
{
    // CheckGame returns a fresh fixture, so the rows added here reach no other test. They must all
    // be in place before Start.
    GameFixture game = CheckGame();
    // 34 characters, many of them two bytes long.
    game.Message({.MsgNum = 20, .MsgText = "Ünïcödé täxt wïth äccénts äll över"});
    // Here the blank paragraphs are part of the stored text, unlike message 11, which asks for its
    // paragraph through ForcePara.
    game.Message({.MsgNum = 21, .MsgText = "\r\n\r\nshort"});
    // Conversation 4 has no header rows at all, yet its choices are still listed.
    game.Add(TableId::Vc, {4, 0, 1, 1, 20, true, 0, 0, 0, 0});
    game.Add(TableId::Vc, {4, 0, 2, 2, 21, true, 0, 0, 0, 0});
    // Message number 0 stands for no message; the choice must keep its place in the list with an
    // empty name.
    game.Add(TableId::Vc, {4, 0, 3, 3, 0, true, 0, 0, 0, 0});
    Start(game);
    FillConversationLists(session, 4, 0);
    const NameEntries& choices = *NameList(session, kChoiceNames);
    ASSERT_EQ(choices.size(), 3u);
    // Exactly 30 characters including the trailing space, which is kept. Nine of them take two
    // bytes, making 39 bytes, so a cut after 30 bytes would end too early and might split a
    // letter.
    EXPECT_EQ(choices[0].name, "Ünïcödé täxt wïth äccénts äll ");
    EXPECT_EQ(choices[1].name, "short");
    // A choice without a message is named by nothing.
    EXPECT_EQ(choices[2].name, "");
    // Neither the absent headers nor message 0 may put anything in the log.
    EXPECT_TRUE(ports.log.empty());
}

} // namespace
} // namespace zolv::test
