// checks.h: the check catalogue: the truth of a check row, its one-line text, and the conversation name lists.
#pragma once

#include "engine/procedures/runner_state.h"

#include <array>
#include <string>

namespace zolv {

class Session;

/** Check codes run from 1 to this; 0 is "[No Check]". */
inline constexpr int kLastCheckCode = 27;

inline constexpr const char* kNoCheckText = "[No Check]";
inline constexpr const char* kInvalidCheckMissing = "Invalid Check : Missing ";

/**
 * The truth of a check row (its GFunc and GParm0 to GParm5) against the game
 * tables and the procedure context as they are now. A missing row or an item
 * of the wrong kind makes a check false; codes outside 1 to 27 are false.
 * Changes nothing.
 */
bool EvaluateCheck(Session& session, const TEvalObj& row);

/**
 * The line a check shows in the procedure viewer. Items, rooms and
 * conversations are named by the name lists; a name they do not hold turns the
 * whole line into "Invalid Check : Missing " and what is missing. Checks 26 and
 * 27 refill name lists 9 and 10 first.
 */
std::string CheckText(Session& session, int code, const std::array<int, 6>& parms);

/**
 * Refills name list 9 with the layers of a conversation ("INTRO", "LAYER 2"...)
 * and list 10 with the choices of one of its layers, each named by the first
 * 30 characters of its composed message.
 */
void FillConversationLists(Session& session, int conversation, int layer);

} // namespace zolv
