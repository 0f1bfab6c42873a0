// conversation_text.cpp: printing the conversation window and reading the player's choices.
#include "conversation_text.h"

#include "prompts.h"
#include "screen_text.h"

#include <string>

namespace zolv::play {

// Runs a conversation as a blocking text loop over a model it only reads. Show prints the frame
// and the text so far, then alternates between listing the choices and reading a line, and hands a
// valid choice to the click callback given to Attach. While the loop runs, Changed prints updates
// as they are reported, and Close sets the flag that ends the loop at its next test. Show and
// Changed share m_printedRuns, the position up to which the text has been printed.
void ConversationText::PrintFrame()
{
    m_out.Bold("[" + m_model->caption + "]");
    m_out.Write("\n");
    if (m_model->topPanelVisible) {
        m_out.Write("Talking with: " + m_model->nameLabel);
        if (m_model->attitudeIconVisible)
            m_out.Write(" (" + m_model->attitudeHint + ")");
        m_out.Write("\n");
    }
}

void ConversationText::PrintAttitude()
{
    if (m_model->topPanelVisible && m_model->attitudeIconVisible)
        m_out.Write("(" + m_model->nameLabel + " is now " + m_model->attitudeHint + ")\n");
}

void ConversationText::PrintNewText()
{
    const std::vector<ConversationRun>& runs = m_model->text;
    if (runs.size() < m_printedRuns)
        m_printedRuns = 0; // the text was cleared
    for (; m_printedRuns < runs.size(); ++m_printedRuns) {
        const ConversationRun& run = runs[m_printedRuns];
        const std::string text = Trimmed(run.text);
        if (text.empty())
            continue;
        std::string shown;
        std::size_t begin = 0;
        // Splitting at newlines lets every non-empty line of a red run carry its own mark:
        // "Hi\n\nBye" prints "* Hi", a bare blank line and "* Bye".
        while (begin <= text.size()) {
            const std::size_t end = text.find('\n', begin);
            const std::string line = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
            shown += (run.red && !line.empty() ? "* " : "") + line + "\n";
            if (end == std::string::npos)
                break;
            begin = end + 1;
        }
        m_out.Write(shown);
    }
}

void ConversationText::PrintChoices()
{
    m_out.Write("Choices:\n");
    int number = 1;
    for (const ChoiceEntry& entry : m_model->choices) {
        m_out.Write("  " + std::to_string(number++) + ". " + (m_model->ShowsNewChoiceImage(entry) ? "(new) " : "") +
                    PlainLines(entry.text) + "\n");
    }
}

bool ConversationText::Show()
{
    // With no model attached there is nothing to show, and the result is the same as for "[Exit]".
    if (m_model == nullptr)
        return true;
    m_input.CatchUp();
    // These flags are set before anything is printed: m_showing lets Changed print during clicks,
    // clearing m_closed keeps an earlier Close from ending this window at once, and the zero count
    // prints the whole text again.
    m_showing = true;
    m_closed = false;
    m_printedRuns = 0;
    PrintFrame();
    PrintNewText();
    bool result = true;
    while (!m_closed) {
        PrintChoices();
        const auto line = m_input.Read("(choice number, or close) ");
        if (!line) {
            // Nobody is left to answer: leave as "[Exit]" would, so the game can close normally.
            m_out.Write("(no more input: the conversation ends)\n");
            break;
        }
        const std::string answer = Lower(*line);
        if (answer == "close") {
            result = false;
            break;
        }
        std::size_t used = 0;
        int choice = 0;
        try {
            choice = std::stoi(answer, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // std::stoi accepts a number followed by other characters, so the used length must cover
        // the whole answer: "2x" gives 2 with one character used out of two and is refused. An
        // empty answer makes it throw, leaving choice at 0, which the range test refuses.
        if (used != answer.size() || choice < 1 || choice > static_cast<int>(m_model->choices.size())) {
            m_out.Write("Answer a choice number from 1 to " + std::to_string(m_model->choices.size()) +
                        ", or close.\n");
            continue;
        }
        // The list is numbered from 1 and the callback counts from 0, so answer 1 clicks entry 0.
        // If the window stays open, the next round prints the choices from the model again.
        m_click(choice - 1);
    }
    m_showing = false;
    return result;
}

void ConversationText::Changed(ConversationPart part)
{
    // Changes reported outside Show can be dropped because Show prints the frame and the full text
    // when it starts.
    if (!m_showing)
        return;
    switch (part) {
    case ConversationPart::Frame:
        PrintFrame();
        break;
    case ConversationPart::Attitude:
        PrintAttitude();
        break;
    case ConversationPart::Text:
        PrintNewText();
        break;
    default:
        break;
    }
}

} // namespace zolv::play
