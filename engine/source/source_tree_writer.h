// source_tree_writer.h: choosing which procedures can be written in tree form, and writing them.
#pragma once

#include "engine/source/game_tables.h"
#include "engine/source/procedure_tree.h"

#include <string>
#include <vector>

namespace zolv::source {

// The procedures written as trees, and which rows of P and Ph stay rows.
struct ProcedureSplit {
    std::vector<ProcedureTree> trees;
    // Per row of P and of Ph: true when the row is written as a row.
    std::vector<bool> rawP;
    std::vector<bool> rawPh;
};

// A procedure becomes a tree when it has exactly one Ph row and its rows are
// exactly the rows its tree builds again (the well-built tree the packer
// makes); every other procedure keeps its rows.
ProcedureSplit SplitProcedures(const GameTables& tables);

// Appends "procedures:" and the trees to out; with names, codes and parameters by their names in the reference.
void WriteProcedureTrees(const std::vector<ProcedureTree>& trees, bool names, std::string& out);

} // namespace zolv::source
