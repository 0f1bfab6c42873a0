// actions.h: the procedure actions: performing a row, its text, and the operations shared with the rest of play.
#pragma once

#include "engine/procedures/runner_state.h"

#include <array>
#include <cstdint>
#include <string>

namespace zolv {

class Session;

/** Action codes run from 0 ("[No Action]") to this; others do nothing. */
inline constexpr int kLastActionCode = 44;

/**
 * Performs an action row (its GFunc and six parameters) and gives one of the
 * kAction result codes of procedure_dispatcher.h. Codes outside 1 to 44 do
 * nothing. Bad parameters and missing rows make an action do nothing, or only
 * the part whose rows exist; no action reports an error.
 */
int ExecuteAction(Session& session, const TEvalObj& row);

/**
 * The line the procedure viewer shows for an action. Names come from the name
 * lists; a name they cannot give replaces the whole line by a text beginning
 * "Invalid Action : Missing ". Conversation names refill name lists 9 and 10.
 */
std::string ActionText(Session& session, int code, const std::array<int, 6>& parms);
std::string ActionText(Session& session, const TEvalObj& row);

/**
 * Adds to (add) or subtracts from the game clock in GV rows -19 days, -16
 * hours, -17 minutes and -18 seconds, carrying between the parts. Days wrap
 * to 0 from 32767 upward and stop at 0 going down. Parts whose row is missing
 * read as 0 and are not written.
 */
void ChangeGameTime(Session& session, int days, int hours, int minutes, int seconds, bool add);

/**
 * One part of the game clock by its GV row (-19 days, -16 hours, -17 minutes,
 * -18 seconds): 0 when the row is missing. While an action is under way the
 * value is the one the action left, even before it is written.
 */
std::int64_t ClockValue(Session& session, int gvRow);
/** Sets one part of the game clock; nothing when its row is missing. Written at once, or when the action ends. */
void SetClockValue(Session& session, int gvRow, std::int64_t value);
/** From now on clock changes are kept until WriteHeldClock (an action has begun). */
void HoldClock(Session& session);
/** Writes the clock rows an action changed and stops keeping changes. */
void WriteHeldClock(Session& session);

/** Shows the score in the main status bar's third panel by the display mode of GV row -9. */
void ShowScore(Session& session);

/**
 * Opens a conversation with a partner (a person, or a room as type 4) and
 * shows its window modally until it closes with OK; closing it otherwise asks
 * whether to abort the game, which ends it with game end state 3.
 */
void RunConversation(Session& session, int conversation, int partner, int partnerType, bool showAttitude);

/** The procedure viewer is about to be shown modally: a conversation request left over is dropped. */
void ActionsViewerOpening(Session& session);
/** The modally shown viewer has closed: a conversation requested meanwhile is run now. */
void ActionsViewerClosed(Session& session);

/** The texts a game option is named by, 1 to 6; "" for other numbers. */
std::string GameOptionName(int option);
/** The option's switch in memory; none for numbers outside 1 to 6. */
bool* GameOptionSwitch(Session& session, int option);

} // namespace zolv
