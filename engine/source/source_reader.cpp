// source_reader.cpp: the top level of the game source: tables, procedures, exits filled in.
#include "engine/source/source_reader.h"

#include "engine/common/files.h"
#include "engine/source/procedure_rows.h"
#include "engine/source/source_procedures.h"
#include "engine/source/source_rows.h"

#include <yaml-cpp/depthguard.h>

#include <set>

namespace zolv {

namespace {

using namespace source;

// Every room (3 and up) gets an exit row for each direction 1 to 10 that it lacks.
void AutofillExits(GameTables& tables)
{
    const TableData& rooms = tables.Get(TableId::R);
    TableData& exits = tables.Get(TableId::X);
    std::set<std::pair<std::int64_t, std::int64_t>> given;
    for (const TableRow& x : exits.Rows())
        given.insert({exits.Int(x, "RNum"), exits.Int(x, "XNum")});
    std::set<std::int64_t> done;
    for (const TableRow& r : rooms.Rows()) {
        const std::int64_t room = rooms.Int(r, "RNum");
        if (room < 3 || !done.insert(room).second)
            continue;
        for (std::int64_t dir = 1; dir <= 10; ++dir) {
            if (given.count({room, dir}) != 0)
                continue;
            TableRow& row = exits.AppendRow(r.mark);
            row.values[0] = Value(room);
            row.values[1] = Value(dir);
        }
    }
}

void AddProcedure(GameTables& tables, const ProcedureTree& tree)
{
    TableRow& header = tables.Get(TableId::Ph).AppendRow(tree.mark);
    header.values[0] = Value(tree.gNum);
    header.values[1] = Value(tree.title);
    header.fieldMarks.assign(2, tree.mark);
    for (const ProcedureRow& row : BuildProcedureRows(tree))
        AppendProcedureRow(tables.Get(TableId::P), row);
}

std::string TableHint(const std::string& name)
{
    if (const TableDef* def = FindTableDef(name))
        return " (did you mean '" + std::string(def->letters) + "'?)";
    return {};
}

void ReadTop(const YAML::Node& root, SourceReadResult& result, SourceContext& context)
{
    bool autofill = true;
    std::set<std::string> seen;
    YAML::Node procedures;
    SourceMark proceduresMark;
    for (const auto& pair : root) {
        const SourceMark keyMark = MarkOf(pair.first);
        const std::string name = pair.first.IsScalar() ? pair.first.Scalar() : std::string();
        if (name.empty()) {
            context.errors.Add(keyMark, "a top-level key must be a table name, not " + Describe(pair.first));
            continue;
        }
        if (!seen.insert(name).second) {
            context.errors.Add(keyMark, "'" + name + "' is given twice");
            continue;
        }
        if (name == "autofill_exits") {
            if (const auto on = ReadBoolean(pair.second))
                autofill = *on;
            else
                context.errors.Add(MarkOr(pair.second, keyMark), "autofill_exits must be true or false, not " +
                                                                     Describe(pair.second));
        } else if (name == "procedures") {
            procedures = pair.second;
            proceduresMark = keyMark;
        } else if (const TableDef* def = FindTableByLetters(name)) {
            ReadTableRows(pair.second, keyMark, result.tables.Get(def->id), context);
        } else {
            context.errors.Add(keyMark, "unknown table '" + name + "'" + TableHint(name));
        }
    }
    // Tree-form procedures come after the raw rows of P, so raw rows keep their list positions.
    if (procedures) {
        for (const ProcedureTree& tree : ReadProcedureTrees(procedures, proceduresMark, context.errors))
            AddProcedure(result.tables, tree);
    }
    if (autofill)
        AutofillExits(result.tables);
}

} // namespace

SourceReadResult ReadGameSource(const std::string& text, const std::filesystem::path& baseDir)
{
    SourceReadResult result;
    ReadErrors errors;
    SourceContext context{errors, baseDir};
    try {
        const YAML::Node root = YAML::Load(text);
        if (!root || root.IsNull())
            errors.Add({1, 1}, "the game source is empty");
        else if (!root.IsMap())
            errors.Add(MarkOf(root), "the game source must be a map of table names to rows");
        else
            ReadTop(root, result, context);
    } catch (const YAML::DeepRecursion& e) {
        // The library stops deep nesting itself, but names it only as a "bad file".
        errors.Add({e.mark.line + 1, e.mark.column + 1}, "not valid YAML: lists and maps are nested too deeply");
    } catch (const YAML::Exception& e) {
        SourceMark mark;
        if (!e.mark.is_null())
            mark = {e.mark.line + 1, e.mark.column + 1};
        errors.Add(mark, e.msg.empty() ? "not valid YAML" : "not valid YAML: " + e.msg);
    } catch (const std::exception& e) {
        errors.Add({}, std::string("cannot read the game source: ") + e.what());
    }
    result.problems = std::move(errors.Problems());
    return result;
}

SourceReadResult ReadGameSourceFile(const std::filesystem::path& path)
{
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        SourceReadResult result;
        result.problems.push_back({{}, {}, 0, {}, {}, "cannot read the file"});
        return result;
    }
    return ReadGameSource(*text, path.parent_path());
}

} // namespace zolv
