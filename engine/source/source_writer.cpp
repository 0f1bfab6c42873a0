// source_writer.cpp: tables, rows and values written as YAML.
#include "engine/source/source_writer.h"

#include "engine/source/source_tree_writer.h"
#include "engine/source/source_yaml.h"
#include "engine/source/yaml_text.h"

#include <map>
#include <set>

namespace zolv {

namespace {

using namespace source;

// The order tables appear in a source; tree-form procedures come before Ph.
constexpr TableId kWriteOrder[] = {TableId::C,  TableId::A, TableId::M,  TableId::R,  TableId::X,
                                   TableId::O,  TableId::S, TableId::Pp, TableId::Ph, TableId::P,
                                   TableId::T,  TableId::VH, TableId::Vc, TableId::Mb, TableId::GV,
                                   TableId::U,  TableId::V, TableId::I,  TableId::CL};

// A row is flow style on one line unless it is long or holds a block text.
constexpr std::size_t kFlowWidth = 100;

// Writes the game tables as one YAML text, and gathers the picture files that text refers to.
// Writer.Run first decides which procedures become trees and whether exit filling can be relied
// on, then goes through the tables in kWriteOrder and passes them on with flags for the rows to
// keep. WriteRow renders a row's fields and picks a one-line or a multi-line layout. The text
// grows in m_out and the pictures in m_pictures, and Run moves both out at the end, so a Writer
// serves for a single run.
const char* PictureExtension(const Blob& bytes)
{
    const auto starts = [&](std::initializer_list<unsigned char> magic) {
        if (bytes.size() < magic.size())
            return false;
        std::size_t i = 0;
        for (unsigned char m : magic) {
            if (bytes[i++] != m)
                return false;
        }
        return true;
    };
    if (starts({'B', 'M'}))
        return "bmp";
    if (starts({0x89, 'P', 'N', 'G'}))
        return "png";
    if (starts({0xFF, 0xD8}))
        return "jpg";
    if (starts({'G', 'I', 'F', '8'}))
        return "gif";
    return "bin";
}

// The base64 text is quoted, so an empty blob still gives a string, !!binary "", and not an empty
// value.
std::string Binary(const Blob& bytes)
{
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return "!!binary \"" + EncodeBase64(data) + "\"";
}

// LF for CR LF, when every line break of the text is a CR LF pair.
std::optional<std::string> FromCrLf(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 >= text.size() || text[i + 1] != '\n')
                return std::nullopt;
            continue;
        }
        // CRs are dropped from out but stay in text, so the character before an LF is looked up in
        // text.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return std::nullopt;
        out += text[i];
    }
    return out;
}

// A written field: its text, and whether it is a block scalar spanning lines.
struct FieldText {
    std::string text;
    bool block = false;
};

class Writer {
public:
    Writer(const GameTables& tables, const SourceWriteOptions& options) : m_tables(tables), m_options(options) {}

    SourceText Run()
    {
        // Worked out before the loop because two tables need it: the trees are written just ahead
        // of Ph, and the flags then filter both Ph and P.
        const ProcedureSplit split = SplitProcedures(m_tables);
        const bool autofill = AutofillHolds();
        m_out = "# ZOLV game source. Build it with: zolv-pack build FILE.yaml -o GAME.ZLV\n";
        // When some room lacks an exit row, the reader's filling would add rows the tables don't
        // have. It is switched off in the head of the source, and X is then written in full.
        if (!autofill)
            m_out += "autofill_exits: false\n";
        for (TableId id : kWriteOrder) {
            if (id == TableId::Ph)
                WriteProcedureTrees(split.trees, m_options.namedCodes, m_out);
            const TableData& table = m_tables.Get(id);
            std::vector<bool> keep(table.Rows().size(), true);
            // The flags have one entry per row of their own table, in row order; WriteTable
            // indexes them by row without checking the length.
            if (id == TableId::P)
                keep = split.rawP;
            else if (id == TableId::Ph)
                keep = split.rawPh;
            else if (id == TableId::X && autofill)
                keep = ExitsToWrite();
            if (id == TableId::GV && GlobalsAsMap())
                WriteGlobalMap(table);
            else
                WriteTable(table, keep);
        }
        return {std::move(m_out), std::move(m_pictures)};
    }

private:
    // True when every room already has its ten exit rows, so the reader's filling adds nothing.
    bool AutofillHolds() const
    {
        const TableData& rooms = m_tables.Get(TableId::R);
        const TableData& exits = m_tables.Get(TableId::X);
        std::set<std::pair<std::int64_t, std::int64_t>> given;
        for (const TableRow& x : exits.Rows())
            given.insert({exits.Int(x, "RNum"), exits.Int(x, "XNum")});
        for (const TableRow& r : rooms.Rows()) {
            const std::int64_t room = rooms.Int(r, "RNum");
            // Rooms numbered below 3 skip the loop, so missing exits there don't matter.
            // Directions run from 1 to 10. If R has no rows the result is true.
            for (std::int64_t dir = 1; room >= 3 && dir <= 10; ++dir) {
                if (given.count({room, dir}) == 0)
                    return false;
            }
        }
        return true;
    }

    // Leaves out the empty exit rows of rooms that the reader adds again.
    std::vector<bool> ExitsToWrite() const
    {
        const TableData& rooms = m_tables.Get(TableId::R);
        const TableData& exits = m_tables.Get(TableId::X);
        std::set<std::int64_t> roomNumbers;
        for (const TableRow& r : rooms.Rows())
            roomNumbers.insert(rooms.Int(r, "RNum"));
        // Counts the rows for each room and direction. Of two identical empty rows neither may be
        // dropped, since filling would bring back one row in place of two.
        std::map<std::pair<std::int64_t, std::int64_t>, int> count;
        for (const TableRow& x : exits.Rows())
            ++count[{exits.Int(x, "RNum"), exits.Int(x, "XNum")}];
        std::vector<bool> keep;
        for (const TableRow& x : exits.Rows()) {
            const std::int64_t room = exits.Int(x, "RNum");
            const std::int64_t dir = exits.Int(x, "XNum");
            // A row may go just when filling would make the same one: a room listed in R and
            // numbered 3 or more, a direction from 1 to 10, no second row for that pair, and true
            // integers in both. An empty exit of room 2, or of a room that R doesn't list, is
            // kept.
            bool filler = room >= 3 && dir >= 1 && dir <= 10 && roomNumbers.count(room) != 0 &&
                count[{room, dir}] == 1 && exits.Get(x, "RNum").IsInt() && exits.Get(x, "XNum").IsInt();
            // The first two columns are passed over, and from the third on one value that differs
            // from its default keeps the row.
            for (std::size_t c = 2; filler && c < x.values.size(); ++c)
                filler = x.values[c] == exits.DefaultValue(c);
            keep.push_back(!filler);
        }
        return keep;
    }

    // The map form holds just a number and a value, so a description that is not an empty text, a
    // null among them, needs the row form. A repeated GVNum does too, as map keys must be unique.
    // An empty table returns false and WriteTable then writes nothing.
    bool GlobalsAsMap() const
    {
        const TableData& gv = m_tables.Get(TableId::GV);
        if (gv.Rows().empty())
            return false;
        std::set<std::int64_t> numbers;
        for (const TableRow& row : gv.Rows()) {
            const Value& desc = gv.Get(row, "GVDesc");
            if (!gv.Get(row, "GVNum").IsInt() || !gv.Get(row, "GVVal").IsInt() || !desc.IsText() ||
                !desc.AsText().empty() || !numbers.insert(gv.Int(row, "GVNum")).second)
                return false;
        }
        return true;
    }

    void WriteGlobalMap(const TableData& gv)
    {
        m_out += "GV:\n";
        for (const TableRow& row : gv.Rows())
            m_out += "  " + std::to_string(gv.Int(row, "GVNum")) + ": " + std::to_string(gv.Int(row, "GVVal")) + "\n";
    }

    void WriteTable(const TableData& table, const std::vector<bool>& keep)
    {
        bool any = false;
        for (std::size_t i = 0; i < table.Rows().size(); ++i) {
            if (!keep[i])
                continue;
            // The table's key is held back until the first kept row, so a table whose rows are all
            // left out gets no key at all.
            if (!any)
                m_out += std::string(table.Def().letters) + ":\n";
            any = true;
            WriteRow(table, i);
        }
    }

    // The index is the row's position in the whole table, not among the kept rows; picture names
    // are numbered from it.
    void WriteRow(const TableData& table, std::size_t index)
    {
        const TableRow& row = table.Rows()[index];
        std::set<std::string> keyFields;
        for (std::string_view k : SplitKeyList(table.Def().key))
            keyFields.insert(std::string(k));
        // Fields are rendered once and both layouts use the result. Rendering can add a picture to
        // m_pictures, so doing it again for the second layout would add that file twice.
        std::vector<std::pair<std::string, FieldText>> fields;
        for (std::size_t c = 0; c < table.Columns().size() && c < row.values.size(); ++c) {
            const Value& v = row.values[c];
            // The first column and the key fields are written even when they hold their default,
            // so that the row can still be identified. Nulls are left out even there. Free tables
            // have no default test, so their values are written whenever they aren't null.
            const bool always = c == 0 || keyFields.count(table.Columns()[c]) != 0;
            if (v.IsNull() || (!always && !table.IsFree() && v == table.DefaultValue(c)))
                continue;
            fields.emplace_back(table.Columns()[c], Field(table, c, v, index));
        }
        std::string flow;
        bool block = fields.empty();
        for (const auto& [name, field] : fields) {
            block = block || field.block;
            flow += (flow.empty() ? "" : ", ") + name + ": " + field.text;
        }
        // The 6 counts the characters around the fields, "  - {" and "}". Fields of 94 bytes make
        // a line of exactly 100 and stay in flow style; 95 go over to one field per line. A block
        // text can't stand inside braces, so it forces the long layout whatever its length.
        if (!block && flow.size() + 6 <= kFlowWidth) {
            m_out += "  - {" + flow + "}\n";
            return;
        }
        if (fields.empty()) {
            m_out += "  - {}\n";
            return;
        }
        bool first = true;
        for (const auto& [name, field] : fields) {
            // The dash goes with the first field, and the others are indented by 4 to line up with
            // its name.
            m_out += (first ? "  - " : "    ") + name + ": " + field.text + "\n";
            first = false;
        }
    }

    // Expects a value that is not null, as WriteRow has skipped those. In a free table the value's
    // own type decides the form; elsewhere the column's kind does.
    FieldText Field(const TableData& table, std::size_t column, const Value& v, std::size_t rowIndex)
    {
        if (table.IsFree()) {
            if (v.IsInt())
                return {std::to_string(v.AsInt())};
            if (v.IsBlob())
                return {Binary(v.AsBlob())};
            const std::string text = v.AsText();
            // A text that a free field would read as a number or a word of its own is quoted.
            std::int64_t number = 0;
            // The text "12" is written with quotes, so that it doesn't come back as the integer
            // 12; "true" and "false" are quoted for the same reason.
            if (IsPlainSafe(text) && !ParseInteger(text, number) && text != "true" && text != "false")
                return {text};
            return {IsValidUtf8(text) ? DoubleQuoted(text) : TextScalar(text)};
        }
        switch (table.Kind(column)) {
        case FieldKind::Integer:
            return {std::to_string(v.AsInt())};
        case FieldKind::Boolean:
            return {v.AsBool() ? "true" : "false"};
        case FieldKind::Text:
            return {TextScalar(v.AsText())};
        case FieldKind::Memo:
            return MemoField(v.AsText());
        case FieldKind::Picture:
            return PictureField(v, rowIndex);
        }
        return {};
    }

    // Tries the forms in a fixed order: text that is not UTF-8 goes to TextScalar, mixed or bare
    // line breaks take the raw tag, and the rest is written with LF, as a block where BlockLiteral
    // can do it and otherwise as a scalar.
    FieldText MemoField(const std::string& text)
    {
        if (!IsValidUtf8(text))
            return {TextScalar(text)};
        const std::optional<std::string> lines = FromCrLf(text);
        // The original text is quoted here, not a converted one, since the raw tag promises the
        // line breaks exactly as they were.
        if (!lines)
            return {std::string(kRawTag) + " " + DoubleQuoted(text)};
        // The 6 sets the block's lines deeper than the field names at column 4, which YAML needs
        // to see them as part of the value.
        if (const auto block = BlockLiteral(*lines, 6))
            return {*block, true};
        return {Scalar(*lines)};
    }

    FieldText PictureField(const Value& v, std::size_t rowIndex)
    {
        const Blob& bytes = v.AsBlob();
        if (m_options.inlinePictures || !v.IsBlob())
            return {Binary(bytes)};
        // With the default stem, a PNG in the third row becomes game-picture-3.png. Rows without a
        // picture leave gaps in the numbers, and the row number keeps the names within one source
        // apart.
        const std::string name =
            m_options.pictureStem + "-picture-" + std::to_string(rowIndex + 1) + "." + PictureExtension(bytes);
        m_pictures.push_back({name, bytes});
        return {"{file: " + Scalar(name) + "}"};
    }

    // Both are references, so the tables and options must outlive the Writer.
    const GameTables& m_tables;
    const SourceWriteOptions& m_options;
    std::string m_out;
    std::vector<SourcePicture> m_pictures;
};

} // namespace

SourceText WriteGameSource(const GameTables& tables, const SourceWriteOptions& options)
{
    return Writer(tables, options).Run();
}

} // namespace zolv
