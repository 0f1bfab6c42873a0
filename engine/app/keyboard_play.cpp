// keyboard_play.cpp: the action mode key.
#include "engine/app/keyboard_play.h"

#include "engine/app/action_modes.h"

namespace zolv {

int NextActionMode(Session& session)
{
    const ProgramState& state = session.State();
    const int last = kModeLookDir + (state.options.hintsMode ? 1 : 0);
    const int next = state.actionMode + 1;
    return next > last ? kModeExamine : next;
}

void CycleActionMode(Session& session)
{
    SetActionMode(session, NextActionMode(session));
}

} // namespace zolv
