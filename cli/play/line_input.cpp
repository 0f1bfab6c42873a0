// line_input.cpp: reading commands and answers, with the script's comments and assertions.
#include "line_input.h"

#include "script_assertions.h"

#include <cstdlib>

namespace zolv::play {

void LineInput::Finish()
{
    CatchUp();
    if (!m_script || m_exhausted)
        return;
    m_echo = false;
    if (const auto line = Read("")) {
        m_out.Write("\nThe program ended before script line " + std::to_string(m_lineNumber) + ": " + *line + "\n");
        m_out.Flush();
        std::exit(kAssertionFailed);
    }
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
        ++m_lineNumber;
        const std::size_t begin = line.find_first_not_of(" \t\r");
        if (begin == std::string::npos)
            continue;
        line = line.substr(begin, line.find_last_not_of(" \t\r") - begin + 1);
        if (m_script && line[0] == '#')
            continue;
        if (m_script) {
            if (const auto assertion = ParseAssertion(line)) {
                if (!Holds(*assertion, m_out.SinceMark())) {
                    m_out.Write(FailureReport(*assertion, m_out.SinceMark(), m_lineNumber));
                    m_out.Flush();
                    std::exit(kAssertionFailed);
                }
                continue;
            }
            if (m_echo)
                m_out.Write(prompt + line + "\n");
        }
        m_out.Mark();
        return line;
    }
}

} // namespace zolv::play
