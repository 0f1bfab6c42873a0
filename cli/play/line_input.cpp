// line_input.cpp: reading commands and answers.
#include "line_input.h"

namespace zolv::play {

std::optional<std::string> LineInput::Read(const std::string& prompt)
{
    std::string line;
    while (true) {
        if (!m_script)
            m_out << prompt << std::flush;
        if (!std::getline(m_in, line))
            return std::nullopt;
        const std::size_t begin = line.find_first_not_of(" \t\r");
        if (begin == std::string::npos)
            continue;
        line = line.substr(begin, line.find_last_not_of(" \t\r") - begin + 1);
        if (m_script && line[0] == '#')
            continue;
        if (m_script)
            m_out << prompt << line << "\n";
        return line;
    }
}

} // namespace zolv::play
