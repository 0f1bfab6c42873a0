// turn_bench.cpp: one full after-action processing on synthetic games with 1,000 Active Tasks, and the same
// global-variable work done as raw SQLite statements, the floor a turn is measured against.
#include "engine/app/game_init.h"
#include "engine/app/game_settings.h"
#include "engine/app/program_start.h"
#include "engine/procedures/catalogue_dispatcher.h"
#include "engine/procedures/procedure_codes.h"
#include "engine/procedures/runner.h"
#include "engine/world/turn_cycle.h"
#include "synthetic_game.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace zolv {
namespace {

// Builds two games with a thousand tasks each, writes them to a temporary folder and times
// AfterAction on a running Session. Tasks are procedures put together row by row and attached to
// objects or people through verb 11. The looping game is also written for RawFloor, which does the
// same variable work with prepared statements on the GV and V table files. Each benchmark runs one
// turn before its timed loop, and the two engine benchmarks compare the final state with the
// expected one.
constexpr int kTasks = 1000;
// Task i has procedure 1001 + i. RawFloor subtracts this number from ProgNum to get i back, so the
// numbering must stay in step with the task index.
constexpr int kFirstTaskProcedure = 1001;
constexpr int kVariables = 100;
/** The second variables each task adds to lie above the first ones. */
constexpr int kSecondVariables = 50;

// The parent is the seq of the row this one belongs under, or -1 for a row at the top level.
test::ProcRow Row(RowKind kind, int level, int seq, int parent, int oper = 0, int func = 0,
                  std::array<int, 6> parms = {})
{
    return {.GSeq = seq, .GType = static_cast<int>(kind), .GLevel = level, .GOper = oper, .GFunc = func,
            .GParm = parms, .GParent = parent};
}

/**
 * IF GV v >= 0 AND the Subject's appearance is 0 THEN add 1 to GV v and 2 to
 * GV w ELSE subtract 1 from GV v: ten rows, two checks and two actions run.
 */
std::vector<test::ProcRow> TaskRows(int v, int w)
{
    return {
        Row(RowKind::Condition, 0, 0, -1),
        Row(RowKind::If, 1, 1, 0),
        Row(RowKind::Check, 2, 2, 1, kOperAnd, 5, {v, 4, 1, 0, 0}),
        Row(RowKind::Check, 2, 3, 1, kOperAnd, 2, {1, 5, 1, 0, 0}),
        Row(RowKind::Then, 1, 4, 0),
        Row(RowKind::Action, 2, 5, 4, 0, 7, {v, 1, 1, 0, 1}),
        Row(RowKind::Action, 2, 6, 4, 0, 7, {w, 1, 1, 0, 2}),
        Row(RowKind::Else, 1, 7, 0),
        Row(RowKind::Action, 2, 8, 7, 0, 7, {v, 2, 1, 0, 1}),
        Row(RowKind::Action, 0, 9, -1, 0, 0),
    };
}

test::GameFixture TaskGame()
{
    // There is one object for each task, and no filler procedures are generated.
    test::GameFixture game = bench::SyntheticGame({.rooms = 200, .objects = kTasks, .procedureRows = 0});
    for (int v = 1; v <= kVariables + kSecondVariables; ++v)
        game.GV(v, 0);
    for (int o = 1; o <= kTasks; ++o) {
        const int procedure = kFirstTaskProcedure + o - 1;
        // Object 1000 gets variables 1 and 101 and procedure 2000. The first variable stays within
        // 1 to 100 and the second within 101 to 150, so no task's second variable is another's
        // first.
        game.Procedure(procedure, TaskRows(o % kVariables + 1, kVariables + o % kSecondVariables + 1))
            .Verb(o, 1, 11, procedure)
            .Verb(o, 1, 12, 0);
    }
    return game;
}

void BM_AfterActionWith1000ActiveTasks(benchmark::State& state)
{
    test::TempDir dir;
    test::RecordingPorts ports;
    Session session{dir.Path(), ports.AsPorts()};
    CatalogueDispatcher dispatcher;
    if (!TaskGame().Write(session.PDataDir())) {
        state.SkipWithError("the game could not be written");
        return;
    }
    StartProgram(session);
    session.FinishPauseMs() = 0;
    session.Db().VerifyDatabase();
    InitialiseGame(session, StatusBarId::Main, 10);
    AttachPlay(session);
    session.Runner().dispatcher = &dispatcher;
    // One full turn runs before timing starts. It also changes the variables, so the check at the
    // end has to count it.
    session.World().refresh.SetAll();
    AfterAction(session);

    for (auto _ : state) {
        // The recordings are emptied each turn so that they do not grow with the number of
        // iterations. The clearing is inside the timed loop.
        ports.log.clear();
        ports.changes.clear();
        AfterAction(session);
    }
    // Every task adds 1 to one variable per turn: the tasks all ran.
    const int perTurn = kTasks / kVariables;
    // The extra one is the untimed turn. After 9 iterations the expected value is 10 * 10 = 100;
    // from 3277 turns on it is held at 32767.
    const int turns = static_cast<int>(state.iterations()) + 1;
    const Value first = session.Db().Get(TableId::GV).Lookup("GVNum", {1}, "GVVal");
    if (first.AsInt32() != std::min(perTurn * turns, 32767))
        state.SkipWithError("not every Active Task ran");
}
BENCHMARK(BM_AfterActionWith1000ActiveTasks)->Unit(benchmark::kMillisecond);

// The shape of the Active Tasks of bench/make_synthetic_source.py at scale 1: 900 objects and 100 people
// with a task of 25 rows each, over 400 global variables.
constexpr int kLoopingVariables = 400;
constexpr int kPeopleTasks = 100;
// Person 1 is the player, so the tasks go to people 2 to 101.
constexpr int kFirstPerson = 2;
constexpr int kCheckVariableCode = 5;
constexpr int kChangeVariableCode = 7;
// kSet and kAdd are operations for Change, kGreater and kAtLeast are comparators for Compare, and
// kConstant and kVariable tell how the last parameter is read. The same number means different
// things in different positions.
constexpr int kSet = 0;
constexpr int kAdd = 1;
constexpr int kGreater = 2;
constexpr int kAtLeast = 4;
constexpr int kConstant = 1;
constexpr int kVariable = 3;

struct TaskVariables {
    int a, b, c, d;
};

// Task 0 gets 1, 3, 4, 5 and task 99 gets 397, 399, 400, 1, where d wraps round. The sets repeat
// every 100 tasks, so ten tasks share each one, and d is also the a of the following task. A c
// variable never serves in another role, which lets the benchmark expect it to be 0 after a turn.
TaskVariables VariablesOfTask(int i)
{
    const int a = (4 * i) % kLoopingVariables + 1;
    return {a, (a + 1) % kLoopingVariables + 1, (a + 2) % kLoopingVariables + 1, (a + 3) % kLoopingVariables + 1};
}

// With kConstant as source, value is the operand itself; with kVariable it is the number of the
// variable to read.
test::ProcRow Change(int level, int seq, int parent, int variable, int oper, int source, int value)
{
    return Row(RowKind::Action, level, seq, parent, 0, kChangeVariableCode, {variable, oper, source, 0, value});
}

// The comparison is against a constant only. oper says how the check combines with others under
// the same parent.
test::ProcRow Compare(int level, int seq, int parent, int oper, int variable, int comparator, int value)
{
    return Row(RowKind::Check, level, seq, parent, oper, kCheckVariableCode, {variable, comparator, kConstant, 0, value});
}

/**
 * a += 1; IF a > 100 THEN a := 0 ELSE b += a; REPEAT c += 1, d += c UNTIL c >= 3; c := 0;
 * IF b > 20000 OR d > 20000 THEN b := 0, d := 0 ELSE nothing: 25 rows.
 */
std::vector<test::ProcRow> LoopingTaskRows(const TaskVariables& v)
{
    // Each seq equals the row's position in the list, and parents refer to it, so inserting a row
    // means renumbering the later rows and their parents. The checks of IF and UNTIL hang under
    // those rows, while the loop body hangs under REPEAT.
    return {
        Change(0, 0, -1, v.a, kAdd, kConstant, 1),
        Row(RowKind::Condition, 0, 1, -1),
        Row(RowKind::If, 1, 2, 1),
        Compare(2, 3, 2, kOperAnd, v.a, kGreater, 100),
        Row(RowKind::Then, 1, 4, 1),
        Change(2, 5, 4, v.a, kSet, kConstant, 0),
        Row(RowKind::Else, 1, 6, 1),
        Change(2, 7, 6, v.b, kAdd, kVariable, v.a),
        Row(RowKind::Loop, 0, 8, -1),
        Row(RowKind::Repeat, 1, 9, 8),
        Change(2, 10, 9, v.c, kAdd, kConstant, 1),
        Change(2, 11, 9, v.d, kAdd, kVariable, v.c),
        Row(RowKind::Until, 1, 12, 8),
        Compare(2, 13, 12, kOperAnd, v.c, kAtLeast, 3),
        Change(0, 14, -1, v.c, kSet, kConstant, 0),
        Row(RowKind::Condition, 0, 15, -1),
        Row(RowKind::If, 1, 16, 15),
        Compare(2, 17, 16, kOperOr, v.b, kGreater, 20000),
        Row(RowKind::Connective, 2, 18, 16, kOperOr),
        Compare(2, 19, 16, kOperOr, v.d, kGreater, 20000),
        Row(RowKind::Then, 1, 20, 15),
        Change(2, 21, 20, v.b, kSet, kConstant, 0),
        Change(2, 22, 20, v.d, kSet, kConstant, 0),
        Row(RowKind::Else, 1, 23, 15),
        Row(RowKind::Action, 2, 24, 23, 0, 0),
    };
}

test::GameFixture LoopingTaskGame()
{
    test::GameFixture game = bench::SyntheticGame({.rooms = 2000, .objects = 5000, .procedureRows = 0});
    // SyntheticGame already makes people 1 to 50, so only 51 to 101 are added here.
    for (int p = 51; p < kFirstPerson + kPeopleTasks; ++p)
        game.Person(p, "person " + std::to_string(p), 3 + (p * 53) % 2000);
    for (int v = 1; v <= kLoopingVariables; ++v)
        game.GV(v, 0);
    for (int i = 0; i < kTasks; ++i) {
        const int procedure = kFirstTaskProcedure + i;
        game.Procedure(procedure, LoopingTaskRows(VariablesOfTask(i)));
        // Tasks 0 to 99 go to people 2 to 101 as item type 3; tasks 100 to 999 go to objects 1 to
        // 900 as item type 1.
        if (i < kPeopleTasks)
            game.Verb(kFirstPerson + i, 3, 11, procedure);
        else
            game.Verb(i - kPeopleTasks + 1, 1, 11, procedure);
    }
    return game;
}

/** A session playing game, one turn ended already so the first timed turn is like every later one. */
struct PlayingSession {
    test::TempDir dir;
    test::RecordingPorts ports;
    // The session is built from dir and ports, so both must be declared before it.
    Session session{dir.Path(), ports.AsPorts()};
    CatalogueDispatcher dispatcher;
    // Stays false when the game cannot be written or the database does not verify. In the first
    // case the session is never started.
    bool ok = false;

    explicit PlayingSession(const test::GameFixture& game)
    {
        if (!game.Write(session.PDataDir()))
            return;
        StartProgram(session);
        session.FinishPauseMs() = 0;
        ok = session.Db().VerifyDatabase();
        InitialiseGame(session, StatusBarId::Main, 10);
        AttachPlay(session);
        // The runner is given the address of a member, so this object must outlive its use and
        // stay where it is.
        session.Runner().dispatcher = &dispatcher;
        session.World().refresh.SetAll();
        AfterAction(session);
    }
};

void BM_AfterActionWith1000LoopingTasks(benchmark::State& state)
{
    PlayingSession playing(LoopingTaskGame());
    if (!playing.ok) {
        state.SkipWithError("the game could not be written");
        return;
    }
    Session& session = playing.session;
    // Read after the constructor's untimed turn, so only timed iterations count towards the
    // difference.
    const int turnBefore = session.State().turnCounter;
    for (auto _ : state) {
        playing.ports.log.clear();
        playing.ports.changes.clear();
        AfterAction(session);
    }
    // The loop of every task leaves its counter at 0 and a turn has passed for each iteration.
    if (GVValue(session.Db(), VariablesOfTask(0).c) != 0 ||
        session.State().turnCounter != turnBefore + static_cast<int>(state.iterations()))
        state.SkipWithError("the tasks did not run as expected");
}
BENCHMARK(BM_AfterActionWith1000LoopingTasks)->Unit(benchmark::kMillisecond);

/** A prepared statement of the raw floor. */
class RawStatement {
public:
    // A failed prepare leaves the pointer null, which RawFloor::Ok detects through Get.
    RawStatement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~RawStatement() { sqlite3_finalize(m_stmt); }
    // A copy would finalize the same statement twice.
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;
    sqlite3_stmt* Get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

/**
 * The global variables and the task list of the looping game, read and
 * written with prepared statements on the same table files, connections set
 * up as the engine's are, everything in one transaction.
 */
class RawFloor {
public:
    explicit RawFloor(const std::filesystem::path& pdata)
    {
        sqlite3_open_v2((pdata / "GV.DAT").c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(m_db, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, ("ATTACH '" + (pdata / "V.DAT").string() + "' AS verbs").c_str(), nullptr, nullptr,
                     nullptr);
        sqlite3_exec(m_db, "PRAGMA verbs.locking_mode=EXCLUSIVE; PRAGMA verbs.journal_mode=DELETE;"
                           " PRAGMA verbs.synchronous=OFF", nullptr, nullptr, nullptr);
        m_read = std::make_unique<RawStatement>(m_db, "SELECT GVVal FROM GV WHERE GVNum=?1");
        m_write = std::make_unique<RawStatement>(m_db, "UPDATE GV SET GVVal=?2 WHERE GVNum=?1");
        // Sorting by item type puts the object tasks, procedures 1101 to 2000, before the
        // people's, 1001 to 1100.
        m_tasks = std::make_unique<RawStatement>(
            m_db, "SELECT INum, IType, ProgNum FROM verbs.V WHERE VerbNum=11 ORDER BY IType, ProgNum");
    }
    ~RawFloor()
    {
        // The statements must be finalized before the close: sqlite3_close refuses a connection
        // that still has open statements, and the members would otherwise be destroyed only after
        // this body.
        m_read.reset();
        m_write.reset();
        m_tasks.reset();
        sqlite3_close(m_db);
    }
    RawFloor(const RawFloor&) = delete;
    RawFloor& operator=(const RawFloor&) = delete;

    // SQLite usually hands back a handle even when opening fails, so the prepared statements are
    // the real test that both files and their tables could be used.
    bool Ok() const { return m_db != nullptr && m_read->Get() != nullptr && m_write->Get() != nullptr && m_tasks->Get() != nullptr; }

    /** One turn's work on the tables: the task list, every task's variables, the turn's system rows. */
    void Turn(int turn)
    {
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        std::vector<int> procedures;
        while (sqlite3_step(m_tasks->Get()) == SQLITE_ROW)
            procedures.push_back(sqlite3_column_int(m_tasks->Get(), 2));
        // Without the reset the list would not be ready to run from its start in the next turn.
        sqlite3_reset(m_tasks->Get());
        Read(-5);
        for (int procedure : procedures)
            Task(VariablesOfTask(procedure - kFirstTaskProcedure));
        Write(-1, turn);
        Read(-14);
        Read(-4);
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    // A missing row reads as 0. The reset ends the read and frees the statement for its next
    // binding.
    int Read(int n)
    {
        sqlite3_bind_int(m_read->Get(), 1, n);
        const int value = sqlite3_step(m_read->Get()) == SQLITE_ROW ? sqlite3_column_int(m_read->Get(), 0) : 0;
        sqlite3_reset(m_read->Get());
        return value;
    }
    // A value outside the range is dropped and the variable keeps its old one; a number without a
    // row changes nothing.
    void Write(int n, int value)
    {
        if (value < -32767 || value > 32767)
            return;
        sqlite3_bind_int(m_write->Get(), 1, n);
        sqlite3_bind_int(m_write->Get(), 2, value);
        sqlite3_step(m_write->Get());
        sqlite3_reset(m_write->Get());
    }
    /** What LoopingTaskRows does, each read and write once. */
    void Task(const TaskVariables& v)
    {
        Write(v.a, Read(v.a) + 1);
        if (Read(v.a) > 100)
            Write(v.a, 0);
        else
            Write(v.b, Read(v.b) + Read(v.a));
        // With c starting at 0 the loop makes three passes and adds 1 + 2 + 3 = 6 to d. The pass
        // limit only bounds it.
        for (int pass = 0; pass < kPassLimit; ++pass) {
            Write(v.c, Read(v.c) + 1);
            Write(v.d, Read(v.d) + Read(v.c));
            if (Read(v.c) >= 3)
                break;
        }
        Write(v.c, 0);
        // When b is already above the limit, d is not read.
        if (Read(v.b) > 20000 || Read(v.d) > 20000) {
            Write(v.b, 0);
            Write(v.d, 0);
        }
    }

    sqlite3* m_db = nullptr;
    std::unique_ptr<RawStatement> m_read;
    std::unique_ptr<RawStatement> m_write;
    std::unique_ptr<RawStatement> m_tasks;
};

void BM_AfterActionRawSqliteFloor(benchmark::State& state)
{
    test::TempDir dir;
    if (!LoopingTaskGame().Write(dir.Path())) {
        state.SkipWithError("the game could not be written");
        return;
    }
    // Declared after dir, so the connection is closed before the folder object is destroyed.
    RawFloor floor(dir.Path());
    if (!floor.Ok()) {
        state.SkipWithError("the raw statements could not be prepared");
        return;
    }
    int turn = 1;
    // The first turn is untimed, as in the engine benchmarks.
    floor.Turn(turn++);
    for (auto _ : state)
        floor.Turn(turn++);
}
BENCHMARK(BM_AfterActionRawSqliteFloor)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zolv
