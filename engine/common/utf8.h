// utf8.h: character counts of UTF-8 texts, which game texts are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zolv {

/** The first count characters of text, never splitting a multi-byte character. */
std::string FirstCharacters(const std::string& text, std::size_t count);

} // namespace zolv
