// script_assertions.h: the "? TEXT", "?! TEXT", "?~ REGEX" and "?!~ REGEX" lines of a script.
#pragma once

#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace zolv::play {

// An assertion that the output since the previous command contains a text or matches a regular expression
// (or, negated, does not).
struct Assertion {
    bool negated = false;
    bool pattern = false;
    std::string text;
    // The compiled expression of a pattern (ECMAScript; ^ and $ also match at line breaks).
    std::regex regex;
    // Why a pattern cannot be used; empty when it can.
    std::string problem;
};

// The assertion a script line holds; none for any other line.
std::optional<Assertion> ParseAssertion(std::string_view line);

// Whether the output satisfies the assertion; none, with problem set, when the expression cannot be
// matched against this output.
std::optional<bool> Holds(const Assertion& assertion, std::string_view output, std::string& problem);

// What a failed assertion prints: the script line, what was expected and what came.
std::string FailureReport(const Assertion& assertion, std::string_view output, int lineNumber);

} // namespace zolv::play
