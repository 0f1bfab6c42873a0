// messages.h: building message chains into the shared message buffer, and the narration of a turn.
#pragma once

#include "engine/app/session.h"

#include <string>
#include <string_view>

namespace zolv {

/**
 * Appends message n, and the messages its links lead to for the appearance
 * (0 to 9; any other value reads the links for 0), to the message buffer
 * after prefix. With clear the buffer, paragraph length and truncate count
 * start afresh. Texts are joined by two spaces after a full stop and one space
 * otherwise; a ForcePara message starts after a blank line. A chain that comes
 * back to a message already used stops there. In Testing Mode a missing
 * message is named in the text and a missing number with no prefix is warned.
 * The prefix is a copy, so it may be the message buffer's own text.
 */
void MessageText(Session& session, bool clear, int n, int appearance, std::string prefix);
/** Replaces the message buffer by text, as a fresh paragraph of its own. */
void SetMessageBuffer(Session& session, std::string text);

/**
 * Adds message n (or only the prefix, for n = 0) to the turn's narration, by
 * the rules of MessageText with the builder's paragraph length and truncate
 * count. The text is appended where the narration lies, so a turn costs what
 * it narrates however long it grows; the message buffer does not hold a copy
 * (the first narration of a turn clears it, as a fresh text would).
 */
void Narrate(Session& session, int n, int appearance, std::string prefix);
/**
 * Hands the turn's narration to the narration pane, without a blank paragraph
 * in front; the turn narration is empty afterwards.
 */
void WriteNarration(Session& session);
/** Starts the narration of a new turn. */
void ResetNarration(Session& session);

/** The number of characters of UTF-8 text. */
int CharacterCount(std::string_view text);

/** The blank paragraph that a ForcePara message starts with. */
inline constexpr std::string_view kBlankParagraph = "\r\n\r\n";

} // namespace zolv
