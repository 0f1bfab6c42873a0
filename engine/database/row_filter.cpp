// row_filter.cpp: parsing of the memory tables' row filters.
#include "engine/database/row_filter.h"

#include <cctype>
#include <charconv>

namespace zolv {

namespace {

// Turns filter text into comparisons and tests numbers against them. Parse lets ParseTerm and
// ParseAnd take turns on one view, each cutting what it has read off the front, until the text
// ends right after a term. A helper that fails may already have cut something, which does not
// matter because Parse then drops the whole filter.
void SkipBlanks(std::string_view& text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
}

bool ParseTerm(std::string_view& text, FilterTerm& term)
{
    SkipBlanks(text);
    std::size_t length = 0;
    while (length < text.size() && (std::isalnum(static_cast<unsigned char>(text[length])) || text[length] == '_'))
        ++length;
    // The length test comes first because front() must not be called on empty text. Digits may
    // follow but not lead: R2 is a name, 2R is not.
    if (length == 0 || std::isdigit(static_cast<unsigned char>(text.front())))
        return false;
    term.field = std::string(text.substr(0, length));
    text.remove_prefix(length);
    SkipBlanks(text);
    // The first match wins, so two-character symbols come first; with "<" ahead of "<=", "PNum<=5"
    // would leave "=5", which is no number.
    static constexpr struct {
        std::string_view symbol;
        CompareOp op;
    } ops[] = {{"<>", CompareOp::NotEqual}, {"<=", CompareOp::LessEqual}, {">=", CompareOp::GreaterEqual},
               {"=", CompareOp::Equal},     {"<", CompareOp::Less},       {">", CompareOp::Greater}};
    bool found = false;
    for (const auto& candidate : ops) {
        if (text.substr(0, candidate.symbol.size()) == candidate.symbol) {
            term.op = candidate.op;
            text.remove_prefix(candidate.symbol.size());
            found = true;
            break;
        }
    }
    if (!found)
        return false;
    SkipBlanks(text);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // Takes a minus sign but no plus, and fails on a number beyond 64 bits. It stops at the first
    // non-digit, so "5.5" reads as 5 and the ".5" then fails in ParseAnd.
    auto [ptr, ec] = std::from_chars(first, last, term.value);
    if (ec != std::errc())
        return false;
    text.remove_prefix(static_cast<std::size_t>(ptr - first));
    return true;
}

bool ParseAnd(std::string_view& text)
{
    SkipBlanks(text);
    // Three letters and the blank after them, which is read as text[3] below.
    if (text.size() < 4)
        return false;
    const std::string_view word = text.substr(0, 3);
    const bool isAnd = (word[0] == 'a' || word[0] == 'A') && (word[1] == 'n' || word[1] == 'N') &&
        (word[2] == 'd' || word[2] == 'D') && std::isspace(static_cast<unsigned char>(text[3]));
    if (isAnd)
        text.remove_prefix(3);
    return isAnd;
}

} // namespace

std::optional<RowFilter> RowFilter::Parse(std::string_view text)
{
    RowFilter filter;
    while (true) {
        FilterTerm term;
        if (!ParseTerm(text, term))
            return std::nullopt;
        filter.terms.push_back(std::move(term));
        SkipBlanks(text);
        // Success is possible only here, so empty text and a trailing "and" both give none.
        if (text.empty())
            return filter;
        if (!ParseAnd(text))
            return std::nullopt;
    }
}

RowFilter RowFilter::Equals(std::string field, std::int64_t value)
{
    RowFilter filter;
    filter.terms.push_back({std::move(field), CompareOp::Equal, value});
    return filter;
}

bool FilterTerm::Matches(std::int64_t v) const
{
    // Both sides are 64-bit, so a 16-bit field compares correctly even with a number such as
    // 100000.
    switch (op) {
    case CompareOp::Equal:
        return v == value;
    case CompareOp::NotEqual:
        return v != value;
    case CompareOp::Less:
        return v < value;
    case CompareOp::LessEqual:
        return v <= value;
    case CompareOp::Greater:
        return v > value;
    case CompareOp::GreaterEqual:
        return v >= value;
    }
    return false;
}

} // namespace zolv
