// conversation_text.h: the conversation window in text: its frame, the text as it grows, and the choices.
#pragma once

#include "engine/ports/game_windows.h"
#include "engine/world/conversation_model.h"
#include "line_input.h"
#include "printed_text.h"

#include <cstddef>
#include <functional>

namespace zolv::play {

// Shows the window the conversation engine prepared: caption, partner and
// attitude, the text so far, then the numbered choices, and reads a choice
// number (or "close" for the window's close box). Text the engine adds while
// the window shows is printed as it comes; the player's own lines start "* ".
class ConversationText {
public:
    ConversationText(LineInput& input, PrintedText& out) : m_input(input), m_out(out) {}

    // The window's model, and what a click on entry index of the choice list does.
    void Attach(const ConversationWindowModel& model, std::function<void(int index)> click)
    {
        m_model = &model;
        m_click = std::move(click);
    }

    // Runs the window until the player chose "[Exit]" (true) or closed it (false).
    bool Show();
    void Changed(ConversationPart part);
    void Close() { m_closed = true; }

private:
    void PrintFrame();
    void PrintAttitude();
    void PrintNewText();
    void PrintChoices();

    LineInput& m_input;
    PrintedText& m_out;
    const ConversationWindowModel* m_model = nullptr;
    std::function<void(int)> m_click;
    bool m_showing = false;
    bool m_closed = false;
    std::size_t m_printedRuns = 0;
};

} // namespace zolv::play
