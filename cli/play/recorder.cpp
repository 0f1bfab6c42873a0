// recorder.cpp: the recorded script, written line by line.
#include "recorder.h"

namespace zolv::play {

bool Recorder::Open(const std::filesystem::path& file, std::uint32_t seed)
{
    m_file.open(file, std::ios::out | std::ios::trunc);
    if (!m_file)
        return false;
    Write("# Recorded by zolv-play. Play it again with zolv-play --script on a program directory as this");
    Write("# session began with; each \"?\" line checks the first line of a turn's narration.");
    Write("seed " + std::to_string(seed));
    m_awaitingNarration = true;
    return static_cast<bool>(m_file);
}

void Recorder::Line(const std::string& line)
{
    if (!m_file.is_open())
        return;
    // A script reads such a line as a comment or an assertion, so it cannot be played again as typed.
    if (line.starts_with('#') || line.starts_with('?'))
        Write("# (typed, not replayable: " + line + ")");
    else
        Write(line);
    m_awaitingNarration = true;
}

void Recorder::Narration(const std::string& text)
{
    if (!m_file.is_open() || !m_awaitingNarration)
        return;
    const std::string first = text.substr(0, text.find('\n'));
    if (first.find_first_not_of(" \t") == std::string::npos)
        return;
    m_awaitingNarration = false;
    Write("? " + first);
}

void Recorder::Write(const std::string& line)
{
    m_file << line << '\n';
    m_file.flush();
}

} // namespace zolv::play
