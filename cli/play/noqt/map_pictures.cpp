// map_pictures.cpp (without Qt): a build without Qt has no map pictures.
#include "../map_pictures.h"

namespace zolv::play {

namespace {

// Level pictures that do not exist: the map keeps its records and selection but draws nothing.
class NoImages : public MapImages {
public:
    Canvas* LevelImage(int) override { return nullptr; }
    CanvasSize ScrollBoxSize(int) override { return {400, 300}; }
};

class NoMapPictures : public MapPictures {
public:
    explicit NoMapPictures(Session& session) : m_map(session, m_images) { AttachMap(session, m_map); }

    std::string Write(int, int, const std::filesystem::path&) override
    {
        return "Map pictures need Qt, and this zolv-play was built without it.";
    }
    MapModel& Model() override { return m_map; }

private:
    NoImages m_images;
    MapModel m_map;
};

} // namespace

std::unique_ptr<MapPictures> MakeMapPictures(Session& session, int&, char**)
{
    return std::make_unique<NoMapPictures>(session);
}

} // namespace zolv::play
