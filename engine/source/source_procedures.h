// source_procedures.h: reading procedures written in tree form under the key "procedures".
#pragma once

#include "engine/source/procedure_tree.h"
#include "engine/source/source_yaml.h"

#include <vector>

namespace zolv::source {

// Reads the list under "procedures": each {GNum, title, body}. Statements are
// {action, p}, {condition: {if, then, else}} and {loop: {repeat, until}};
// checks are {check, p, oper}, {group, oper} and {connective}. Errors are
// collected and the faulty procedure left out.
std::vector<ProcedureTree> ReadProcedureTrees(const YAML::Node& node, SourceMark keyMark, ReadErrors& errors);

} // namespace zolv::source
