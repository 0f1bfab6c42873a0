// settings_file.cpp: reading and writing ZPPos.dat.
#include "engine/app/settings_file.h"

#include "engine/common/files.h"

#include <cerrno>
#include <exception>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolv {

namespace {

constexpr std::size_t kSettingsBytes = kSettingsCount * 4;

using SettingsBytes = std::array<unsigned char, kSettingsBytes>;

// Only a regular file (links followed) is read, and no more of it than the format holds:
// a folder, a device or a pipe in its place must neither stop the start, nor hang it, nor fill memory.
std::optional<SettingsBytes> ReadSettingsBytes(const std::filesystem::path& path)
{
    struct stat info {};
    // Checked before opening, so no device is ever opened; checked again on the open file,
    // since the name may have been changed in between.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<SettingsBytes> bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        SettingsBytes buffer{};
        std::size_t got = 0;
        while (got < buffer.size()) {
            const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        if (got == buffer.size())
            bytes = buffer;
    }
    ::close(fd);
    return bytes;
}

} // namespace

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
    const std::optional<SettingsBytes> bytes = ReadSettingsBytes(path);
    if (!bytes)
        return settings;
    for (std::size_t i = 0; i < kSettingsCount; ++i) {
        std::uint32_t v = 0;
        for (int b = 3; b >= 0; --b)
            v = (v << 8) | (*bytes)[i * 4 + static_cast<std::size_t>(b)];
        settings.values[i] = static_cast<std::int32_t>(v);
    }
    return settings;
}

bool WriteSettingsFile(const std::filesystem::path& path, const Settings& settings)
{
    std::string bytes;
    bytes.reserve(kSettingsBytes);
    for (std::int32_t value : settings.values) {
        const auto v = static_cast<std::uint32_t>(value);
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
    }
    try {
        return WriteFileAtomically(path, bytes);
    } catch (const std::exception&) {
        // Closing the program must go on even when the system refuses a temporary name.
        return false;
    }
}

} // namespace zolv
