// item_reports.h: the Item List tool's reports: the details of one item and the global variables.
#pragma once

#include "engine/ports/game_windows.h"
#include "engine/world/world_codes.h"

#include <optional>
#include <string>
#include <vector>

namespace zolv {

class Session;

/** What a report puts into the report window. */
struct ToolReport {
    /** The window's caption; none leaves the caption the window had. */
    std::optional<std::string> caption;
    /** The lines; an empty line is a blank line. */
    std::vector<ReportLine> lines;

    bool operator==(const ToolReport&) const = default;
};

/**
 * "Details of Object: lamp" and so on: where the item is, its appearance and
 * state by their names, the properties it has, for a person the knowledge,
 * attitude and Active Message, the Active Task and, for a room, its contents.
 * Missing names are said in words. An item that is not in the tables gives
 * only "Unable to locate Object 12" and leaves the caption. Types other than
 * 1 to 4 give an empty report without caption.
 */
ToolReport ItemDetailsReport(Session& session, int n, ItemType type);

/**
 * "Details of GVs": global variables 1 to 35, each labelled "GV07" and so on,
 * with its description and value or ": Not found".
 */
ToolReport GlobalVariablesReport(Session& session);

} // namespace zolv
