// source_parts.h: a large game source cut into parts at its top-level keys and between the rows of its lists,
// so that the parts can be read side by side.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zolv::source {

struct SourcePart {
    /** Whole lines of the source. */
    std::string_view text;
    /** How many lines of the source come before the part. */
    int firstLine = 0;
    /** For a part that goes on with the rows of a key's list: that key; empty for a part that begins at a key. */
    std::string listOf;
};

/**
 * Cuts a source written in the plain block layout (top-level keys at the start of their lines, rows as "- "
 * items indented under them) into about count parts of like size: the first begins the text, each other begins
 * at a top-level key or at a row of a list whose key listMayBeCut allows, and a part that begins at a row ends
 * at the next key at the latest. No parts (an empty list) for a text written otherwise, with documents or
 * directives, or too small to cut.
 * A cut is only a guess: it is sound when each part reads as YAML on its own, which the reader finds out.
 */
std::vector<SourcePart> CutSource(std::string_view text, std::size_t count,
                                  const std::function<bool(std::string_view key)>& listMayBeCut);

} // namespace zolv::source
