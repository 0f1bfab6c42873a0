// world_state.h: where the player is, what the end-of-action refresh must rebuild, and the shared texts.
#pragma once

#include "engine/world/conversation_model.h"
#include "engine/world/list_entry.h"

#include <functional>
#include <string>

namespace zolv {

/** What the display refresh at the end of an action rebuilds; it clears each flag it serves. */
struct RefreshFlags {
    bool description = false;
    bool environment = false;
    bool inventory = false;
    bool compass = false;

    void SetAll() { description = environment = inventory = compass = true; }
    bool operator==(const RefreshFlags&) const = default;
};

/** Lit state of the current room. */
inline constexpr int kLitUnknown = -1;
inline constexpr int kDark = 0;
inline constexpr int kLit = 1;

/** The message builder's state, shared by everyone who builds a message text. */
struct MessageState {
    /** The text built so far. */
    std::string buffer;
    /** Characters written since the last paragraph break; 0 means no separator before the next text. */
    int paragraphLength = 0;
    /** Truncate of the first message since the last clear that has a non-zero one. */
    int truncateCount = 0;
};

/** What was narrated during the current turn; written to the narration pane once at its end. */
struct NarrationState {
    std::string turnText;
    /** The characters (not bytes) of turnText, kept as it grows so no narration has to count the whole turn. */
    long long characters = 0;
    bool started = false;
};

/** Calls out of the world operations into subsystems that come later; an empty one is skipped. */
struct WorldHooks {
    /**
     * A person's appearance was set: while the conversation window shows that
     * person, its name label takes the person's new display name.
     */
    std::function<void(int person)> refreshConversationName;
    /** The Map page gives way to the Main Game page, as choosing that page's tab does (the Welcome command). */
    std::function<void()> leaveMapPage;
};

struct WorldState {
    /** The player's room, PRm of person 1. */
    int currentRoom = 0;
    /** MParent of the current room when it is drawn inside its parent (MDrawType 2), else 0. */
    int mapParent = 0;
    /** kLit, kDark, or kLitUnknown after every room change. */
    int litState = kLitUnknown;
    RefreshFlags refresh;

    MessageState messages;
    NarrationState narration;
    /** The environment list as last built, sorted; lbEnv shows a copy of it (or only the room's entry when dark). */
    ItemList environmentBuffer;
    /** The conversation window's model. */
    ConversationWindowModel conversation;

    WorldHooks hooks;
};

/** Outcome codes of move, look and throw decisions. */
enum class Decision { AllowReported = 1, AllowSilent = 2, PreventReported = 3, PreventSilent = 4 };

/** The game end state: 0 playing; 1 back to the Welcome screen; 2 quit and clear; 3 conversation aborted. */
enum class GameEndState { Playing = 0, BackToWelcome = 1, QuitAndClear = 2, ConversationAborted = 3 };

struct PlayState {
    /** The first item of a use-with: remembered by Use on an item without a Use task. */
    TThing useWithItem;
    /** The action mode to go back to after the second click of a use-with or a throw. */
    int returnMode = 1;
    Decision lastMoveResult = Decision::PreventSilent;
    Decision lastLookResult = Decision::PreventSilent;
    Decision lastThrowResult = Decision::PreventSilent;
    GameEndState endState = GameEndState::Playing;
};

} // namespace zolv
