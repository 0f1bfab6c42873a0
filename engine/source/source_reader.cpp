// source_reader.cpp: the top level of the game source: tables, procedures, exits filled in.
#include "engine/source/source_reader.h"

#include "engine/common/files.h"
#include "engine/source/procedure_rows.h"
#include "engine/source/source_parts.h"
#include "engine/source/source_procedures.h"
#include "engine/source/source_rows.h"
#include "engine/source/yaml_stream.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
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

// Rows moved after those of into.
void AppendRows(std::vector<TableRow>& into, std::vector<TableRow>& rows)
{
    if (into.empty()) {
        into = std::move(rows);
    } else {
        into.reserve(into.size() + rows.size());
        std::move(rows.begin(), rows.end(), std::back_inserter(into));
    }
    rows = {};
}

void AppendRows(TableData& table, std::vector<TableRow>& rows)
{
    AppendRows(table.Rows(), rows);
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
        m_lastList.clear();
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
                List(name, *stream);
            } else {
                for (const ProcedureTree& tree : ReadProcedureTrees(whole(), keyMark, m_procedureErrors))
                    AddProcedure(tree);
            }
        } else if (const TableDef* def = FindTableByLetters(name)) {
            TableData& table = m_result.tables.Get(def->id);
            if (Streamable(stream, YamlStream::Event::SequenceStart)) {
                List(name, *stream);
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

    // More rows of the list of name (procedures or a table): a list that starts next in stream, as a part
    // of a source cut between rows holds.
    void Continue(const std::string& name, YamlStream& stream)
    {
        m_lastList.clear();
        List(name, stream);
    }

    // The key whose list the last key read held, read as a list to its end; empty when it held anything else.
    const std::string& LastList() const { return m_lastList; }
    // No problem found in what was read.
    bool Clean() const { return m_context.errors.Count() == 0 && m_procedureErrors.Count() == 0; }
    // The statements and checks of the procedures read.
    std::size_t Statements() const { return m_statements; }

    // Takes what a reader of the next part of the same source read, as if this reader had read on;
    // false when both were given one key, which only a reading of the whole source reports rightly.
    bool Absorb(TopReader& part)
    {
        for (const std::string& key : part.m_seen) {
            if (!m_seen.insert(key).second)
                return false;
        }
        m_autofill = m_autofill && part.m_autofill;
        m_statements += part.m_statements;
        std::vector<TableData>& into = m_result.tables.All();
        std::vector<TableData>& from = part.m_result.tables.All();
        for (std::size_t i = 0; i < into.size(); ++i) {
            // A free table takes its columns from its rows, so its key is never cut: it comes whole.
            if (from[i].IsFree()) {
                if (part.m_seen.count(std::string(from[i].Def().letters)) != 0)
                    into[i] = std::move(from[i]);
            } else {
                AppendRows(into[i], from[i].Rows());
            }
        }
        AppendRows(m_headers, part.m_headers);
        AppendRows(m_rows, part.m_rows);
        m_lastList = part.m_lastList;
        return true;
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
    // The rows of the list of name (procedures or a table) that starts next in stream, one at a time.
    void List(const std::string& name, YamlStream& stream)
    {
        if (name == "procedures") {
            ProcedureListReader reader(m_procedureErrors);
            EachPart(stream, YamlStream::Event::SequenceEnd, [&] {
                if (auto tree = reader.Read(stream.Build(2)))
                    AddProcedure(*tree);
            });
            m_statements += reader.Statements();
        } else {
            TableRowReader rows(m_result.tables.Get(FindTableByLetters(name)->id), m_context);
            EachPart(stream, YamlStream::Event::SequenceEnd, [&] { rows.Row(stream.Build(2)); });
            rows.Finish();
        }
        m_lastList = name;
    }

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
    std::string m_lastList;
    std::size_t m_statements = 0;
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

// A source is read in parts side by side when each part would be at least this large.
constexpr std::size_t kPartBytes = 256 * 1024;

unsigned ReadingThreads()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

// One part of a source read on its own.
struct PartReader {
    explicit PartReader(const std::filesystem::path& baseDir) : context{errors, baseDir}, top(result, context) {}

    void Read(const SourcePart& part)
    {
        try {
            YamlStream yaml(part.text, part.firstLine);
            if (!yaml.StartDocument() || yaml.PeekAnchored())
                return;
            if (part.listOf.empty()) {
                if (yaml.Peek() != YamlStream::Event::MapStart)
                    return;
                yaml.Next();
                while (yaml.Peek() != YamlStream::Event::MapEnd) {
                    top.Entry(yaml.Build(1), &yaml, Node());
                    yaml.EndPart();
                }
                yaml.Next();
            } else {
                if (yaml.Peek() != YamlStream::Event::SequenceStart)
                    return;
                top.Continue(part.listOf, yaml);
            }
            // The part is one map or list to its last line: where its top part ends early, the lines after
            // belong to something of the whole source that the part cannot read. An alias may name an anchor
            // of another part, and its repeats count for the whole source.
            ok = yaml.FinishText() && top.Clean() && !yaml.SawAnchor();
        } catch (...) {
            ok = false;
        }
    }

    SourceReadResult result;
    ReadErrors errors;
    SourceContext context;
    TopReader top;
    bool ok = false;
};

bool ListMayBeCut(std::string_view key)
{
    if (key == "procedures")
        return true;
    const TableDef* def = FindTableByLetters(key);
    return def != nullptr && !def->fields.empty();
}

// A source read in parts side by side (source_parts.h), when each part reads cleanly on its own and the
// parts fit together as the whole source does; nothing otherwise, and the source is read whole, which
// finds every problem in its place. Owned, when given, is emptied once the parts are read.
std::optional<SourceReadResult> ReadInParts(const std::string& text, const std::filesystem::path& baseDir,
                                            std::string* owned, std::size_t count)
{
    const std::size_t threads = ReadingThreads();
    SourceReadResult result;
    ReadErrors errors;
    SourceContext context{errors, baseDir};
    TopReader top(result, context);
    try {
        const std::vector<SourcePart> parts = CutSource(text, count, ListMayBeCut);
        if (parts.size() < 2)
            return std::nullopt;
        std::vector<std::unique_ptr<PartReader>> readers;
        for (std::size_t i = 0; i < parts.size(); ++i)
            readers.push_back(std::make_unique<PartReader>(baseDir));
        // The largest parts first, so that the small ones fill in at the end.
        std::vector<std::size_t> order(parts.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return parts[a].text.size() > parts[b].text.size(); });
        std::atomic<std::size_t> next{0};
        const auto work = [&] {
            for (std::size_t i = next++; i < order.size(); i = next++)
                readers[order[i]]->Read(parts[order[i]]);
        };
        std::vector<std::thread> helpers;
        try {
            while (helpers.size() + 1 < std::min<std::size_t>(threads, parts.size()))
                helpers.emplace_back(work);
        } catch (const std::system_error&) {
            // Fewer threads, then.
        }
        work();
        for (std::thread& helper : helpers)
            helper.join();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (!readers[i]->ok)
                return std::nullopt;
            // A part that goes on with a list follows one that ended in that list.
            if (!parts[i].listOf.empty() && (i == 0 || readers[i - 1]->top.LastList() != parts[i].listOf))
                return std::nullopt;
            if (!top.Absorb(readers[i]->top))
                return std::nullopt;
        }
        if (top.Statements() > ProcedureListReader::kMaxStatements)
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (owned != nullptr)
        std::string().swap(*owned);
    top.Finish();
    result.problems = std::move(errors.Problems());
    return result;
}

// Reads text in at most parts parts (0: as many as its size asks for); owned, when given, holds the text
// and is emptied once the YAML is read, before the rows are finished, so the text and the last rows are
// not held at once.
SourceReadResult Read(const std::string& text, const std::filesystem::path& baseDir, std::string* owned,
                      std::size_t parts)
{
    SourceReadResult result;
    ReadErrors errors;
    SourceContext context{errors, baseDir};
    try {
        if (parts == 0)
            parts = std::min<std::size_t>(2 * ReadingThreads(), text.size() / kPartBytes); // two a thread: sizes even out
        if (parts >= 2) {
            if (std::optional<SourceReadResult> read = ReadInParts(text, baseDir, owned, parts))
                return std::move(*read);
        }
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
    return Read(text, baseDir, nullptr, 0);
}

SourceReadResult ReadGameSourceInParts(const std::string& text, const std::filesystem::path& baseDir,
                                       std::size_t parts)
{
    return Read(text, baseDir, nullptr, std::max<std::size_t>(parts, 1));
}

SourceReadResult ReadGameSourceFile(const std::filesystem::path& path)
{
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        SourceReadResult result;
        result.problems.push_back({{}, {}, 0, {}, {}, "cannot read the file"});
        return result;
    }
    return Read(*text, path.parent_path(), &*text, 0);
}

} // namespace zolv
