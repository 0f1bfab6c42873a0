// fuzz_support.cpp: the scratch folder and helpers of the fuzz targets.
#include "tests/fuzz/fuzz_support.h"

#include "tests/support/temp_dir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace zolv::fuzz {

namespace fs = std::filesystem;

const fs::path& ScratchDir()
{
    // One folder for the whole run: making and removing one per input would cost more than most inputs.
    static const test::TempDir dir;
    return dir.Path();
}

const fs::path& ProgramDir()
{
    static const fs::path dir = [] {
        const fs::path made = ScratchDir() / "program";
        for (const char* sub : {"PData", "Saved Games", "Master Files"})
            fs::create_directories(made / sub);
        return made;
    }();
    return dir;
}

void WriteFile(const fs::path& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (size > 0)
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    Expect(static_cast<bool>(out), "cannot write a file of the scratch folder");
}

void EmptyFolder(const fs::path& dir)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        std::error_code removeError;
        fs::remove_all(entry.path(), removeError);
    }
}

void SetFolder(const fs::path& dir, const std::vector<std::pair<std::string, std::string>>& files)
{
    // Files made anew: on ext4, writing over a file cut short waits for the disk at every close.
    EmptyFolder(dir);
    for (const auto& [name, bytes] : files)
        WriteFile(dir / name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::vector<std::string> FolderNames(const fs::path& dir)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void Finding(std::string_view what)
{
    std::fprintf(stderr, "fuzz finding: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

} // namespace zolv::fuzz
