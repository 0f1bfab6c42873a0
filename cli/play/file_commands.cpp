// file_commands.cpp: new, open, continue, install, save, welcome and quit, on the screen that offers them.
#include "file_commands.h"

#include "command_table.h"
#include "engine/app/file_menu.h"
#include "engine/app/help_menu.h"
#include "engine/app/packages.h"
#include "engine/app/welcome.h"
#include "engine/world/turn_cycle.h"
#include "screen_text.h"

namespace zolv::play {

namespace {

// A file named by a command answers the next file dialog; without one the dialog asks.
void AnswerDialogWith(PlayContext& c, const std::string& args)
{
    // This has to run before the engine call that opens the dialog, because the answer is left
    // with the dialogs port for that call to find.
    if (!args.empty())
        c.ports.dialogs.AnswerNextDialog(args);
}

} // namespace

// One word serves two screens: during play it is the main window's File > New, otherwise the
// Welcome button. Only the Welcome path tests whether the button is enabled, so that a disabled
// one gets an explanation.
void NewCommand(PlayContext& c, const std::string&)
{
    if (c.Playing()) {
        MainWindowNew(c.session);
        return;
    }
    if (!c.session.Display().welcome.newEnabled) {
        c.Explain("New is disabled: no game is installed yet (try install FILE).");
        return;
    }
    WelcomeNew(c.session);
}

void OpenCommand(PlayContext& c, const std::string& args)
{
    // The name is handed over before the screen is tested, so it answers whichever of the two open
    // dialogs comes up.
    AnswerDialogWith(c, args);
    if (c.Playing())
        MainWindowOpen(c.session);
    else
        WelcomeLoad(c.session);
}

// The enabled flag is read from the display, so the command follows what the Welcome screen offers
// and keeps no rule of its own about which game can be continued.
void ContinueCommand(PlayContext& c, const std::string&)
{
    if (!c.session.Display().welcome.continueEnabled) {
        c.Explain("Continue is disabled: there is no game to continue (try new or load).");
        return;
    }
    WelcomeContinue(c.session);
}

void InstallCommand(PlayContext& c, const std::string& args)
{
    // A file name given with the command is passed on first; with no name the install dialog puts
    // its own question.
    AnswerDialogWith(c, args);
    WelcomeInstall(c.session);
}

void QuickInstallCommand(PlayContext& c, const std::string&)
{
    QuickInstall(c.session);
}

void SaveCommand(PlayContext& c, const std::string&)
{
    SaveFromMenu(c.session);
}

// Unlike SaveCommand, which ignores its argument, this one accepts a file name and uses it to
// answer the save dialog.
void SaveAsCommand(PlayContext& c, const std::string& args)
{
    AnswerDialogWith(c, args);
    SaveAs(c.session);
}

void WelcomeCommand(PlayContext& c, const std::string&)
{
    ShowWelcomeScreen(c.session);
}

// What is closed depends on the screen: the main window through the session during play, the
// Welcome screen otherwise.
void QuitCommand(PlayContext& c, const std::string&)
{
    if (c.Playing())
        c.session.CloseMainWindow();
    else
        CloseWelcome(c.session);
}

// The title comes from the display and the text from the program state. A game without about text
// prints the heading and title alone. The bold heading carries no line break, so the next write
// starts with one.
void AboutCommand(PlayContext& c, const std::string&)
{
    const std::string& about = c.session.State().aboutText;
    c.out.Bold("[About the game...]");
    c.out.Write("\n" + c.session.Display().applicationTitle + "\n");
    if (!about.empty())
        c.out.Write(Trimmed(about) + "\n");
}

void HelpCommand(PlayContext& c, const std::string&)
{
    c.out.Write(HelpText(c));
}

} // namespace zolv::play

namespace zolv::play {

void GettingStartedCommand(PlayContext& c, const std::string&)
{
    HelpGettingStarted(c.session);
}

void TestingHelpCommand(PlayContext& c, const std::string&)
{
    // This follows the visibility of the menu entry, so the command is refused in the same games
    // where the menu hides it.
    if (!c.session.Display().controls.testingHelpVisible) {
        c.Explain("The Help menu offers Testing Utilities only in games with testing tools.");
        return;
    }
    HelpTestingUtilities(c.session);
}

void GameHelpCommand(PlayContext& c, const std::string&)
{
    // The entry is visible only for a game with help of its own, so the test comes before the
    // engine is asked to open it.
    if (!c.session.Display().controls.gameHelpVisible) {
        c.Explain("This game names no help of its own.");
        return;
    }
    HelpGameHelp(c.session);
}

} // namespace zolv::play
