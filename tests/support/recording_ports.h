// recording_ports.h: port implementations for tests that record every call and answer from a script.
#pragma once

#include "engine/app/display_model.h"
#include "engine/ports/ports.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace zolv::test {

/**
 * All ports in one object. Every call is appended to log as a short line
 * ("error: text", "status: main 50 Loading"); questions take their answers
 * from the queues, or a default when a queue is empty.
 */
class RecordingPorts : public Dialogs,
                       public StatusPort,
                       public DisplayPort,
                       public ModalWindows,
                       public Application,
                       public FileDialogs,
                       public GameWindows,
                       public WindowPlaces {
public:
    Ports AsPorts() { return Ports{*this, *this, *this, *this, *this, *this, *this, *this}; }

    void Warning(const std::string& text) override { log.push_back("warning: " + text); }
    void Error(const std::string& text) override { log.push_back("error: " + text); }
    void Information(const std::string& text) override { log.push_back("information: " + text); }
    bool AskYesNo(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;

    void StatusChanged(StatusBarId bar) override;
    void SetBusy(bool busy) override { log.push_back(busy ? "busy" : "normal cursor"); }
    void Wait(int milliseconds) override { log.push_back("wait " + std::to_string(milliseconds)); }

    void DisplayChanged(DisplayPart part) override { changes.push_back(part); }

    GettingStartedAnswer ShowGettingStarted() override;
    void OpenHelp(int context) override { log.push_back("help " + std::to_string(context)); }
    bool OpenDocument(const std::filesystem::path& file) override;

    void EndProgram() override
    {
        ended = true;
        log.push_back("end program");
    }

    std::optional<std::filesystem::path> AskForPath(const FileDialogRequest& request) override;

    void ShowReport(const ReportContent& report) override;
    bool ShowGameOver() override;
    bool ShowConversation() override;
    void ConversationChanged(ConversationPart part) override { conversationChanges.push_back(part); }
    void CloseConversation() override { log.push_back("close conversation"); }

    void StoreWindowPlaces(Settings& settings) override;

    /** Lines of log that start with prefix. */
    std::vector<std::string> Lines(const std::string& prefix) const;

    std::vector<std::string> log;
    std::vector<DisplayPart> changes;
    std::deque<bool> yesNoAnswers;
    std::deque<Answer> yesNoCancelAnswers;
    std::deque<GettingStartedAnswer> gettingStartedAnswers;
    /** Answers of file dialogs; none (or an empty queue) is Cancel. */
    std::deque<std::optional<std::filesystem::path>> pathAnswers;
    std::vector<FileDialogRequest> dialogRequests;
    bool ended = false;
    /** Every report shown, in order. */
    std::vector<ReportContent> reports;
    /** Game Over answers (true: Re-start); an empty queue is Exit. */
    std::deque<bool> gameOverAnswers;
    /** Conversation window results (true: closed with OK); an empty queue is OK. */
    std::deque<bool> conversationAnswers;
    /** Every part of the conversation window the engine changed, in order. */
    std::vector<ConversationPart> conversationChanges;
    /** Runs while the conversation window shows, before it closes. */
    std::function<void()> onConversation;
    /** Every document the engine asked to open, in order. */
    std::vector<std::filesystem::path> openedDocuments;
    /** Answers of OpenDocument; an empty queue is success. */
    std::deque<bool> openDocumentAnswers;
    /** Runs when the engine asks for the window places, as the front end would store them. */
    std::function<void(Settings&)> onStoreWindowPlaces;
    /** Set by the test to let StatusChanged record the bars' texts and percentages. */
    const DisplayModel* display = nullptr;
};

} // namespace zolv::test
