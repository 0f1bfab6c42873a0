// source_rows.cpp: rows, fields and values of the game source.
#include "engine/source/source_rows.h"

#include "engine/common/files.h"

#include <cstdint>
#include <set>

namespace zolv::source {

namespace {

// Turns the YAML nodes of a table's rows into typed values in a TableData, adding problems to the
// context's error list and reading on. ReadTableRows takes a whole table node, while
// GlobalMapReader and TableRowReader take one pair or row at a time, so a streaming caller can use
// them directly. ReadRow matches field names to columns and passes each value to ReadValue by the
// column's kind, or to ReadFreeValue in a free table. When a value is wrong, its reader adds the
// error and returns nothing. TableRowReader::Finish has to follow the last row.
constexpr const char* kBadBinary = "the !!binary data is not valid base64";

// Memo texts keep their line breaks as CR LF, the form the player shows.
std::string ToCrLf(const std::string& text)
{
    std::string out;
    // Room for one added CR in every 16 characters; a text with shorter lines just makes the
    // string grow.
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A break that already has its CR is left alone, so "a\nb\r\nc" becomes "a\r\nb\r\nc". The
        // test for i == 0 keeps text[i - 1] in range.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

// Whether path is folder or lies below it; both are canonical.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    // Works on the names alone, without the disk: from /g/src, the path /g/src/a.bmp gives a.bmp
    // and /g/x gives ../x. Paths with different roots give an empty result, which counts as
    // outside.
    const std::filesystem::path rest = path.lexically_relative(folder);
    return !rest.empty() && *rest.begin() != "..";
}

// A picture file: a relative path that stays inside the source's folder.
std::optional<Blob> ReadPictureFile(const Node& map, SourceMark mark, const RowPlace& place,
                                    const std::string& field, SourceContext& context)
{
    const Node fileNode = map["file"];
    if (map.size() != 1 || !fileNode || !fileNode.IsScalar()) {
        context.errors.Add(mark, place, field, "a picture is written as {file: NAME} or as !!binary data");
        return std::nullopt;
    }
    const std::filesystem::path relative(fileNode.Scalar());
    // On Windows a path such as C:a.bmp counts as relative although it names a drive, hence the
    // separate test for a root name.
    bool inside = !relative.empty() && relative.is_relative() && !relative.has_root_name();
    // A ".." is refused wherever it stands, even in a/../b.bmp, which would end up inside the
    // folder.
    for (const auto& part : relative)
        inside = inside && part != "..";
    if (!inside) {
        context.errors.Add(MarkOr(fileNode, mark), place, field,
                           "picture file '" + fileNode.Scalar() + "' must be a relative path inside the source's folder");
        return std::nullopt;
    }
    // Links are followed before the test, so a link in the folder cannot bring in a file from elsewhere.
    std::error_code ec;
    // An empty baseDir means the current directory. weakly_canonical accepts a path whose end does
    // not exist, so a missing picture gets the "cannot read" message further down.
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(context.baseDir.empty() ? "." : context.baseDir, ec);
    // A second error code, because a successful second call would clear a failure that the first
    // one left in ec.
    std::error_code pathError;
    const std::filesystem::path path = std::filesystem::weakly_canonical(folder / relative, pathError);
    if (ec || pathError || !IsInside(path, folder)) {
        context.errors.Add(MarkOr(fileNode, mark), place, field,
                           "picture file '" + fileNode.Scalar() + "' leads out of the source's folder");
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The order counts: ec still holds the outcome of file_size when it is tested, and
    // is_regular_file then sets it anew.
    if (ec || !std::filesystem::is_regular_file(path, ec)) {
        context.errors.Add(MarkOr(fileNode, mark), place, field, "cannot read picture file '" + fileNode.Scalar() + "'");
        return std::nullopt;
    }
    // Checked before the file is read, so that an oversized picture is not loaded just to be
    // refused.
    if (size > kMaxPictureBytes) {
        context.errors.Add(MarkOr(fileNode, mark), place, field, "picture file '" + fileNode.Scalar() + "' is larger than 64 MiB");
        return std::nullopt;
    }
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        context.errors.Add(MarkOr(fileNode, mark), place, field, "cannot read picture file '" + fileNode.Scalar() + "'");
        return std::nullopt;
    }
    return Blob(bytes->begin(), bytes->end());
}

// An absent or null node is no error and gives an empty Value; nothing is returned only after an
// error was added.
std::optional<Value> ReadPicture(const Node& node, SourceMark mark, const RowPlace& place,
                                 const std::string& field, SourceContext& context)
{
    if (!node || node.IsNull())
        return Value();
    if (node.IsMap()) {
        std::optional<Blob> blob = ReadPictureFile(node, mark, place, field, context);
        if (!blob)
            return std::nullopt;
        return Value(std::move(*blob));
    }
    // The tag is required: a bare pic.bmp falls through to the error below instead of being taken
    // for a file name.
    if (node.IsScalar() && node.Tag() == kBinaryTag) {
        const std::optional<std::string> bytes = DecodeBase64(node.Scalar());
        if (!bytes) {
            context.errors.Add(mark, place, field, kBadBinary);
            return std::nullopt;
        }
        return Value(Blob(bytes->begin(), bytes->end()));
    }
    context.errors.Add(mark, place, field, "a picture is written as {file: NAME} or as !!binary data");
    return std::nullopt;
}

// A field of I or CL: its type follows from how it is written.
std::optional<Value> ReadFreeValue(const Node& node, SourceMark mark, const RowPlace& place,
                                   const std::string& field, SourceContext& context)
{
    if (!node || node.IsNull())
        return Value();
    if (!node.IsScalar()) {
        context.errors.Add(mark, place, field, "must be a number, true, false or a text, not " + Describe(node));
        return std::nullopt;
    }
    // Comes before the test for plain scalars, as base64 data may consist of digits alone, such as
    // 1234, and could be taken for a number.
    if (node.Tag() == kBinaryTag) {
        const std::optional<std::string> bytes = DecodeBase64(node.Scalar());
        if (!bytes) {
            context.errors.Add(mark, place, field, kBadBinary);
            return std::nullopt;
        }
        return Value(Blob(bytes->begin(), bytes->end()));
    }
    // Only plain scalars can become numbers or booleans, tried in that order. The words must be
    // lower case, so True goes on to be read as a text.
    if (IsPlain(node)) {
        if (const auto i = ReadInteger(node))
            return Value(*i);
        if (node.Scalar() == "true" || node.Scalar() == "false")
            return Value(node.Scalar() == "true");
    }
    const std::optional<std::string> text = ReadText(node);
    if (!text) {
        context.errors.Add(mark, place, field, NotATextMessage(node));
        return std::nullopt;
    }
    return Value(*text);
}

// For an empty node, Integer gives 0 and Boolean gives false, while Text and Memo leave the
// decision to ReadText.
std::optional<Value> ReadValue(const Node& node, SourceMark mark, FieldKind kind, const RowPlace& place,
                               const std::string& field, SourceContext& context)
{
    const bool empty = !node || node.IsNull();
    switch (kind) {
    case FieldKind::Integer:
        if (empty)
            return Value(0);
        if (const auto i = ReadInteger(node))
            return Value(*i);
        context.errors.Add(mark, place, field, "must be a whole number, not " + Describe(node));
        return std::nullopt;
    case FieldKind::Boolean:
        if (empty)
            return Value(false);
        if (const auto b = ReadBoolean(node))
            return Value(*b);
        context.errors.Add(mark, place, field, "must be true or false, not " + Describe(node));
        return std::nullopt;
    case FieldKind::Text:
    case FieldKind::Memo: {
        std::optional<std::string> text = ReadText(node);
        if (!text) {
            context.errors.Add(mark, place, field, NotATextMessage(node));
            return std::nullopt;
        }
        // Texts under these two tags keep their line breaks as written. The node is tested first
        // because an absent one may get this far.
        const bool exact = node && (node.Tag() == kRawTag || node.Tag() == kBytesTag);
        if (kind == FieldKind::Memo && !exact && text->find('\n') != std::string::npos)
            return Value(ToCrLf(*text));
        return Value(std::move(*text));
    }
    case FieldKind::Picture:
        return ReadPicture(node, mark, place, field, context);
    }
    return std::nullopt;
}

// The field name a misspelt one was probably meant to be.
std::string Suggestion(const TableData& table, const std::string& name)
{
    // Only a difference in case is caught: rnum leads to RNum, but a wrong letter gives no
    // suggestion.
    for (const std::string& column : table.Columns()) {
        if (ToUpper(column) == ToUpper(name))
            return " (did you mean '" + column + "'?)";
    }
    return {};
}

// A node that is no map adds no row. Once the row is appended it stays, even when some of its
// fields are faulty.
void ReadRow(const Node& node, int index, TableData& table, SourceContext& context)
{
    const SourceMark rowMark = MarkOf(node);
    RowPlace place{std::string(table.Def().letters), index, {}};
    if (!node.IsMap()) {
        context.errors.Add(rowMark, place, {}, "a row must be a map of field names to values, not " + Describe(node));
        return;
    }
    // This reference stays in use across AddColumn below, which therefore must not move the rows
    // and must give this row a slot for the new column.
    TableRow& row = table.AppendRow(rowMark);
    // Fields given so far: by column (a name has one), and names of no column, which are rare.
    std::uint64_t seenColumns = 0;
    std::set<std::size_t> seenHighColumns;
    std::set<std::string> seenUnknown;
    bool anyField = false;
    // Whether the column was given before; it is given from now on.
    const auto given = [&](int column) {
        // The mask has 64 bits and a shift by 64 or more is undefined, so higher columns go into
        // the set. Column 3 uses the bit with the value 8.
        if (column < 64) {
            const bool before = ((seenColumns >> column) & 1u) != 0;
            seenColumns |= std::uint64_t{1} << column;
            return before;
        }
        return !seenHighColumns.insert(static_cast<std::size_t>(column)).second;
    };
    for (const NodePair& pair : node.Pairs()) {
        const SourceMark fieldMark = MarkOf(pair.first);
        if (!pair.first.IsScalar()) {
            context.errors.Add(fieldMark, place, {}, "a field name must be a word, not " + Describe(pair.first));
            continue;
        }
        anyField = true;
        const std::string& name = pair.first.Scalar();
        int column = table.ColumnIndex(name);
        // Both branches also record the name as used. On a repeat the first value stands and the
        // later one is not read.
        if (column < 0 ? !seenUnknown.insert(name).second : given(column)) {
            context.errors.Add(fieldMark, place, name, "field given twice in one row");
            continue;
        }
        if (column < 0 && table.IsFree()) {
            // The kind is only a filler, since values of a free table are read by ReadFreeValue,
            // which does not look at it. In a table without columns, the row {A: 1, B: x} makes A
            // column 0 and B column 1.
            column = static_cast<int>(table.AddColumn(name, FieldKind::Integer));
            // The name now has a column: a second use of it is found there.
            seenUnknown.erase(name);
            // Called only to record the column; without it a second use of the name in this row
            // would pass as new and overwrite the first value.
            given(column);
        }
        if (column < 0) {
            context.errors.Add(fieldMark, place, name,
                               "unknown field of table " + place.table + Suggestion(table, name));
            continue;
        }
        const auto c = static_cast<std::size_t>(column);
        const SourceMark valueMark = MarkOr(pair.second, fieldMark);
        std::optional<Value> value;
        if (table.IsFree()) {
            value = ReadFreeValue(pair.second, valueMark, place, name, context);
        } else {
            value = ReadValue(pair.second, valueMark, table.Kind(c), place, name, context);
        }
        // After a failed read the slot keeps the value and mark it got when the row was appended.
        if (value) {
            row.values[c] = std::move(*value);
            row.fieldMarks[c] = valueMark;
        }
    }
    // A field whose value was faulty still counts, so such a row does not get this error on top of
    // its own.
    if (table.IsFree() && !anyField)
        context.errors.Add(rowMark, place, {}, "a row of a free table needs at least one field");
}

} // namespace

// GV written as {GVNum: GVVal, ...}.
GlobalMapReader::GlobalMapReader(TableData& table, SourceContext& context)
    : m_table(table), m_context(context), m_index(static_cast<int>(table.Rows().size()))
{
}

// The index goes up before the checks, so a faulty pair uses up its number and later messages
// still point to the right place. The row is appended only when both numbers are good, so no
// half-filled row is left.
void GlobalMapReader::Pair(const Node& key, const Node& value)
{
    ++m_index;
    RowPlace place{"GV", m_index, {}};
    const SourceMark keyMark = MarkOf(key);
    const auto number = ReadInteger(key);
    const auto gvVal = ReadInteger(value);
    if (!number) {
        m_context.errors.Add(keyMark, place, "GVNum", "must be a whole number, not " + Describe(key));
        return;
    }
    if (!gvVal) {
        m_context.errors.Add(MarkOr(value, keyMark), place, "GVVal", "must be a whole number, not " + Describe(value));
        return;
    }
    TableRow& row = m_table.AppendRow(keyMark);
    row.values[0] = Value(*number);
    row.values[1] = Value(*gvVal);
    row.fieldMarks[0] = keyMark;
    row.fieldMarks[1] = MarkOr(value, keyMark);
}

// A free table takes the fields its rows use; without rows it keeps the fields a new file gets.
TableRowReader::TableRowReader(TableData& table, SourceContext& context)
    : m_table(table), m_context(context), m_fresh(table.IsFree() && table.Rows().empty()),
      m_index(static_cast<int>(table.Rows().size()))
{
    // The old columns are set aside and cleared so that the rows alone decide the names and their
    // order. A free table that already has rows keeps its columns, and new names are added after
    // them.
    if (m_fresh) {
        m_defaults = table.Columns();
        table.ClearColumns();
    }
}

void TableRowReader::Row(const Node& row)
{
    // The index is raised first, so the first row of an empty table is number 1.
    ReadRow(row, ++m_index, m_table, m_context);
}

void TableRowReader::Finish()
{
    // True for an empty list, and also when no row gave a usable field name. Without the defaults
    // the table would be left with no columns at all.
    if (m_fresh && m_table.Columns().empty()) {
        for (const std::string& column : m_defaults)
            m_table.AddColumn(column, FieldKind::Integer);
    }
}

// A key with no value leaves the table untouched: no TableRowReader is made, so a free table's
// columns are not cleared.
void ReadTableRows(const Node& node, SourceMark keyMark, TableData& table, SourceContext& context)
{
    if (!node || node.IsNull())
        return;
    if (table.Def().id == TableId::GV && node.IsMap()) {
        GlobalMapReader globals(table, context);
        for (const NodePair& pair : node.Pairs())
            globals.Pair(pair.first, pair.second);
        return;
    }
    if (!node.IsSequence()) {
        // Rows count from 1, so index 0 marks a problem of the table as a whole.
        context.errors.Add(MarkOr(node, keyMark), RowPlace{std::string(table.Def().letters), 0, {}}, {},
                           "a table is a list of rows, not " + Describe(node));
        return;
    }
    TableRowReader rows(table, context);
    for (const Node& row : node.Items())
        rows.Row(row);
    rows.Finish();
}

} // namespace zolv::source
