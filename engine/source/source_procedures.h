// source_procedures.h: reading procedures written in tree form under the key "procedures".
#pragma once

#include "engine/source/procedure_tree.h"
#include "engine/source/source_yaml.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace zolv::source {

// Reads the list under "procedures": each {GNum, title, body}. Statements are
// {action, p}, {condition: {if, then, else}} and {loop: {repeat, until}};
// checks are {check, p, oper}, {group, oper} and {connective}. Errors are
// collected and the faulty procedure left out.
std::vector<ProcedureTree> ReadProcedureTrees(const Node& node, SourceMark keyMark, ReadErrors& errors);

// Reads the procedures of the list one at a time, as a streaming reader meets them; the limits on parts
// repeated through aliases hold for the whole list.
class ProcedureListReader {
public:
    explicit ProcedureListReader(ReadErrors& errors);
    ~ProcedureListReader();
    // The next procedure of the list; none when it has errors.
    std::optional<ProcedureTree> Read(const Node& item);
    // The statements and checks read so far; a list may hold kMaxStatements.
    std::size_t Statements() const;
    static constexpr std::size_t kMaxStatements = 1000000;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace zolv::source
