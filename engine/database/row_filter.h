// row_filter.h: the textual row filters of the memory tables ("ORm=5", "PNum>1 and PRm=5").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolv {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

/** One comparison of an integer field with a number. */
struct FilterTerm {
    std::string field;
    CompareOp op = CompareOp::Equal;
    std::int64_t value = 0;

    bool Matches(std::int64_t fieldValue) const;
};

/**
 * A filter: comparisons joined by "and". The text is parsed into terms and
 * never executed as SQL, so a value can only ever be a number.
 */
struct RowFilter {
    std::vector<FilterTerm> terms;

    /** Parses "Field<op>Number [and Field<op>Number ...]"; none when the text is malformed. */
    static std::optional<RowFilter> Parse(std::string_view text);
    /** The filter a room's rows use: "ORm=" followed by the room, and the like. */
    static RowFilter Equals(std::string field, std::int64_t value);
};

} // namespace zolv
