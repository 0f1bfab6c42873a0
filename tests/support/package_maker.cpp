// package_maker.cpp: packages for tests.
#include "tests/support/package_maker.h"

#include "engine/archive/archive.h"
#include "engine/common/files.h"
#include "tests/support/temp_dir.h"

namespace zolv::test {

// Packs a folder's files, or a fixture's tables by way of a temporary folder, into a package under
// the default table password, and builds the opening bytes of a PNG picture.
bool PackFolder(const std::filesystem::path& dir, const std::filesystem::path& package)
{
    std::vector<std::filesystem::path> files;
    for (const std::string& name : ListFiles(dir))
        files.push_back(dir / name);
    return CompressFiles(files, package, DefaultTablePassword()) == ArchiveError::None;
}

bool MakePackage(const GameFixture& game, const std::filesystem::path& package)
{
    // Must live until PackFolder has read the files; its destructor deletes them once the result
    // is known.
    TempDir dir;
    return game.Write(dir.Path()) && PackFolder(dir.Path(), package);
}

std::vector<std::uint8_t> PngHeader(int width, int height)
{
    std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int value : {width, height}) {
        // PNG numbers go high byte first: 300 becomes 0, 0, 1, 44.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
    bytes.insert(bytes.end(), {8, 2, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

} // namespace zolv::test
