// files.cpp: small file-system helpers.
#include "engine/common/files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>
#include <system_error>

namespace zolv {

namespace fs = std::filesystem;

// Looks files up without regard to ASCII case, replaces files by way of a temporary beside them,
// and manages scratch folders. Writing and cleanup share one naming scheme: TemporaryPathBeside
// builds the name, WriteFileAtomically renames it into place, and TemporaryTargetName parses it
// back so that RemoveStaleTemporaries can recognise what was left. Scratch folders are known by
// kScratchFolderPrefix alone. RemoveStaleScratchFolders removes every folder with that prefix, so
// it has to run before a ScratchFolder is made in the same directory.
std::string ToUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        // Bytes outside a to z stay as they are, so the locale has no influence and multi-byte
        // UTF-8 characters survive.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::vector<std::string> ListFiles(const fs::path& dir)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec)
        return names;
    for (const fs::directory_entry& entry : it) {
        std::error_code typeError;
        // An entry whose type cannot be read counts as not regular and is left out; a link to a
        // regular file is listed.
        if (entry.is_regular_file(typeError))
            names.push_back(entry.path().filename().string());
    }
    return names;
}

std::optional<fs::path> FindFileNoCase(const fs::path& dir, std::string_view name)
{
    std::error_code ec;
    fs::path exact = dir / std::string(name);
    if (fs::is_regular_file(exact, ec))
        return exact;
    const std::string wanted = ToUpper(name);
    // Directory order is unspecified, so when several names differ only in case and none is exact,
    // which one is returned is too.
    for (const std::string& file : ListFiles(dir)) {
        if (ToUpper(file) == wanted)
            return dir / file;
    }
    return std::nullopt;
}

fs::path TemporaryPathBeside(const fs::path& target)
{
    std::random_device seed;
    // The same directory keeps the later rename on one file system. The remainder is at most
    // 999999999, the nine digits that TargetBeforeTmp accepts: "O.DAT" may become
    // "O.DAT.tmp48213".
    return target.parent_path() / (target.filename().string() + ".tmp" + std::to_string(seed() % 1000000000u));
}

namespace {

bool AllOf(std::string_view text, int (*test)(int))
{
    // The character tests are undefined for negative values, hence the cast. An empty text passes,
    // so TargetBeforeTmp tests for empty digits itself.
    return std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

std::optional<std::string> TargetBeforeTmp(std::string_view name)
{
    // The last ".tmp" counts, so a target that contains one keeps it: "a.tmp1.tmp22" gives
    // "a.tmp1".
    const std::size_t at = name.rfind(".tmp");
    if (at == std::string_view::npos || at == 0)
        return std::nullopt;
    const std::string_view digits = name.substr(at + 4);
    if (digits.empty() || digits.size() > 9 || !AllOf(digits, std::isdigit))
        return std::nullopt;
    return std::string(name.substr(0, at));
}

} // namespace

std::optional<std::string> TemporaryTargetName(std::string_view name)
{
    if (auto target = TargetBeforeTmp(name))
        return target;
    constexpr std::size_t kLibrarySuffix = 7;
    // Takes off a dot and six letters or digits, then parses the rest. "O.DAT.tmp123.a1B2c3" has
    // 19 characters, the one at index 12 is the dot, and "O.DAT.tmp123" gives "O.DAT".
    if (name.size() <= kLibrarySuffix || name[name.size() - kLibrarySuffix] != '.' ||
        !AllOf(name.substr(name.size() - kLibrarySuffix + 1), std::isalnum))
        return std::nullopt;
    return TargetBeforeTmp(name.substr(0, name.size() - kLibrarySuffix));
}

void RemoveStaleTemporaries(const fs::path& dir, const std::function<bool(const std::string& targetUpper)>& isOurs)
{
    // The names are collected before the first removal, so deleting does not disturb the directory
    // walk.
    for (const std::string& name : ListFiles(dir)) {
        const auto target = TemporaryTargetName(name);
        if (target && isOurs(ToUpper(*target))) {
            std::error_code ec;
            fs::remove(dir / name, ec);
        }
    }
}

bool WriteFileAtomically(const fs::path& target, std::string_view bytes)
{
    const fs::path temp = TemporaryPathBeside(target);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes the buffered bytes out now, so that a full disk shows in the stream state before
        // the rename replaces the old file.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    // The inner block has closed the stream by now; some platforms refuse to rename an open file.
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool ResolvesInside(const fs::path& path, const fs::path& dir)
{
    std::error_code ec;
    const fs::path resolved = fs::canonical(path, ec);
    if (ec)
        return false;
    const fs::path base = fs::canonical(dir, ec);
    if (ec)
        return false;
    // Compares whole path components, not characters: with dir /g/PData, the path /g/PData2/x
    // differs at the second name and is outside. The base must be used up, and something must
    // remain of the path, so dir itself does not count as inside.
    const auto [inBase, inPath] = std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
    return inBase == base.end() && inPath != resolved.end();
}

ScratchFolder::ScratchFolder(const fs::path& parent)
{
    std::random_device seed;
    for (int attempt = 0; attempt < 20 && m_path.empty(); ++attempt) {
        fs::path candidate = parent / (std::string(kScratchFolderPrefix) + std::to_string(seed() % 1000000000u));
        std::error_code ec;
        // An existing folder gives false without an error, so a name already taken leads to
        // another try. After 20 failures m_path stays empty.
        if (fs::create_directory(candidate, ec))
            m_path = candidate;
    }
}

ScratchFolder::~ScratchFolder()
{
    if (!m_path.empty()) {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
}

fs::path PreviousPDataDir(const fs::path& programDir)
{
    return programDir / (std::string(kScratchFolderPrefix) + "previous-PData");
}

void RemoveStaleScratchFolders(const fs::path& programDir)
{
    std::error_code ec;
    const fs::path pdata = programDir / "PData";
    // This has to come before the removal below: the waiting folder bears the scratch prefix and
    // would be deleted with the rest. The status is that of a link itself, so a PData link with a
    // missing target still counts as present.
    if (!fs::exists(fs::symlink_status(pdata, ec)) && fs::is_directory(PreviousPDataDir(programDir), ec))
        fs::rename(PreviousPDataDir(programDir), pdata, ec);
    fs::directory_iterator it(programDir, ec);
    if (ec)
        return;
    std::vector<fs::path> stale;
    for (const fs::directory_entry& entry : it) {
        std::error_code typeError;
        const std::string name = entry.path().filename().string();
        // The directory test follows links, so links are ruled out separately. Matches are
        // gathered first and removed once the walk is over.
        if (name.starts_with(kScratchFolderPrefix) && entry.is_directory(typeError) && !entry.is_symlink(typeError))
            stale.push_back(entry.path());
    }
    for (const fs::path& folder : stale)
        fs::remove_all(folder, ec);
}

std::optional<std::string> ReadWholeFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // In one read when the size is known; then in blocks whatever follows (a file that grew, or one that
    // tells no size).
    std::string bytes;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > 0 && size < bytes.max_size()) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        // Cuts the text to what was really read, in case the file shrank after its size was taken.
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    char block[1 << 16];
    // The last, short block makes the read fail yet still holds bytes, so the count is tested too.
    // After a short first read the stream has already failed, the count becomes 0 and the loop
    // ends at once.
    while (in.read(block, sizeof block) || in.gcount() > 0)
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
    // Reaching the end also sets the fail state; only bad() tells a real read error from it.
    if (in.bad())
        return std::nullopt;
    return bytes;
}

} // namespace zolv
