// command_parser.h: the words of a command: its name, directions, modes, mouse buttons and numbers.
#pragma once

#include "engine/app/action_modes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolv::play {

// A command line split into its first word (in lower case) and the rest as typed.
struct CommandLine {
    std::string name;
    std::string rest;
};

CommandLine SplitCommand(std::string_view line);
// The words of a text, split at blanks.
std::vector<std::string> Words(std::string_view text);

// A direction 1 to 10 by its name or short name: "north" or "n" ... "up", "down"; "north-east" also.
std::optional<int> ParseDirection(std::string_view word);
// An action mode 1 to 7 by its name ("examine", "take/drop" or "takedrop", "look" ...) or its number.
std::optional<int> ParseMode(std::string_view word);
// "left" or "right".
std::optional<MouseButton> ParseButton(std::string_view word);
// A whole positive or negative decimal number and nothing else.
std::optional<int> ParseNumber(std::string_view word);
// "x4", "x2", "x1" as the map's zoom index.
std::optional<int> ParseZoom(std::string_view word);

// The names the mode command takes, for its explanation.
inline constexpr const char* kModeNames = "examine, takedrop, listen, talk, use, look, hint";
inline constexpr const char* kDirectionNames = "n, ne, e, se, s, sw, w, nw, up, down (or their full names)";

} // namespace zolv::play
