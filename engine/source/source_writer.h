// source_writer.h: the nineteen game tables written as a game source (YAML).
#pragma once

#include "engine/database/value.h"
#include "engine/source/game_tables.h"

#include <string>
#include <vector>

namespace zolv {

struct SourceWriteOptions {
    /** Pictures go into the source as !!binary data instead of files beside it. */
    bool inlinePictures = false;
    /** Procedures in tree form name their check and action codes and parameters ({action: set-property, set: 1}). */
    bool namedCodes = false;
    /** Picture files are named STEM-picture-N.EXT (N counts the rows of Mb from 1). */
    std::string pictureStem = "game";
};

struct SourcePicture {
    std::string fileName;
    Blob bytes;
};

struct SourceText {
    std::string yaml;
    /** Files the source names, to be written beside it. */
    std::vector<SourcePicture> pictures;
};

/**
 * Writes the tables as a game source that reads back to the same tables:
 * procedures whose rows form the well-built tree come out in tree form, the
 * others as rows under P; exit rows that the reader fills in are left out;
 * fields holding their default are left out; GV becomes a map when no row has
 * a description.
 */
SourceText WriteGameSource(const GameTables& tables, const SourceWriteOptions& options = {});

} // namespace zolv
