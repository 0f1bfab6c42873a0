// session.cpp: the session's construction and its fatal-error path.
#include "engine/app/session.h"

#include "engine/app/packages.h"
#include "engine/procedures/runner.h"

namespace zolv {

Session::Session(std::filesystem::path programDir, Ports ports)
    : m_programDir(std::move(programDir)),
      m_ports(ports),
      m_db(m_programDir / "PData"),
      m_progress{Progress(m_display.welcomeStatus, StatusBarId::Welcome, m_ports.status, m_finishPauseMs),
                 Progress(m_display.mainStatus, StatusBarId::Main, m_ports.status, m_finishPauseMs)}
{
}

bool Session::CloseDatabase()
{
    if (m_db.Disconnect())
        return true;
    FatalError(std::string("Unable to close Current DB - verify file attributes.\r") + kFatalSuffix);
    return false;
}

void Session::FatalError(const std::string& message)
{
    if (m_ending)
        return;
    m_ending = true;
    m_ports.dialogs.Error(message);
    m_display.welcomeVisible = false;
    Changed(DisplayPart::Windows);
    WriteOpenAction();
    AskToSave(*this);
    ShutDown();
}

bool Session::CloseMainWindow()
{
    if (m_ending)
        return true;
    WriteOpenAction();
    if (!AskToSave(*this))
        return false;
    m_ending = true;
    ShutDown();
    return true;
}

void Session::CloseWithoutGame()
{
    if (m_ending)
        return;
    m_ending = true;
    ShutDown();
}

void Session::WriteSettings()
{
    m_ports.places.StoreWindowPlaces(m_settings);
    WriteSettingsFile(SettingsPath(), m_settings);
}

void Session::WriteOpenAction()
{
    // A save packs the table files, which must hold what the action has done so far.
    if (m_runner.scopes.depth > 0 && m_db.IsConnected())
        FinishActionWrites(*this);
}

void Session::ShutDown()
{
    // From here on the program ends even when a step fails.
    WriteSettings();
    m_ports.status.SetBusy(false);
    m_db.Disconnect();
    // Empty memory tables written back would wipe the positions of the game the last run left.
    if (m_state.gameLoaded)
        m_db.WriteBackMemoryTables();
    m_db.Disconnect();
    m_ports.application.EndProgram();
}

} // namespace zolv
