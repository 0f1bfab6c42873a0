// welcome.cpp: building the Welcome screen and its button flows.
#include "engine/app/welcome.h"

#include "engine/app/action_modes.h"
#include "engine/app/builtin_splash.h"
#include "engine/app/game_init.h"
#include "engine/app/game_settings.h"
#include "engine/app/packages.h"
#include "engine/common/files.h"
#include "engine/common/picture_size.h"

#include <algorithm>

namespace zolv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kGenericCaption = "Welcome to the game!";
constexpr const char* kGenericTitle = "Another great ZOLV adventure!";
constexpr int kMinimumWidth = 350;

// One missing file is enough for false; BuildWelcome then uses the generic texts and built-in
// splash without opening a table. Names match whatever their case.
bool TitleFilesPresent(Session& session)
{
    return std::all_of(kTitleFileNames.begin(), kTitleFileNames.end(),
                       [&](std::string_view name) { return FindFileNoCase(session.PDataDir(), name).has_value(); });
}

void UseSplash(WelcomeModel& welcome, const std::vector<std::uint8_t>& bytes, bool builtIn)
{
    // Bytes whose size cannot be read do not fail here: the picture is still set, with
    // PictureSize's default width and height.
    const PictureSize size = ReadPictureSize(bytes).value_or(PictureSize{});
    welcome.splash = bytes;
    welcome.builtInSplash = builtIn;
    welcome.pictureWidth = size.width;
    welcome.pictureHeight = size.height;
}

/** Reads the title and splash picture of the installed game; tables C and Mb are closed afterwards. */
void ReadTitleFiles(Session& session)
{
    GameDatabase& db = session.Db();
    DisplayModel& display = session.Display();
    // Remembered so that only tables opened here are closed at the end; one that was open on entry
    // stays open for its other users.
    const bool commentsWereOpen = db.Get(TableId::C).IsOpen();
    const bool picturesWereOpen = db.Get(TableId::Mb).IsOpen();
    if (db.OpenTable(TableId::C)) {
        if (const auto title = SettingsText(db, 1)) {
            // A title of "Castle" gives the caption "Welcome to Castle" and the application title
            // "Castle"; an empty one gives both generic texts.
            display.welcome.caption = title->empty() ? kGenericCaption : "Welcome to " + *title;
            display.applicationTitle = title->empty() ? kGenericTitle : *title;
        }
    }
    // Stays false when Mb does not open, has no row with MsgClass 1, or holds a picture without a
    // readable height above zero. Each of these ends at the built-in splash.
    bool found = false;
    if (db.OpenTable(TableId::Mb)) {
        if (const auto row = db.Get(TableId::Mb).Find("MsgClass", {1})) {
            const Blob& picture = row->Get("MsgBmp").AsBlob();
            const auto size = ReadPictureSize(picture);
            if (size && size->height > 0) {
                UseSplash(display.welcome, picture, false);
                found = true;
            }
        }
    }
    if (!found)
        UseSplash(display.welcome, BuiltInSplash(), true);
    if (!commentsWereOpen)
        db.Get(TableId::C).Close();
    if (!picturesWereOpen)
        db.Get(TableId::Mb).Close();
}

// The last step of New and Load, run only once a position is in memory. WelcomeContinue makes the
// same two calls itself, because it finishes its progress display between them.
void ShowGame(Session& session)
{
    SetActionMode(session, 1);
    RunStartOfGameSequence(session);
}

} // namespace

void BuildWelcome(Session& session)
{
    session.GetPorts().status.SetBusy(true);
    DisplayModel& display = session.Display();
    WelcomeModel& welcome = display.welcome;
    if (TitleFilesPresent(session)) {
        ReadTitleFiles(session);
    } else {
        welcome.caption = kGenericCaption;
        display.applicationTitle = kGenericTitle;
        UseSplash(welcome, BuiltInSplash(), true);
    }
    // Comes after the splash is chosen on either path, as the window is sized from the picture.
    welcome.windowHeight = welcome.pictureHeight + kWelcomeButtonPanelHeight + kWelcomeStatusBarHeight + 29;
    // A picture 400 wide gives a window of 410; one 200 wide would give 210 and is raised to 350,
    // so the buttons keep their room.
    welcome.windowWidth = std::max(welcome.pictureWidth + 10, kMinimumWidth);
    const int x = (welcome.windowWidth - 8) / 2;
    welcome.statusPanelWidth = x;
    // Two buttons on each side of x, edge to edge. In a window 410 wide x is (410 - 8) / 2 = 201,
    // so the third button starts at 201 and the second ends there.
    welcome.buttonLeft = {x - 2 * kWelcomeButtonWidth, x - kWelcomeButtonWidth, x, x + kWelcomeButtonWidth};
    welcome.installEnabled = true;
    welcome.loadEnabled = true;
    // New and Continue depend on files found at this moment, so the screen has to be built again
    // after anything that changes them, as WelcomeInstall does.
    welcome.newEnabled = FindFileNoCase(session.ProgramDir(), kInitialDatabase).has_value();
    welcome.continueEnabled = session.Db().WorkingDirectoryComplete();
    session.Changed(DisplayPart::Windows);
    session.GetPorts().status.SetBusy(false);
}

void WelcomeNew(Session& session)
{
    session.GetPorts().status.SetBusy(true);
    session.ProgressOf(StatusBarId::Welcome).Begin("Loading data...");
    // When the search finds nothing, a plain path is still passed on, and the result of
    // LoadPosition alone decides whether the game starts.
    const fs::path initial =
        FindFileNoCase(session.ProgramDir(), kInitialDatabase).value_or(session.ProgramDir() / "Initial.ZLV");
    if (LoadPosition(session, initial, StatusBarId::Welcome))
        ShowGame(session);
}

void WelcomeLoad(Session& session)
{
    // A position that could not be loaded leaves nothing to start.
    if (OpenDialog(session, OpenMode::Welcome).loaded)
        ShowGame(session);
}

void WelcomeContinue(Session& session)
{
    session.GetPorts().status.SetBusy(true);
    Progress& progress = session.ProgressOf(StatusBarId::Welcome);
    progress.Begin("");
    // A game in memory keeps the file the player chose; PData brings back only a stored position it may.
    if (!session.State().returnedFromGame) {
        // PData is what the last run left; it may have been damaged since.
        if (!session.Db().VerifyDatabase()) {
            // Disconnects before the warning, so the unreadable database is no longer in use while
            // the player reads it. The return leaves the Welcome screen up, with New and Load to
            // choose from.
            session.Db().Disconnect();
            session.GetPorts().dialogs.Warning(
                "Continue aborted - the current game's data cannot be read.\rStart a New game or Load a saved "
                "position.");
            progress.Finish();
            progress.SetText("Continue aborted");
            return;
        }
        InitialiseGame(session, StatusBarId::Welcome, 10);
        const auto stored = StoredPositionFile(SettingsText(session.Db(), 2).value_or(""), session.ProgramDir());
        if (stored) {
            // A stored file castle.zlv in the folder games becomes the name "castle.zlv" and the
            // directory "games". Without a stored position both fields are left alone here.
            session.State().current.name = stored->filename().string();
            session.State().current.directory = stored->parent_path();
        }
    }
    // Both ways meet here: a game still in memory and one just made from PData. The caption
    // therefore has to wait until current.name is settled above.
    SetMainCaption(session, session.State().current.name);
    SetActionMode(session, 1);
    progress.Finish();
    RunStartOfGameSequence(session);
}

void WelcomeInstall(Session& session)
{
    Dialogs& dialogs = session.GetPorts().dialogs;
    constexpr const char* kOverwrite = "Install will overwrite current database.  Do you wish to continue?";
    // Stays true, with no question asked, when there is no game in memory and the working
    // directory is incomplete: nothing playable would be lost.
    bool go = true;
    if (session.State().returnedFromGame) {
        // An unsaved game gets the stronger question; a saved one gets the same question as a
        // complete working directory.
        go = dialogs.AskYesNo(session.State().current.modified
                                  ? "Current game is not saved and install will overwrite.  Do you wish to continue?"
                                  : kOverwrite);
    } else if (session.Db().WorkingDirectoryComplete()) {
        go = dialogs.AskYesNo(kOverwrite);
    }
    // A No, or an install that fails, leaves the screen as it was. After a success the title,
    // splash and enabled buttons may all differ, so they are read again.
    if (go && InstallMasterFile(session))
        BuildWelcome(session);
}

bool CloseWelcome(Session& session)
{
    // After a game ended, or after Install, the working directory holds no game to save or write back.
    if (session.State().returnedFromGame && session.Db().WorkingDirectoryComplete())
        return session.CloseMainWindow();
    // No save question arises on this path, so closing cannot be cancelled; only CloseMainWindow
    // above can give false.
    session.CloseWithoutGame();
    return true;
}

GameEndState GameOverEndState(bool restart)
{
    return restart ? GameEndState::BackToWelcome : GameEndState::QuitAndClear;
}

} // namespace zolv
