// settings_file.h: ZPPos.dat, the user's window places and preferences (36 little-endian integers).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

namespace zolv {

inline constexpr std::size_t kSettingsCount = 36;

/** Positions of the values in the settings file. */
enum class SettingPos : std::size_t {
    MainHeight = 0, MainWidth, MainTop, MainLeft,
    ConvHeight = 4, ConvWidth, ConvTop, ConvLeft,
    NotesHeight = 8, NotesWidth, NotesTop, NotesLeft,
    RoomDescHeight = 12, RoomDescWidth, RoomDescTop, RoomDescLeft,
    ItemListHeight = 16, ItemListWidth, ItemListTop, ItemListLeft,
    ReportHeight = 20, ReportWidth, ReportTop, ReportLeft,
    EnvListHeight = 24,
    LeftPanelWidth = 25,
    DescMemoHeight = 26,
    GettingStarted = 27,
    RightMouse = 28,
    DefaultAction = 29,
    CompassTop = 30, CompassLeft,
    ViewerHeight = 32, ViewerWidth, ViewerTop, ViewerLeft,
};

/** Right mouse button preference. */
inline constexpr std::int32_t kRightMouseCycle = 1;
inline constexpr std::int32_t kRightMouseDefaultAction = 2;

struct Settings {
    std::array<std::int32_t, kSettingsCount> values = Defaults();

    std::int32_t Get(SettingPos pos) const { return values[static_cast<std::size_t>(pos)]; }
    void Set(SettingPos pos, std::int32_t v) { values[static_cast<std::size_t>(pos)] = v; }

    static std::array<std::int32_t, kSettingsCount> Defaults();
};

/**
 * Reads the first 144 bytes of the file. A missing or short file, or anything that is not a
 * regular file once links are followed (a folder, a device, a pipe), gives all the defaults,
 * not only the missing ones. Never blocks and never throws.
 */
Settings ReadSettingsFile(const std::filesystem::path& path);
/**
 * Writes all 36 values, replacing the file atomically (a link or a pipe of that name is replaced,
 * never written through); false on failure, as when a folder has the name. Never throws.
 */
bool WriteSettingsFile(const std::filesystem::path& path, const Settings& settings);

} // namespace zolv
