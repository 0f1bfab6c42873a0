// text_ports.h: every port of the engine in plain text, for terminals, screen readers and scripts.
#pragma once

#include "engine/app/display_model.h"
#include "engine/ports/ports.h"
#include "line_input.h"

#include <ostream>

namespace zolv::play {

class TextPorts : public Dialogs,
                  public StatusPort,
                  public DisplayPort,
                  public ModalWindows,
                  public Application,
                  public FileDialogs,
                  public GameWindows {
public:
    TextPorts(LineInput& input, std::ostream& out, const std::filesystem::path& programDir)
        : m_input(input), m_out(out), m_programDir(programDir)
    {
    }

    Ports AsPorts() { return Ports{*this, *this, *this, *this, *this, *this, *this}; }
    /** The display model whose status texts are printed when they change. */
    void Watch(const DisplayModel& display) { m_display = &display; }
    bool Ended() const { return m_ended; }
    /** The next file dialog answers path without asking. */
    void AnswerNextDialog(const std::filesystem::path& path) { m_nextPath = path; }

    void Warning(const std::string& text) override;
    void Error(const std::string& text) override;
    void Information(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;

    void StatusChanged(StatusBarId bar) override;
    void SetBusy(bool) override {}
    void Wait(int) override {}

    void DisplayChanged(DisplayPart) override {}

    GettingStartedAnswer ShowGettingStarted() override;
    void OpenHelp(int context) override;

    void EndProgram() override { m_ended = true; }

    std::optional<std::filesystem::path> AskForPath(const FileDialogRequest& request) override;

    void ShowReport(const ReportContent& report) override;
    bool ShowGameOver() override;
    bool ShowConversation() override;

private:
    /** Prints a message box and reads one of the buttons; none when input ended. */
    std::string Ask(const std::string& kind, const std::string& text, const std::string& buttons);

    LineInput& m_input;
    std::ostream& m_out;
    std::filesystem::path m_programDir;
    const DisplayModel* m_display = nullptr;
    std::string m_lastStatus[2];
    bool m_ended = false;
    std::optional<std::filesystem::path> m_nextPath;
};

/** A text with the game's line breaks (CR LF, lone CR) as plain line feeds. */
std::string PlainLines(const std::string& text);

} // namespace zolv::play
