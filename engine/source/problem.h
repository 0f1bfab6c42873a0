// problem.h: one problem found in a game source or its tables, and how it is shown.
#pragma once

#include <string>
#include <vector>

namespace zolv {

/** A place in a source file; line and column count from 1, line 0 means unknown. */
struct SourceMark {
    int line = 0;
    int column = 0;
    bool Known() const { return line > 0; }
};

/** Something a designer should fix, with the table, row and field it concerns where there is one. */
struct Problem {
    SourceMark mark;
    /** The table's letters ("R"), empty for problems of the whole source. */
    std::string table;
    /** Position of the row in its table, counted from 1; 0 when the problem is not about one row. */
    int row = 0;
    /** The row's key fields and values ("RNum 7"), empty when unknown. */
    std::string key;
    std::string field;
    std::string message;
};

/** "file:line:column: R row 4 (RNum 7), MLevel: message"; without a known mark "file: ...". */
std::string FormatProblem(const std::string& file, const Problem& problem);

/** Orders problems by their line in the source, problems without a line last, otherwise as found. */
void SortProblems(std::vector<Problem>& problems);

} // namespace zolv
