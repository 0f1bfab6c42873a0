// procedure_dispatcher.h: how the runner reaches the checks and actions of a procedure.
#pragma once

#include "engine/procedures/runner_state.h"

namespace zolv {

class Session;

// Result codes of ExecuteAction.
/** The action is done. */
inline constexpr int kActionDone = 0;
/** Done; when the depth has left 0 to 4 every running procedure ends. */
inline constexpr int kActionDoneCheckDepth = 1;
/** Leave the enclosing loop. */
inline constexpr int kActionBreakLoop = 2;
/** End the procedure holding the row. */
inline constexpr int kActionEndProcedure = 3;
/** A called procedure was handed over to the open viewer. */
inline constexpr int kActionHandedOver = 4;

/**
 * The check and action catalogues. The runner passes a copy of the row, so an
 * action may start other procedures (which reload row lists) without
 * invalidating it.
 */
class ProcedureDispatcher {
public:
    virtual ~ProcedureDispatcher() = default;
    /** The truth of a check row. */
    virtual bool EvaluateCheck(Session& session, const TEvalObj& row) = 0;
    /** Performs an action row; one of the kAction result codes. */
    virtual int ExecuteAction(Session& session, const TEvalObj& row) = 0;
    /** The viewer is about to be shown modally (the pending conversation request is cleared here). */
    virtual void ViewerOpening(Session&) {}
    /** The modally shown viewer has closed (a conversation requested meanwhile opens here). */
    virtual void ViewerClosed(Session&) {}
};

} // namespace zolv
