// line_input.cpp: reading commands and answers, with the script's comments and assertions.
#include "line_input.h"

#include "script_assertions.h"

#include <cstdlib>

namespace zolv::play {

// Hands out input one line at a time. Blank lines, script comments and assertions are used up
// inside the reading loop, so callers get only commands and answers. Assertions look at the text
// kept since the last mark, and the mark moves just before a line is handed on. A failure prints
// its report and exits the process, and the end of a run reuses the same reading loop to check
// what is left of the script.
void LineInput::Stop(const std::string& report, int status)
{
    m_out.Write(report);
    m_out.Flush();
    if (m_onFailure)
        m_onFailure(m_lineNumber);
    std::exit(status);
}

void LineInput::Finish()
{
    CatchUp();
    if (!m_script || m_exhausted)
        return;
    // A command left over is only reported, so it must not be echoed as if it were about to run.
    m_echo = false;
    if (const auto line = Read(""))
        Stop("\nThe program ended before script line " + std::to_string(m_lineNumber) + ": " + *line + "\n",
             kAssertionFailed);
}

std::optional<std::string> LineInput::Read(const std::string& prompt)
{
    CatchUp();
    if (m_exhausted)
        return std::nullopt;
    std::string line;
    while (true) {
        if (!m_script) {
            m_out.Write(prompt);
            m_out.Flush();
        }
        if (!std::getline(m_in, line)) {
            m_exhausted = true;
            if (!m_script)
                m_out.Write("\n");
            return std::nullopt;
        }
        // Counted before blank lines and comments are skipped, so reported numbers match the
        // script file.
        ++m_lineNumber;
        const std::size_t begin = line.find_first_not_of(" \t\r");
        if (begin == std::string::npos)
            continue;
        line = line.substr(begin, line.find_last_not_of(" \t\r") - begin + 1);
        if (m_script && line[0] == '#')
            continue;
        if (m_script) {
            if (const auto assertion = ParseAssertion(line)) {
                const std::string where = " at script line " + std::to_string(m_lineNumber) + ": ";
                if (!assertion->problem.empty())
                    Stop("\nBad regular expression" + where + assertion->text + " (" + assertion->problem + ")\n",
                         kScriptFault);
                std::string problem;
                const std::optional<bool> holds = Holds(*assertion, m_out.SinceMark(), problem);
                if (!holds)
                    Stop("\nThe regular expression" + where + assertion->text + " cannot be matched (" + problem +
                             ")\n",
                         kScriptFault);
                if (!*holds)
                    Stop(FailureReport(*assertion, m_out.SinceMark(), m_lineNumber), kAssertionFailed);
                // The mark stays where it is, so several assertions in a row test the same output.
                continue;
            }
            if (m_echo)
                m_out.Write(prompt + line + "\n");
        }
        if (m_recorder != nullptr)
            m_recorder->Line(line);
        // Marking after the echo keeps the echoed command out of the text that the next assertion
        // sees.
        m_out.Mark();
        return line;
    }
}

} // namespace zolv::play
