// value.cpp: conversions of field values.
#include "engine/database/value.h"

#include <charconv>
#include <limits>

namespace zolv {

// Converts a field value to the type a caller asks for, with a neutral result where none fits:
// text that is no whole number, bytes and null read as 0, and ParseInteger is the strict reader
// behind the text case.
bool ParseInteger(const std::string& text, std::int64_t& out)
{
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return false;
    std::size_t end = text.find_last_not_of(" \t\r\n") + 1;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    if (first != last && *first == '+')
        ++first;
    // The + was skipped because from_chars does not take one. Requiring ptr == last turns down
    // "12a", but out holds 12 by then, so callers must look at the result before using it.
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

std::int64_t Value::AsInt() const
{
    if (const auto* i = std::get_if<std::int64_t>(&m_data))
        return *i;
    if (const auto* s = std::get_if<std::string>(&m_data)) {
        std::int64_t v = 0;
        return ParseInteger(*s, v) ? v : 0;
    }
    return 0;
}

std::int32_t Value::AsInt32() const
{
    const std::int64_t v = AsInt();
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

std::string Value::AsText() const
{
    if (const auto* s = std::get_if<std::string>(&m_data))
        return *s;
    if (const auto* i = std::get_if<std::int64_t>(&m_data))
        return std::to_string(*i);
    return {};
}

const Blob& Value::AsBlob() const
{
    // Static, because the returned reference must outlive the call.
    static const Blob empty;
    if (const auto* b = std::get_if<Blob>(&m_data))
        return *b;
    return empty;
}

} // namespace zolv
