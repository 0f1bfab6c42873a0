// line_input.h: where zolv-play reads its commands and answers from (the terminal or a script).
#pragma once

#include "recorder.h"
#include "printed_text.h"

#include <functional>
#include <istream>
#include <optional>
#include <string>

namespace zolv::play {

// Reads lines. Before each read it lets the screen catch up, so what a
// command showed is complete. In script mode it skips comments, checks the
// assertion lines against the output since the previous command (a failed one
// ends the run with status 1, one that cannot be used with status 2) and
// echoes every line it hands on. A recorder, when set, gets every line handed on.
class LineInput {
public:
    LineInput(std::istream& in, PrintedText& out, bool script, bool echo)
        : m_in(in), m_out(out), m_script(script), m_echo(echo)
    {
    }

    // Called before every read: prints what the screen has to show.
    void SetBeforeRead(std::function<void()> beforeRead) { m_beforeRead = std::move(beforeRead); }

    // Lets the screen catch up before a window shows on top of it.
    void CatchUp()
    {
        if (m_beforeRead)
            m_beforeRead();
    }
    // The next line with surrounding blanks removed, after printing prompt; none at the end of the input.
    std::optional<std::string> Read(const std::string& prompt);
    // The program has ended: the assertions left in a script are checked;
    // a command left over makes the run fail, as the script expected more.
    void Finish();
    // The input has ended: every later question takes its default answer.
    bool Exhausted() const { return m_exhausted; }
    bool Script() const { return m_script; }
    void SetRecorder(Recorder* recorder) { m_recorder = recorder; }
    // Told the line number before a script's run ends at a line that failed.
    void SetOnFailure(std::function<void(int lineNumber)> onFailure) { m_onFailure = std::move(onFailure); }

private:
    // Ends the run at the current line with report and status.
    [[noreturn]] void Stop(const std::string& report, int status);

    std::istream& m_in;
    PrintedText& m_out;
    bool m_script;
    bool m_echo;
    bool m_exhausted = false;
    int m_lineNumber = 0;
    std::function<void()> m_beforeRead;
    std::function<void(int)> m_onFailure;
    Recorder* m_recorder = nullptr;
};

// Exit status of a script whose assertion failed.
inline constexpr int kAssertionFailed = 1;
// Exit status of a script with a line that cannot be used (a bad regular expression).
inline constexpr int kScriptFault = 2;

} // namespace zolv::play
