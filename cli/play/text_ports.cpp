// text_ports.cpp: message boxes, status texts and modal windows as text.
#include "text_ports.h"

namespace zolv::play {

// Turns CR LF and lone CR into single line feeds: "a\r\nb\rc" becomes three lines. The LF of a
// pair is skipped so that it does not add a blank line, while an LF on its own is copied.
std::string PlainLines(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Prints the text once and repeats only the prompt after an answer it does not take. End of input
// returns an empty string, which matches no button, so each caller decides what that means by its
// final case.
std::string TextPorts::Ask(const std::string& kind, const std::string& text, const std::string& buttons)
{
    m_out << "[" << kind << "] " << PlainLines(text) << "\n";
    while (true) {
        const auto answer = m_input.Read("(" + buttons + ") ");
        if (!answer)
            return {};
        if (buttons.find(*answer) != std::string::npos && !answer->empty())
            return *answer;
        m_out << "Answer one of: " << buttons << "\n";
    }
}

// Prints and returns without reading, as Error and Information do, so a script needs no answer
// line for these three.
void TextPorts::Warning(const std::string& text)
{
    m_out << "[Warning] " << PlainLines(text) << "\n";
}

void TextPorts::Error(const std::string& text)
{
    m_out << "[Error] " << PlainLines(text) << "\n";
}

void TextPorts::Information(const std::string& text)
{
    m_out << "[Information] " << PlainLines(text) << "\n";
}

// End of input gives an empty answer and therefore counts as no.
bool TextPorts::AskYesNo(const std::string& text)
{
    return Ask("Question", text, "yes/no") == "yes";
}

Answer TextPorts::AskYesNoCancel(const std::string& text)
{
    const std::string answer = Ask("Question", text, "yes/no/cancel");
    if (answer == "yes")
        return Answer::Yes;
    if (answer == "no")
        return Answer::No;
    // Reached for "cancel" and also for the empty answer at end of input, so a session without
    // more input cancels and does not choose.
    return Answer::Cancel;
}

void TextPorts::StatusChanged(StatusBarId bar)
{
    if (m_display == nullptr)
        return;
    const StatusBarModel& model = bar == StatusBarId::Main ? m_display->mainStatus : m_display->welcomeStatus;
    // Each bar remembers its own last text, slot 1 for the main bar and slot 0 for the Welcome
    // one, so a text on one does not hide the same text on the other.
    std::string& last = m_lastStatus[bar == StatusBarId::Main ? 1 : 0];
    // Progress steps come and go; only the text left standing is worth a line.
    if (model.percentage >= 0 || model.panels[0] == last)
        return;
    // An emptied bar is remembered though nothing is printed. The same text set again later is
    // then new: "Saved", empty, "Saved" prints two lines.
    last = model.panels[0];
    if (!last.empty())
        m_out << "(" << last << ")\n";
}

GettingStartedAnswer TextPorts::ShowGettingStarted()
{
    m_out << "[Getting Started...] First-time users are recommended to read the Help topic Getting Started.\n";
    const auto answer = m_input.Read("(now/later, optionally followed by dontask) ");
    GettingStartedAnswer result;
    // At end of input the result keeps the defaults of its type.
    if (answer) {
        // rfind with position 0 tests only the start of the answer. "now dontask" sets both
        // fields, "later dontask" just the second.
        result.showNow = answer->rfind("now", 0) == 0;
        result.dontAskAgain = answer->find("dontask") != std::string::npos;
    }
    return result;
}

// Opens nothing; it tells the player where the help is and which topic to look for.
void TextPorts::OpenHelp(int context)
{
    m_out << "(Help: see " << (m_programDir / "Help").string() << ", topic " << context << ")\n";
}

std::optional<std::filesystem::path> TextPorts::AskForPath(const FileDialogRequest& request)
{
    if (m_nextPath) {
        auto path = std::move(m_nextPath);
        // Moving from an optional leaves it holding a moved-from path, so without this reset the
        // next dialog would believe it had been answered too. A path given in advance is returned
        // with no prompt and no check.
        m_nextPath.reset();
        return path;
    }
    m_out << "[" << (request.title.empty() ? std::string("Choose a file") : request.title) << "] " << request.filter
          << "\n";
    const auto answer = m_input.Read("(file name, or cancel) ");
    // End of input and "cancel" both close the dialog without a path; the word is compared exactly
    // as typed.
    if (!answer || *answer == "cancel")
        return std::nullopt;
    const std::filesystem::path path(*answer);
    if (path.is_absolute())
        return path;
    // A bare name is taken in the dialog's folder; other relative paths start at the program directory.
    return path.has_parent_path() ? m_programDir / path : request.initialFolder / path;
}

void TextPorts::ShowReport(const ReportContent& report)
{
    m_out << "[" << report.caption << "]\n" << PlainLines(report.text) << "\n";
    // A pause so the report can be read. What is typed is ignored, and end of input simply goes
    // on.
    m_input.Read("(continue) ");
}

// True means restart. End of input gives false, the same as choosing to exit.
bool TextPorts::ShowGameOver()
{
    return Ask("Game Over", "Would you like to re-start or exit the game?", "restart/exit") == "restart";
}

bool TextPorts::ShowConversation()
{
    m_out << "[Conversation] (not available in this version)\n";
    return true;
}

} // namespace zolv::play
