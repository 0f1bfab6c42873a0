// command_parser.cpp: reading command words.
#include "command_parser.h"

#include "engine/map/level_view.h"
#include "prompts.h"

#include <array>
#include <charconv>

namespace zolv::play {

namespace {

// Breaks a typed line into its command name and arguments, and turns single words into the numbers
// and values the commands work with. Names of directions and modes are looked up through Find in
// two fixed tables; a mode may also be a number, read by ParseNumber. Names are compared in lower
// case, so "North" equals "north". A word that is not understood comes back as none, and it is
// left to the caller to say so.
struct Named {
    const char* name;
    int code;
};

// Codes 1 to 8 run clockwise from north, then come up and down. Names must be in lower case, as
// Find lowers only the word it looks for. The size must match the list: an entry left over would
// have a null name, which Find cannot compare.
constexpr std::array<Named, 24> kDirections{{
    {"n", 1},           {"north", 1},      {"ne", 2},          {"northeast", 2},   {"north-east", 2},
    {"e", 3},           {"east", 3},       {"se", 4},          {"southeast", 4},   {"south-east", 4},
    {"s", 5},           {"south", 5},      {"sw", 6},          {"southwest", 6},   {"south-west", 6},
    {"w", 7},           {"west", 7},       {"nw", 8},          {"northwest", 8},   {"north-west", 8},
    {"u", 9},           {"up", 9},         {"d", 10},          {"down", 10},
}};

constexpr std::array<Named, 12> kModes{{
    {"examine", kModeExamine},
    {"take/drop", kModeTakeDrop},
    {"takedrop", kModeTakeDrop},
    {"take", kModeTakeDrop},
    {"drop", kModeTakeDrop},
    {"listen", kModeListen},
    {"talk", kModeTalk},
    {"use", kModeUse},
    {"look", kModeLookDir},
    {"lookdir", kModeLookDir},
    {"look in direction", kModeLookDir},
    {"hint", kModeHint},
}};

template <std::size_t N>
std::optional<int> Find(const std::array<Named, N>& table, std::string_view word)
{
    const std::string lower = Lower(std::string(word));
    for (const Named& entry : table) {
        if (lower == entry.name)
            return entry.code;
    }
    return std::nullopt;
}

} // namespace

CommandLine SplitCommand(std::string_view line)
{
    const std::size_t end = line.find_first_of(" \t");
    // "Use  Lamp" gives the name "use" and the rest "Lamp": only the name is lowered, and the
    // blanks between are dropped. Without a blank, end is npos and the whole line is the name.
    CommandLine command{Lower(std::string(line.substr(0, end))), {}};
    if (end != std::string_view::npos) {
        const std::size_t rest = line.find_first_not_of(" \t", end);
        if (rest != std::string_view::npos)
            command.rest = std::string(line.substr(rest));
    }
    return command;
}

std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        // Runs of blanks count as one and blanks at the ends give no empty words: " a  b " gives
        // "a" and "b".
        const std::size_t begin = text.find_first_not_of(" \t", i);
        if (begin == std::string_view::npos)
            break;
        const std::size_t end = text.find_first_of(" \t", begin);
        words.emplace_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        i = end == std::string_view::npos ? text.size() : end;
    }
    return words;
}

std::optional<int> ParseDirection(std::string_view word)
{
    return Find(kDirections, word);
}

std::optional<int> ParseMode(std::string_view word)
{
    // A number is settled here: one outside the range gives none and is not looked up as a name.
    if (const std::optional<int> number = ParseNumber(word))
        return *number >= kModeExamine && *number <= kModeHint ? number : std::nullopt;
    return Find(kModes, word);
}

std::optional<MouseButton> ParseButton(std::string_view word)
{
    const std::string lower = Lower(std::string(word));
    if (lower == "left")
        return MouseButton::Left;
    if (lower == "right")
        return MouseButton::Right;
    return std::nullopt;
}

std::optional<int> ParseNumber(std::string_view word)
{
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12a" leaves ptr short of the
    // end and is refused. A number too large for an int sets ec. "-5" is read, "+5" is not.
    if (word.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<int> ParseZoom(std::string_view word)
{
    const std::string lower = Lower(std::string(word));
    if (lower == "x4")
        return kZoomIndexX4;
    if (lower == "x2")
        return kZoomIndexX2;
    if (lower == "x1")
        return kZoomIndexX1;
    return std::nullopt;
}

} // namespace zolv::play
