// settings_file.cpp: reading and writing ZPPos.dat.
#include "engine/app/settings_file.h"

#include "engine/common/files.h"

#include <string>

namespace zolv {

std::array<std::int32_t, kSettingsCount> Settings::Defaults()
{
    return {480, 640, 0, 0,  // main window
            400, 540, 0, 0,  // conversation window
            300, 430, 0, 0,  // room notes window
            230, 400, 0, 0,  // room description window
            320, 245, 0, 0,  // item list window
            280, 380, 0, 0,  // report window
            100, 185, 170,   // environment list height, left panel width, description height
            1,               // show Getting Started
            kRightMouseDefaultAction,
            2,               // default action: Take/Drop
            0, 0,            // compass window top, left
            400, 300, 0, 0}; // procedure viewer
}

Settings ReadSettingsFile(const std::filesystem::path& path)
{
    Settings settings;
    const auto bytes = ReadWholeFile(path);
    if (!bytes || bytes->size() < kSettingsCount * 4)
        return settings;
    for (std::size_t i = 0; i < kSettingsCount; ++i) {
        std::uint32_t v = 0;
        for (int b = 3; b >= 0; --b)
            v = (v << 8) | static_cast<std::uint8_t>((*bytes)[i * 4 + static_cast<std::size_t>(b)]);
        settings.values[i] = static_cast<std::int32_t>(v);
    }
    return settings;
}

bool WriteSettingsFile(const std::filesystem::path& path, const Settings& settings)
{
    std::string bytes;
    bytes.reserve(kSettingsCount * 4);
    for (std::int32_t value : settings.values) {
        const auto v = static_cast<std::uint32_t>(value);
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
    }
    return WriteFileAtomically(path, bytes);
}

} // namespace zolv
