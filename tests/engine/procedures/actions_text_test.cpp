// actions_text_test.cpp: the line of every action code, with the name lists built and without them.
#include "tests/engine/procedures/actions_test_support.h"

namespace zolv::test {
namespace {

// Checks the sentence ActionText produces for an action row against one table of expected lines.
// Each test starts the shared game anew through SetUp, and the table is then run twice: once with
// no name lists, where items that need a list come out as missing, and once after BuildNames.
// Further tests make sure the table has a row for each code up to kLastActionCode, that asking for
// a text leaves the game as it was, and that the overload taking a whole row agrees with the one
// taking code and parameters.
struct TextCase {
    // Several rows may share a code, one for each form its sentence can take. Codes outside the
    // real range belong here too: -5 reads as "[No Action]" just like 0, while 45 is named as
    // unknown.
    int code;
    // Values left out are 0, and the meaning of a position depends on the code. In code 7, {5, 1,
    // 2, 0, 6} is target GV5, operation 1 (add), source 2 (random) and upper limit 6. A 5 in the
    // second place means a context item for codes 2 and 3, but a map level for code 5. A fixed
    // game time in code 27 packs minutes and seconds into the last value as minutes * 100 +
    // seconds, so 9 and 530 read 09:05:30, and 12 and 3045 read 12:30:45.
    std::array<int, 6> parms;
    // Must not be nullptr, since both table tests may read it. Where two things are missing, the
    // text also fixes which check comes first: in code 24 with target 97 and source message 98,
    // appending reports 98 but overwriting reports 97.
    const char* named;   // with the name lists built
    // Differs where the sentence needs an item, room, level or conversation name from the lists.
    // Message titles, GV numbers, context words and attribute names such as 'Password' need none,
    // so those rows read the same. It can also show the order of checks: for state 7 of the lamp
    // the object is looked up first, so without lists the line is "Missing Object" and the missing
    // state is never reached.
    const char* unnamed; // without them (nullptr: the same text)
};

// Meant for the unnamed column alone. EveryCodeWithoutNameLists turns it back into the named text,
// so a row whose text does not depend on the lists is written once and its two expectations cannot
// drift apart.
constexpr const char* kSame = nullptr;

// clang-format off
const TextCase kTextCases[] = {
    {0, {}, "[No Action]", kSame},
    {-5, {}, "[No Action]", kSame},
    {1, {10, 0, 1, 0, 3}, "Show Msg 10, Link 3", kSame},
    {1, {10, 0, 2, 0, 4}, "Show Msg 10, Link GV4", kSame},
    {1, {10, 0, 3, 0, 2, 3}, "Show Msg 10, Link Appearance of Guard", "Invalid Action : Missing Person"},
    {1, {10, 0, 4, 0, 1, 5}, "Show Msg 10, Link State of Context Subject", kSame},
    {1, {10, 0, 4, 0, 4, 5}, "Show Msg 10, Link State of Context Person Room", kSame},
    {1, {99, 0, 1, 0, 3}, "Invalid Action : Missing Msg (99)", kSame},
    {2, {2, 3, 1, 0, 1}, "Set Appearance of Guard to 'Angry'", "Invalid Action : Missing Person"},
    {2, {2, 3, 1, 0, 9}, "Invalid Action : Missing Appearance", "Invalid Action : Missing Person"},
    {2, {2, 3, 2, 0, 6}, "Set Appearance of Guard to GV6", "Invalid Action : Missing Person"},
    {2, {2, 5, 1, 0, 6}, "Set Appearance of Context Object to GV6", kSame},
    {3, {1, 1, 1, 0, 2}, "Set State of lamp to 'Unlit'", "Invalid Action : Missing Object"},
    {3, {1, 1, 1, 0, 7}, "Invalid Action : Missing State", "Invalid Action : Missing Object"},
    {3, {4, 5, 1, 0, 3}, "Set State of Context Person Room to GV3", kSame},
    {3, {3, 5, 1, 0, 3}, "Set State of Context Action Room to GV3", kSame},
    {4, {1, 0, 1, 0, 1, 1}, "Set Property 'Light Source' for lamp", "Invalid Action : Missing Object"},
    {4, {2, 0, 4, 0, 3, 1}, "Unset Property 'Heavy' for coin", "Invalid Action : Missing Object"},
    {4, {1, 0, 7, 0, 1, 1}, "Invalid Action : Missing Property", kSame},
    {4, {1, 0, 8, 0, 2, 5}, "Set Property GV8 for Context Object", kSame},
    {4, {1, 0, 8, 0, 3, 5}, "Set Property GV8 for Context Action Room", kSame},
    {5, {1, 1, 4}, "Move lamp to Kitchen", "Invalid Action : Missing Object"},
    {5, {1, 1, 99}, "Invalid Action : Missing Room", "Invalid Action : Missing Object"},
    {5, {1, 5, 4}, "Move Ground Floor to Kitchen", "Invalid Action : Missing Map Level"},
    {6, {0, 1}, "Allow Move, Reported", kSame},
    {6, {1, 2}, "Prevent Move, Silent", kSame},
    {28, {0, 2}, "Allow Look (Dir), Silent", kSame},
    {37, {1, 1}, "Prevent Throw (Dir), Reported", kSame},
    {7, {5, 0, 1, 0, 3}, "Set GV5 equal to 3", kSame},
    {7, {5, 1, 2, 0, 6}, "Add Random Number (1 to 6) to GV5", kSame},
    {7, {5, 2, 3, 0, 4}, "Subtract GV4 from GV5", kSame},
    {7, {5, 3, 4, 0, 2, 3}, "Multiply GV5 by Appearance of Guard", "Invalid Action : Missing Person"},
    {7, {5, 4, 5, 0, 1, 5}, "Divide GV5 by State of Context Subject", kSame},
    {7, {5, 1, 4, 0, 9, 1}, "Invalid Action : Missing Object", kSame},
    {8, {2, 2, 1, 0, 4}, "Copy fountain to Kitchen", "Invalid Action : Missing Scenery"},
    {8, {1, 5, 2, 0, 1}, "Copy Context Subject to Context Action Room", kSame},
    {8, {2, 5, 3, 0, 7}, "Copy Context Object to Room GV7", kSame},
    {9, {1, 2, 2, 0, 2}, "Delete statue from Context Person Room", "Invalid Action : Missing Scenery"},
    {9, {1, 5, 1, 0, 99}, "Invalid Action : Missing Room", kSame},
    {10, {}, "Break Loop", kSame},
    {11, {61}, "Call Procedure 61", kSame},
    {12, {62}, "Jump to Procedure 62", kSame},
    {13, {12, 11, 1, 0, 3}, "Cut Scene 12, Link 3, entitled 'The Title'", kSame},
    {13, {12, 0, 2, 0, 4}, "Cut Scene 12, Link GV4, entitled '[Title]'", kSame},
    {13, {12, 13, 1, 0, 1}, "Cut Scene 12, Link 1, entitled '\r\n\r\nAsk about the gate'", kSame},
    {13, {12, 11, 3, 0, 2, 3}, "Cut Scene 12, Link Appearance of Guard, entitled 'The Title'",
     "Invalid Action : Missing Person"},
    {13, {99, 11}, "Invalid Action : Missing Msg (99)", kSame},
    {13, {12, 98}, "Invalid Action : Missing Msg (98)", kSame},
    {14, {4, 4, 5, 3, -1}, "Move Kitchen to co-ordinates [5,3], same Level", "Invalid Action : Missing Room"},
    {14, {1, 5, 5, 3, 2}, "Move Context Action Room to co-ordinates [5,3], Cellar", "Invalid Action : Missing Level"},
    {14, {2, 5, 1, 1, 9}, "Invalid Action : Missing Level", kSame},
    {15, {1, 0, 1}, "Enable Testing Mode", kSame},
    {15, {2, 0, 2}, "Disable Look (Dir)", kSame},
    {15, {0, 0, 3}, "Disable Throw (Dir)", kSame},
    {15, {1, 0, 4}, "Enable Hints Mode", kSame},
    {15, {1, 0, 5}, "Enable Flag New Choices", kSame},
    {15, {2, 0, 6}, "Disable Map Update Mode", kSame},
    {16, {1, 1, 7, 4, 3}, "Create a Normal path North from Attic to Hall", "Invalid Action : Missing Room"},
    {16, {2, 11, 1, 5, 3}, "Create a One-Way path  in Context Direction from Context Action Room to Hall",
     "Invalid Action : Missing Room"},
    {16, {3, 2, 2, 5, 4}, "Create a Secret path North-East from Context Person Room to Kitchen",
     "Invalid Action : Missing Room"},
    {16, {4, 10, 3, 4, 6}, "Create an Interrupted path Down from Hall to Vault", "Invalid Action : Missing Room"},
    {16, {1, 3, 99, 4, 3}, "Invalid Action : Missing Room", kSame},
    {17, {3, 0, 3, 4}, "Destroy path East from Hall", "Invalid Action : Missing Room"},
    {17, {11, 0, 1, 5}, "Destroy path in Context Direction from Context Action Room", kSame},
    {17, {9, 0, 2, 5}, "Destroy path Up from Context Person Room", kSame},
    {18, {3, 0, 3, 4, 2}, "Set path East from Hall to Status 'Looked Along'", "Invalid Action : Missing Room"},
    {18, {11, 0, 2, 5, 3}, "Set path in Context Direction from Context Person Room to Status 'Travelled'", kSame},
    {18, {4, 0, 1, 5, 1}, "Set path South-East from Context Action Room to Status 'Unused'", kSame},
    {19, {5, 0, 1, 5, 4}, "Set path South from Context Action Room to Visibility 'Invisible'", kSame},
    {19, {1, 0, 3, 4, 1}, "Set path North from Hall to Visibility 'Compass & Map'", "Invalid Action : Missing Room"},
    {19, {6, 0, 2, 5, 2}, "Set path South-West from Context Person Room to Visibility 'Compass Only'", kSame},
    {19, {7, 0, 2, 5, 3}, "Set path West from Context Person Room to Visibility 'Map Only'", kSame},
    {20, {3, 0, 3, 4, 1, 61}, "For path East from Hall, set Move Procedure to 61", "Invalid Action : Missing Room"},
    {20, {8, 0, 2, 5, 2, 7}, "For path North-West from Context Person Room, set Look Procedure to 7", kSame},
    {20, {11, 0, 1, 5, 3, 0}, "For path in Context Direction from Context Action Room, set Throw Procedure to 0",
     kSame},
    {21, {1, 1, 1, 5}, "Set Active Task of lamp to 5", "Invalid Action : Missing Object"},
    {21, {3, 5, 2, 3}, "Set Active Task of Context Action Room to GV3", kSame},
    {34, {2, 3, 2, 4}, "Set Active Message of Guard to GV4", "Invalid Action : Missing Person"},
    {34, {1, 5, 1, 0}, "Set Active Message of Context Subject to 0", kSame},
    {34, {2, 5, 1, 9}, "Set Active Message of Context Object to 9", kSame},
    {22, {1}, "End Procedure - Relative", kSame},
    {22, {2}, "End Procedure - Absolute", kSame},
    {22, {0}, "End Procedure - Absolute", kSame},
    {23, {1, 0, 1}, "Open Conversation 'Chat with Guard' & show Attitude - END ALL PROCEDURES",
     "Invalid Action : Missing Conversation"},
    {23, {1, 0, 2}, "Open Conversation 'Chat with Guard' & hide Attitude - END ALL PROCEDURES",
     "Invalid Action : Missing Conversation"},
    {23, {7, 0, 1}, "Invalid Action : Missing Conversation", kSame},
    {24, {12, 1, 1, 0, 11}, "Append Message 11 to Message 12", kSame},
    {24, {12, 0, 1, 0, 11}, "Overwrite Message 12 with Message 11", kSame},
    {24, {12, 1, 2, 0, 7}, "Append Message of GV7 to Message 12", kSame},
    {24, {12, 0, 3, 0, 4}, "Overwrite Message 12 with Value of GV4", kSame},
    {24, {12, 1, 4, 0, 2, 3}, "Append Description of Guard to Message 12", "Invalid Action : Missing Person"},
    {24, {12, 1, 4, 0, 3, 5}, "Append Description of Context Action Room to Message 12", kSame},
    {24, {12, 1, 1, 0, 98}, "Invalid Action : Missing Message (98)", kSame},
    {24, {97, 1, 1, 0, 98}, "Invalid Action : Missing Message (98)", kSame},
    {24, {97, 0, 1, 0, 98}, "Invalid Action : Missing Message (97)", kSame},
    {24, {97, 1, 3, 0, 4}, "Invalid Action : Missing Message (97)", kSame},
    {24, {97, 1, 4, 0, 2, 3}, "Invalid Action : Missing Message (97)", "Invalid Action : Missing Person"},
    {24, {12, 0, 9}, "Overwrite Message 12 with", kSame},
    {25, {}, "Display 'Invalid Action' Cursor", kSame},
    {26, {1, 1, 1, 0, 4, 4}, "Move lamp to Kitchen", "Invalid Action : Missing Object"},
    {26, {2, 3, 2, 0, 3, 1}, "Move Guard to room of coin", "Invalid Action : Missing Person"},
    {26, {1, 1, 3, 0, 1, 2}, "Move lamp to room of statue", "Invalid Action : Missing Object"},
    {26, {1, 5, 4, 0, 3, 3}, "Move Context Subject to room of Cook", "Invalid Action : Missing Person"},
    {26, {1, 5, 2, 0, 9, 1}, "Invalid Action : Missing Object", kSame},
    {26, {2, 5, 5, 0, 3}, "Move Context Object to Context Action Room", kSame},
    {26, {1, 5, 5, 0, 2}, "Move Context Subject to room of Context Object", kSame},
    {26, {1, 5, 5, 0, 1}, "Move Context Subject to room of Context Subject", kSame},
    {26, {1, 5, 5, 0, 4}, "Move Context Subject to Context Person Room", kSame},
    {26, {1, 1, 6, 0, 7}, "Move lamp to Room GV7", "Invalid Action : Missing Object"},
    {27, {0, 0, 1, 0, 5}, "Set Game Turn equal to 5", kSame},
    {27, {1, 1, 2, 0, 6}, "Add Random Number (1 to 6) to Game Days", kSame},
    {27, {2, 0, 3, 0, 4}, "Subtract GV4 from Game Turn", kSame},
    {27, {3, 1, 1, 0, 2}, "Multiply Game Days by 2", kSame},
    {27, {4, 0, 1, 0, 2}, "Divide Game Turn by 2", kSame},
    {27, {0, 2, 1, 0, 9, 530}, "Set Game Time equal to 09:05:30", kSame},
    {27, {0, 2, 1, 0, 24, 1530}, "Set Game Time equal to 24:15:30", kSame},
    {27, {1, 2, 1, 0, 1, 1}, "Add 01:00:01 to Game Time", kSame},
    {27, {2, 2, 1, 0, 12, 3045}, "Subtract 12:30:45 from Game Time", kSame},
    {27, {1, 2, 2, 0, 3}, "Add GV3 seconds to Game Time", kSame},
    {27, {2, 2, 2, 0, 3}, "Subtract GV3 seconds from Game Time", kSame},
    {29, {1}, "Set Choice to Valid", kSame},
    {29, {0}, "Set Choice to Invalid", kSame},
    {30, {1, 0, 1, 0, 2, 3}, "Set Knowledge 'Password' for Guard", "Invalid Action : Missing Person"},
    {30, {2, 0, 1, 0, 1, 5}, "Unset Knowledge 'Password' for Context Subject", kSame},
    {30, {1, 0, 1, 0, 2, 5}, "Set Knowledge 'Password' for Context Object", kSame},
    {30, {1, 0, 5, 0, 2, 3}, "Invalid Action : Missing Knowledge", kSame},
    {31, {1, 0, 2, 3, 1}, "Set Attitude of Guard to Hostile", "Invalid Action : Missing Person"},
    {31, {1, 0, 2, 3, 2}, "Set Attitude of Guard to Neutral", "Invalid Action : Missing Person"},
    {31, {1, 0, 3, 3, 3}, "Set Attitude of Cook to Friendly", "Invalid Action : Missing Person"},
    {31, {2, 0, 1, 5}, "Improve Attitude of Context Subject by one step", kSame},
    {31, {3, 0, 2, 5}, "Worsen Attitude of Context Object by one step", kSame},
    {31, {1, 0, 9, 3, 3}, "Invalid Action : Missing Person", kSame},
    {32, {}, "End Game", kSame},
    {33, {1, 0, 3, 4, 1}, "Count Objects in Hall & store in GV1", "Invalid Action : Missing Room"},
    {33, {2, 0, 4, 4, 1}, "Count Scenery in Kitchen & store in GV1", "Invalid Action : Missing Room"},
    {33, {3, 0, 2, 5, 3}, "Count People in Context Person Room & store in GV3", kSame},
    {33, {4, 0, 1, 5, 2}, "Count All Items in Context Action Room & store in GV2", kSame},
    {35, {0, 0, 1, 17}, "Set Response to 17", kSame},
    {35, {0, 0, 2, 3}, "Set Response to GV3", kSame},
    {36, {0, 0, 1, 0, 5}, "Set Score equal to 5", kSame},
    {36, {1, 0, 2, 0, 10}, "Add Random Number (1 to 10) to Score", kSame},
    {36, {2, 0, 3, 0, 4}, "Subtract GV4 from Score", kSame},
    {36, {3, 0, 1, 0, 2}, "Multiply Score by 2", kSame},
    {36, {4, 0, 1, 0, 2}, "Divide Score by 2", kSame},
    {38, {2, 0, 1}, "Store Score in GV1", kSame},
    {38, {1, 0, 1}, "Store Game Turn in GV1", kSame},
    {38, {0, 1, 2}, "Store Game Days in GV2", kSame},
    {38, {0, 2, 3}, "Store Game Time Hours in GV3", kSame},
    {38, {0, 3, 3}, "Store Game Time Minutes in GV3", kSame},
    {38, {0, 4, 3}, "Store Game Time Seconds in GV3", kSame},
    {39, {2, 3, 3, 0, 2}, "Move Guard East, obeying path Procedures", "Invalid Action : Missing Person"},
    {39, {1, 5, 11, 0, 1}, "Move Context Subject in Context Direction, ignoring path Procedures", kSame},
    {39, {2, 5, 10}, "Move Context Object Down", kSame},
    {39, {9, 3, 1, 0, 1}, "Invalid Action : Missing Person", kSame},
    {40, {4, 4, 1}, "Set Kitchen to Status 'neither looked nor visited'", "Invalid Action : Missing Room"},
    {40, {1, 5, 2}, "Set Context Action Room to Status 'visited only'", kSame},
    {40, {2, 5, 3}, "Set Context Person Room to Status 'looked into only'", kSame},
    {40, {3, 4, 4}, "Set Hall to Status 'both looked and visited'", "Invalid Action : Missing Room"},
    {41, {1, 0, 1, 0, 2, 1}, "Set Choice 'Ask about the gate' in LAYER 1 of Conv 'Chat with Guard' to Active",
     "Invalid Action : Missing Conversation"},
    {41, {1, 0, 0, 0, 1, 0}, "Set Choice 'Hello there.' in INTRO of Conv 'Chat with Guard' to Inactive",
     "Invalid Action : Missing Conversation"},
    {41, {1, 0, 1, 0, 9, 1}, "Invalid Action : Missing Choice", kSame},
    {41, {1, 0, 2, 0, 3, 1}, "Invalid Action : Missing Layer", kSame},
    {41, {7, 0, 1, 0, 2, 1}, "Invalid Action : Missing Choice", kSame},
    {42, {0, 1, 0, 0, 2, 3}, "Set Context Subject to Guard", "Invalid Action : Missing Person"},
    {42, {0, 2, 0, 0, 1, 5}, "Set Context Object to Context Subject", kSame},
    {42, {0, 1, 0, 0, 2, 5}, "Set Context Subject to Context Object", kSame},
    {42, {0, 2, 0, 0, 6, 4}, "Set Context Object to Vault", "Invalid Action : Missing Room"},
    {42, {0, 3, 0, 1, 2, 5}, "Set Context Action Room to Context Person Room", kSame},
    {42, {0, 4, 0, 1, 1, 5}, "Set Context Person Room to Context Action Room", kSame},
    {42, {0, 4, 0, 2, 3, 0}, "Set Context Person Room to Room GV3", kSame},
    {42, {0, 3, 0, 1, 4, 4}, "Set Context Action Room to Kitchen", "Invalid Action : Missing Room"},
    {42, {0, 5, 0, 0, 7}, "Set Context Direction to West", kSame},
    {43, {1, 4, 1, 0, 6}, "Store Vault in GV1", "Invalid Action : Missing Room"},
    {43, {2, 4, 1, 3, 3, 4}, "Store room to East of Hall in GV1", "Invalid Action : Missing Room"},
    {43, {3, 4, 2, 11, 1}, "Store room in Context Direction from Context Action Room in GV2", kSame},
    {43, {3, 4, 2, 1, 2}, "Store room to North of Context Person Room in GV2", kSame},
    {43, {1, 5, 3}, "Store room of Context Subject in GV3", kSame},
    {43, {2, 5, 3}, "Store room of Context Object in GV3", kSame},
    {43, {3, 5, 3}, "Store Context Action Room in GV3", kSame},
    {43, {4, 5, 3}, "Store Context Person Room in GV3", kSame},
    {43, {2, 3, 1}, "Store room of Guard in GV1", "Invalid Action : Missing Person"},
    {43, {1, 2, 1}, "Store room of statue in GV1", "Invalid Action : Missing Scenery"},
    {44, {1, 0, 1, 50}, "Set Pre-Process Procedure to 50", kSame},
    {44, {2, 0, 2, 3}, "Set Post-Process Procedure to GV3", kSame},
    {45, {}, "Invalid Action : Unknown Action 45", kSame},
};
// clang-format on

class ActionTextTest : public ActionsTest {
protected:
    // GoogleTest makes a new fixture object for each test and calls this first, so name lists
    // built in one test cannot reach the next.
    void SetUp() override
    {
        // The shared game is extended here and not in ActionGame, so other users of ActionGame do
        // not get the odd row. ActionGame gives conversation 1 header rows for layers 0 and 1
        // only; choice 3 in layer 2 therefore exists without one. That is what makes code 41
        // answer "Missing Layer" for it, while choice 9 in layer 1, which has no row at all, gives
        // "Missing Choice".
        GameFixture game = ActionGame();
        // A choice in a layer without its header row.
        game.Add(TableId::Vc, {1, 2, 3, 1, 10, true, 0, 0, 0, 0});
        // Start writes the tables to disk, so the extra row has to be added before this call.
        Start(game);
    }
};

// Relies on Start leaving the name lists unbuilt. The rows run in table order in one session, so a
// text that filled a list as a side effect could change the expected "Missing" line of a later
// row.
TEST_F(ActionTextTest, EveryCodeWithoutNameLists)
{
    for (const TextCase& c : kTextCases) {
        // Text returns a std::string, so the characters are compared and not the pointers. EXPECT
        // lets the loop go on after a mismatch, so one run shows all the wrong rows; the code and
        // parameters are printed because each of them fails at this same source line.
        EXPECT_EQ(Text(c.code, c.parms), c.unnamed ? c.unnamed : c.named)
            << c.code << ": " << c.parms[0] << "," << c.parms[1] << "," << c.parms[2] << "," << c.parms[3] << ","
            << c.parms[4] << "," << c.parms[5];
    }
}

// Here the named column applies to each row, including those marked kSame, which proves that
// building the lists does not alter a text that should not depend on them.
TEST_F(ActionTextTest, EveryCodeWithNameLists)
{
    // Has to come before the loop, or the items would still be reported as missing.
    BuildNames();
    for (const TextCase& c : kTextCases) {
        EXPECT_EQ(Text(c.code, c.parms), c.named)
            << c.code << ": " << c.parms[0] << "," << c.parms[1] << "," << c.parms[2] << "," << c.parms[3] << ","
            << c.parms[4] << "," << c.parms[5];
    }
}

// Guards the table and not the engine: no text is asked for here. Raising kLastActionCode without
// adding a row fails with the number of the uncovered code, so a new action cannot go untested
// unnoticed.
TEST_F(ActionTextTest, EveryCodeHasAText)
{
    // A set, because codes repeat in the table and only their presence matters. The row for -5
    // lands in it too but is never asked for, as the check counts up from 0.
    std::set<int> covered;
    for (const TextCase& c : kTextCases)
        covered.insert(c.code);
    // The bound is inclusive: kLastActionCode itself needs a row.
    for (int code = 0; code <= kLastActionCode; ++code)
        EXPECT_TRUE(covered.count(code)) << code;
}

// Takes copies of the state, produces each text once and compares. The order matters: whatever
// legitimately changes the state, building the lists and showing a message, has to happen before
// the copies are taken.
TEST_F(ActionTextTest, TextsChangeNothingButTheConversationLists)
{
    BuildNames();
    // Runs a real "Show Msg 10", so the message buffer and turn text are compared after a message
    // action and not just in their state at the start of a game.
    Act(1, {10});
    const std::string buffer = session.World().messages.buffer;
    const std::string narration = session.World().narration.turnText;
    // Held by value, since a reference would follow the session's lists and compare them with
    // themselves.
    const NameLists lists = session.Names();
    // The returned texts are dropped; only side effects count here. The rows that end in "Invalid
    // Action" run as well, so the failing paths are held to the same rule.
    for (const TextCase& c : kTextCases)
        Text(c.code, c.parms);
    EXPECT_EQ(session.World().messages.buffer, buffer);
    EXPECT_EQ(session.World().narration.turnText, narration);
    // Covers the six lists that BuildNames fills and compares their contents, not their addresses.
    // The conversation lists are outside this range and may change while a text is made.
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(*session.Names().Get(k), *lists.Get(k)) << k;
    // ActionGame sets GV 5 to 7, and the code 7 rows all name it as their target. A text that
    // carried out its action would show up here: "Set GV5 equal to 3" alone would write 3.
    EXPECT_EQ(GV(5), 7);
    // This and the next check cover the whole test and not only the loop, so building the lists
    // and showing message 10 must not report anything or touch the map either. Start empties the
    // map's calls but leaves the reports alone.
    EXPECT_TRUE(ports.reports.empty());
    EXPECT_TRUE(map.calls.empty());
}

// The table tests go through the overload that takes code and parameters separately; this one
// passes a complete row, as a caller holding procedure rows would.
TEST_F(ActionTextTest, RowTextUsesTheRowsCodeAndParameters)
{
    // Code 7 with GV5 as target, operation 1 (add), source 1 (a fixed number) and the value 3, a
    // combination the table does not have. The leading 2, 5 and 0 of the row leave no trace in the
    // sentence.
    EXPECT_EQ(ActionText(session, TEvalObj(2, 5, 0, 7, {5, 1, 1, 0, 3, 0})), "Add 3 to GV5");
}

} // namespace
} // namespace zolv::test
