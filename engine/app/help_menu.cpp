// help_menu.cpp: the Help menu: documents are checked here before the desktop is asked to open them.
#include "engine/app/help_menu.h"

#include "engine/app/game_settings.h"
#include "engine/common/files.h"

#include <algorithm>
#include <array>
#include <string>

namespace zolv {

namespace fs = std::filesystem;

namespace {

// Turns a document name from the program or the game into a real file and passes it to the desktop
// only if it meets every check. HelpTestingUtilities and HelpGameHelp both go through
// OpenOrReport, which shows the same error for a refused name and for a failed open.
// DocumentInProgramDir resolves the name first and checks the result, so place, type, permissions
// and extension are those of the link's target.
constexpr const char* kTestingHelpError = "Unable to locate or activate ZOLV Testing help file";
constexpr const char* kGameHelpError = "Unable to locate or activate game-specific help";
constexpr std::array<std::string_view, 4> kDocumentExtensions = {".HTML", ".HTM", ".TXT", ".PDF"};

/** The entry of dir named name, exactly or else in another letter case; name itself when none. */
fs::path EntryNoCase(const fs::path& dir, const fs::path& name)
{
    std::error_code ec;
    // The exact spelling wins, so where two entries differ only in letter case the one asked for
    // is taken. The scan below runs only when there is no such entry.
    if (fs::exists(dir / name, ec))
        return dir / name;
    const std::string wanted = ToUpper(name.string());
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (ToUpper(it->path().filename().string()) == wanted)
            return it->path();
    }
    return dir / name;
}

// Compares whole path components, not characters: /games/zolv2/a.txt is not inside /games/zolv,
// because "zolv2" and "zolv" differ. The second condition excludes dir itself.
bool Inside(const fs::path& dir, const fs::path& file)
{
    const auto [d, f] = std::mismatch(dir.begin(), dir.end(), file.begin(), file.end());
    return d == dir.end() && f != file.end();
}

bool IsDocumentExtension(const fs::path& file)
{
    const std::string extension = ToUpper(file.extension().string());
    return std::find(kDocumentExtensions.begin(), kDocumentExtensions.end(), extension) != kDocumentExtensions.end();
}

bool Executable(fs::perms perms)
{
    constexpr fs::perms anyExec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    return (perms & anyExec) != fs::perms::none;
}

void OpenOrReport(Session& session, std::string_view name, const char* error)
{
    Ports& ports = session.GetPorts();
    const auto document = DocumentInProgramDir(session.ProgramDir(), name);
    if (!document || !ports.modal.OpenDocument(*document))
        ports.dialogs.Error(error);
}

} // namespace

std::optional<fs::path> DocumentInProgramDir(const fs::path& programDir, std::string_view name)
{
    std::string text(name);
    // Makes "Help\Utils.html" split into folder and file on systems where a backslash is an
    // ordinary character.
    std::replace(text.begin(), text.end(), '\\', '/');
    const fs::path relative(text);
    if (text.empty() || relative.has_root_path())
        return std::nullopt;
    std::error_code ec;
    const fs::path root = fs::canonical(programDir, ec);
    if (ec)
        return std::nullopt;
    fs::path named = root;
    for (const fs::path& part : relative) {
        if (part.empty() || part == ".")
            continue;
        // Each part is matched against the disk in turn, so folders too may differ in letter case.
        // A ".." is kept for canonical to resolve; a name that climbs out of the program directory
        // then fails the Inside test.
        named = part == ".." ? named / part : EntryNoCase(named, part);
    }
    const fs::path file = fs::canonical(named, ec);
    if (ec || !Inside(root, file))
        return std::nullopt;
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::is_regular_file(status) || Executable(status.permissions()) || !IsDocumentExtension(file))
        return std::nullopt;
    return file;
}

void HelpGettingStarted(Session& session)
{
    session.GetPorts().modal.OpenHelp(1);
}

void HelpTestingUtilities(Session& session)
{
    OpenOrReport(session, kTestingHelpFile, kTestingHelpError);
}

void HelpGameHelp(Session& session)
{
    const auto name = SettingsText(session.Db(), 6);
    if (name)
        OpenOrReport(session, *name, kGameHelpError);
}

} // namespace zolv
