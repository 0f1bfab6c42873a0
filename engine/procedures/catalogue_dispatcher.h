// catalogue_dispatcher.h: the dispatcher that gives the runner the game's real checks and actions.
#pragma once

#include "engine/procedures/procedure_dispatcher.h"

namespace zolv {

/** The check and action catalogues of the game; the session's runner uses one of these. */
class CatalogueDispatcher : public ProcedureDispatcher {
public:
    bool EvaluateCheck(Session& session, const TEvalObj& row) override;
    int ExecuteAction(Session& session, const TEvalObj& row) override;
    void ViewerOpening(Session& session) override;
    void ViewerClosed(Session& session) override;
};

} // namespace zolv
