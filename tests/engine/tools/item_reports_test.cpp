// item_reports_test.cpp: the details report of each kind of item, missing names, and the report on GVs.
#include "engine/tools/item_reports.h"

#include "engine/tools/item_tool.h"
#include "tests/engine/world/world_fixture.h"

namespace zolv::test {
namespace {

// Builds one small game and checks, line by line, the reports made from it. ReportGame supplies
// the data, SetUp starts it in the session, and the tests ask ItemDetailsReport or
// GlobalVariablesReport for a ToolReport, which Texts flattens for comparison. The last test goes
// through ItemListTool instead and reads what arrived in ports.reports. The expected texts depend
// on the gaps left in the game as much as on its rows, so filling in a name, room or value here
// changes results further down.
GameFixture ReportGame()
{
    GameFixture game;
    game.Title("Reports").MapGrid(20, 20).Level(1);
    game.Room({.RNum = 1, .MLevel = 0, .MName = "Inventory"});
    game.Room({.RNum = 3, .MCol = 1, .MName = "Hall"}).Room({.RNum = 7, .MCol = 3, .MName = "Attic"});
    // No MName here, so the scenery report has to fall back on the number and print "Room 8".
    game.Room({.RNum = 8, .MCol = 5});
    // Room 9 is never defined: the key exists while its room does not, which gives "Room name not
    // found" rather than "Unable to locate".
    game.Object(1, "lamp", 3).Object(2, "pebble", 1).Object(3, "key", 9);
    game.Scenery(1, 3, "statue").Scenery(1, 8, "statue");
    game.Person(1, "You", 3).Person(2, "guard", 7);
    // The lamp: lit, a state without a name, two properties of which one is named, an Active Task with a title.
    game.Verb(1, 1, 12, 1).Verb(1, 1, 13, 0).Verb(1, 1, 14, 3).Verb(1, 1, 11, 5);
    // The lamp's properties value 3 is 1 + 2, bits 0 and 1. Only bit 0 has a row here, "Examined";
    // bit 1 is reported as not found.
    game.Attribute(1, 1, 1, 1, "Lit").Attribute(0, 1, 3, 0, "Examined");
    game.Procedure(5, {ProcRow{}}, "Flicker");
    // The guard: one knowledge, friendly, an Active Message; an Active Task without a title.
    game.Verb(2, 3, 15, 4).Verb(2, 3, 16, 1).Verb(2, 3, 17, 4).Verb(2, 3, 11, 6);
    // The guard's knowledge value 4 has just bit 2 set, hence the 2 in this row.
    game.Attribute(0, 3, 4, 2, "Knows the code");
    game.Procedure(6, {ProcRow{}});
    // The leading line breaks must be gone in the report, which shows the message as one indented
    // line.
    game.Message({.MsgNum = 4, .MsgText = "\r\n\r\nThe guard yawns."});
    // GV 36 lies one past the last variable reported, so its value must not appear.
    game.GV(7, 3, "Keys found").GV(8, -2).GV(35, 1).GV(36, 5);
    return game;
}

using Lines = std::vector<std::string>;

class ItemReportsTest : public WorldTest {
protected:
    void SetUp() override { Start(ReportGame()); }

    // Joins label and text of each line, so these strings can't show where the label ends; tests
    // that care compare ReportLine values directly.
    Lines Texts(const ToolReport& report)
    {
        Lines lines;
        for (const ReportLine& line : report.lines)
            lines.push_back(line.label + line.text);
        return lines;
    }
};

TEST_F(ItemReportsTest, AnObjectReportsItsRoomValuesPropertiesAndTask)
{
    const ToolReport report = ItemDetailsReport(session, 1, ItemType::Object);
    EXPECT_EQ(report.caption, "Details of Object: lamp");
    EXPECT_EQ(Texts(report), (Lines{"Room: Hall", "", "Appearance: Lit", "", "State: Description not found", "",
                                    "Properties Set: ", "   Examined", "   Description not found", "",
                                    "Active Task: 5", "   Flicker"}));
    // The label is what the window sets in bold.
    EXPECT_EQ(report.lines[0], (ReportLine{"Room: ", "Hall"}));
    EXPECT_EQ(report.lines[7], (ReportLine{"", "   Examined"}));
}

TEST_F(ItemReportsTest, APersonAddsKnowledgeAttitudeAndActiveMessage)
{
    const ToolReport report = ItemDetailsReport(session, 2, ItemType::Person);
    EXPECT_EQ(report.caption, "Details of Person: guard");
    // Task 6 has no title, so the report ends at its number, while the lamp's task 5 is followed
    // by "Flicker".
    EXPECT_EQ(Texts(report),
              (Lines{"Room: Attic", "", "Appearance: Description not found", "", "State: Description not found", "",
                     "Properties Set: ", "", "Knowledge Set: ", "   Knows the code", "", "Attitude: Friendly", "",
                     "Active Message: 4", "   The guard yawns.", "", "Active Task: 6"}));
}

TEST_F(ItemReportsTest, APersonWithoutValuesSaysSoInWords)
{
    // Person 1 has no Verb rows at all. Descriptions and attitude turn into words, but the message
    // and the task are printed as 0.
    const Lines lines = Texts(ItemDetailsReport(session, 1, ItemType::Person));
    EXPECT_EQ(lines, (Lines{"Room: Hall", "", "Appearance: Description not found", "", "State: Description not found",
                            "", "Properties Set: ", "", "Knowledge Set: ", "", "Attitude: Value not found", "",
                            "Active Message: 0", "", "Active Task: 0"}));
}

TEST_F(ItemReportsTest, ARoomListsItsContentsAndHasNoRoomLine)
{
    const ToolReport report = ItemDetailsReport(session, 3, ItemType::Room);
    EXPECT_EQ(report.caption, "Details of Room: Hall");
    // Contents come as object, scenery, person; the statue appears here though it also stands in
    // room 8.
    EXPECT_EQ(Texts(report), (Lines{"Appearance: Description not found", "", "State: Description not found", "",
                                    "Properties Set: ", "", "Active Task: 0", "", "Contents: ", "   lamp",
                                    "   statue", "   You"}));
}

TEST_F(ItemReportsTest, SceneryListsEveryRoomItStandsIn)
{
    const Lines lines = Texts(ItemDetailsReport(session, 1, ItemType::Scenery));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4), (Lines{"Room(s): ", "   Hall", "   Room 8", ""}));
}

TEST_F(ItemReportsTest, MissingRoomsAndItemsAreReportedInWords)
{
    EXPECT_EQ(Texts(ItemDetailsReport(session, 3, ItemType::Object)).front(), "Room: Room name not found");
    const ToolReport missing = ItemDetailsReport(session, 12, ItemType::Object);
    EXPECT_FALSE(missing.caption.has_value());
    EXPECT_EQ(Texts(missing), (Lines{"Unable to locate Object 12"}));
    EXPECT_EQ(Texts(ItemDetailsReport(session, 40, ItemType::Room)), (Lines{"Unable to locate Room 40"}));
    // A level has no details: the result is a wholly empty report, without even an "Unable to
    // locate" line.
    EXPECT_EQ(ItemDetailsReport(session, 1, ItemType::MapLevel), ToolReport{});
}

TEST_F(ItemReportsTest, GlobalVariablesOneToThirtyFiveWithDescriptionsAndValues)
{
    const ToolReport report = GlobalVariablesReport(session);
    EXPECT_EQ(report.caption, "Details of GVs");
    const Lines lines = Texts(report);
    // Variable n is at index n - 1, so lines[6] is GV07, its number padded to two digits.
    ASSERT_EQ(lines.size(), 35u);
    EXPECT_EQ(lines[0], "GV01: Not found");
    EXPECT_EQ(lines[6], "GV07: Keys found = 3");
    EXPECT_EQ(lines[7], "GV08 = -2");
    EXPECT_EQ(lines[11], "GV12: Not found");
    EXPECT_EQ(lines[34], "GV35 = 1");
    // The variable's label is what the window sets in bold.
    EXPECT_EQ(report.lines[6], (ReportLine{"GV07", ": Keys found = 3"}));
    EXPECT_EQ(report.lines[11], (ReportLine{"GV12", ": Not found"}));
}

TEST_F(ItemReportsTest, TheToolShowsReportsAndKeepsTheCaptionForAnItemNotFound)
{
    ItemListTool tool(session);
    tool.ViewDetails({0, 2, 1});
    // Object 12 doesn't exist and its report has no caption, so the tool repeats the pebble's from
    // the call before; the order of these calls matters.
    tool.ViewDetails({0, 12, 1});
    tool.ReportOnGVs();
    tool.ViewDetails({0, 0, 1}); // no number: the button is disabled
    ASSERT_EQ(ports.reports.size(), 3u);
    EXPECT_EQ(ports.reports[0].caption, "Details of Object: pebble");
    EXPECT_EQ(ReportPlainText(ports.reports[0]), "Room: Inventory\r\n\r\nAppearance: Description not found\r\n\r\n"
                                     "State: Description not found\r\n\r\nProperties Set: \r\n\r\nActive Task: 0");
    EXPECT_EQ(ports.reports[1].caption, "Details of Object: pebble");
    EXPECT_EQ(ReportPlainText(ports.reports[1]), "Unable to locate Object 12");
    EXPECT_EQ(ports.reports[2].caption, "Details of GVs");
    // The window gets the lines with their labels, not only the joined text.
    ASSERT_FALSE(ports.reports[0].lines.empty());
    EXPECT_EQ(ports.reports[0].lines[0], (ReportLine{"Room: ", "Inventory"}));
    ASSERT_EQ(ports.reports[2].lines.size(), 35u);
    EXPECT_EQ(ports.reports[2].lines[6], (ReportLine{"GV07", ": Keys found = 3"}));
}

} // namespace
} // namespace zolv::test
