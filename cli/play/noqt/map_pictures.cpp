// map_pictures.cpp (without Qt): a build without Qt has no map pictures.
#include "../map_pictures.h"

namespace zolv::play {

namespace {

class NoMapPictures : public MapPictures {
public:
    std::string Write(int, int, const std::filesystem::path&) override
    {
        return "Map pictures need Qt, and this zolv-play was built without it.";
    }
};

} // namespace

std::unique_ptr<MapPictures> MakeMapPictures(Session&, int&, char**)
{
    return std::make_unique<NoMapPictures>();
}

} // namespace zolv::play
