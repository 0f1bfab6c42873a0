// printed_text.h: everything zolv-play prints, and the part of it the script's assertions look at.
#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace zolv::play {

// Writes to the output and keeps what was written since the last mark, so a
// script can assert on the output of one command. Bold text is set off with
// terminal escapes only when colour is on; the kept text is always plain.
class PrintedText {
public:
    PrintedText(std::ostream& out, bool colour) : m_out(out), m_colour(colour) {}

    void Write(std::string_view text);
    // Text in bold where the terminal shows it.
    void Bold(std::string_view text);
    template <class T>
    PrintedText& operator<<(const T& value)
    {
        std::ostringstream text;
        text << value;
        Write(text.str());
        return *this;
    }

    // What was written since the last mark.
    const std::string& SinceMark() const { return m_sinceMark; }
    void Mark() { m_sinceMark.clear(); }
    void Flush() { m_out.flush(); }
    // While muted nothing is written or kept.
    void SetMuted(bool muted) { m_muted = muted; }

private:
    std::ostream& m_out;
    bool m_colour;
    bool m_muted = false;
    std::string m_sinceMark;
};

} // namespace zolv::play
