// runner_state.h: the procedure runner's share of the session state and the in-memory procedure row.
#pragma once

#include "engine/database/table_catalogue.h"
#include "engine/procedures/action_state.h"
#include "engine/procedures/procedure_codes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace zolv {

class ProcedureDispatcher;
class ProcedureViewer;

/**
 * One loaded procedure row: twelve values in a fixed order (level, kind,
 * operator, Visited, Result, function code, six parameters). On a loop row the
 * last parameter is the pass counter while the procedure runs.
 */
class TEvalObj {
public:
    static constexpr std::size_t kValueCount = 12;

    TEvalObj() = default;
    TEvalObj(int level, int type, int oper, int func, const std::array<int, 6>& parms);

    /** Value i of the twelve (0 past the end); Visited and Result read as 0 or 1. */
    int Value(std::size_t i) const { return i < kValueCount ? m_values[i] : 0; }

    int Level() const { return m_values[0]; }
    int Type() const { return m_values[1]; }
    bool Is(RowKind kind) const { return m_values[1] == static_cast<int>(kind); }
    int Oper() const { return m_values[2]; }
    bool Visited() const { return m_values[3] != 0; }
    void SetVisited(bool on) { m_values[3] = on ? 1 : 0; }
    bool Result() const { return m_values[4] != 0; }
    void SetResult(bool on) { m_values[4] = on ? 1 : 0; }
    int Func() const { return m_values[5]; }
    /** GParm0 to GParm5; 0 for any other index. */
    int Parm(int i) const { return i >= 0 && i < 6 ? m_values[static_cast<std::size_t>(6 + i)] : 0; }
    std::array<int, 6> Parms() const;
    int PassCounter() const { return m_values[11]; }
    void SetPassCounter(int count) { m_values[11] = count; }

private:
    std::array<int, kValueCount> m_values{};
};

/** The seven integers a procedure runs with; one context for every nesting depth. */
struct ProcedureContext {
    int subjectNum = 0;
    int subjectType = 0;
    int objectNum = 0;
    int objectType = 0;
    int actionRoom = 0;
    int personRoom = 0;
    int direction = 0;
};

/** Where the viewer continues in a calling procedure once the procedure it called has ended. */
struct ResumePoint {
    int position = 0;
    int procedure = 0;
};

/**
 * What one player action may spend, in steps of its runs plus the work they
 * cause, counted in the same units of about ten nanoseconds: the tables'
 * reads and writes, the memory-table rows walked, the bytes narrated or
 * written into messages, and turns ended inside a procedure. Rows that do not form a proper tree can send the
 * walk round in a circle, and loops nested inside loops repeat whatever they
 * hold; the budget ends such an action in well under a second.
 */
inline constexpr int kStepLimit = 20'000'000;

/** The action scopes open (see ActionScope) and the tables whose transaction the outermost one began. */
struct ActionScopes {
    int depth = 0;
    std::array<bool, kTableCount> began{};
};

/** Nesting depths 0 to 4 each have a row list. */
inline constexpr int kDepthCount = 5;

/** Depth, row lists, resume points, run counter and procedure context of the runner. */
struct RunnerState {
    /** -1 (or below) when no procedure runs, 0 for a top-level run, up to 4. */
    int depth = -1;
    std::array<std::vector<TEvalObj>, kDepthCount> rowLists;
    std::array<ResumePoint, kDepthCount> resumePoints;
    /** Runs since the turn cycle last reset it. */
    int runCounter = 0;
    /**
     * Steps and charged work spent since the current action began, and how
     * much it may spend (kStepLimit unless a test lowers it); workSeen is the
     * tables' work already charged.
     */
    int stepCounter = 0;
    int stepLimit = kStepLimit;
    std::uint64_t workSeen = 0;
    ProcedureContext context;
    ActionScopes scopes;

    /** Checks and actions; none attached: every check is false and every action does nothing. */
    ProcedureDispatcher* dispatcher = nullptr;
    /** The procedure viewer; none attached: procedures always run straight through. */
    ProcedureViewer* viewer = nullptr;
    /** The Tools entry "&View Procedures" is ticked. */
    bool viewProcedures = false;
    /** Its breakpoints-only mode is ticked: the viewer takes only procedures holding a breakpoint. */
    bool viewBreakpointsOnly = false;

    /** The conversation request and window, and the hooks the actions call. */
    ActionState actions;

    /**
     * Procedures as loaded from table P, by number. Table P never changes while
     * a game is played, so a procedure is read once; the cache is dropped
     * whenever the database has been disconnected since (a load, a save).
     */
    std::map<int, std::vector<TEvalObj>> loadedProcedures;
    std::uint64_t loadedGeneration = 0;
};

} // namespace zolv
