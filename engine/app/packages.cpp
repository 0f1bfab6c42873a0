// packages.cpp: loading, saving and installing game packages.
#include "engine/app/recent_games.h"
#include "engine/app/packages.h"

#include "engine/app/game_init.h"
#include "engine/app/welcome.h"
#include "engine/archive/archive.h"
#include "engine/common/files.h"

#include <algorithm>
#include <set>

namespace zolv {

namespace fs = std::filesystem;

namespace {

// Moves whole games between package files and the working directory PData. Loading and installing
// expand and verify a package in a scratch folder first; then LoadPosition swaps that folder in
// and calls InitialiseGame, while InstallFrom copies the package over the initial database for New
// to load later. SavePosition goes the other way, writing the memory tables back and compressing
// PData. The menu operations only ask their questions and pick a path before handing over to one
// of these three, each of which closes the database before it works on the files.
constexpr const char* kPositionFilter = "ZOLV Saved Games|*.ZVG";
constexpr std::size_t kMaxNameLength = 250;

// Only text is converted to capitals, so the suffix must be passed in capitals, as in ".ZVG"; a
// lower-case suffix would never match.
bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    const std::string upper = ToUpper(text);
    return upper.size() >= suffix.size() && upper.compare(upper.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsInitialDatabase(const fs::path& path)
{
    return ToUpper(path.filename().string()) == kInitialDatabase;
}

// When no such file exists this still returns the standard path, so that LoadPosition can report
// the missing file.
fs::path InitialDatabasePath(Session& session)
{
    return FindFileNoCase(session.ProgramDir(), kInitialDatabase).value_or(session.ProgramDir() / kInitialDatabase);
}

std::string Fatal(const std::string& text)
{
    return text + "\r" + kFatalSuffix;
}

/** The dialog adds its default extension to a name typed without one, in the case typed. */
fs::path WithDefaultExtension(fs::path path, const std::string& extension)
{
    // "castle" becomes "castle.ZVG", but "castle.v2" already has an extension and stays as it is.
    // Callers must therefore still check which extension they got.
    if (!path.filename().has_extension())
        path += "." + extension;
    return path;
}

/** Offers the open dialog; the chosen path with the default extension added, or none on Cancel. */
std::optional<fs::path> AskToOpen(Session& session, const std::string& extension, const std::string& filter,
                                  const fs::path& folder, const std::string& title)
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.defaultExtension = extension;
    request.filter = filter;
    request.initialFolder = folder;
    request.title = title;
    request.confirm = true;
    const auto chosen = session.GetPorts().fileDialogs.AskForPath(request);
    if (!chosen)
        return std::nullopt;
    return WithDefaultExtension(*chosen, extension);
}

std::string SaveFailureReason(ArchiveError error)
{
    switch (error) {
    case ArchiveError::WriteFailed:
        return "The file could not be written: the folder may be missing, read-only or full.";
    case ArchiveError::InvalidEntryName:
        return "The working directory holds a file whose name cannot be packed.";
    case ArchiveError::NoEntries:
        return "The working directory is empty.";
    default:
        return "The game position could not be packed.";
    }
}

/** Reason why a master file cannot be installed; empty when it can. */
std::string MasterFileProblem(const fs::path& path)
{
    const ArchiveListing listing = ListArchive(path);
    if (listing.error == ArchiveError::NotAnArchive || listing.error == ArchiveError::InvalidEntryName)
        return "invalid file format";
    if (listing.error == ArchiveError::NoEntries)
        return "incorrect data found";
    if (listing.error != ArchiveError::None)
        return "unknown error occurred";
    const std::vector<std::string_view> wanted = GameTableFileNames();
    // Equal counts together with the name check below also catch duplicates: two entries that
    // differ only in letter case become one name in the set, which leaves a wanted name without a
    // match.
    if (listing.names.size() != wanted.size())
        return "incorrect data found";
    std::set<std::string> names;
    for (const std::string& name : listing.names)
        names.insert(ToUpper(name));
    for (std::string_view name : wanted) {
        // Installing such a file would only fail later, at New.
        if (names.count(std::string(name)) == 0)
            return "incorrect data found";
    }
    return {};
}

/**
 * Finishes the progress display, then leaves text in the bar's first panel;
 * set before the finish, "Finished!" would replace it at once.
 */
void FinishWith(Progress& progress, const std::string& text)
{
    progress.Finish();
    progress.SetText(text);
}

/** Expands a package into a scratch folder and verifies its tables there; the archive error, if any. */
struct StagedPackage {
    ArchiveError error = ArchiveError::None;
    bool verified = false;
};

StagedPackage Stage(const fs::path& package, const ScratchFolder& staging)
{
    // An empty path means there is no scratch folder to expand into, so it is reported as a write
    // failure.
    if (staging.Path().empty())
        return {ArchiveError::WriteFailed, false};
    const ArchiveError error = ExpandArchive(package, staging.Path(), DefaultTablePassword());
    if (error != ArchiveError::None)
        return {error, false};
    // A separate database object checks the staged tables, so the session's own database is not
    // involved. It disconnects before returning because the callers go on to rename the staged
    // folder or files in it.
    GameDatabase probe(staging.Path());
    const bool verified = probe.VerifyDatabase();
    probe.Disconnect();
    return {ArchiveError::None, verified};
}

/**
 * Puts the folder incoming in place of PData in two renames; PData goes to the
 * previous-PData folder meanwhile, so a run killed between them finds it at the
 * next start. On failure PData stays as it was.
 */
bool ReplaceWorkingDirectory(const fs::path& pdata, const fs::path& incoming, const fs::path& previous)
{
    std::error_code ec;
    // A folder left from an earlier run must go first, since a directory cannot be renamed onto
    // one that still holds files.
    fs::remove_all(previous, ec);
    fs::rename(pdata, previous, ec);
    if (ec)
        return false;
    fs::rename(incoming, pdata, ec);
    if (ec) {
        // The second rename failed after PData had already been moved away, so the old folder is
        // moved back under its own name.
        fs::rename(previous, pdata, ec);
        return false;
    }
    // The swap is complete by now, so an error here is ignored; the next call clears the folder
    // before using it.
    fs::remove_all(previous, ec);
    return true;
}

/** Install steps shared by Install and Quick Install, from the format check on. */
bool InstallFrom(Session& session, const fs::path& source, StatusBarId bar)
{
    Progress& progress = session.ProgressOf(bar);
    session.GetPorts().status.SetBusy(true);
    progress.Begin("");
    progress.Step("Verifying format...", 5);
    std::string problem = MasterFileProblem(source);
    // The whole game is expanded and verified aside, so a file that would not play installs nothing.
    ScratchFolder staging(session.ProgramDir());
    if (problem.empty()) {
        const StagedPackage staged = Stage(source, staging);
        if (staged.error != ArchiveError::None)
            problem = ArchiveErrorReason(staged.error);
        else if (!staged.verified)
            problem = "incorrect data found";
    }
    if (!problem.empty()) {
        session.GetPorts().dialogs.Warning("Install aborted - " + problem + " in\r" + source.string());
        FinishWith(progress, "Install aborted");
        return false;
    }
    // Must be read before CloseDatabase: it decides whether a failed copy opens the tables again
    // or leaves them closed, as they were.
    const bool gameWasOpen = session.Db().Get(TableId::GV).IsOpen();
    if (!session.CloseDatabase())
        return false;
    progress.Step("Installing...", 10);
    const fs::path initial = InitialDatabasePath(session);
    const auto bytes = ReadWholeFile(source);
    // The master file becomes the initial database byte for byte; the tables in it reach PData
    // only when RestoreInitialPosition loads it. Until this write succeeds PData is untouched, so
    // on failure the old game's tables can be opened again.
    if (!bytes || !WriteFileAtomically(session.ProgramDir() / kInitialDatabase, *bytes)) {
        if (gameWasOpen)
            session.Db().OpenGameTables();
        session.GetPorts().dialogs.Error("Install aborted - unable to copy\r" + source.string() + "\rto " +
                                         (session.ProgramDir() / kInitialDatabase).string());
        FinishWith(progress, "Install aborted");
        return false;
    }
    if (initial.filename() != kInitialDatabase) {
        // An old copy under another letter case would be found first next time.
        std::error_code ec;
        fs::remove(initial, ec);
    }
    progress.Step("Clearing Database...", 10);
    // Title files are cleared as well, because those of the new game are moved in from the scratch
    // folder next.
    if (!ClearWorkingDirectory(session, false))
        return false;
    progress.Step("Configuring Welcome...", 10);
    // Only the title files leave the scratch folder, for the Welcome screen to use. The staged
    // tables served just for the check and are not moved to PData.
    for (const std::string& name : ListFiles(staging.Path())) {
        const std::string upper = ToUpper(name);
        if (std::find(kTitleFileNames.begin(), kTitleFileNames.end(), upper) != kTitleFileNames.end()) {
            std::error_code ec;
            fs::rename(staging.Path() / name, session.PDataDir() / name, ec);
        }
    }
    FinishWith(progress, "Game installed");
    return true;
}

} // namespace

// Drops a .ZVG ending in any letter case: with the default title, "Castle.zvg" gives "ZOLV Player
// - Castle", while a name without that ending is shown whole.
void SetMainCaption(Session& session, const std::string& fileName)
{
    std::string name = fileName;
    if (EndsWithNoCase(name, ".ZVG"))
        name.resize(name.size() - 4);
    session.Display().mainCaption = session.Display().applicationTitle + " - " + name;
    session.Changed(DisplayPart::Windows);
}

void SetStatusText(Session& session, const std::string& text)
{
    // The bar follows the window showing at the moment of the call, which need not be the bar a
    // caller's Progress belongs to.
    const StatusBarId bar = session.Display().welcomeVisible ? StatusBarId::Welcome : StatusBarId::Main;
    session.ProgressOf(bar).SetText(text);
}

bool ClearWorkingDirectory(Session& session, bool keepTitleFiles)
{
    const fs::path dir = session.PDataDir();
    for (const std::string& name : ListFiles(dir)) {
        const std::string upper = ToUpper(name);
        const bool title = std::find(kTitleFileNames.begin(), kTitleFileNames.end(), upper) != kTitleFileNames.end();
        if (keepTitleFiles && title)
            continue;
        std::error_code ec;
        fs::remove(dir / name, ec);
        // The files before this one are already gone, so the directory no longer holds a whole
        // game. That is why the error is fatal and not a mere warning.
        if (ec) {
            session.FatalError(Fatal("Unable to delete " + (dir / name).string() + " - verify file attributes."));
            return false;
        }
    }
    return true;
}

// How a failure ends depends on the file. A missing or bad initial database is a fatal error,
// since New has no other source; any other file gives a warning and leaves the game in PData as it
// was.
bool LoadPosition(Session& session, const fs::path& path, StatusBarId bar)
{
    Progress& progress = session.ProgressOf(bar);
    Dialogs& dialogs = session.GetPorts().dialogs;
    const bool initial = IsInitialDatabase(path);
    const std::string name = path.filename().string();

    session.Changed(DisplayPart::Windows);
    progress.Step("Loading ZOLV game position...", 10);
    std::error_code ec;
    // Checked before the database is closed, so a missing file leaves the open tables alone and
    // nothing has to be reopened.
    if (!fs::is_regular_file(path, ec)) {
        if (initial) {
            session.FatalError(Fatal("Load aborted - unable to locate Initial Database."));
            return false;
        }
        dialogs.Warning("Load aborted - unable to locate file " + path.string());
        progress.Finish();
        SetStatusText(session, "Load aborted");
        return false;
    }
    const bool gameWasOpen = session.Db().Get(TableId::GV).IsOpen();
    if (!session.CloseDatabase())
        return false;
    // Until the package is known to be good, PData and the memory tables stay as they are.
    const auto refuse = [&](const std::string& message) {
        dialogs.Warning(message);
        // Reopens the tables only if they were open on entry; a refusal on the Welcome screen with
        // no game open leaves them closed.
        if (gameWasOpen)
            session.Db().OpenGameTables();
        progress.Finish();
        SetStatusText(session, "Load aborted");
        return false;
    };
    progress.Step("Verifying format...", 5);
    ScratchFolder staging(session.ProgramDir());
    // Listing the archive first turns away an unreadable file before anything is expanded. Stage
    // then replaces this result, so the test below covers errors from both steps.
    StagedPackage staged{ListArchive(path).error, false};
    if (staged.error == ArchiveError::None) {
        progress.Step("Expanding Database...", 5);
        staged = Stage(path, staging);
    }
    if (staged.error != ArchiveError::None) {
        const std::string reason(ArchiveErrorReason(staged.error));
        if (initial) {
            session.FatalError(Fatal("Load aborted - " + reason + " in Initial Database."));
            return false;
        }
        return refuse("Load aborted - " + reason + " in\r" + path.string());
    }
    progress.Step("Verifying content...", 5);
    // Tables that fail verification and a failed folder swap share the failure branch below. The
    // swap is tried only for verified tables, and it restores PData when it fails, so refuse can
    // reopen the old game.
    bool loaded = staged.verified;
    if (loaded) {
        progress.Step("Clearing Data...", 5);
        loaded = ReplaceWorkingDirectory(session.PDataDir(), staging.Path(), PreviousPDataDir(session.ProgramDir()));
    }
    if (!loaded) {
        if (initial) {
            session.FatalError(Fatal("Load aborted - invalid content of Initial Database."));
            return false;
        }
        return refuse("Load aborted - unable to load Source Database into Current Database.");
    }
    progress.Step("Initialising...", 5);
    // Needs the new tables in PData, so it follows the swap. It also resets state.current, so the
    // file name and directory must be set after it, not before.
    InitialiseGame(session, bar, 5);
    if (!initial) {
        // The file opened is the current file, whatever path its tables remember.
        session.State().current.name = name;
        session.State().current.directory = path.parent_path();
    }
    SetMainCaption(session, initial ? std::string(kUntitled) : name);
    if (!initial)
        RememberRecentGame(session, RecentKind::Position, path);
    progress.Finish();
    // The main bar is set even when progress ran on the Welcome bar; while the Welcome screen is
    // showing it is just emptied.
    session.ProgressOf(StatusBarId::Main).SetText(session.Display().welcomeVisible ? "" : "Project loaded");
    return true;
}

void RestoreInitialPosition(Session& session)
{
    Progress& progress = session.ProgressOf(StatusBarId::Main);
    progress.Begin("Restoring initial position...");
    if (!LoadPosition(session, InitialDatabasePath(session), StatusBarId::Main))
        return;
    // LoadPosition does not name the game when it loads the initial database, so the name is set
    // here. With kUntitled as the name, SaveFromMenu asks for a file instead of writing straight
    // away.
    session.State().current.name = kUntitled;
    progress.SetText("Initial position loaded");
    RunStartOfGameSequence(session);
}

bool SavePosition(Session& session, const fs::path& path, bool showProgress)
{
    Dialogs& dialogs = session.GetPorts().dialogs;
    Progress& progress = session.ProgressOf(StatusBarId::Main);
    std::error_code ec;
    if (path.parent_path().empty() || !fs::is_directory(path.parent_path(), ec)) {
        dialogs.Error("Invalid path - unable to save file\r'" + path.string() + "'");
        return false;
    }
    session.Changed(DisplayPart::Windows);
    if (showProgress)
        progress.Step("Initialising...", 10);
    session.GetPorts().status.SetBusy(true);

    GameDatabase& db = session.Db();
    // Kept so that a failed save can undo the change to the row. It stays empty when the row is
    // missing, and then there is nothing to put back.
    std::optional<std::string> previousPath;
    Table& comments = db.Get(TableId::C);
    // The path goes into the table before packing, so the saved package carries its own location
    // in row (2, 99).
    if (auto row = comments.Find("CNum;CType", {2, 99})) {
        previousPath = row->Text("CText");
        row->Set("CText", path.string());
        comments.Post(*row);
    }
    if (!session.CloseDatabase())
        return false;
    // The order matters: the memory tables are written back and the database is disconnected
    // before the files are listed and packed, so the package holds the current values.
    db.WriteBackMemoryTables();
    db.Disconnect();

    // Packs every file ListFiles finds in PData, so title files travel with the tables.
    std::vector<fs::path> files;
    for (const std::string& name : ListFiles(session.PDataDir()))
        files.push_back(session.PDataDir() / name);
    if (showProgress)
        progress.Step("Saving...", 10);
    const ArchiveError error = CompressFiles(files, path, DefaultTablePassword());
    if (error != ArchiveError::None) {
        // The previous file is untouched; put the stored path back so the game still names it.
        if (previousPath && db.OpenTable(TableId::C)) {
            if (auto row = comments.Find("CNum;CType", {2, 99})) {
                row->Set("CText", *previousPath);
                comments.Post(*row);
            }
        }
        db.OpenGameTables();
        if (showProgress)
            progress.Finish();
        session.GetPorts().status.SetBusy(false);
        dialogs.Error("Unable to save file\r'" + path.string() + "'\r" + SaveFailureReason(error));
        session.ProgressOf(StatusBarId::Main).SetText("Save failed");
        return false;
    }
    if (showProgress)
        progress.Step("Completing...", 70);
    // Reached only after the package was written, so a failed save leaves the modified flag set
    // and AskToSave will ask again.
    CurrentGame& current = session.State().current;
    current.modified = false;
    current.name = path.filename().string();
    current.directory = path.parent_path();
    SetMainCaption(session, current.name);
    db.OpenGameTables();
    RememberRecentGame(session, RecentKind::Position, path);
    if (showProgress)
        progress.Finish();
    session.ProgressOf(StatusBarId::Main).SetText("Project saved");
    session.GetPorts().status.SetBusy(false);
    return true;
}

/** Asks to keep a modified room note, which lives only in its window until saved. */
void OfferToSaveMapNote(Session& session)
{
    if (const auto& offer = session.Hooks().offerToSaveMapNote)
        offer();
}

bool SaveAsPosition(Session& session);

bool SaveFromMenu(Session& session)
{
    OfferToSaveMapNote(session);
    const CurrentGame& current = session.State().current;
    // After New the directory is already SavedGamesDir, so it is the name kUntitled that leads to
    // the save dialog. A game opened from a file has both values and is written back there without
    // a question about the name.
    if (current.name != kUntitled && !current.directory.empty()) {
        session.ProgressOf(StatusBarId::Main).Begin("Save Project");
        return SavePosition(session, current.directory / current.name, true);
    }
    return SaveAsPosition(session);
}

bool SaveAs(Session& session)
{
    OfferToSaveMapNote(session);
    return SaveAsPosition(session);
}

// Kept apart from SaveAs because SaveFromMenu and AskToSave have already offered the map note when
// they get here; going through SaveAs would offer it twice. Returns false on Cancel or a failed
// save, and a refused name brings the dialog up again.
bool SaveAsPosition(Session& session)
{
    while (true) {
        FileDialogRequest request;
        request.kind = FileDialogRequest::Kind::Save;
        request.filter = kPositionFilter;
        request.defaultExtension = "ZVG";
        request.confirm = true;
        request.fileName = session.State().current.name;
        request.initialFolder = session.SavedGamesDir();
        const auto chosen = session.GetPorts().fileDialogs.AskForPath(request);
        if (!chosen)
            return false;
        // "Untitled" names a game never saved, however the dialog extended it.
        const std::string typed = ToUpper(chosen->filename().string());
        fs::path path = WithDefaultExtension(*chosen, request.defaultExtension);
        const std::string upper = ToUpper(path.filename().string());
        if (typed == kInitialDatabase || typed == "UNTITLED" || typed == "UNTITLED.ZVG") {
            session.GetPorts().dialogs.Error("Invalid File Name");
            continue;
        }
        // WithDefaultExtension leaves a name with another extension alone, so it is completed
        // here: "castle.v2" becomes "CASTLE.V2.ZVG". The name is cut to 250 characters before the
        // ending is added, giving at most 254. A name that already ends in .zvg keeps its
        // spelling.
        if (!EndsWithNoCase(upper, ".ZVG"))
            path = path.parent_path() / (upper.substr(0, kMaxNameLength) + ".ZVG");
        session.State().current.name = path.filename().string();
        session.State().current.directory = path.parent_path();
        session.ProgressOf(StatusBarId::Main).Begin("Save Game Position");
        return SavePosition(session, path, true);
    }
}

OpenResult OpenDialog(Session& session, OpenMode mode)
{
    const auto chosen = AskToOpen(session, "ZVG", "Saved ZOLV Games|*.ZVG", session.SavedGamesDir(),
                                  "Select a game position to open");
    if (!chosen)
        return {};
    const fs::path& path = *chosen;
    // A typed .ZLV ending survives WithDefaultExtension, so a master file can get this far despite
    // the dialog's filter. It has to be installed, not opened.
    if (EndsWithNoCase(path.filename().string(), ".ZLV")) {
        session.GetPorts().dialogs.Error("Invalid File to Open");
        return {};
    }
    const StatusBarId bar = mode == OpenMode::MainWindow ? StatusBarId::Main : StatusBarId::Welcome;
    session.ProgressOf(bar).Begin(mode == OpenMode::MainWindow ? "Open Game Position" : "Loading data...");
    // The leading true says that a file was accepted for opening, even if loading it then fails;
    // LoadPosition has by then reported the reason.
    return {true, LoadPosition(session, path, bar)};
}

// True means the caller may go on and give up the current game, whether it was saved, unmodified
// or knowingly dropped.
bool AskToSave(Session& session)
{
    // A note kept now makes the game modified, so the question below offers to save it with the game.
    OfferToSaveMapNote(session);
    if (!session.State().current.modified)
        return true;
    switch (session.GetPorts().dialogs.AskYesNoCancel("Current game is not saved.  Save now?")) {
    case Answer::Yes:
        // Passes the save's own result on, so cancelling the save dialog after Yes also stops the
        // caller, and the unsaved game is kept.
        return SaveAsPosition(session);
    case Answer::No:
        return true;
    default:
        return false;
    }
}

bool InstallMasterFile(Session& session)
{
    const auto chosen = AskToOpen(session, "ZLV", "ZOLV Master Files|*.ZLV", session.MasterFilesDir(),
                                  "Select a master file to install");
    if (!chosen)
        return false;
    const fs::path& path = *chosen;
    session.Changed(DisplayPart::Windows);
    // Saved positions are refused, and so is a file with the initial database's name in whatever
    // folder it lies, since that name is the target of the copy.
    if (EndsWithNoCase(path.filename().string(), ".ZVG") || IsInitialDatabase(path)) {
        session.GetPorts().dialogs.Error("Invalid File to Install");
        return false;
    }
    if (!InstallFrom(session, path, StatusBarId::Welcome))
        return false;
    // Only a completed install enters the list of recent games; a cancelled or refused one
    // returned earlier.
    RememberRecentGame(session, RecentKind::MasterFile, path);
    return true;
}

void QuickInstall(Session& session)
{
    DisplayModel& display = session.Display();
    const auto source = FindFileNoCase(session.MasterFilesDir(), "QuickInstall.ZLV");
    if (!source) {
        session.GetPorts().dialogs.Error("Unable to locate Master File QuickInstall.ZLV");
        return;
    }
    if (!session.GetPorts().dialogs.AskYesNo(
            "Quick Install will overwrite current database.  Do you wish to continue?"))
        return;
    // Only now is the game given up: a missing file or No keeps the selection, its frame and the note.
    if (!display.mainPageShown) {
        MapPageModel& map = display.mapPage;
        // Tag 0 says that the game did not close this window, unlike ResetPagesAndMenus, which
        // sets 1.
        map.roomDescWindowTag = 0;
        map.roomDescWindowVisible = map.roomNotesWindowVisible = map.compassWindowVisible = false;
        if (session.Hooks().clearMapSelection)
            session.Hooks().clearMapSelection();
        session.Changed(DisplayPart::Windows);
    }
    // Progress goes to the main bar because the main window is still showing; a failed install
    // returns with that window in place.
    if (!InstallFrom(session, *source, StatusBarId::Main))
        return;
    display.mainVisible = false;
    // The Welcome screen is built from the installed game before it is made visible, and Windows
    // is announced only once both flags are set.
    BuildWelcome(session);
    display.welcomeVisible = true;
    session.Changed(DisplayPart::Windows);
}

} // namespace zolv
