// compass.h: which compass buttons the current room's exits enable.
#pragma once

#include "engine/app/session.h"

namespace zolv {

/**
 * Enables the button of each direction whose exit from the current room
 * leads somewhere and shows on the compass (XVis 0 or 1); only enabled
 * buttons show their hint. Clears the compass mark.
 */
void UpdateCompass(Session& session);

} // namespace zolv
