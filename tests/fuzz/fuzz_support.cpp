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
