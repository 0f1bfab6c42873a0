// procedure_codes.h: the row kinds and operators of procedure rows (table P).
#pragma once

namespace zolv {

/** Row kinds of table P (GType). */
enum class RowKind {
    Condition = 1,
    Loop = 2,
    Check = 3,
    Group = 4,
    Action = 5,
    If = 6,
    Then = 7,
    Else = 8,
    Connective = 9,
    Unallocated = 10,
    Blank = 11,
    Repeat = 12,
    Until = 13,
};

/** Operators of check and group rows (GOper). */
inline constexpr int kOperAnd = 1;
inline constexpr int kOperOr = 2;

} // namespace zolv
