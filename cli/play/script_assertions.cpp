// script_assertions.cpp: parsing and checking the assertions of a script.
#include "script_assertions.h"

namespace zolv::play {

// The marks are read in a fixed order, "!" before "~": "?!~ ab" is a negated pattern with the text
// "ab", while in "?~! ab" the "!" already belongs to the expression. A bare "?" leaves an empty
// text, which every output contains.
std::optional<Assertion> ParseAssertion(std::string_view line)
{
    if (line.empty() || line[0] != '?')
        return std::nullopt;
    Assertion assertion;
    line.remove_prefix(1);
    if (!line.empty() && line[0] == '!') {
        assertion.negated = true;
        line.remove_prefix(1);
    }
    if (!line.empty() && line[0] == '~') {
        assertion.pattern = true;
        line.remove_prefix(1);
    }
    // One blank separates the mark from the text; further blanks belong to the text.
    if (!line.empty() && line[0] == ' ')
        line.remove_prefix(1);
    assertion.text = std::string(line);
    if (assertion.pattern) {
        try {
            assertion.regex = std::regex(assertion.text, std::regex::ECMAScript | std::regex::multiline);
        } catch (const std::regex_error& error) {
            // The assertion is still returned, with its regex left as default-constructed, which
            // matches nothing. A caller has to look at problem before it trusts a result from
            // Holds.
            assertion.problem = error.what();
        }
    }
    return assertion;
}

// The result has three states, so test has_value() and the value separately: an optional holding
// false still converts to true. problem is written only when no result is returned.
std::optional<bool> Holds(const Assertion& assertion, std::string_view output, std::string& problem)
{
    bool found = false;
    if (assertion.pattern) {
        try {
            found = std::regex_search(output.begin(), output.end(), assertion.regex);
        } catch (const std::regex_error& error) {
            // Too complex for this much output: a fault of the script, not a failed assertion.
            problem = error.what();
            return std::nullopt;
        }
    } else {
        found = output.find(assertion.text) != std::string_view::npos;
    }
    // Negation flips the result: text found with "?!" gives true != true, so the assertion fails;
    // text missing with "?!" gives false != true, so it holds.
    return found != assertion.negated;
}

std::string FailureReport(const Assertion& assertion, std::string_view output, int lineNumber)
{
    std::string report = "\nAssertion failed at script line " + std::to_string(lineNumber) + ": expected the output ";
    if (assertion.pattern)
        report += assertion.negated ? "not to match" : "to match";
    else
        report += assertion.negated ? "not to contain" : "to contain";
    report += "\n    " + assertion.text + "\n";
    report += "The output since the previous command was:\n";
    std::string_view rest = output;
    if (rest.empty())
        report += "    (nothing)\n";
    // Each output line is indented by four blanks. "a\n\nb\n" prints three lines, the middle one
    // blank; the final line feed adds no fourth, as nothing remains after it.
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        report += "    ";
        report += rest.substr(0, end);
        report += "\n";
        // The last line has no line feed, so substr took all that was left. Without this break,
        // npos + 1 would wrap to 0, nothing would be removed and the loop would never end.
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return report;
}

} // namespace zolv::play
