// source_reader.h: a game source (YAML) read into the nineteen game tables.
#pragma once

#include "engine/source/game_tables.h"
#include "engine/source/problem.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace zolv {

struct SourceReadResult {
    GameTables tables;
    /** Errors that make the source unusable: syntax, unknown tables or fields, values of the wrong type. */
    std::vector<Problem> problems;
    bool Ok() const { return problems.empty(); }
};

/**
 * Reads a game source text. Top-level keys are the table letters, plus
 * "procedures" (procedures in tree form) and "autofill_exits". Picture files
 * named in the source are found relative to baseDir. Never throws.
 */
SourceReadResult ReadGameSource(const std::string& text, const std::filesystem::path& baseDir);

/**
 * Reads a game source text cut into at most parts parts that are read side by side (1 reads it whole).
 * The result is the same however the text is read; ReadGameSource picks the parts by the text's size.
 */
SourceReadResult ReadGameSourceInParts(const std::string& text, const std::filesystem::path& baseDir,
                                       std::size_t parts);

/** Reads the game source file at path; a file that cannot be read is one problem. */
SourceReadResult ReadGameSourceFile(const std::filesystem::path& path);

} // namespace zolv
