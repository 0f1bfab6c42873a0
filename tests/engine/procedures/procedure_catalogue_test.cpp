// procedure_catalogue_test.cpp: the catalogue covers every check and action code, and its entries hold together.
#include "engine/procedures/procedure_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zolv {
namespace {

// Accepts lowercase ASCII letters, digits and single hyphens between them: "set-property" passes,
// while "", "-a", "a-", "a--b" and "Set" fail.
bool IsKebabName(std::string_view name)
{
    // The empty test has to come first, because front() and back() are undefined on an empty view.
    if (name.empty() || name.front() == '-' || name.back() == '-')
        return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    }
    // The loop judges one character at a time and so lets "a--b" through; a doubled hyphen is
    // caught here.
    return name.find("--") == std::string_view::npos;
}

// Every meaning a parameter can take: its default and those of its cases.
std::vector<const ParameterMeaning*> Meanings(const ParameterEntry& described)
{
    // The pointers lead into the entry passed in, so the result must not outlive it. The default
    // comes first, and an entry without cases gives just that one meaning.
    std::vector<const ParameterMeaning*> all = {&described.meaning};
    for (const ParameterCase& c : described.cases)
        all.push_back(&c.meaning);
    return all;
}

// True when the default or some case has this kind. It shows that the kind is possible, not that
// it holds for a particular row of values.
bool CanBe(const ParameterEntry& described, ParameterKind kind)
{
    for (const ParameterMeaning* m : Meanings(described)) {
        if (m->kind == kind)
            return true;
    }
    return false;
}

// The last argument is the highest code, so the list needs one entry more than that, with each
// code equal to its index. A failed ASSERT leaves this function at once, and the codes after it go
// unchecked.
void ExpectWellFormed(const std::vector<ProcedureCode>& codes, int last, bool action)
{
    ASSERT_EQ(codes.size(), static_cast<std::size_t>(last + 1));
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const ProcedureCode& code = codes[i];
        const std::string what = (action ? "action " : "check ") + std::to_string(code.code);
        EXPECT_EQ(code.code, static_cast<int>(i)) << what;
        EXPECT_EQ(code.action, action) << what;
        EXPECT_TRUE(IsKebabName(code.name)) << what << ": " << code.name;
        // The insert reports false for a name already in the set, so a duplicate fails at its
        // second appearance and the message carries the later code.
        EXPECT_TRUE(names.insert(code.name).second) << what << ": " << code.name << " twice";
        EXPECT_FALSE(code.summary.empty()) << what;
        // Parameter names have to differ within one code only, so the set starts empty for each
        // code.
        std::set<std::string_view> parameterNames;
        for (int p = 0; p < 6; ++p) {
            const ParameterEntry& described = code.parameters[static_cast<std::size_t>(p)];
            const std::string where = what + " P" + std::to_string(p);
            // A missing name is accepted here; the loop over the meanings demands one as soon as a
            // meaning is not Unused.
            if (!described.name.empty()) {
                EXPECT_TRUE(IsKebabName(described.name)) << where << ": " << described.name;
                EXPECT_TRUE(parameterNames.insert(described.name).second) << where << ": " << described.name << " twice";
            }
            for (const ParameterMeaning* m : Meanings(described)) {
                if (m->kind != ParameterKind::Unused) {
                    EXPECT_FALSE(described.name.empty()) << where << " is read but has no name";
                    EXPECT_FALSE(m->text.empty()) << where;
                }
                if (m->kind == ParameterKind::Choice) {
                    EXPECT_FALSE(m->values.empty()) << where;
                }
                // An item whose type another parameter gives is the first of an aligned pair.
                if (m->kind == ParameterKind::Item && m->itemType == 0) {
                    // An even position is at most 4, so the type at p + 1 stays within the six
                    // parameters. This has to stop the function before the next line uses that
                    // index.
                    ASSERT_EQ(p % 2, 0) << where;
                    EXPECT_TRUE(CanBe(code.parameters[static_cast<std::size_t>(p) + 1], ParameterKind::ItemType))
                        << where;
                }
                if (m->kind == ParameterKind::ItemType) {
                    // The mirror of the item rule: a type sits at 1, 3 or 5, so p - 1 cannot fall
                    // below 0.
                    ASSERT_EQ(p % 2, 1) << where;
                    EXPECT_TRUE(CanBe(code.parameters[static_cast<std::size_t>(p) - 1], ParameterKind::Item))
                        << where;
                }
                if (m->kind == ParameterKind::Appearance || m->kind == ParameterKind::State ||
                    m->kind == ParameterKind::Property) {
                    // A negative owner would turn into a huge index in the cast below, so the
                    // function must end here first.
                    ASSERT_GE(m->owner, 0) << where;
                    EXPECT_TRUE(CanBe(code.parameters[static_cast<std::size_t>(m->owner)], ParameterKind::Item))
                        << where;
                }
                if (m->kind == ParameterKind::Layer || m->kind == ParameterKind::ConversationChoice) {
                    // The same guard as above, for meanings that belong to a conversation instead
                    // of an item.
                    ASSERT_GE(m->owner, 0) << where;
                    EXPECT_TRUE(CanBe(code.parameters[static_cast<std::size_t>(m->owner)],
                                      ParameterKind::Conversation))
                        << where;
                }
            }
        }
        // The example of each code is itself a row within every range.
        ParameterValues values{};
        // All six values are filled in before the first range is checked, because the meaning of
        // one parameter can depend on the value of another.
        for (std::size_t p = 0; p < 6; ++p)
            values[p] = code.example[p];
        for (int p = 0; p < 6; ++p)
            EXPECT_EQ(ParameterRangeProblem(code, p, values), "") << what << " example, P" << p;
    }
}

TEST(ProcedureCatalogue, ChecksAreWellFormed)
{
    ExpectWellFormed(CheckCodes(), 27, false);
}

TEST(ProcedureCatalogue, ActionsAreWellFormed)
{
    ExpectWellFormed(ActionCodes(), 44, true);
}

TEST(ProcedureCatalogue, CodesOutsideTheCatalogueAreNotFound)
{
    // These are the values just outside the ranges: checks run from 0 to 27 and actions from 0 to
    // 44.
    EXPECT_EQ(FindCheckCode(-1), nullptr);
    EXPECT_EQ(FindCheckCode(28), nullptr);
    EXPECT_EQ(FindActionCode(45), nullptr);
    // An ASSERT, since the next line reads through the pointer.
    ASSERT_NE(FindActionCode(4), nullptr);
    EXPECT_EQ(FindActionCode(4)->name, "set-property");
}

// The meaning of a parameter follows the parameters that choose it.
TEST(ProcedureCatalogue, MeaningsFollowTheChoosingParameters)
{
    const ProcedureCode& location = *FindCheckCode(1);
    struct Case {
        int where;
        ParameterKind kind;
        int itemType;
    };
    // P3 of the location check chooses what P4 means. For 2, 3 and 4 it is an item whose fixed
    // type is one less than the choice: 1, 2 and 3.
    for (const Case& c : {Case{1, ParameterKind::Place, 0}, Case{2, ParameterKind::Item, 1},
                          Case{3, ParameterKind::Item, 2}, Case{4, ParameterKind::Item, 3},
                          Case{5, ParameterKind::Choice, 0}, Case{6, ParameterKind::GlobalVariable, 0},
                          Case{7, ParameterKind::Unused, 0}}) {
        // Everything but P3 stays the same, so a change of meaning can come from nowhere else.
        const ParameterMeaning& m = MeaningOf(location, 4, {1, 1, 1, c.where, 3, 4});
        EXPECT_EQ(m.kind, c.kind) << "where " << c.where;
        EXPECT_EQ(m.itemType, c.itemType) << "where " << c.where;
    }
    // A property named through the context is a global variable's number.
    const ProcedureCode& setProperty = *FindActionCode(4);
    // The two rows differ in P5 alone: 1 gives a property, 5 a global variable.
    EXPECT_EQ(MeaningOf(setProperty, 2, {1, 0, 1, 0, 1, 1}).kind, ParameterKind::Property);
    EXPECT_EQ(MeaningOf(setProperty, 2, {1, 0, 1, 0, 1, 5}).kind, ParameterKind::GlobalVariable);
    // Setting the time of day reads hours; adding reads plain numbers or a variable.
    const ProcedureCode& time = *FindActionCode(27);
    EXPECT_EQ(MeaningOf(time, 4, {0, 2, 0, 0, 9}).kind, ParameterKind::Hours);
    EXPECT_EQ(MeaningOf(time, 4, {1, 2, 1, 0, 30}).kind, ParameterKind::Number);
    EXPECT_EQ(MeaningOf(time, 4, {1, 2, 2, 0, 3}).kind, ParameterKind::GlobalVariable);
    // P2 is 2 as in the row before, but P1 is now 0 instead of 2, and P4 is read as a positive
    // number rather than a variable.
    EXPECT_EQ(MeaningOf(time, 4, {1, 0, 2, 0, 6}).kind, ParameterKind::PositiveNumber);
}

TEST(ProcedureCatalogue, RangeProblemsSayWhatIsAllowed)
{
    // The problem is the complete expected message; an empty one means that the value is accepted.
    struct Case {
        bool action;
        int code;
        int parameter;
        ParameterValues values;
        const char* problem;
    };
    for (const Case& c : {
             // Values on both sides of a limit are paired: direction 12 is refused and 11
             // accepted. With type 5 in P3, the number in P2 is a context slot, so 3 is refused
             // and 2 accepted.
             Case{false, 20, 0, {12, 0, 3, 4, 1}, "a direction must be from 1 to 10, or 11 for the context Direction (is 12)"},
             Case{false, 20, 0, {11, 0, 3, 4, 1}, ""},
             Case{false, 20, 4, {1, 0, 3, 4, 0}, "must be 1 or 2 (is 0)"},
             Case{false, 20, 3, {1, 0, 3, 1, 1}, "an item type must be 4, or 5 for the context (is 1)"},
             Case{false, 20, 2, {1, 0, 3, 5, 1}, "a context slot must be 1 or 2 (1 the context Action Room, 2 the "
                                                 "context Person Room) (is 3)"},
             Case{false, 20, 2, {1, 0, 2, 5, 1}, ""},
             Case{true, 14, 4, {3, 4, 5, 1, -1}, ""},
             Case{true, 14, 4, {3, 4, 5, 1, 6}, "a map level must be from 1 to 5 (-1 keeps the room's level, 0 takes "
                                                "it off the levels) (is 6)"},
             Case{true, 25, 0, {}, ""},
             Case{true, 15, 2, {1, 0, 7}, "must be from 1 to 6 (is 7)"},
             Case{true, 7, 0, {0, 0, 1, 0, 1}, "the game's global variables are numbered from 1 (is 0)"},
             Case{true, 4, 2, {1, 0, 31, 0, 1, 1}, "must be from 0 to 30 (is 31)"},
         }) {
        // Both lookups are read through without a null test, so a new case must use a code that
        // the catalogue has.
        const ProcedureCode& code = c.action ? *FindActionCode(c.code) : *FindCheckCode(c.code);
        EXPECT_EQ(ParameterRangeProblem(code, c.parameter, c.values), c.problem)
            << (c.action ? "action " : "check ") << c.code << " P" << c.parameter;
    }
}

} // namespace
} // namespace zolv
