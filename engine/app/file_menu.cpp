// file_menu.cpp: File > New and File > Open of the main window.
#include "engine/app/file_menu.h"

#include "engine/app/game_init.h"
#include "engine/app/packages.h"

namespace zolv {

// Guards New and Open with AskToSave, so Cancel, there or in the save dialog, stops either one.
// MainWindowOpen starts the loaded game itself; MainWindowNew leaves that to
// RestoreInitialPosition.
void MainWindowNew(Session& session)
{
    if (!AskToSave(session))
        return;
    if (!session.GetPorts().dialogs.AskYesNo("Are you sure you want to start a new game?"))
        return;
    session.ProgressOf(StatusBarId::Main).Begin("Start New Game");
    RestoreInitialPosition(session);
    SetStatusText(session, "New Game Started");
}

void MainWindowOpen(Session& session)
{
    if (!AskToSave(session))
        return;
    if (OpenDialog(session, OpenMode::MainWindow).loaded)
        RunStartOfGameSequence(session);
}

} // namespace zolv
