// source_rows.h: reading the rows of one table from the game source.
#pragma once

#include "engine/source/game_tables.h"
#include "engine/source/source_yaml.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zolv::source {

struct SourceContext {
    ReadErrors& errors;
    // The folder of the source file; picture files are found relative to it.
    std::filesystem::path baseDir;
};

// Appends the rows written under a table's key: a list of maps from field
// names to values; for GV also a map from GVNum to GVVal. Errors are collected
// in the context and the faulty fields or rows left out.
void ReadTableRows(const Node& node, SourceMark keyMark, TableData& table, SourceContext& context);

// Reads the rows of a table one at a time, as a streaming reader meets them.
class TableRowReader {
public:
    TableRowReader(TableData& table, SourceContext& context);
    void Row(const Node& row);
    // After the last row.
    void Finish();

private:
    TableData& m_table;
    SourceContext& m_context;
    bool m_fresh;
    std::vector<std::string> m_defaults;
    int m_index;
};

// Reads GV written as a map {GVNum: GVVal, ...}, one pair at a time.
class GlobalMapReader {
public:
    GlobalMapReader(TableData& table, SourceContext& context);
    void Pair(const Node& key, const Node& value);

private:
    TableData& m_table;
    SourceContext& m_context;
    int m_index;
};

// The largest picture file a source may name.
inline constexpr std::uintmax_t kMaxPictureBytes = 64u << 20;

} // namespace zolv::source
