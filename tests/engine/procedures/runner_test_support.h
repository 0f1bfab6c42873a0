// runner_test_support.h: procedure rows written compactly, a test catalogue of checks and actions, a session over a small game.
#pragma once

#include "engine/app/session.h"
#include "engine/procedures/procedure_dispatcher.h"
#include "engine/procedures/runner.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace zolv::test {

// Codes of the test catalogue.
inline constexpr int kCheckConstant = 1;  // true when P0 != 0; traces "c" + P1
inline constexpr int kCheckNthTime = 2;   // true on the P0-th evaluation of label P1; traces "c" + P1
inline constexpr int kActMessage = 1;     // traces "m" + P0
inline constexpr int kActBreak = 10;
inline constexpr int kActCall = 11;
inline constexpr int kActJump = 12;
inline constexpr int kActEnd = 22;        // P0 = 2 ends every procedure
inline constexpr int kActSetSubject = 40; // Subject number := P0
inline constexpr int kActShowSubject = 41; // traces "s" + Subject number
inline constexpr int kActResult = 42;     // traces "r" + P0 and gives P0 as the result code
inline constexpr int kActShowContext = 43; // traces "ctx " + the seven context values
inline constexpr int kCheckCoin = 3;      // true or false from the dispatcher's random numbers; traces nothing

inline ProcRow RowOf(RowKind kind, int level, int oper = 0, int func = 0, std::array<int, 6> parm = {})
{
    return ProcRow{.GSeq = 0, .GType = static_cast<int>(kind), .GLevel = level, .GOper = oper, .GFunc = func,
                   .GParm = parm};
}
inline ProcRow Cond(int level) { return RowOf(RowKind::Condition, level); }
inline ProcRow If(int level) { return RowOf(RowKind::If, level); }
inline ProcRow Then(int level) { return RowOf(RowKind::Then, level); }
inline ProcRow Else(int level) { return RowOf(RowKind::Else, level); }
inline ProcRow Loop(int level) { return RowOf(RowKind::Loop, level); }
inline ProcRow Repeat(int level) { return RowOf(RowKind::Repeat, level); }
inline ProcRow Until(int level) { return RowOf(RowKind::Until, level); }
inline ProcRow Group(int level, int oper) { return RowOf(RowKind::Group, level, oper); }
inline ProcRow Conn(int level, int oper = kOperAnd) { return RowOf(RowKind::Connective, level, oper); }
inline ProcRow Check(int level, int oper, bool result, int label)
{
    return RowOf(RowKind::Check, level, oper, kCheckConstant, {result ? 1 : 0, label});
}
inline ProcRow TrueOn(int level, int oper, int nth, int label)
{
    return RowOf(RowKind::Check, level, oper, kCheckNthTime, {nth, label});
}
inline ProcRow Act(int level, int func, std::array<int, 6> parm = {})
{
    return RowOf(RowKind::Action, level, 0, func, parm);
}
inline ProcRow Msg(int level, int n) { return Act(level, kActMessage, {n}); }
inline ProcRow NoAction(int level) { return Act(level, 0); }
inline ProcRow Break(int level) { return Act(level, kActBreak); }
inline ProcRow Call(int level, int n) { return Act(level, kActCall, {n}); }
inline ProcRow Jump(int level, int n) { return Act(level, kActJump, {n}); }

/** Numbers the rows from GSeq 0 and gives each its parent: the nearest earlier row one level up. */
std::vector<ProcRow> Proc(std::vector<ProcRow> rows);

/** Checks and actions for tests: they trace what they do and take the runner's calls, jumps and ends. */
class TestDispatcher : public ProcedureDispatcher {
public:
    bool EvaluateCheck(Session& session, const TEvalObj& row) override;
    int ExecuteAction(Session& session, const TEvalObj& row) override;
    void ViewerOpening(Session&) override { trace.push_back("viewer opening"); }
    void ViewerClosed(Session&) override { trace.push_back("viewer closed"); }

    int CheckCalls() const;

    std::vector<std::string> trace;
    std::map<int, int> evaluations;
    std::mt19937 coin{1};
};

/** A session over a small game whose procedures the test gives; the test catalogue is attached. */
class RunnerTest : public ::testing::Test {
protected:
    RunnerTest() { session.Runner().dispatcher = &dispatcher; }

    /** Writes the game into PData and opens its tables. */
    void Open(const GameFixture& game);
    /** The basic game with these procedures (numbered as given). */
    void OpenWith(const std::vector<std::pair<int, std::vector<ProcRow>>>& procedures);

    std::string MainStatus() { return session.Display().mainStatus.panels[0]; }

    TempDir dir;
    RecordingPorts ports;
    Session session{dir.Path(), ports.AsPorts()};
    TestDispatcher dispatcher;
};

} // namespace zolv::test
