// script_assertions.h: the "? TEXT" and "?! TEXT" lines of a script.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zolv::play {

// An assertion that the output since the previous command contains a text (or, negated, does not).
struct Assertion {
    bool negated = false;
    std::string text;
};

// The assertion a script line holds: "? TEXT" or "?! TEXT"; none for any other line.
std::optional<Assertion> ParseAssertion(std::string_view line);

// True when the output satisfies the assertion.
bool Holds(const Assertion& assertion, std::string_view output);

// What a failed assertion prints: the script line, what was expected and what came.
std::string FailureReport(const Assertion& assertion, std::string_view output, int lineNumber);

} // namespace zolv::play
