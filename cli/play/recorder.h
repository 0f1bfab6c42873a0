// recorder.h: writing the session being played as a script that plays it again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace zolv::play {

// Writes every line handed to the program (commands and the answers to questions and windows) and, after
// each, a "?" line of the first line of the narration that follows, so a replay checks that the game still
// answers as it did. The random numbers' seed comes first as a seed command, so a replay meets the same
// random choices. Every line is flushed as it is written: a session that ends abruptly leaves a script that
// replays as far as it went.
class Recorder {
public:
    // False when the file cannot be written.
    bool Open(const std::filesystem::path& file, std::uint32_t seed);

    // A line the program read.
    void Line(const std::string& line);
    // A turn's narration was shown; only the first line of the first narration after a line is kept.
    void Narration(const std::string& text);

private:
    void Write(const std::string& line);

    std::ofstream m_file;
    bool m_awaitingNarration = false;
};

} // namespace zolv::play
