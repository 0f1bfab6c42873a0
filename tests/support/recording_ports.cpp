// recording_ports.cpp: scripted answers and the call log.
#include "tests/support/recording_ports.h"

#include "engine/app/display_model.h"

namespace zolv::test {

// Plays the user's side of the engine's questions from scripts and logs the calls. A question logs
// its line first, then takes the front answer from its queue, so answers are used once and must be
// queued in the order the questions come. With an empty queue a fixed default applies: yes/no
// questions and Game Over give false, while the conversation window and opening a document give
// true.
bool RecordingPorts::AskYesNo(const std::string& text)
{
    log.push_back("ask: " + text);
    if (yesNoAnswers.empty())
        return false;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

Answer RecordingPorts::AskYesNoCancel(const std::string& text)
{
    log.push_back("ask3: " + text);
    if (yesNoCancelAnswers.empty())
        return Answer::Cancel;
    const Answer answer = yesNoCancelAnswers.front();
    yesNoCancelAnswers.pop_front();
    return answer;
}

void RecordingPorts::StatusChanged(StatusBarId bar)
{
    std::string line = bar == StatusBarId::Main ? "status: main" : "status: welcome";
    // The model is read at this moment, so the line shows what it held when the engine gave
    // notice. Without a display the line ends after the bar's name, and a search by that prefix
    // finds both forms.
    if (display != nullptr) {
        const StatusBarModel& model = bar == StatusBarId::Main ? display->mainStatus : display->welcomeStatus;
        line += " " + std::to_string(model.percentage) + " " + model.panels[0];
    }
    log.push_back(line);
}

GettingStartedAnswer RecordingPorts::ShowGettingStarted()
{
    log.push_back("getting started");
    if (gettingStartedAnswers.empty())
        return {};
    const GettingStartedAnswer answer = gettingStartedAnswers.front();
    gettingStartedAnswers.pop_front();
    return answer;
}

std::optional<std::filesystem::path> RecordingPorts::AskForPath(const FileDialogRequest& request)
{
    log.push_back("dialog: " + request.title);
    // The log keeps just the title; the whole request is stored for tests that check its other
    // fields.
    dialogRequests.push_back(request);
    if (pathAnswers.empty())
        return std::nullopt;
    // A queued nullopt is a Cancel too, which lets a script cancel one dialog and answer the next.
    auto answer = pathAnswers.front();
    pathAnswers.pop_front();
    return answer;
}

void RecordingPorts::ShowReport(const ReportContent& report)
{
    log.push_back("report: " + report.caption);
    reports.push_back(report);
}

bool RecordingPorts::ShowGameOver()
{
    log.push_back("game over");
    if (gameOverAnswers.empty())
        return false;
    const bool restart = gameOverAnswers.front();
    gameOverAnswers.pop_front();
    return restart;
}

bool RecordingPorts::ShowConversation()
{
    log.push_back("conversation window");
    // Runs before the queue is looked at, so the callback can still queue the result for this very
    // window.
    if (onConversation)
        onConversation();
    if (conversationAnswers.empty())
        return true;
    const bool ok = conversationAnswers.front();
    conversationAnswers.pop_front();
    return ok;
}

bool RecordingPorts::OpenDocument(const std::filesystem::path& file)
{
    log.push_back("open document: " + file.string());
    openedDocuments.push_back(file);
    // The file is not touched; the result comes from the script alone.
    if (openDocumentAnswers.empty())
        return true;
    const bool opened = openDocumentAnswers.front();
    openDocumentAnswers.pop_front();
    return opened;
}

void RecordingPorts::StoreWindowPlaces(Settings& settings)
{
    log.push_back("store window places");
    if (onStoreWindowPlaces)
        onStoreWindowPlaces(settings);
}

std::vector<std::string> RecordingPorts::Lines(const std::string& prefix) const
{
    std::vector<std::string> lines;
    for (const std::string& line : log) {
        // A line shorter than the prefix simply does not match, and an empty prefix returns the
        // whole log.
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line);
    }
    return lines;
}

} // namespace zolv::test
