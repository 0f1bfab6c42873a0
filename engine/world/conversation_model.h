// conversation_model.h: what the conversation window shows, and where the conversation stands, as plain data.
#pragma once

#include "engine/app/display_model.h"

#include <string>
#include <vector>

namespace zolv {

inline constexpr const char* kConversationCaption = "Conversation";
/** The choice list's entry height, in pixels, for the games' usual 8-point list font. */
inline constexpr int kChoiceItemHeight = 13;
/** Images of the main window's picture list ilTreePix: attitude -1, 0, 1 are 6, 7, 8; a new choice is 9. */
inline constexpr int kAttitudeImageOffset = 7;
inline constexpr int kNewChoiceImage = 9;
/** Where an entry's text starts, with and without the new-choice image in front of it. */
inline constexpr int kChoiceTextLeftFlagged = 22;
inline constexpr int kChoiceTextLeft = 2;
/** The current layer while only "[Exit]" is offered. */
inline constexpr int kExitLayer = -1;
inline constexpr const char* kExitEntry = "[Exit]";

/** A stretch of the conversation text (reConv) in one style. */
struct ConversationRun {
    /** "\r\n" separates lines; a run added after earlier text starts with the line break(s) before it. */
    std::string text;
    /** Only the line the player chose last stays bold. */
    bool bold = false;
    /** The player's lines are red; the partner's answers take the text colour. */
    bool red = false;

    bool operator==(const ConversationRun&) const = default;
};

/** One entry of the choice list (lbChoice) with its TTreeData2: frequency, choice number, layer. */
struct ChoiceEntry {
    std::string text;
    /** VCFreq when the entry was listed; 0 marks a choice never taken (and "[Exit]"). */
    int frequency = 0;
    int choice = 0;
    int layer = 0;

    bool operator==(const ChoiceEntry&) const = default;
};

/**
 * The conversation window (TChoiceForm): what it shows, and the engine's
 * bookkeeping of the conversation in progress. The front end renders it and
 * always keeps the end of the text in view; clicks go to the conversation
 * engine. The conversation number and partner live with the actions' window
 * state (the procedure actions set the choice valid flag and response there).
 */
struct ConversationWindowModel {
    /** The conversation's title from table C, or "Conversation". */
    std::string caption = kConversationCaption;

    /** pnlPNC: shown only for a person partner with the attitude shown. */
    bool topPanelVisible = false;
    /** lblName: the partner's display name. */
    std::string nameLabel;
    /** bmpPNC: hidden when the partner has no attitude row. */
    bool attitudeIconVisible = false;
    /** The partner's attitude as last shown; the icon is picture attitude + 7 of ilTreePix. */
    int attitude = 0;
    /** "Hostile", "Neutral" or "Friendly". */
    std::string attitudeHint;

    /** reConv, in the description pane's font and colours. */
    std::vector<ConversationRun> text;
    Appearance textFont;
    /** Set when the player's line was written, cleared when a choice is taken; an answer right after it needs no blank line. */
    bool textModified = false;

    /** lbChoice, in the narration pane's font and colours. */
    std::vector<ChoiceEntry> choices;
    Appearance listFont;
    /** The game option "Flag New Choices" as the list was last drawn. */
    bool flagNewChoices = false;
    /**
     * Height of one entry in pixels: estimated from listFont when the
     * conversation opens, then what the front end measured for the font it
     * draws with (SetChoiceItemHeight), so that larger game fonts are not clipped.
     */
    int itemHeight = kChoiceItemHeight;

    /** The layer whose choices the list shows; kExitLayer while only "[Exit]" is offered. */
    int currentLayer = 0;
    /** Automatic steps since choices were last shown. */
    int autoSteps = 0;

    bool HasText() const;
    /** The whole text without styles. */
    std::string PlainText() const;
    /** The attitude icon's picture in ilTreePix. */
    int AttitudeImage() const { return attitude + kAttitudeImageOffset; }
    /** The entry is drawn with the new-choice picture (kNewChoiceImage) in front of its text. */
    bool ShowsNewChoiceImage(const ChoiceEntry& entry) const { return flagNewChoices && entry.frequency == 0; }
    /** Left of the entry's text within its rectangle. */
    int TextLeft(const ChoiceEntry& entry) const
    {
        return ShowsNewChoiceImage(entry) ? kChoiceTextLeftFlagged : kChoiceTextLeft;
    }
    /** The entry at height y of the list scrolled to topIndex (the one the mouse selects); -1 when there is none. */
    int EntryAt(int y, int topIndex) const;
};

/**
 * The entry height a list font needs, estimated from its size in points at 96
 * dots per inch with a pixel above and below: 13 for 8 points, 18 for 12.
 * Sizes below 1 count as 8 points.
 */
int ChoiceItemHeightFor(const Appearance& font);

} // namespace zolv
