// action_modes.cpp: the action modes and the dispatch of list and compass clicks to the player actions.
#include "engine/app/action_modes.h"

#include "engine/procedures/runner.h"
#include "engine/world/player_actions.h"
#include "engine/world/world_ops.h"

#include <array>

namespace zolv {

namespace {

// Turns clicks on the two item lists and the compass into player actions, and keeps the current
// mode and the right button's setting. A click first becomes a code: the left button uses the
// current mode, the right one asks RightMouseChoice, which may itself change the mode.
// ApplyToEntry or ApplyToDirection then switches on that code, and codes with no meaning there
// show the invalid-action cursor. Changes to modes and settings are announced with
// DisplayPart::Menus so that the display can follow.
constexpr std::array<std::string_view, 8> kCursorNames = {
    "RMNCREYE", "RMNCRTAKEDROP", "RMNCREAR", "RMNCRBUBBLE", "RMNCRHAND", "RMNCRLOOKDIR", "RMNCRFLAG", "RMNCRUSEWITH"};

/** The code a click applies: the mode, or for the right button what the right mouse choice gives. */
int CodeToApply(Session& session, MouseButton button)
{
    // Call this once per click: for the right button it can move the mode on or leave use-with.
    return button == MouseButton::Right ? RightMouseChoice(session) : session.State().actionMode;
}

void ApplyToEntry(Session& session, ItemListId list, int code, const ListEntry& entry)
{
    const int n = entry.thing.number;
    const ItemType type = entry.thing.type;
    switch (code) {
    case kModeExamine:
        ExamineItem(session, n, type);
        break;
    case kModeTakeDrop:
        // One code serves both directions: an entry of the environment list is taken, one of the
        // inventory is dropped. The player and rooms cannot be dropped, so they are refused first.
        if (list == ItemListId::Environment)
            TakeItem(session, n, type);
        else if ((n == kPlayer && type == ItemType::Person) || type == ItemType::Room)
            ShowInvalidActionCursor(session);
        else
            DropItem(session, n, type);
        break;
    case kModeListen:
        ListenToItem(session, n, type);
        break;
    case kModeTalk:
        TalkToItem(session, n, type);
        break;
    case kModeUse: {
        ProgramState& state = session.State();
        // The used item's name goes into the hint of its own list and the other hint is emptied,
        // so at most one is set. This is done before UseItem runs.
        const bool environment = list == ItemListId::Environment;
        (environment ? state.environmentHint : state.inventoryHint) = entry.name;
        (environment ? state.inventoryHint : state.environmentHint).clear();
        session.Changed(DisplayPart::Menus);
        UseItem(session, n, type, entry.name);
        break;
    }
    case kModeHint:
        HintItem(session, n, type);
        break;
    case kModeUseWith:
        UseItemWith(session, n, type);
        break;
    // Look in Direction (6) lands here, since it applies to the compass and not to a list entry.
    default:
        ShowInvalidActionCursor(session);
        break;
    }
}

void ApplyToDirection(Session& session, int code, int direction)
{
    switch (code) {
    // This is code 5, the same as Use, so a right click with Use as the default action moves the
    // player. Default actions such as Examine or Talk reach the invalid-action cursor.
    case kCompassMove:
        MovePerson(session, kPlayer, direction, true);
        break;
    case kModeLookDir:
        LookInDirection(session, direction);
        break;
    case kModeUseWith:
        ThrowInDirection(session, direction);
        // A throw completes the use-with, so the mode goes back to the stored return mode.
        SetActionMode(session, session.Play().returnMode);
        break;
    default:
        ShowInvalidActionCursor(session);
        break;
    }
}

} // namespace

std::string_view ActionCursorName(int mode)
{
    // Modes start at 1 and the array at 0: mode 1 reads index 0, mode 8 index 7. The range test
    // keeps 0 and 9 from reading outside the array.
    return mode >= 1 && mode <= static_cast<int>(kCursorNames.size()) ? kCursorNames[static_cast<std::size_t>(mode - 1)]
                                                                       : std::string_view();
}

int PressedActionButton(int mode)
{
    return mode >= kModeExamine && mode <= kModeHint ? mode : 0;
}

int CompassCursor(int mode)
{
    return mode == kModeLookDir || mode == kModeUseWith ? mode : kCompassMove;
}

void SetActionMode(Session& session, int mode)
{
    session.State().actionMode = mode;
    // Use-with keeps the panel's text, so text set for the pending action survives the switch.
    if (mode != kModeUseWith)
        session.ProgressOf(StatusBarId::Main).SetText("");
    session.Changed(DisplayPart::Menus);
}

int NextActionMode(Session& session)
{
    const ProgramState& state = session.State();
    const int last = kModeLookDir + (state.options.hintsMode ? 1 : 0);
    const int next = state.actionMode + 1;
    // Without hints the last mode is 6, so 6 steps to 7 and wraps to 1; with hints 7 is allowed.
    // Use-with (8) gives 9 and wraps in both cases.
    return next > last ? kModeExamine : next;
}

int RightMouseChoice(Session& session)
{
    ProgramState& state = session.State();
    if (state.rightMouse == RightMouseMode::CycleThrough) {
        SetActionMode(session, NextActionMode(session));
        // The negative code tells the callers that this click only changed the mode and applies no
        // action.
        return -1;
    }
    if (state.actionMode == kModeUseWith)
        SetActionMode(session, session.Play().returnMode);
    return state.defaultAction;
}

void ClickItemList(Session& session, ItemListId list, MouseButton button, int selected)
{
    // Worked out before the selection is tested, so a right click with no entry selected still
    // cycles the mode or leaves use-with.
    const int code = CodeToApply(session, button);
    const GameScreenModel& screen = session.Display().screen;
    const ItemList& entries = list == ItemListId::Environment ? screen.environment : screen.inventory;
    if (code < 0 || selected < 0 || selected >= static_cast<int>(entries.size()))
        return;
    // A copy: the action rebuilds the lists.
    const ListEntry entry = entries[static_cast<std::size_t>(selected)];
    const ActionScope action(session);
    ApplyToEntry(session, list, code, entry);
}

void ClickCompass(Session& session, MouseButton button, int direction)
{
    const ActionScope action(session);
    if (button == MouseButton::Left) {
        ApplyToDirection(session, CompassCursor(session.State().actionMode), direction);
        return;
    }
    // The right button's code skips CompassCursor: a default action of 6 looks and 5 moves,
    // whatever the current mode is.
    const int code = RightMouseChoice(session);
    if (code >= 0)
        ApplyToDirection(session, code, direction);
}

void SetRightMouseMode(Session& session, RightMouseMode mode)
{
    // The choice is held in the program state, the settings and the display's controls; all three
    // must change together.
    session.State().rightMouse = mode;
    // Kept in the settings at once, so the next game of this run starts with the choice too.
    session.UserSettings().Set(SettingPos::RightMouse,
                               mode == RightMouseMode::CycleThrough ? kRightMouseCycle : kRightMouseDefaultAction);
    ControlsModel& controls = session.Display().controls;
    controls.cycleThroughChecked = mode == RightMouseMode::CycleThrough;
    controls.defaultActionChecked = mode == RightMouseMode::DefaultAction;
    controls.setDefaultEnabled = controls.defaultActionChecked;
    session.Changed(DisplayPart::Menus);
}

void SetDefaultAction(Session& session, int code)
{
    // Use-with (8) is outside the range, so it cannot become the default action.
    if (code < kModeExamine || code > kModeHint)
        return;
    session.State().defaultAction = code;
    session.UserSettings().Set(SettingPos::DefaultAction, code);
    session.Display().controls.defaultActionCode = code;
    session.Changed(DisplayPart::Menus);
}

} // namespace zolv
