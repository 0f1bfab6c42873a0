// problem.cpp: formatting and ordering of problems.
#include "engine/source/problem.h"

#include <algorithm>

namespace zolv {

// Turns a problem into one line of text, leaving out the parts that are unknown and showing row,
// key and field only after a table's letters, and sorts problems by source line.
std::string FormatProblem(const std::string& file, const Problem& problem)
{
    std::string text = file;
    if (problem.mark.Known())
        text += ":" + std::to_string(problem.mark.line) + ":" + std::to_string(problem.mark.column);
    text += ": ";
    if (!problem.table.empty()) {
        text += problem.table;
        if (problem.row > 0)
            text += " row " + std::to_string(problem.row);
        if (!problem.key.empty())
            text += " (" + problem.key + ")";
        if (!problem.field.empty())
            text += ", " + problem.field;
        text += ": ";
    }
    return text + problem.message;
}

void SortProblems(std::vector<Problem>& problems)
{
    std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
        if (a.mark.Known() != b.mark.Known())
            return a.mark.Known();
        return a.mark.line < b.mark.line;
    });
}

} // namespace zolv
