// runner.cpp: loading procedures from table P and walking their rows.
#include "engine/procedures/runner.h"

#include "engine/app/session.h"
#include "engine/app/turn_records.h"
#include "engine/ports/procedure_viewer.h"
#include "engine/procedures/actions.h"
#include "engine/procedures/procedure_dispatcher.h"

#include <algorithm>
#include <climits>

namespace zolv {

namespace {

// Runs a procedure as a walk over a flat list of rows whose levels form a tree. RunProcedure
// copies the rows into the list of its depth and calls Step until the position leaves the list. A
// row's first visit goes down to its child or does its work; a later visit carries its result
// sideways or up to its header. Between steps the walk remembers its progress in the visited
// marks, results and pass counters of the rows. The outermost ActionScope holds table changes,
// clock and redraws for the whole action, and nested runs share its step budget.
bool ValidDepth(int depth)
{
    return depth >= 0 && depth < kDepthCount;
}

// These kinds may open a THEN, ELSE or REPEAT block, and they are the kinds that LaterVisit hands
// to NextStatement. A new statement kind would have to be added in both places.
bool IsStatement(int kind)
{
    return kind == static_cast<int>(RowKind::Condition) || kind == static_cast<int>(RowKind::Loop) ||
        kind == static_cast<int>(RowKind::Action);
}

bool IsCheckOrGroup(int kind)
{
    return kind == static_cast<int>(RowKind::Check) || kind == static_cast<int>(RowKind::Group);
}

// Drops Unallocated and Blank rows at load time. ChildIs looks just at the next row, so a blank
// row left between a header and its child would make the procedure invalid.
bool Loadable(int kind)
{
    return (kind >= 1 && kind <= 9) || kind == static_cast<int>(RowKind::Repeat) ||
        kind == static_cast<int>(RowKind::Until);
}

/** One Step on the row list of one depth. Positions are indexes; every access is bounds-checked. */
class Stepper {
public:
    // The depth must be checked beforehand, as Step does, because it indexes the row lists
    // directly.
    Stepper(Session& session, int depth)
        : m_session(session), m_runner(session.Runner()), m_depth(depth),
          m_rows(m_runner.rowLists[static_cast<std::size_t>(depth)])
    {
    }

    int Run(int p)
    {
        // A position outside the list comes back unchanged, which ends the loop in RunProcedure.
        if (p < 0 || p >= Count())
            return p;
        const TEvalObj& r = m_rows[static_cast<std::size_t>(p)];
        return r.Visited() ? LaterVisit(p) : FirstVisit(p);
    }

private:
    int Count() const { return static_cast<int>(m_rows.size()); }
    bool Last(int p) const { return p == Count() - 1; }
    TEvalObj& At(int p) { return m_rows[static_cast<std::size_t>(p)]; }
    // Levels come from the game file; differences are taken in 64 bits so no level wraps.
    long long LevelAt(int i) const { return m_rows[static_cast<std::size_t>(i)].Level(); }
    long long LevelOf(int p) const { return LevelAt(p); }

    void MarkDone(int i, bool result)
    {
        // An action may have replaced the list with a shorter one, so the index is checked before
        // marking.
        if (i >= 0 && i < Count()) {
            At(i).SetVisited(true);
            At(i).SetResult(result);
        }
    }

    /** The next row is a child of row p and of a kind that pred accepts. */
    template <class Pred>
    bool ChildIs(int p, Pred pred) const
    {
        if (p + 1 >= Count())
            return false;
        const TEvalObj& next = m_rows[static_cast<std::size_t>(p + 1)];
        // The level must be exactly one deeper. A sibling, or a row two levels down, does not
        // count as a child.
        return LevelAt(p + 1) == LevelOf(p) + 1 && pred(next.Type());
    }

    /** The first row before p on the given level; kind 0 accepts any kind. */
    int FindBack(int p, long long level, int kind = 0) const
    {
        // Starts no further than the end of the list, since the list may have shrunk below p.
        // Searching backwards gives the nearest match, which is how a row finds its own header and
        // not an earlier one.
        for (int i = std::min(p, Count()) - 1; i >= 0; --i) {
            if (LevelAt(i) == level && (kind == 0 || m_rows[static_cast<std::size_t>(i)].Type() == kind))
                return i;
        }
        return -1;
    }

    // Gives -1 when nothing matches, and as a position that ends the walk.
    int FindForward(int p, long long level, int kind) const
    {
        for (int i = p + 1; i < Count(); ++i) {
            if (LevelAt(i) == level && m_rows[static_cast<std::size_t>(i)].Type() == kind)
                return i;
        }
        return -1;
    }

    // Headers go down to row p + 1 once its kind fits. Checks and actions do their work, get
    // marked and return p itself, so the next step finds them visited and moves on through
    // LaterVisit.
    int FirstVisit(int p)
    {
        TEvalObj& r = At(p);
        switch (static_cast<RowKind>(r.Type())) {
        case RowKind::Condition:
            if (Last(p))
                return kPositionInvalid;
            return ChildIs(p, [](int k) { return k == static_cast<int>(RowKind::If); }) ? p + 1 : kPositionInvalid;
        case RowKind::Loop:
            if (Last(p))
                return kPositionInvalid;
            // The counter holds the passes that ended with a false UNTIL. From 0, a limit of 3
            // lets passes run at 0, 1 and 2; at 3 the loop is marked done and returns itself, so
            // the next step goes to the statement after it.
            if (r.PassCounter() > kPassLimit - 1) {
                r.SetVisited(true);
                r.SetResult(true);
                return p;
            }
            if (!ChildIs(p, [](int k) { return k == static_cast<int>(RowKind::Repeat); }))
                return kPositionInvalid;
            // Has to come before the descent: rows still marked from the last pass would be taken
            // as done and their checks and actions skipped.
            StartPass(p);
            return p + 1;
        case RowKind::Check:
            return EvaluateCheck(p);
        case RowKind::Group:
        case RowKind::If:
        case RowKind::Until:
            if (Last(p))
                return kPositionInvalid;
            return ChildIs(p, IsCheckOrGroup) ? p + 1 : kPositionInvalid;
        case RowKind::Action:
            return ExecuteAction(p);
        case RowKind::Then:
        case RowKind::Else:
        case RowKind::Repeat:
            if (Last(p))
                return kPositionInvalid;
            return ChildIs(p, IsStatement) ? p + 1 : kPositionInvalid;
        case RowKind::Connective:
            return Last(p) ? kPositionInvalid : p + 1;
        default:
            return p;
        }
    }

    /** Clears the marks of the loop's body (up to the next statement at the loop's level) and inner pass counters. */
    void StartPass(int p)
    {
        // Starts below the loop row, so the loop keeps its own count while inner loops go back to
        // 0. Without that reset, an inner loop that used up its passes in the first outer pass
        // would be skipped in the second.
        const long long v = LevelOf(p);
        for (int i = p + 1; i < Count(); ++i) {
            TEvalObj& row = At(i);
            if (LevelAt(i) < v || (LevelAt(i) == v && IsStatement(row.Type())))
                break;
            row.SetVisited(false);
            if (row.Is(RowKind::Loop))
                row.SetPassCounter(0);
        }
    }

    int EvaluateCheck(int p)
    {
        const TEvalObj row = At(p);
        // Without a dispatcher a check counts as false.
        const bool result = m_runner.dispatcher ? m_runner.dispatcher->EvaluateCheck(m_session, row) : false;
        MarkDone(p, result);
        return p;
    }

    int ExecuteAction(int p)
    {
        // The action may load other procedures, even into this row list: work on a copy and index again afterwards.
        const TEvalObj row = At(p);
        // Read before the action runs, because the action may hand another procedure to the viewer
        // and change what it shows.
        const int shownBefore = m_runner.viewer ? m_runner.viewer->ShownProcedure() : 0;
        const int result = m_runner.dispatcher ? m_runner.dispatcher->ExecuteAction(m_session, row) : kActionDone;
        switch (result) {
        case kActionDone:
            MarkDone(p, true);
            return p;
        case kActionDoneCheckDepth:
            // A called procedure that hit the run or step limit has set the depth below 0. Ending
            // here makes this procedure stop too, instead of going on with its next row.
            if (!ValidDepth(m_runner.depth))
                return kPositionEnded;
            MarkDone(p, true);
            return p;
        case kActionBreakLoop:
            return BreakLoop(p);
        case kActionEndProcedure:
            return kPositionEnded;
        case kActionHandedOver:
            // Keeps the row and the procedure shown before the call under this depth. The row is
            // marked done as well, so going on from it leads to the next statement and does not
            // repeat the call.
            m_runner.resumePoints[static_cast<std::size_t>(m_depth)] = {p, shownBefore};
            MarkDone(p, true);
            return p;
        default:
            return p;
        }
    }

    /** The enclosing loop: loop rows found back from p must catch up with the UNTIL rows found plus one. */
    int BreakLoop(int p)
    {
        // Loops that ended before p must be passed over. Going back over UNTIL, inner LOOP, outer
        // LOOP gives two ends wanted, then one loop found, then two, so the outer loop is chosen.
        // With no UNTIL on the way, the first LOOP found is the enclosing one.
        int loops = 0;
        int loopEnds = 1;
        for (int i = std::min(p, Count()) - 1; i >= 0; --i) {
            const TEvalObj& row = At(i);
            if (row.Is(RowKind::Until))
                ++loopEnds;
            else if (row.Is(RowKind::Loop) && ++loops == loopEnds) {
                // Marked visited, the loop goes to NextStatement on the next step and not into
                // another pass.
                At(i).SetVisited(true);
                return i;
            }
        }
        return kPositionInvalid;
    }

    int LaterVisit(int p)
    {
        const TEvalObj& r = At(p);
        switch (static_cast<RowKind>(r.Type())) {
        case RowKind::Condition:
        case RowKind::Loop:
        case RowKind::Action:
            return NextStatement(p);
        case RowKind::Check:
        case RowKind::Group:
            return NextCheck(p);
        case RowKind::If: {
            if (Last(p))
                return kPositionInvalid;
            // The result was put on the IF row by its checks, through NextCheck or Combine. The
            // chosen part stands on the IF's own level and is then visited for the first time.
            const RowKind part = r.Result() ? RowKind::Then : RowKind::Else;
            return FindForward(p, LevelOf(p), static_cast<int>(part));
        }
        case RowKind::Then:
        case RowKind::Else: {
            if (p == 0)
                return kPositionInvalid;
            // Reached when NextStatement has marked the block as done. The condition one level up
            // is finished whichever part ran, so it is marked too and the walk goes on after it.
            const int condition = FindBack(p, LevelOf(p) - 1, static_cast<int>(RowKind::Condition));
            if (condition < 0)
                return kPositionInvalid;
            MarkDone(condition, true);
            return condition;
        }
        case RowKind::Repeat:
            if (Last(p))
                return kPositionInvalid;
            // The body is finished, so the walk goes to the UNTIL row on REPEAT's level; StartPass
            // has cleared its mark, and its checks are evaluated afresh for this pass.
            return FindForward(p, LevelOf(p), static_cast<int>(RowKind::Until));
        case RowKind::Until:
            return LoopEnd(p);
        case RowKind::Connective:
            return Last(p) ? kPositionInvalid : p + 1;
        default:
            return p;
        }
    }

    int NextStatement(int p)
    {
        // An action at the very end finishes the procedure normally by stepping to the row count.
        // A condition or loop there has no body and is invalid.
        if (Last(p))
            return At(p).Is(RowKind::Action) ? p + 1 : kPositionInvalid;
        const long long v = LevelOf(p);
        for (int i = p + 1; i < Count(); ++i) {
            if (LevelAt(i) == v && IsStatement(At(i).Type()))
                return i;
            if (LevelAt(i) < v) {
                // The block has ended: its THEN, ELSE or REPEAT header is done.
                if (p == 0)
                    return kPositionInvalid;
                // The nearest row one level up is the header of the block that has just ended. It
                // is returned already marked, so the next step treats it as finished: THEN and
                // ELSE lead to their condition, REPEAT to its UNTIL.
                const int header = FindBack(p, v - 1);
                if (header < 0)
                    return kPositionInvalid;
                MarkDone(header, true);
                return header;
            }
        }
        // No further statement on this level and no row above it: the position after the last row
        // is the normal end.
        return Count();
    }

    int NextCheck(int p)
    {
        const bool result = At(p).Result();
        const int oper = At(p).Oper();
        const long long v = LevelOf(p);
        // Short circuit: a true row with OR or a false row with AND settles the group. In "A AND
        // B" with A false, the head gets false and B is not evaluated, so checks after the
        // deciding one must not be relied on to run.
        if ((result && oper == kOperOr) || (!result && oper == kOperAnd)) {
            if (p == 0)
                return kPositionInvalid;
            const int head = FindBack(p, v - 1);
            if (head < 0)
                return kPositionInvalid;
            MarkDone(head, result);
            return head;
        }
        if (Last(p))
            return Combine(p);
        for (int i = p + 1; i < Count(); ++i) {
            if (LevelAt(i) == v && IsCheckOrGroup(At(i).Type()))
                return i;
            if (LevelAt(i) < v)
                return p == 0 ? kPositionInvalid : Combine(p);
        }
        return kPositionInvalid;
    }

    /** Joins the results of the group's rows with the operator of the row read last and hands them to the head. */
    int Combine(int p)
    {
        // The operator of the last row joins all of them, whatever the earlier rows carry. Take a
        // false row with OR followed by a true row with AND: neither settles the group, and the
        // result is true AND false, which is false. Connective rows have no result and are
        // skipped; the first row one level up is the head.
        const int oper = At(p).Oper();
        const long long v = LevelOf(p);
        bool x = At(p).Result();
        for (int i = p - 1; i >= 0; --i) {
            const TEvalObj& row = At(i);
            if (LevelAt(i) == v && !row.Is(RowKind::Connective)) {
                x = oper == kOperAnd ? (x && row.Result()) : (x || row.Result());
            } else if (LevelAt(i) == v - 1) {
                MarkDone(i, x);
                return i;
            }
        }
        return kPositionInvalid;
    }

    int LoopEnd(int p)
    {
        if (p == 0)
            return kPositionInvalid;
        const int loop = FindBack(p, LevelOf(p) - 1, static_cast<int>(RowKind::Loop));
        if (loop < 0)
            return kPositionInvalid;
        // A true UNTIL finishes the loop, which is then passed on the next step. A false one
        // raises the pass counter and leaves the loop row unmarked, so the next step is a first
        // visit again and tests the pass limit before another pass starts.
        if (At(p).Result()) {
            MarkDone(loop, true);
        } else {
            TEvalObj& row = At(loop);
            if (row.PassCounter() < INT_MAX)
                row.SetPassCounter(row.PassCounter() + 1);
        }
        return loop;
    }

    Session& m_session;
    RunnerState& m_runner;
    int m_depth;
    // A reference to the shared list of this depth, so a reload by an action shows here at once.
    // Row references do not survive such a reload, while indexes can be checked again.
    std::vector<TEvalObj>& m_rows;
};

/** Charges what the tables have done since the last charge. */
void ChargeTableWork(Session& session)
{
    // The database keeps a running total of its work, so the charge is the difference from the
    // total seen last. From 500 seen to 530 now, 30 units are charged, and a step that scans large
    // tables uses up more of the budget than a plain one.
    RunnerState& runner = session.Runner();
    const std::uint64_t work = session.Db().Work();
    const std::uint64_t done = work - runner.workSeen;
    runner.workSeen = work;
    ChargeSteps(session, done > static_cast<std::uint64_t>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(done));
}

void BeginHolding(Session& session, bool newAction)
{
    GameDatabase& db = session.Db();
    ActionScopes& scopes = session.Runner().scopes;
    // The step budget is for the whole action, after-action processing included.
    if (newAction)
        session.Runner().stepCounter = 0;
    // Work done before the hold is not charged to this action.
    session.Runner().workSeen = db.Work();
    for (const TableDef& def : TableCatalogue()) {
        Table& table = db.Get(def.id);
        // Notes for each table whether Begin took effect; EndHolding passes these flags to
        // CommitAction. A closed table gets false.
        scopes.began[static_cast<std::size_t>(def.id)] = table.IsOpen() && table.Begin();
    }
    HoldClock(session);
    db.Changes().SetTablesRecorded(true);
    session.Map().HoldRedraws();
}

void EndHolding(Session& session)
{
    // The clock is written before the commit so that it goes in with the action's other changes.
    // Redraws come last and so show the committed state.
    WriteHeldClock(session);
    session.Db().Changes().SetTablesRecorded(false);
    CommitAction(session, session.Runner().scopes.began);
    session.Map().DrawHeldRedraws();
}

/**
 * While the procedure viewer shows, the designer watches each step: what a
 * step changes is written and drawn at once, as outside an action, and the
 * steps the designer makes are not the action's. The enclosing action holds
 * again afterwards, with the budget it had left.
 */
class ActionScopePause {
public:
    explicit ActionScopePause(Session& session)
        : m_session(session), m_depth(session.Runner().scopes.depth), m_spent(session.Runner().stepCounter)
    {
        // The hold must end before the depth is cleared. With the depth at 0, a scope opened while
        // the viewer shows counts as outermost, so it commits its own changes when it closes.
        if (m_depth > 0)
            EndHolding(m_session);
        m_session.Runner().scopes.depth = 0;
    }
    ~ActionScopePause()
    {
        RunnerState& runner = m_session.Runner();
        runner.scopes.depth = m_depth;
        // Scopes opened meanwhile have reset the counter, so the saved amount is put back first;
        // BeginHolding with false then leaves it alone. Outside an action, just the work total is
        // brought up to date, which keeps the viewer's work from being charged later.
        runner.stepCounter = m_spent;
        if (m_depth > 0)
            BeginHolding(m_session, false);
        else
            runner.workSeen = m_session.Db().Work();
    }
    ActionScopePause(const ActionScopePause&) = delete;
    ActionScopePause& operator=(const ActionScopePause&) = delete;

private:
    Session& m_session;
    int m_depth;
    int m_spent;
};

} // namespace

void ShowInvalidProcedure(Session& session, int n)
{
    session.Display().mainStatus.panels[0] = kInvalidProcedureText + std::to_string(n);
    session.GetPorts().status.StatusChanged(StatusBarId::Main);
}

void ChargeSteps(Session& session, long long units)
{
    // Negative units count as nothing, so a charge cannot give budget back.
    int& spent = session.Runner().stepCounter;
    // Saturates: one charge may be larger than any budget.
    spent = static_cast<int>(std::clamp<long long>(static_cast<long long>(spent) + std::max(0LL, units), 0, INT_MAX));
}

ActionScope::ActionScope(Session& session) : m_session(session)
{
    // Just the outermost scope starts the hold. A procedure called by an action joins it, so its
    // changes are committed together with those of its caller and it gets no new budget.
    if (m_session.Runner().scopes.depth++ == 0)
        BeginHolding(m_session, true);
}

ActionScope::~ActionScope()
{
    if (--m_session.Runner().scopes.depth == 0)
        EndHolding(m_session);
}

void FinishActionWrites(Session& session)
{
    WriteHeldClock(session);
    GameDatabase& db = session.Db();
    // The shared flags are replaced by the tables open now, which takes in a table opened since
    // the hold began. Inside a hold, EndHolding later reads the same flags.
    std::array<bool, kTableCount>& began = session.Runner().scopes.began;
    for (const TableDef& def : TableCatalogue())
        began[static_cast<std::size_t>(def.id)] = db.Get(def.id).IsOpen();
    CommitAction(session, began);
}

void SetContext(Session& session, int subjectNum, int subjectType, int objectNum, int objectType, int actionRoom,
                int personRoom, int direction)
{
    // Filled by position and replaced as a whole, so nothing of the former context is left; the
    // order here must follow the fields of ProcedureContext.
    session.Runner().context = {subjectNum, subjectType, objectNum, objectType, actionRoom, personRoom, direction};
}

const std::vector<TEvalObj>& CachedProcedure(Session& session, int n)
{
    RunnerState& runner = session.Runner();
    // A new database generation empties the cache, which also ends the life of references returned
    // earlier. Copy the rows before doing anything that may change the generation.
    if (runner.loadedGeneration != session.Db().Generation()) {
        runner.loadedProcedures.clear();
        runner.loadedGeneration = session.Db().Generation();
    }
    auto it = runner.loadedProcedures.find(n);
    if (it == runner.loadedProcedures.end())
        it = runner.loadedProcedures.emplace(n, LoadProcedure(session.Db(), n)).first;
    return it->second;
}

std::vector<TEvalObj> LoadProcedure(GameDatabase& db, int n)
{
    std::vector<TEvalObj> rows;
    bool started = false;
    for (const Row& row : db.Get(TableId::P).Rows("GNum", {n})) {
        if (!started) {
            // The walk starts at row (n, 0); without one nothing loads.
            const Value& seq = row.Get("GSeq");
            // Rows that come before GSeq 0 are skipped, and a GSeq that is null or no integer does
            // not start the procedure. With no row 0 the result is empty.
            started = seq.IsInt() && seq.AsInt() == 0;
            if (!started)
                continue;
        }
        const int kind = row.Int("GType");
        if (!Loadable(kind))
            continue;
        TEvalObj loaded(row.Int("GLevel"), kind, row.Int("GOper"), row.Int("GFunc"),
                        {row.Int("GParm0"), row.Int("GParm1"), row.Int("GParm2"), row.Int("GParm3"),
                         row.Int("GParm4"), row.Int("GParm5")});
        // A stored negative pass counter would let a loop run for billions of passes.
        if (loaded.Is(RowKind::Loop) && loaded.PassCounter() < 0)
            loaded.SetPassCounter(0);
        rows.push_back(loaded);
    }
    return rows;
}

int Step(Session& session, int position)
{
    const int depth = session.Runner().depth;
    if (!ValidDepth(depth))
        return position;
    return Stepper(session, depth).Run(position);
}

int RunProcedure(Session& session, bool topLevel, int n)
{
    RunnerState& runner = session.Runner();
    StatusPort& status = session.GetPorts().status;

    // Counts every run, nested or not, and is not lowered when a run ends. It therefore limits the
    // number of runs between two calls of ResetRunCounter, not how deep they are nested.
    if (runner.runCounter < INT_MAX)
        ++runner.runCounter;
    if (runner.runCounter > kRunLimit) {
        if (session.State().options.testingMode)
            session.GetPorts().dialogs.Warning(kRecursionWarning);
        // An invalid depth also stops the procedures that called this one, since their loops test
        // it before each step.
        runner.depth = -1;
        return kPositionRefused;
    }

    if (topLevel) {
        runner.depth = 0;
        runner.resumePoints.fill(ResumePoint{});
    } else {
        // Refuses a call beyond the last depth before anything is changed, so the caller's depth
        // stays valid.
        if (!ValidDepth(runner.depth + 1))
            return kPositionRefused;
        ++runner.depth;
    }
    const int depth = runner.depth;
    std::vector<TEvalObj>& rows = runner.rowLists[static_cast<std::size_t>(depth)];

    status.SetBusy(true);
    // Assignment copies the cached rows, so marks and pass counters set by the walk stay out of
    // the cache and the next run starts clean.
    rows = CachedProcedure(session, n);

    if (session.State().options.testingMode && runner.viewProcedures && runner.viewer &&
        (runner.viewer->IsShowing() || runner.viewer->WantsProcedure(n))) {
        ProcedureViewer& viewer = *runner.viewer;
        viewer.HandOver(n, depth);
        status.SetBusy(false);
        // An open viewer takes the procedure over and steps it itself. The depth stays raised on
        // this path, as the rows of that depth are still in use.
        if (viewer.IsShowing())
            return kPositionHandedOver;
        if (runner.dispatcher)
            runner.dispatcher->ViewerOpening(session);
        {
            // The pause has its own block so that it ends before ViewerClosed: what is opened
            // there belongs to the enclosing action again, if there is one.
            const ActionScopePause pause(session);
            viewer.ShowModal();
        }
        if (runner.dispatcher)
            runner.dispatcher->ViewerClosed(session);
        return kPositionHandedOver;
    }

    const ActionScope scope(session);
    int position = 0;
    while (ValidDepth(runner.depth) && !rows.empty() && position >= 0 && position < static_cast<int>(rows.size())) {
        // Charged before the limit is tested, so the table work of the last step counts. With a
        // limit of 100, 98 spent and 2 units of new work, the walk stops without another step.
        ChargeTableWork(session);
        if (runner.stepCounter >= runner.stepLimit) {
            if (session.State().options.testingMode)
                session.GetPorts().dialogs.Warning(kRecursionWarning);
            position = kPositionInvalid;
            runner.depth = -1;
            break;
        }
        ++runner.stepCounter;
        position = Step(session, position);
    }

    if (position == kPositionInvalid)
        ShowInvalidProcedure(session, n);
    // Undoes the increment of this run. After a limit was hit, -1 becomes -2, which is still
    // invalid, so each caller in turn ends as well.
    --runner.depth;
    status.SetBusy(false);
    return position;
}

bool ProcedureExists(Session& session, int n)
{
    // One row with this number is enough. A procedure that has rows but no row 0 exists here and
    // still loads as empty.
    return session.Db().Get(TableId::P).Find("GNum", {n}).has_value();
}

bool ViewerShowing(const RunnerState& runner)
{
    return runner.viewer != nullptr && runner.viewer->IsShowing();
}

void ResetRunCounter(Session& session)
{
    // Needed between separate pieces of work: RunProcedure just counts up, and past the limit it
    // refuses every run.
    session.Runner().runCounter = 0;
}

void AttachRunner(Session& session)
{
    // The hook keeps a reference to the session, which must outlive it. The context is set before
    // the run because checks may read it at once: all zero apart from the Person Room, which is
    // the current room.
    session.Hooks().runIntroduction = [&session](int procedure) {
        SetContext(session, 0, 0, 0, 0, 0, session.World().currentRoom, 0);
        RunProcedure(session, true, procedure);
    };
}

} // namespace zolv
