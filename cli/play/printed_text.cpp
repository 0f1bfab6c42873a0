// printed_text.cpp: writing output and keeping it for the assertions.
#include "printed_text.h"

namespace zolv::play {

void PrintedText::Write(std::string_view text)
{
    if (m_muted)
        return;
    m_out << text;
    m_sinceMark += text;
}

void PrintedText::Bold(std::string_view text)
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
