// keyboard_play.cpp: the action mode key.
#include "engine/app/keyboard_play.h"

#include "engine/app/action_modes.h"

namespace zolv {

void CycleActionMode(Session& session)
{
    SetActionMode(session, NextActionMode(session));
}

} // namespace zolv
