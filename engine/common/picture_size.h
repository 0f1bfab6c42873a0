// picture_size.h: the width and height of a stored picture, read from its header.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zolv {

struct PictureSize {
    int width = 0;
    int height = 0;
};

/** Size of a PNG, BMP, GIF or JPEG picture; none for other or damaged data. */
std::optional<PictureSize> ReadPictureSize(const std::vector<std::uint8_t>& bytes);

} // namespace zolv
