// source_rows.h: reading the rows of one table from the game source.
#pragma once

#include "engine/source/game_tables.h"
#include "engine/source/source_yaml.h"

#include <cstdint>
#include <filesystem>

namespace zolv::source {

struct SourceContext {
    ReadErrors& errors;
    // The folder of the source file; picture files are found relative to it.
    std::filesystem::path baseDir;
};

// Appends the rows written under a table's key: a list of maps from field
// names to values; for GV also a map from GVNum to GVVal. Errors are collected
// in the context and the faulty fields or rows left out.
void ReadTableRows(const YAML::Node& node, SourceMark keyMark, TableData& table, SourceContext& context);

// The largest picture file a source may name.
inline constexpr std::uintmax_t kMaxPictureBytes = 64u << 20;

} // namespace zolv::source
