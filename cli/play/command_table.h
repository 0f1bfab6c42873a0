// command_table.h: the commands of zolv-play, where each applies, and the dispatch of a line to one.
#pragma once

#include "play_context.h"

#include <string>
#include <vector>

namespace zolv::play {

// Which window must show for a command to apply.
enum class Where { Welcome, Game, Both };

struct CommandEntry {
    const char* name;
    Where where;
    // Needs testing mode (the Item List tool).
    bool testing;
    const char* usage;
    const char* help;
    void (*run)(PlayContext& context, const std::string& args);
};

const std::vector<CommandEntry>& Commands();

// Runs one line; input that is not understood gets a one-line explanation and changes nothing.
void RunCommand(PlayContext& context, const std::string& line);

// The commands that apply now, with their usage.
std::string HelpText(const PlayContext& context);

} // namespace zolv::play
