// item_values_test.cpp: appearance, state, properties and knowledge, their definitions and their refresh marks.
#include "engine/world/item_values.h"
#include "engine/world/world_ops.h"
#include "tests/engine/world/world_fixture.h"

namespace zolv {
namespace {

using test::FlagText;

// Checks four numbers kept per item in V rows, which are found by item number, item type and verb
// number: appearance under verb 12, state under 13, property bits under 14 and knowledge bits
// under 15. Setters store what an attribute row defines, either for the item itself or, for the
// bit sets, for its whole type under item number 0. A test builds a game, starts a session, calls
// a setter, then reads the stored number and the refresh flags, which FlagText turns into letters.
// Flags stay set in the session, so a test that moves an item first clears them before the call it
// checks.
class ItemValuesTest : public test::WorldTest {
protected:
    /** Object 10 with appearance 0 (1 and 2 defined), state 0 (5 defined), properties 0 and 1 defined for objects. */
    test::GameFixture Game()
    {
        test::GameFixture game = test::GameFixture::Basic();
        // The attribute arguments are item number, type, kind (1 appearance, 2 state, 3 property)
        // and value. The value 40000 is defined on purpose, so that its refusal can come from the
        // range check alone.
        game.Room({.RNum = 4, .MCol = 2})
            .Object(10, "lamp", 4)
            .Verb(10, 1, 12, 0)
            .Verb(10, 1, 13, 0)
            .Verb(10, 1, 14, 0)
            .Attribute(10, 1, 1, 1, "lit")
            .Attribute(10, 1, 1, 2, "broken")
            .Attribute(10, 1, 1, 40000, "too big")
            .Attribute(10, 1, 2, 5, "full")
            .Attribute(0, 1, 3, 0, "examined")
            .Attribute(0, 1, 3, 1, "gives light")
            .Attribute(0, 1, 3, 4, "hot");
        return game;
    }
};

TEST_F(ItemValuesTest, GettersGiveZeroForMissingRowsAndValuesOutOfRange)
{
    test::GameFixture game = test::GameFixture::Basic();
    // 40000 and -32768 read as 0 while -32767 and 32767 come back unchanged, so the accepted range
    // is symmetric and stops one short of the 16-bit minimum.
    game.Verb(10, 1, 12, 40000).Verb(11, 1, 12, -32767).Verb(12, 1, 13, -32768).Verb(13, 1, 13, 32767);
    Start(game);
    EXPECT_EQ(GetAppearance(session, 10, ItemType::Object), 0);
    EXPECT_EQ(GetAppearance(session, 11, ItemType::Object), -32767);
    EXPECT_EQ(GetAppearance(session, 99, ItemType::Object), 0);
    EXPECT_EQ(GetState(session, 12, ItemType::Object), 0);
    EXPECT_EQ(GetState(session, 13, ItemType::Object), 32767);
}

// The V row starts at 0, so a stored 0 after the call means that the value was refused.
struct SetCase {
    const char* name;
    int value;
    int stored;
};

class SetAppearanceTest : public ItemValuesTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetAppearanceTest, OnlyDefinedValuesInRangeAreStored)
{
    Start(Game());
    SetAppearance(session, 10, ItemType::Object, GetParam().value);
    EXPECT_EQ(Verb(10, 1, 12), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Values, SetAppearanceTest,
                         ::testing::Values(SetCase{"Defined", 2, 2}, SetCase{"NotDefined", 3, 0},
                                           SetCase{"DefinedButOutOfRange", 40000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemValuesTest, AnAppearanceWithoutAVRowStaysMissingButStillMarks)
{
    test::GameFixture game = Game();
    // The rope has appearance 1 defined but no row for verb 12. It lies in the player's room,
    // which is why the environment is still marked.
    game.Object(11, "rope", 3).Attribute(11, 1, 1, 1, "coiled");
    Start(game);
    SetAppearance(session, 11, ItemType::Object, 1);
    EXPECT_TRUE(session.Db().Get(TableId::V).Lookup("INum;IType;VerbNum", {11, 1, 12}, "ProgNum").IsNull());
    EXPECT_EQ(FlagText(Flags()), "E");
}

struct MarkCase {
    const char* name;
    int type;
    int room;  // where the item is (for a room: its number)
    const char* flags;
};

class AppearanceMarksTest : public ItemValuesTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(AppearanceMarksTest, MarkWhereTheItemShows)
{
    const MarkCase& c = GetParam();
    test::GameFixture game = Game();
    // A room is its own item, so its number serves for both. The other types use the spare number
    // 30, created by the branch that matches the type.
    const int n = c.type == 4 ? c.room : 30;
    if (c.type == 1)
        game.Object(30, "box", c.room);
    if (c.type == 2)
        game.Scenery(30, c.room, "tree");
    if (c.type == 3)
        game.Person(30, "guard", c.room);
    game.Attribute(n, c.type, 1, 1, "changed").Attribute(n, c.type, 1, 3, "other").Verb(n, c.type, 12, 0);
    Start(game);
    SetAppearance(session, n, ToItemType(c.type), 1);
    EXPECT_EQ(FlagText(Flags()), c.flags);
}

// The same object marks the inventory when carried, the environment in room 3 where the player is,
// and nothing in room 4. A person in the player's room adds D to the E that scenery gives.
INSTANTIATE_TEST_SUITE_P(
    Places, AppearanceMarksTest,
    ::testing::Values(MarkCase{"CarriedObject", 1, kInventory, "I"}, MarkCase{"ObjectHere", 1, 3, "E"},
                      MarkCase{"ObjectElsewhere", 1, 4, "-"}, MarkCase{"SceneryHere", 2, 3, "E"},
                      MarkCase{"PersonHere", 3, 3, "DE"}, MarkCase{"PersonElsewhere", 3, 4, "-"},
                      MarkCase{"CurrentRoom", 4, 3, "D"}, MarkCase{"OtherRoom", 4, 4, "-"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemValuesTest, APersonsNewAppearanceReachesTheConversationWindow)
{
    test::GameFixture game = Game();
    game.Person(7, "guard", 4).Attribute(7, 3, 1, 1, "angry");
    Start(game);
    std::vector<int> refreshed;
    session.World().hooks.refreshConversationName = [&](int person) { refreshed.push_back(person); };
    // The guard is in room 4, away from the player, so the hook does not depend on the person
    // being in sight.
    SetAppearance(session, 7, ItemType::Person, 1);
    SetAppearance(session, 7, ItemType::Person, 2);   // not defined
    SetAppearance(session, 10, ItemType::Object, 1);  // not a person
    EXPECT_EQ(refreshed, std::vector<int>{7});
}

TEST_F(ItemValuesTest, StatesNeedTheirOwnDefinitionAndMarkNothing)
{
    Start(Game());
    SetState(session, 10, ItemType::Object, 1);  // defined as an appearance only
    EXPECT_EQ(GetState(session, 10, ItemType::Object), 0);
    // The lamp is brought into the player's room, where a new appearance would mark E. The empty
    // flags below therefore come from the kind of value, not from the place.
    MoveItem(session, 10, ItemType::Object, 3);
    Flags() = {};
    SetState(session, 10, ItemType::Object, 5);
    EXPECT_EQ(GetState(session, 10, ItemType::Object), 5);
    EXPECT_EQ(FlagText(Flags()), "-");
}

TEST_F(ItemValuesTest, PropertiesAreBitsOfTheStoredValue)
{
    test::GameFixture game = test::GameFixture::Basic();
    // 0b10110 sets bits 1, 2 and 4; 0b1001 sets bits 0 and 3.
    game.Verb(10, 1, 14, 0b10110).Verb(7, 3, 15, 0b1001);
    Start(game);
    const std::vector<bool> expected{false, true, true, false, true, false};
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(HasProperty(session, 10, ItemType::Object, p), expected[static_cast<std::size_t>(p)]) << p;
    // A negative bit number, a bit above the stored ones and an item without a row all read as
    // false.
    EXPECT_FALSE(HasProperty(session, 10, ItemType::Object, -1));
    EXPECT_FALSE(HasProperty(session, 10, ItemType::Object, 31));
    EXPECT_FALSE(HasProperty(session, 99, ItemType::Object, 1));
    EXPECT_TRUE(HasKnowledge(session, 7, 0));
    EXPECT_FALSE(HasKnowledge(session, 7, 1));
    EXPECT_TRUE(HasKnowledge(session, 7, 3));
}

TEST_F(ItemValuesTest, SettingAndClearingChangeOnlyTheirBit)
{
    Start(Game());
    // Setting bit 4 twice must leave 16; adding the bit's value blindly would give 32.
    SetProperty(session, 10, ItemType::Object, 4, true);
    SetProperty(session, 10, ItemType::Object, 4, true);
    EXPECT_EQ(Verb(10, 1, 14), 16);
    SetProperty(session, 10, ItemType::Object, 0, true);
    // With bit 0 also set the value is 17. Clearing bit 4 twice must stop at 1, where subtracting
    // 16 each time would end at -15.
    SetProperty(session, 10, ItemType::Object, 4, false);
    SetProperty(session, 10, ItemType::Object, 4, false);
    EXPECT_EQ(Verb(10, 1, 14), 1);
    SetProperty(session, 10, ItemType::Object, 3, true);  // not defined
    EXPECT_EQ(Verb(10, 1, 14), 1);
}

TEST_F(ItemValuesTest, LightOfACarriedLampMarksTheInventoryNotTheEnvironment)
{
    Start(Game());
    MoveItem(session, 10, ItemType::Object, kInventory);
    Flags() = {};
    SetProperty(session, 10, ItemType::Object, kPropertyLight, true);
    EXPECT_TRUE(HasProperty(session, 10, ItemType::Object, kPropertyLight));
    EXPECT_EQ(FlagText(Flags()), "I");
}

TEST_F(ItemValuesTest, OtherPropertiesMarkNothing)
{
    Start(Game());
    // The lamp is in sight and property 4 is defined for objects, so the write succeeds and the
    // missing mark is due to the property itself.
    MoveItem(session, 10, ItemType::Object, 3);
    Flags() = {};
    SetProperty(session, 10, ItemType::Object, 4, true);
    EXPECT_EQ(FlagText(Flags()), "-");
}

TEST_F(ItemValuesTest, APersonsLightMarksOnlyTheEnvironment)
{
    test::GameFixture game = Game();
    // Property definitions count per item type, so people (type 3) and rooms (type 4) need rows of
    // their own beside those for objects.
    game.Person(7, "torchbearer", 3).Verb(7, 3, 14, 0).Attribute(0, 3, 3, 1, "gives light");
    game.Verb(3, 4, 14, 0).Attribute(0, 4, 3, 1, "dark");
    Start(game);
    SetProperty(session, 7, ItemType::Person, kPropertyLight, true);
    EXPECT_EQ(FlagText(Flags()), "E");
    Flags() = {};
    SetProperty(session, 3, ItemType::Room, kPropertyLight, true);
    EXPECT_EQ(FlagText(Flags()), "D");
}

TEST_F(ItemValuesTest, KnowledgeNeedsADefinitionForPeople)
{
    test::GameFixture game = test::GameFixture::Basic();
    game.Person(7, "guard", 3).Verb(7, 3, 15, 0).Attribute(0, 3, 4, 2, "knows the password");
    Start(game);
    SetKnowledge(session, 7, 2, true);
    // Knowledge 1 has no definition, so the value stays at 4, which is bit 2 alone; 6 would mean
    // that both were stored.
    SetKnowledge(session, 7, 1, true);
    EXPECT_EQ(Verb(7, 3, 15), 4);
    EXPECT_EQ(FlagText(Flags()), "-");
    SetKnowledge(session, 7, 2, false);
    EXPECT_EQ(Verb(7, 3, 15), 0);
}

TEST(BitOfTest, DividesTowardZero)
{
    EXPECT_EQ(BitOf(5, 0), 1);
    EXPECT_EQ(BitOf(5, 1), 0);
    EXPECT_EQ(BitOf(5, 2), 1);
    // A remainder keeps the sign of the dividend in C++, so -5 gives -1 here, and a test for 1
    // fails.
    EXPECT_EQ(BitOf(-5, 0), -1) << "a negative set never reads as set";
}

} // namespace
} // namespace zolv
