// action_families.h: the action codes grouped by family, as ExecuteAction dispatches them.
#pragma once

#include "engine/procedures/runner_state.h"

namespace zolv {

class Session;

// Each gives the result code of the action; codes outside the family do nothing.
// Global variables, the score, the game turn and clock, the context: 7, 27, 36, 38, 42, 44.
int ValueAction(Session& session, const TEvalObj& row);
// Messages and the cut scene: 1, 13, 24.
int MessageAction(Session& session, const TEvalObj& row);
// Procedure flow, options, conversations, the end of the game: 10, 11, 12, 15, 22, 23, 25, 29, 32, 35, 41.
int FlowAction(Session& session, const TEvalObj& row);
// Items, people and the decisions of the player's action: 2 to 6, 8, 9, 21, 26, 28, 30, 31, 33, 34, 37, 39, 43.
int ItemAction(Session& session, const TEvalObj& row);
// Paths and rooms on the map: 14, 16 to 20, 40.
int PathAction(Session& session, const TEvalObj& row);

} // namespace zolv
