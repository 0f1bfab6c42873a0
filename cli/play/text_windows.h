// text_windows.h: the modal windows of play in text: report, Game Over, Getting Started, conversation, help.
#pragma once

#include "conversation_text.h"
#include "engine/ports/game_windows.h"
#include "engine/ports/modal_windows.h"
#include "line_input.h"
#include "printed_text.h"

#include <filesystem>

namespace zolv::play {

// A cut scene or report prints its caption and text and waits for
// "continue"; Game Over reads "restart" or "exit"; the Getting Started prompt
// reads "now" or "later", optionally followed by "dontask".
class TextWindows : public ModalWindows, public GameWindows {
public:
    TextWindows(LineInput& input, PrintedText& out) : m_input(input), m_out(out), m_conversation(input, out)
    {
    }

    ConversationText& Conversation() { return m_conversation; }

    GettingStartedAnswer ShowGettingStarted() override;
    void OpenHelp(int context) override;
    bool OpenDocument(const std::filesystem::path& file) override;

    void ShowReport(const ReportContent& report) override;
    bool ShowGameOver() override;
    bool ShowConversation() override { return m_conversation.Show(); }
    void ConversationChanged(ConversationPart part) override { m_conversation.Changed(part); }
    void CloseConversation() override { m_conversation.Close(); }

private:
    LineInput& m_input;
    PrintedText& m_out;
    ConversationText m_conversation;
};

} // namespace zolv::play
