// transcript.cpp: writing output and keeping it for the assertions.
#include "transcript.h"

namespace zolv::play {

void Transcript::Write(std::string_view text)
{
    if (m_muted)
        return;
    m_out << text;
    m_sinceMark += text;
}

void Transcript::Bold(std::string_view text)
{
    if (m_muted)
        return;
    if (m_colour)
        m_out << "\033[1m" << text << "\033[0m";
    else
        m_out << text;
    m_sinceMark += text;
}

} // namespace zolv::play
