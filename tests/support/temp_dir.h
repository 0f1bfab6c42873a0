// temp_dir.h: a fresh temporary folder per test, removed afterwards.
#pragma once

#include <filesystem>

namespace zolv::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& sub) const { return m_path / sub; }

private:
    std::filesystem::path m_path;
};

/** Writes text to a file, creating its folder. */
void WriteTextFile(const std::filesystem::path& path, const std::string& text);

} // namespace zolv::test
