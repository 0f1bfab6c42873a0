// game_windows.h: the modal windows of play: the report window, the Game Over dialog and the conversation window.
#pragma once

#include "engine/app/display_model.h"

#include <string>
#include <vector>

namespace zolv {

/** One line of a report: a label (shown bold, without its trailing blank) and the text after it. */
struct ReportLine {
    std::string label;
    /** May itself hold "\r\n" (a cut scene's paragraphs are the text of one line). */
    std::string text;

    bool operator==(const ReportLine&) const = default;
};

/**
 * What the report window (reReport and its caption) shows when it is opened:
 * the details and GV reports of the Item List, a cut scene's text. A window
 * shows each line's label in bold; text front ends print ReportPlainText.
 */
struct ReportContent {
    std::string caption;
    /** The lines in order; an empty line is a blank line. */
    std::vector<ReportLine> lines;
    /** Font and colours of the text area. */
    Appearance font;
};

/** The report as plain text: each line's label then its text, lines joined by "\r\n". */
inline std::string ReportPlainText(const ReportContent& report)
{
    std::string text;
    for (std::size_t i = 0; i < report.lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += report.lines[i].label;
        text += report.lines[i].text;
    }
    return text;
}

/** Parts of the conversation window's model (the session's World().conversation) that can change. */
enum class ConversationPart {
    Frame,    // caption, top panel and name label
    Attitude, // the attitude icon and its hint
    Text,     // the conversation text
    Choices,  // the choice list and its looks
};

/**
 * Modal windows that procedures open while they run. Each call returns when
 * the window has closed; procedures may run while it shows (the conversation
 * window runs the conversation's own procedures).
 */
class GameWindows {
public:
    virtual ~GameWindows() = default;
    /** Shows the report window with the content until the player presses Continue. */
    virtual void ShowReport(const ReportContent& report) = 0;
    /** Shows the Game Over dialog; true when the player chose Re-start, false for Exit or a plain close. */
    virtual bool ShowGameOver() = 0;
    /**
     * Shows the conversation window, already prepared by the conversation
     * engine; true when it closed with OK (the player chose "[Exit]"), false
     * when the player closed it some other way.
     */
    virtual bool ShowConversation() = 0;
    /** The conversation engine changed part of the window's model; the window renders it again. */
    virtual void ConversationChanged(ConversationPart /*part*/) {}
    /** Ends the shown conversation window with the OK result, so ShowConversation gives true. */
    virtual void CloseConversation() {}
};

} // namespace zolv
