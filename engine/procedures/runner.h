// runner.h: loading procedures from table P and walking their rows.
#pragma once

#include "engine/procedures/runner_state.h"

#include <string>
#include <vector>

namespace zolv {

class GameDatabase;
class Session;

/** Runs allowed between two resets of the run counter. */
inline constexpr int kRunLimit = 1000;
/** A loop leaves after this many passes (counted from 0). */
inline constexpr int kPassLimit = 1000;

// Positions Step and RunProcedure give back besides row positions.
/** The procedure's structure is invalid. */
inline constexpr int kPositionInvalid = -1;
/** An action ended the procedure. */
inline constexpr int kPositionEnded = -2;
/** RunProcedure only: the run was refused (run limit, sixth nesting level). */
inline constexpr int kPositionRefused = -3;
/** RunProcedure only: the procedure went to the viewer. */
inline constexpr int kPositionHandedOver = -4;

inline constexpr const char* kInvalidProcedureText = "Invalid Procedure : ";
inline constexpr const char* kRecursionWarning =
    "Danger of recursion error : \rgreater than 1000 Procedures executed.";

/** Sets the seven values of the procedure context, in its order. */
void SetContext(Session& session, int subjectNum, int subjectType, int objectNum, int objectType, int actionRoom,
                int personRoom, int direction);

/**
 * Loads procedure n into the row list of a new depth and runs it: top-level at
 * depth 0, otherwise one depth deeper than the caller (a sixth level is
 * refused). Counts the run against the limit of 1000; beyond it every running
 * procedure ends. A run that finds the step limit spent ends as invalid, and
 * so does every procedure running. Gives the position the run stopped at: the row count after a
 * normal end, kPositionInvalid (the main status panel then says so),
 * kPositionEnded, kPositionRefused or kPositionHandedOver.
 */
int RunProcedure(Session& session, bool topLevel, int n);

/**
 * Runs the row at position of the current depth's row list and gives the
 * position of the row to run next, the row count when the procedure has ended,
 * kPositionInvalid or kPositionEnded. With the depth outside 0 to 4 or the
 * position outside the list the position comes back unchanged.
 */
int Step(Session& session, int position);

/** The rows of procedure n as the runner loads them: from GSeq 0 on, kinds 1 to 9, 12 and 13 only. */
std::vector<TEvalObj> LoadProcedure(GameDatabase& db, int n);

/** The rows LoadProcedure gives, read from table P once per procedure until the database is disconnected. */
const std::vector<TEvalObj>& CachedProcedure(Session& session, int n);

/** The main window's first status panel says that procedure n is invalid. */
void ShowInvalidProcedure(Session& session, int n);

/** True when table P has any row of procedure n. */
bool ProcedureExists(Session& session, int n);

/** True while a viewer is attached and its window shows. */
bool ViewerShowing(const RunnerState& runner);

/**
 * Resets the run counter; the turn cycle calls it after the procedures of a
 * player action have run. The step budget starts afresh with each action
 * instead (see ActionScope), so a turn ended inside a procedure does not give
 * a runaway procedure a new one.
 */
void ResetRunCounter(Session& session);

/**
 * One player action, from its click to the end of its turn, or one run
 * started outside any action. While the outermost scope lives, the tables'
 * writes go into one transaction per table file, changes of the game clock
 * stay in memory and the level redraws that procedures ask for wait; when it
 * ends, the clock is written, the transactions are committed and each level
 * asked for is redrawn once. Scopes nest; only the outermost does this.
 */
class ActionScope {
public:
    explicit ActionScope(Session& session);
    ~ActionScope();
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

private:
    Session& m_session;
};

/**
 * Charges work that costs more than its step to the action's step budget:
 * units of about ten nanoseconds (see kStepLimit).
 */
void ChargeSteps(Session& session, long long units);

/** Writes the clock the open action keeps and commits every open transaction now: the database is about to close. */
void FinishActionWrites(Session& session);

/** Lets game start-up run the introduction procedure through this runner. */
void AttachRunner(Session& session);

} // namespace zolv
