// world_state.h: where the player is and what the end-of-action refresh must rebuild.
#pragma once

namespace zolv {

/** What the display refresh at the end of an action rebuilds; it clears each flag it serves. */
struct RefreshFlags {
    bool description = false;
    bool environment = false;
    bool inventory = false;
    bool compass = false;

    void SetAll() { description = environment = inventory = compass = true; }
};

/** Lit state of the current room. */
inline constexpr int kLitUnknown = -1;

struct WorldState {
    /** The player's room, PRm of person 1. */
    int currentRoom = 0;
    /** MParent of the current room when it is drawn inside its parent (MDrawType 2), else 0. */
    int mapParent = 0;
    /** 1 lit, 0 dark, kLitUnknown after every room change. */
    int litState = kLitUnknown;
    RefreshFlags refresh;
};

/** Outcome codes of move, look and throw decisions. */
enum class Decision { AllowReported = 1, AllowSilent = 2, PreventReported = 3, PreventSilent = 4 };

/** The game end state: 0 playing; 1 back to the Welcome screen; 2 quit and clear; 3 conversation aborted. */
enum class GameEndState { Playing = 0, BackToWelcome = 1, QuitAndClear = 2, ConversationAborted = 3 };

struct PlayState {
    Decision lastMoveResult = Decision::PreventSilent;
    Decision lastThrowResult = Decision::PreventSilent;
    GameEndState endState = GameEndState::Playing;
};

} // namespace zolv
