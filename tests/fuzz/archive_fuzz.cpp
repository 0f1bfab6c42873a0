// archive_fuzz.cpp: any bytes as a game package: listing, expanding all of it and expanding the title files.
#include "engine/archive/archive.h"
#include "engine/common/files.h"
#include "tests/fuzz/fuzz_support.h"

#include <set>

namespace {

namespace fs = std::filesystem;
using namespace zolv;
using zolv::fuzz::Expect;

// Small bounds keep every input fast; the checks against them are the same as with the real ones.
constexpr ExpandLimits kLimits{.maxTotalBytes = 4u << 20, .maxRatio = 1000, .ratioFloorBytes = 1u << 20};

// After an expansion, the target holds exactly the listed entries (success) or nothing (failure).
void CheckTarget(const fs::path& target, ArchiveError error, const std::set<std::string>& expected)
{
    const std::vector<std::string> names = fuzz::FolderNames(target);
    if (error != ArchiveError::None) {
        Expect(names.empty(), "a failed expansion left files in the target");
        return;
    }
    Expect(std::set<std::string>(names.begin(), names.end()) == expected,
           "the expanded files are not the listed entries");
    for (const std::string& name : names) {
        std::error_code ec;
        Expect(fs::is_regular_file(fs::symlink_status(target / name, ec)), "an expanded entry is not a plain file");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path& dir = fuzz::ScratchDir();
    const fs::path archive = dir / "input.ZLV";
    const fs::path target = dir / "PData";
    fuzz::WriteFile(archive, data, size);
    fuzz::EmptyFolder(target);

    const ArchiveListing listing = ListArchive(archive);
    std::set<std::string> upper;
    for (const std::string& name : listing.names) {
        Expect(IsPlainEntryName(name), "the listing gave a name that is not a plain file name");
        Expect(upper.insert(ToUpper(name)).second, "the listing gave two names alike in upper case");
    }
    Expect(listing.error != ArchiveError::None || !listing.names.empty(), "an empty listing reported no error");

    const ArchiveError all = ExpandArchive(archive, target, DefaultTablePassword(), kLimits);
    Expect(listing.error == ArchiveError::None || all != ArchiveError::None,
           "an archive refused by the listing expanded");
    CheckTarget(target, all, std::set<std::string>(listing.names.begin(), listing.names.end()));
    fuzz::EmptyFolder(target);

    // The Welcome screen expands only the title files of an installed game.
    const std::vector<std::string> titles{"C.DAT", "MB.DAT"};
    const ArchiveError some = ExpandArchiveFiles(archive, target, titles, DefaultTablePassword(), kLimits);
    std::set<std::string> wanted;
    for (const std::string& name : listing.names) {
        if (ToUpper(name) == "C.DAT" || ToUpper(name) == "MB.DAT")
            wanted.insert(name);
    }
    CheckTarget(target, some, wanted);

    Expect(fuzz::FolderNames(dir) == std::vector<std::string>{"PData", "input.ZLV"},
           "expanding wrote beside the target");
    fuzz::EmptyFolder(target);
    return 0;
}
