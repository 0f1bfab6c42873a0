// map_command.cpp: writing a map level's picture, for levels the map page shows a tab for.
#include "map_command.h"

#include "command_parser.h"
#include "engine/world/world_codes.h"

namespace zolv::play {

namespace {

std::string TrimRight(const std::string& text)
{
    const std::size_t end = text.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

} // namespace

void MapCommand(PlayContext& c, const std::string& args)
{
    // LEVEL, then the file name (blanks allowed), then the zoom when the last word is one.
    std::string rest = TrimRight(args);
    int zoom = 0;
    if (const std::size_t last = rest.find_last_of(" \t"); last != std::string::npos) {
        if (const auto parsed = ParseZoom(rest.substr(last + 1))) {
            zoom = *parsed;
            rest = TrimRight(rest.substr(0, last));
        }
    }
    const CommandLine split = SplitCommand(rest);
    const std::optional<int> level = ParseNumber(split.name);
    if (!level || split.rest.empty()) {
        c.Explain("Say map LEVEL FILE.png, optionally followed by x4, x2 or x1.");
        return;
    }
    if (!IsMapLevel(*level) || !c.session.Display().mapPage.levelTabVisible[static_cast<std::size_t>(*level - 1)]) {
        c.Explain("The map shows no level " + split.name + ".");
        return;
    }
    const std::filesystem::path path = c.ports.dialogs.FromProgramDir(split.rest);
    const std::string problem = c.maps.Write(*level, zoom, path);
    c.Explain(problem.empty() ? "Map level " + std::to_string(*level) + " written to " + path.string() : problem);
}

} // namespace zolv::play
