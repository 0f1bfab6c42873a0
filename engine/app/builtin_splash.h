// builtin_splash.h: the player's own splash picture (PNG).
#pragma once

#include <cstdint>
#include <vector>

namespace zolv {

const std::vector<std::uint8_t>& BuiltInSplash();

} // namespace zolv
