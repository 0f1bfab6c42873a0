// scratch_dir.h: a private temporary folder for one command, removed when the command ends.
#pragma once

#include <filesystem>

namespace zolv::pack {

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // False when no folder could be made.
    bool Ok() const { return !m_path.empty(); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace zolv::pack
