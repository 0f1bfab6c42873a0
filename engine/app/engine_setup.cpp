// engine_setup.cpp: the wiring of a session's subsystems.
#include "engine/app/engine_setup.h"

#include "engine/procedures/runner.h"
#include "engine/tools/name_lists.h"
#include "engine/world/conversation.h"
#include "engine/world/display_refresh.h"
#include "engine/world/turn_cycle.h"

namespace zolv {

// Wires up one session, attaching each subsystem in turn. The catalogue becomes the runner's
// dispatcher right after AttachRunner, and the refresh hook holds the session by reference, so the
// session must outlive it.
void ConnectEngine(Session& session)
{
    AttachRunner(session);
    session.Runner().dispatcher = &session.Catalogue();
    AttachNameLists(session);
    session.Hooks().refreshDisplay = [&session] { RefreshDisplay(session); };
    AttachPlay(session);
    AttachConversations(session);
}

} // namespace zolv
