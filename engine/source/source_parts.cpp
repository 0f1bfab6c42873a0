// source_parts.cpp: where a game source may be cut into parts.
#include "engine/source/source_parts.h"

#include <algorithm>

namespace zolv::source {

namespace {

// A line where a part may begin.
struct Cut {
    std::size_t offset = 0;
    int line = 0;
    // The key of the list whose row begins there; empty at a key.
    std::string_view listOf;
};

bool IsWordStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsWordChar(char c)
{
    return IsWordStart(c) || (c >= '0' && c <= '9');
}

// The key of a line "Key:" (a value or a comment may follow); empty when the line is no such key.
std::string_view KeyOf(std::string_view line)
{
    if (line.empty() || !IsWordStart(line[0]))
        return {};
    std::size_t end = 1;
    while (end < line.size() && IsWordChar(line[end]))
        ++end;
    if (end >= line.size() || line[end] != ':')
        return {};
    const std::size_t after = end + 1;
    if (after < line.size() && line[after] != ' ' && line[after] != '\t' && line[after] != '\r')
        return {};
    return line.substr(0, end);
}

// Whether the line holds a list item "-" at pos, followed by a blank or the end of the line.
bool IsItem(std::string_view line, std::size_t pos)
{
    return pos < line.size() && line[pos] == '-' &&
        (pos + 1 == line.size() || line[pos + 1] == ' ' || line[pos + 1] == '\t' || line[pos + 1] == '\r');
}

} // namespace

std::vector<SourcePart> CutSource(std::string_view text, std::size_t count,
                                  const std::function<bool(std::string_view key)>& listMayBeCut)
{
    if (count < 2 || text.empty())
        return {};
    std::vector<Cut> cuts;
    std::string_view key;
    bool cuttable = false;
    bool firstRow = false; // the next content line shows how the key's rows are indented
    std::size_t rowIndent = 0;
    int line = 0;
    for (std::size_t start = 0; start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view content = text.substr(start, end - start);
        const std::size_t offset = start;
        start = end + 1;
        const std::size_t indent = std::min(content.find_first_not_of(' '), content.size());
        if (indent == content.size() || content[indent] == '#' || content.substr(indent) == "\r")
            continue;
        if (indent == 0) {
            if (content[0] == '-' && !content.starts_with("---")) {
                // Rows at the key's own indentation: read with the key, uncut.
                firstRow = false;
                rowIndent = 0;
                continue;
            }
            const std::string_view name = KeyOf(content);
            if (name.empty())
                return {}; // documents, directives, flow maps, quoted keys: read whole
            // The first part holds the first key, whatever comes before it.
            if (!key.empty())
                cuts.push_back({offset, line, {}});
            key = name;
            cuttable = listMayBeCut(name);
            firstRow = true;
            rowIndent = 0;
            continue;
        }
        if (firstRow) {
            firstRow = false;
            rowIndent = IsItem(content, indent) ? indent : 0;
        } else if (cuttable && rowIndent > 0 && indent == rowIndent && IsItem(content, indent)) {
            cuts.push_back({offset, line, key});
        }
    }

    // Parts of about the same size; a part that begins at a row ends at the next key.
    const std::size_t size = text.size() / count;
    std::vector<const Cut*> chosen;
    std::size_t next = size;
    for (const Cut& cut : cuts) {
        const bool endsRows = !chosen.empty() && !chosen.back()->listOf.empty() && cut.listOf.empty();
        if (cut.offset == 0 || (cut.offset < next && !endsRows))
            continue;
        chosen.push_back(&cut);
        if (cut.offset >= next)
            next = cut.offset + size;
    }
    if (chosen.empty())
        return {};
    std::vector<SourcePart> parts;
    parts.push_back({text.substr(0, chosen.front()->offset), 0, {}});
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const std::size_t from = chosen[i]->offset;
        const std::size_t to = i + 1 < chosen.size() ? chosen[i + 1]->offset : text.size();
        parts.push_back({text.substr(from, to - from), chosen[i]->line, std::string(chosen[i]->listOf)});
    }
    return parts;
}

} // namespace zolv::source
