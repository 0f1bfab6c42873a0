// prompts.h: reading one of a few answers, as a modal window's buttons.
#pragma once

#include "line_input.h"
#include "printed_text.h"

#include <string>
#include <vector>

namespace zolv::play {

// Reads lines until one is among the answers (without regard to case) and
// gives it in lower case. Once the input has ended it gives the default
// answer and says so.
std::string AskFor(LineInput& input, PrintedText& out, const std::vector<std::string>& answers,
                   const std::string& defaultAnswer);

// A window's kind in brackets, then its text with plain line breaks; the
// screen below it is brought up to date first.
void ShowWindow(LineInput& input, PrintedText& out, const std::string& kind, const std::string& text);

// The line in lower case (ASCII letters only).
std::string Lower(std::string text);

} // namespace zolv::play
