// action_modes.h: the main window's action modes, the right mouse button, and what a click on a list or the compass does.
#pragma once

#include "engine/app/session.h"

#include <string_view>

namespace zolv {

/** Action mode codes; they are also the cursor codes of the two lists. */
inline constexpr int kModeExamine = 1;
inline constexpr int kModeTakeDrop = 2;
inline constexpr int kModeListen = 3;
inline constexpr int kModeTalk = 4;
inline constexpr int kModeUse = 5;
inline constexpr int kModeLookDir = 6;
inline constexpr int kModeHint = 7;
inline constexpr int kModeUseWith = 8;
/** A code a compass button dispatches as a move in its direction. */
inline constexpr int kCompassMove = kModeUse;

/** The two item lists of the main game page. */
enum class ItemListId { Environment, Inventory };
enum class MouseButton { Left, Right };

/** The cursor resource of a mode ("RMNCREYE" for Examine ... "RMNCRUSEWITH"); "" outside 1 to 8. */
std::string_view ActionCursorName(int mode);
/** The action button shown pressed in a mode: the mode itself for 1 to 7, 0 (none) otherwise. */
int PressedActionButton(int mode);
/** The cursor code of the compass panel and its buttons: the mode in Look in Direction and Use-with, else 5. */
int CompassCursor(int mode);

/**
 * Makes mode the current action mode: the pressed button, the cursors of the
 * lists and the compass follow it. Every mode but Use-with clears the main
 * status bar's first panel.
 */
void SetActionMode(Session& session, int mode);

/** The mode after the current one as Cycle Through steps: 1 to 6, or to 7 with hints; Use-with goes on to 1. */
int NextActionMode(Session& session);

/**
 * What the right mouse button applies in the current mode: with Cycle Through
 * it moves on to the next mode (1 to 6, or to 7 with hints) and gives -1;
 * with Default Action it leaves a pending use-with first and gives the default
 * action code.
 */
int RightMouseChoice(Session& session);

/**
 * A click on lbEnv or lbInv while entry selected (an index into the list the
 * display model shows; -1 when none is selected) is the selected one. The
 * code applied is the mode, or the right mouse choice for the right button;
 * it ends up in the player action it names, or in the invalid-action cursor.
 */
void ClickItemList(Session& session, ItemListId list, MouseButton button, int selected);

/**
 * A click on compass button direction (1 to 10; 0 for a right click on the
 * panel outside the buttons): a move, a look or a throw by the compass cursor,
 * or by the right mouse choice for the right button.
 */
void ClickCompass(Session& session, MouseButton button, int direction);

/**
 * The Action menu's "Cycle Through" or "Default Action": checks it and enables
 * Set Default with the latter. The choice goes into the settings in memory.
 */
void SetRightMouseMode(Session& session, RightMouseMode mode);
/**
 * A "Set Default" entry: code 1 to 7 becomes the action the right mouse button
 * applies, also in the settings in memory; others are ignored.
 */
void SetDefaultAction(Session& session, int code);

} // namespace zolv
