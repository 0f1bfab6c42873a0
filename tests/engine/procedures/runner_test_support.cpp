// runner_test_support.cpp: the test catalogue and the session over a small game.
#include "tests/engine/procedures/runner_test_support.h"

#include "engine/procedures/procedure_values.h"

namespace zolv::test {

// Numbers procedure rows written by hand and plays the checks and actions of the test catalogue,
// so that a runner test can compare the strings in trace with what it expects. OpenWith puts the
// given procedures into the basic game; Open writes that game to PData and opens its tables, with
// the dispatcher already attached by the fixture. Calls and jumps re-enter the runner, so trace
// and evaluations run on through nested procedures. A row with no earlier row one level up keeps
// the parent -1.
std::vector<ProcRow> Proc(std::vector<ProcRow> rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].GSeq = static_cast<int>(i);
        rows[i].GParent = -1;
        // Going backwards finds the nearest candidate first: with levels 0, 0, 1 the last row gets
        // parent 1, not 0. Testing before decrementing ends the unsigned count at 0 without using
        // a wrapped index.
        for (std::size_t j = i; j-- > 0;) {
            if (static_cast<long long>(rows[j].GLevel) == static_cast<long long>(rows[i].GLevel) - 1) {
                rows[i].GParent = static_cast<int>(j);
                break;
            }
        }
    }
    return rows;
}

bool TestDispatcher::EvaluateCheck(Session&, const TEvalObj& row)
{
    // Returning before the push keeps coin flips out of trace. The generator starts from the fixed
    // seed 1, so the flips repeat from run to run.
    if (row.Func() == kCheckCoin)
        return (coin() & 1) != 0;
    trace.push_back("c" + std::to_string(row.Parm(1)));
    switch (row.Func()) {
    case kCheckConstant:
        return row.Parm(0) != 0;
    case kCheckNthTime:
        // A label not seen before starts at 0, so with P0 = 2 the first evaluation gives false,
        // the second true and the third false.
        return ++evaluations[row.Parm(1)] == row.Parm(0);
    default:
        return false;
    }
}

int TestDispatcher::ExecuteAction(Session& session, const TEvalObj& row)
{
    RunnerState& runner = session.Runner();
    const int p0 = row.Parm(0);
    switch (row.Func()) {
    case kActMessage:
        trace.push_back("m" + std::to_string(p0));
        return kActionDone;
    case kActBreak:
        return kActionBreakLoop;
    case kActCall:
        if (!ProcedureExists(session, p0))
            return kActionDone;
        RunProcedure(session, false, p0);
        // The called procedure may have set depth to -1 through an end action, hence the result
        // that has the depth looked at again.
        return ViewerShowing(runner) ? kActionHandedOver : kActionDoneCheckDepth;
    case kActJump:
        if (!ProcedureExists(session, p0))
            return kActionDone;
        RunProcedure(session, true, p0);
        return kActionEndProcedure;
    case kActEnd:
        if (p0 == 2) {
            runner.depth = -1;
            return kActionDoneCheckDepth;
        }
        return kActionEndProcedure;
    case kActSetSubject:
        runner.context.subjectNum = p0;
        return kActionDone;
    case kActShowSubject:
        trace.push_back("s" + std::to_string(runner.context.subjectNum));
        return kActionDone;
    case kActShowContext: {
        const ProcedureContext& c = runner.context;
        trace.push_back("ctx " + std::to_string(c.subjectNum) + "," + std::to_string(c.subjectType) + "," +
                        std::to_string(c.objectNum) + "," + std::to_string(c.objectType) + "," +
                        std::to_string(c.actionRoom) + "," + std::to_string(c.personRoom) + "," +
                        std::to_string(c.direction));
        return kActionDone;
    }
    case kActResult:
        trace.push_back("r" + std::to_string(p0));
        return p0;
    default:
        return kActionDone;
    }
}

int TestDispatcher::CheckCalls() const
{
    int calls = 0;
    for (const std::string& line : trace)
        calls += !line.empty() && line[0] == 'c';
    return calls;
}

void RunnerTest::Open(const GameFixture& game)
{
    ASSERT_TRUE(game.Write(session.PDataDir()));
    session.Db().SetDirectory(session.PDataDir());
    ASSERT_TRUE(session.Db().OpenGameTables());
}

void RunnerTest::OpenWith(const std::vector<std::pair<int, std::vector<ProcRow>>>& procedures)
{
    GameFixture game = GameFixture::Basic();
    for (const auto& [number, rows] : procedures)
        game.Procedure(number, rows);
    Open(game);
}

} // namespace zolv::test
