// line_input.h: where zolv-play reads its commands and answers from (the terminal or a script).
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace zolv::play {

/** Reads lines; in script mode it echoes each line it reads and skips comments. */
class LineInput {
public:
    LineInput(std::istream& in, std::ostream& out, bool script) : m_in(in), m_out(out), m_script(script) {}

    /** The next line with surrounding blanks removed, after printing prompt; none at the end of input. */
    std::optional<std::string> Read(const std::string& prompt);
    bool Script() const { return m_script; }

private:
    std::istream& m_in;
    std::ostream& m_out;
    bool m_script;
};

} // namespace zolv::play
