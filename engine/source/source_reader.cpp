// source_reader.cpp: the top level of the game source: tables, procedures, exits filled in.
#include "engine/source/source_reader.h"

#include "engine/common/files.h"
#include "engine/source/procedure_rows.h"
#include "engine/source/source_procedures.h"
#include "engine/source/source_rows.h"
#include "engine/source/yaml_stream.h"

#include <set>
#include <vector>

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

// Rows appended after those a table has, moved.
void AppendRows(TableData& table, std::vector<TableRow>& rows)
{
    if (table.Rows().empty()) {
        table.Rows() = std::move(rows);
        return;
    }
    table.Rows().reserve(table.Rows().size() + rows.size());
    for (TableRow& row : rows)
        table.AppendRow(std::move(row));
    rows = {};
}

std::string TableHint(const std::string& name)
{
    if (const TableDef* def = FindTableDef(name))
        return " (did you mean '" + std::string(def->letters) + "'?)";
    return {};
}

// The top level of a source: a table's rows are read one at a time as the stream meets them, so the
// source is never held whole; a part that aliases may name (it carries an anchor) is built whole first.
class TopReader {
public:
    TopReader(SourceReadResult& result, SourceContext& context) : m_result(result), m_context(context) {}

    // One key of the top map. With a stream its value is next there; otherwise it is value.
    void Entry(const Node& key, YamlStream* stream, const Node& value)
    {
        const auto whole = [&] { return stream != nullptr ? stream->Build(1) : value; };
        const SourceMark keyMark = MarkOf(key);
        const std::string name = key.IsScalar() ? key.Scalar() : std::string();
        if (name.empty()) {
            m_context.errors.Add(keyMark, "a top-level key must be a table name, not " + Describe(key));
            whole();
            return;
        }
        if (!m_seen.insert(name).second) {
            m_context.errors.Add(keyMark, "'" + name + "' is given twice");
            whole();
            return;
        }
        if (name == "autofill_exits") {
            const Node on = whole();
            if (const auto flag = ReadBoolean(on))
                m_autofill = *flag;
            else
                m_context.errors.Add(MarkOr(on, keyMark), "autofill_exits must be true or false, not " + Describe(on));
        } else if (name == "procedures") {
            if (Streamable(stream, YamlStream::Event::SequenceStart)) {
                ProcedureListReader reader(m_procedureErrors);
                EachPart(*stream, YamlStream::Event::SequenceEnd, [&] {
                    if (auto tree = reader.Read(stream->Build(2)))
                        AddProcedure(*tree);
                });
            } else {
                for (const ProcedureTree& tree : ReadProcedureTrees(whole(), keyMark, m_procedureErrors))
                    AddProcedure(tree);
            }
        } else if (const TableDef* def = FindTableByLetters(name)) {
            TableData& table = m_result.tables.Get(def->id);
            if (Streamable(stream, YamlStream::Event::SequenceStart)) {
                TableRowReader rows(table, m_context);
                EachPart(*stream, YamlStream::Event::SequenceEnd, [&] { rows.Row(stream->Build(2)); });
                rows.Finish();
            } else if (def->id == TableId::GV && Streamable(stream, YamlStream::Event::MapStart)) {
                GlobalMapReader globals(table, m_context);
                EachPart(*stream, YamlStream::Event::MapEnd, [&] {
                    const Node number = stream->Build(2);
                    globals.Pair(number, stream->Build(2));
                });
            } else {
                ReadTableRows(whole(), keyMark, table, m_context);
            }
        } else {
            m_context.errors.Add(keyMark, "unknown table '" + name + "'" + TableHint(name));
            whole();
        }
    }

    void Finish()
    {
        // Tree-form procedures come after the raw rows of P, so raw rows keep their list positions;
        // their errors come after those of the tables, as they are read last.
        AppendRows(m_result.tables.Get(TableId::Ph), m_headers);
        AppendRows(m_result.tables.Get(TableId::P), m_rows);
        for (Problem& problem : m_procedureErrors.Problems())
            m_context.errors.Problems().push_back(std::move(problem));
        if (m_autofill)
            AutofillExits(m_result.tables);
    }

private:
    // A procedure becomes its rows as soon as it is read, so its tree is never held for long.
    void AddProcedure(const ProcedureTree& tree)
    {
        const TableData& ph = m_result.tables.Get(TableId::Ph);
        TableRow& header = m_headers.emplace_back();
        header.mark = tree.mark;
        for (std::size_t i = 0; i < ph.Columns().size(); ++i)
            header.values.push_back(ph.DefaultValue(i));
        header.values[0] = Value(tree.gNum);
        header.values[1] = Value(tree.title);
        header.fieldMarks.assign(2, tree.mark);
        for (const ProcedureRow& row : BuildProcedureRows(tree))
            m_rows.push_back(ProcedureTableRow(row));
    }

    static bool Streamable(YamlStream* stream, YamlStream::Event start)
    {
        return stream != nullptr && stream->Peek() == start && !stream->PeekAnchored();
    }

    // The parts of the list or map that starts next, each read by read and then let go.
    template <typename Read>
    static void EachPart(YamlStream& stream, YamlStream::Event end, Read read)
    {
        stream.Next();
        while (stream.Peek() != end) {
            read();
            stream.EndPart();
        }
        stream.Next();
    }

    SourceReadResult& m_result;
    SourceContext& m_context;
    ReadErrors m_procedureErrors;
    // The rows of Ph and P made of tree-form procedures, added after the tables' own.
    std::vector<TableRow> m_headers;
    std::vector<TableRow> m_rows;
    std::set<std::string> m_seen;
    bool m_autofill = true;
};

// Reads the document's top level; false when nothing is to be finished.
bool ReadDocument(YamlStream& yaml, TopReader& top, SourceContext& context)
{
    if (!yaml.StartDocument() || yaml.Peek() == YamlStream::Event::DocumentEnd) {
        context.errors.Add({1, 1}, "the game source is empty");
        return false;
    }
    if (yaml.Peek() == YamlStream::Event::MapStart && !yaml.PeekAnchored()) {
        yaml.Next();
        while (yaml.Peek() != YamlStream::Event::MapEnd) {
            top.Entry(yaml.Build(1), &yaml, Node());
            yaml.EndPart();
        }
        yaml.Next();
        yaml.FinishDocument();
        return true;
    }
    const Node root = yaml.Build(0);
    yaml.FinishDocument();
    if (!root || root.IsNull()) {
        context.errors.Add({1, 1}, "the game source is empty");
        return false;
    }
    if (!root.IsMap()) {
        context.errors.Add(MarkOf(root), "the game source must be a map of table names to rows");
        return false;
    }
    for (const NodePair& pair : root.Pairs())
        top.Entry(pair.first, nullptr, pair.second);
    return true;
}

// Reads text; owned, when given, holds the text and is emptied once the YAML is read, before the rows
// are finished, so the text and the last rows are not held at once.
SourceReadResult Read(const std::string& text, const std::filesystem::path& baseDir, std::string* owned)
{
    SourceReadResult result;
    ReadErrors errors;
    SourceContext context{errors, baseDir};
    try {
        TopReader top(result, context);
        bool finish = false;
        {
            YamlStream yaml(text);
            finish = ReadDocument(yaml, top, context);
        }
        if (owned != nullptr)
            std::string().swap(*owned);
        if (finish)
            top.Finish();
    } catch (const YamlError& e) {
        // A text that is no YAML gives this one error and no tables, wherever the fault lies.
        result = SourceReadResult();
        errors.Problems().clear();
        errors.Add(e.mark, "not valid YAML: " + e.message);
    } catch (const std::exception& e) {
        errors.Add({}, std::string("cannot read the game source: ") + e.what());
    }
    result.problems = std::move(errors.Problems());
    return result;
}

} // namespace

SourceReadResult ReadGameSource(const std::string& text, const std::filesystem::path& baseDir)
{
    return Read(text, baseDir, nullptr);
}

SourceReadResult ReadGameSourceFile(const std::filesystem::path& path)
{
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        SourceReadResult result;
        result.problems.push_back({{}, {}, 0, {}, {}, "cannot read the file"});
        return result;
    }
    return Read(*text, path.parent_path(), &*text);
}

} // namespace zolv
