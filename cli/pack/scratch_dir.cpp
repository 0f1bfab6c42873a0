// scratch_dir.cpp: temporary folders.
#include "cli/pack/scratch_dir.h"

#include <cstdlib>
#include <string>

namespace zolv::pack {

// Makes a uniquely named folder under the system's temporary folder and removes it with its
// contents on destruction. When either step of making it fails, m_path stays empty, which Ok
// reports.
ScratchDir::ScratchDir()
{
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec)
        return;
    std::string pattern = (base / "zolv-pack-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
        m_path = pattern;
}

ScratchDir::~ScratchDir()
{
    if (m_path.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

} // namespace zolv::pack
