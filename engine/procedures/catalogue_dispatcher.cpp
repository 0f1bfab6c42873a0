// catalogue_dispatcher.cpp: the runner's calls passed on to the check and action catalogues.
#include "engine/procedures/catalogue_dispatcher.h"

#include "engine/procedures/actions.h"
#include "engine/procedures/checks.h"

namespace zolv {

bool CatalogueDispatcher::EvaluateCheck(Session& session, const TEvalObj& row)
{
    return zolv::EvaluateCheck(session, row);
}

int CatalogueDispatcher::ExecuteAction(Session& session, const TEvalObj& row)
{
    return zolv::ExecuteAction(session, row);
}

void CatalogueDispatcher::ViewerOpening(Session& session)
{
    ActionsViewerOpening(session);
}

void CatalogueDispatcher::ViewerClosed(Session& session)
{
    ActionsViewerClosed(session);
}

} // namespace zolv
