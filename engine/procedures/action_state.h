// action_state.h: what the actions keep: the conversation request and window, and hooks into later subsystems.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace zolv {

/**
 * An "Open Conversation" met while the procedure viewer was showing; the
 * viewer opens the conversation once it has closed.
 */
struct ConversationRequest {
    int conversation = 0;
    int partner = 0;
    int partnerType = 0;
    /** Set by the action; cleared each time the viewer is about to be shown, and when the request is taken. */
    bool pending = false;
    bool showAttitude = false;
};

/** The conversation window as the actions see it. */
struct ConversationWindowState {
    /** True while the window is shown modally. */
    bool showing = false;
    int conversation = 0;
    int partner = 0;
    int partnerType = 0;
    /** The partner's name and attitude show at the top (only for a person with the attitude shown). */
    bool attitudePanel = false;
    /** "Set Choice to Valid / Invalid" while a validation procedure runs. */
    bool choiceValid = true;
    /** "Set Response to" while a response procedure runs. */
    int response = 0;
};

/** Calls out of the actions into subsystems that plug in later; an empty one is skipped. */
struct ActionHooks {
    /**
     * Moves a person along its room's path in direction 1 to 10; obeyPaths
     * runs the path's move procedure first and lets it decide. Sets the
     * procedure context for the path's procedure; for the player it also runs
     * the after-action processing.
     */
    std::function<void(int person, int direction, bool obeyPaths)> movePerson;
    /** Prepares the conversation window for conversation with a partner; the window is shown right after. */
    std::function<void(int conversation, int partner, int partnerType, bool showAttitude)> openConversation;
    /** The conversation window's attitude icon and hint show attitude -1, 0 or 1. */
    std::function<void(int attitude)> showAttitude;
    /** Hides the Item List window of the testing tools. */
    std::function<void()> hideItemList;
    /** Rebuilds the Item List's tree from the name lists (it groups rooms by level). */
    std::function<void()> buildItemTree;
};

/**
 * The game clock while an action is under way: its four GV rows are read once
 * and the action's changes kept here, so a loop changing the time does not
 * write a row per pass; the rows are written when the action ends.
 */
struct HeldClock {
    /** An action is under way: changes stay here. */
    bool holding = false;
    /** The rows have been read since the action began. */
    bool loaded = false;
    /** The database generation the rows were read in. */
    std::uint64_t generation = 0;
    /** Days, hours, minutes, seconds: as the action left them and as the rows hold them. */
    std::array<std::int64_t, 4> values{};
    std::array<std::int64_t, 4> stored{};
    std::array<bool, 4> exists{};
};

struct ActionState {
    ConversationRequest conversationRequest;
    ConversationWindowState conversation;
    HeldClock clock;
    ActionHooks hooks;
};

} // namespace zolv
