// runner_property_test.cpp: thousands of random and mangled procedures; every run must end cleanly.
#include "tests/engine/procedures/runner_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <iostream>
#include <random>

namespace zolv {
namespace {

using namespace zolv::test;

// This is also the base for call and jump targets, which reach five numbers further, to procedures
// 3001 to 3005 that have no rows.
constexpr int kProcedureCount = 3000;

/** Builds procedures shaped like real ones, then mangles some of them. */
class ProcedureMaker {
public:
    // A fixed seed gives the same procedures on each run with the same standard library, so a
    // failing number can be looked up again.
    explicit ProcedureMaker(unsigned seed) : m_rng(seed) {}

    std::vector<ProcRow> Make()
    {
        m_rows.clear();
        // Loops are rationed because nesting multiplies them: two nested loops of 1000 passes each
        // would already make a million.
        m_loopsLeft = Chance(30) ? 2 : 1;
        const int statements = Between(1, 5);
        for (int i = 0; i < statements; ++i)
            Statement(0, 3);
        if (Chance(60))
            Mangle();
        return Proc(m_rows);
    }

private:
    // Both ends are included, and lo must not be greater than hi.
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }

    // The budget is the nesting still allowed; at 0 only actions are left, which ends the
    // recursion. Picks 1 to 20 make a condition and 21 to 30 a loop. A pick that finds its budget
    // or the loop ration used up becomes an action.
    void Statement(int level, int budget)
    {
        const int pick = Between(1, 100);
        if (budget > 0 && pick <= 20) {
            // The condition stands at its own level, its If, Then and Else one deeper, and their
            // contents two deeper.
            m_rows.push_back(Cond(level));
            m_rows.push_back(If(level + 1));
            Checks(level + 2, 2);
            m_rows.push_back(Then(level + 1));
            Statements(level + 2, budget - 1);
            m_rows.push_back(Else(level + 1));
            Statements(level + 2, budget - 1);
        } else if (budget > 0 && pick <= 30 && m_loopsLeft > 0) {
            // Counted down before the body is built, so that a loop inside it cannot use the same
            // ration again.
            --m_loopsLeft;
            ProcRow loop = Loop(level);
            // One loop in ten or so starts from a stored counter, which may lie below 0 or above
            // the limit of 1000 passes.
            loop.GParm[5] = Chance(10) ? Between(-5, 1005) : 0;
            m_rows.push_back(loop);
            m_rows.push_back(Repeat(level + 1));
            Statements(level + 2, budget - 1);
            m_rows.push_back(Until(level + 1));
            Checks(level + 2, 2);
        } else {
            m_rows.push_back(Action(level));
        }
    }

    void Statements(int level, int budget)
    {
        const int count = Between(1, 3);
        for (int i = 0; i < count; ++i)
            Statement(level, budget);
    }

    // Rows of one list mostly share an operator, with some strays to mix them. The budget limits
    // how deep bracketed groups go: from 2, a group may hold another group, but no third one.
    void Checks(int level, int budget)
    {
        const int count = Between(1, 3);
        const int oper = Between(0, 3);
        for (int i = 0; i < count; ++i) {
            // A connective is placed between two entries, so it never opens a list.
            if (i > 0 && Chance(20))
                m_rows.push_back(Conn(level, Between(1, 2)));
            if (budget > 0 && Chance(15)) {
                m_rows.push_back(Group(level, Chance(80) ? oper : Between(0, 3)));
                Checks(level + 1, budget - 1);
            } else {
                m_rows.push_back(RowOf(RowKind::Check, level, Chance(85) ? oper : Between(0, 3),
                                     Chance(80) ? kCheckCoin : kCheckConstant, {Between(0, 1), 1}));
            }
        }
    }

    // Break rows are drawn without asking whether a loop surrounds them, and a call may hit its
    // own procedure or one of its callers. Invalid and recursive procedures therefore arise even
    // without mangling.
    ProcRow Action(int level)
    {
        const int pick = Between(1, 100);
        if (pick <= 40)
            return Msg(level, 1);
        if (pick <= 50)
            return Break(level);
        if (pick <= 65)
            return Call(level, Between(1, kProcedureCount + 5));
        if (pick <= 67)
            return Jump(level, Between(1, kProcedureCount + 5));
        if (pick <= 75)
            return Act(level, kActEnd, {Between(1, 2)});
        if (pick <= 90)
            return Act(level, kActResult, {Between(0, 4)});
        return NoAction(level);
    }

    void Mangle()
    {
        const int changes = Between(1, 4);
        // Erasing can use up all rows, and the index below needs at least one.
        for (int c = 0; c < changes && !m_rows.empty(); ++c) {
            const std::size_t i = static_cast<std::size_t>(Between(0, static_cast<int>(m_rows.size()) - 1));
            switch (Between(0, 6)) {
            case 0:
                // An earlier change may have set the level to INT_MAX or INT_MIN, where adding 2
                // or -2 would overflow.
                if (m_rows[i].GLevel > -100 && m_rows[i].GLevel < 100)
                    m_rows[i].GLevel += Between(-2, 2);
                break;
            case 1:
                m_rows[i].GLevel = Chance(50) ? Between(-3, 8) : (Chance(50) ? INT_MAX : INT_MIN);
                break;
            case 2:
                // The range goes beyond the kinds that are loaded; rows of kind 0 or 14, for
                // instance, are skipped when the procedure is read.
                m_rows[i].GType = Between(-1, 15);
                break;
            case 3:
                m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            case 4: {
                const ProcRow copy = m_rows[i];
                m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(i), copy);
                break;
            }
            case 5:
                // Both picks may be the same row, and then nothing changes.
                std::swap(m_rows[i], m_rows[static_cast<std::size_t>(Between(0, static_cast<int>(m_rows.size()) - 1))]);
                break;
            default:
                m_rows[i].GOper = Between(-1, 3);
                break;
            }
        }
    }

    std::mt19937 m_rng;
    std::vector<ProcRow> m_rows;
    int m_loopsLeft = 0;
};

TEST_F(RunnerTest, RandomProceduresAlwaysEnd)
{
    ProcedureMaker maker(20240611);
    GameFixture game = GameFixture::Basic();
    std::size_t rowsWritten = 0;
    // All procedures are written before the first one runs, so a call can also reach a higher
    // number.
    for (int n = 1; n <= kProcedureCount; ++n) {
        const std::vector<ProcRow> rows = maker.Make();
        rowsWritten += rows.size();
        game.Procedure(n, rows);
    }
    Open(game);
    // A small step budget keeps the procedures that walk in circles cheap under the sanitizers.
    session.Runner().stepLimit = 200'000;

    const auto start = std::chrono::steady_clock::now();
    int invalid = 0;
    int ended = 0;
    int circling = 0;
    for (int n = 1; n <= kProcedureCount; ++n) {
        // The run counter carries over from one run to the next. Without this reset, later
        // procedures would be refused after 1000 runs, a result that the test does not accept.
        ResetRunCounter(session);
        dispatcher.trace.clear();
        // Counted from the loaded rows, since rows of unknown kinds are dropped and a full run
        // stops just past the last loaded one.
        const int count = static_cast<int>(LoadProcedure(session.Db(), n).size());
        const int position = RunProcedure(session, true, n);
        invalid += position == kPositionInvalid;
        ended += position == kPositionEnded;
        circling += session.Runner().stepCounter >= session.Runner().stepLimit;
        EXPECT_TRUE(position == kPositionInvalid || position == kPositionEnded || position == count)
            << "procedure " << n << " stopped at " << position;
        // A plain run ends at -1; one that was ended together with its callers may end lower, such
        // as -3.
        EXPECT_LE(session.Runner().depth, -1) << "procedure " << n;
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::cout << "[ runner ] " << kProcedureCount << " random procedures (" << rowsWritten << " rows): " << invalid
              << " invalid (" << circling << " stopped by the step limit), " << ended << " ended by an action, run in " << elapsed.count() << " ms\n";
}

} // namespace
} // namespace zolv
