// engine_setup.cpp: the wiring of a session's subsystems.
#include "engine/app/engine_setup.h"

#include "engine/procedures/runner.h"
#include "engine/world/display_refresh.h"

namespace zolv {

void ConnectEngine(Session& session)
{
    AttachRunner(session);
    session.Hooks().refreshDisplay = [&session] { RefreshDisplay(session); };
}

} // namespace zolv
