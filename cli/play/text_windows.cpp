// text_windows.cpp: the report window, Game Over and the Getting Started prompt in text.
#include "text_windows.h"

#include "prompts.h"

#include <sstream>

namespace zolv::play {

GettingStartedAnswer TextWindows::ShowGettingStarted()
{
    ShowWindow(m_input, m_out, "Getting Started...",
               "First-time users are recommended\rto read the Help topic Getting Started\r"
               "(now: Show Me Now!, later: Maybe Later...; add dontask to tick \"Don't ask me again\")");
    const std::vector<std::string> answers{"now", "later", "now dontask", "later dontask"};
    const std::string answer = AskFor(m_input, m_out, answers, "later");
    return {answer.starts_with("now"), answer.ends_with("dontask")};
}

void TextWindows::OpenHelp(int context)
{
    // The help pages are built into the windowed player; the terminal only says which one was asked for.
    m_out.Write("(Help: topic " + std::to_string(context) +
                " of the player's help, whose pages the windowed player zolv shows; the terminal has no help viewer)\n");
}

bool TextWindows::OpenDocument(const std::filesystem::path& file)
{
    m_out.Write("(Document: " + file.string() + " would open in the desktop's viewer; the terminal shows none)\n");
    return true;
}

void TextWindows::ShowReport(const ReportContent& report)
{
    ShowWindow(m_input, m_out, report.caption, ReportPlainText(report));
    AskFor(m_input, m_out, {"continue"}, "continue");
}

bool TextWindows::ShowGameOver()
{
    ShowWindow(m_input, m_out, "Game Over", "Would you like to re-start or exit the game?");
    return AskFor(m_input, m_out, {"restart", "exit"}, "exit") == "restart";
}

} // namespace zolv::play
