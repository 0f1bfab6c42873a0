// map_pictures.h: the map of the running game, drawn as the windowed player draws it, written as pictures.
#pragma once

#include "engine/app/session.h"
#include "engine/map/map_model.h"

#include <filesystem>
#include <memory>
#include <string>

namespace zolv::play {

// The session's map when this build can draw it; otherwise every write explains why not.
class MapPictures {
public:
    virtual ~MapPictures() = default;
    // Writes level 1 to 5's picture as a PNG file, after zooming the level to
    // zoomIndex (1, 2 or 4; 0 keeps its zoom) as the zoom buttons do. An empty
    // result means written; otherwise it explains what went wrong.
    virtual std::string Write(int level, int zoomIndex, const std::filesystem::path& file) = 0;
    // The session's map (without Qt it has no pictures, but keeps the selection and the view records).
    virtual MapModel& Model() = 0;
};

// Attaches a map to the session (from now on it draws as the game is played).
std::unique_ptr<MapPictures> MakeMapPictures(Session& session, int& argc, char** argv);

} // namespace zolv::play
