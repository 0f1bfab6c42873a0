// program_start.cpp: program start-up as far as the engine goes.
#include "engine/app/program_start.h"

#include "engine/app/packages.h"
#include "engine/common/files.h"
#include "engine/database/turn_journal.h"

#include <chrono>

namespace zolv {

void StartProgram(Session& session)
{
    session.UserSettings() = ReadSettingsFile(session.SettingsPath());
    session.Prefs() = ReadPreferences(session.PreferencesPath());
    // Before PData is made, so that one a killed load had moved aside comes back.
    RemoveStaleScratchFolders(session.ProgramDir());
    std::error_code ec;
    for (const auto& dir : {session.PDataDir(), session.SavedGamesDir(), session.MasterFilesDir()})
        std::filesystem::create_directories(dir, ec);
    // A save or settings write killed half-way leaves its temporary beside the file it was writing.
    RemoveStaleTemporaries(session.SavedGamesDir(), [](const std::string& target) { return target.ends_with(".ZVG"); });
    const std::string settingsName = ToUpper(session.SettingsPath().filename().string());
    RemoveStaleTemporaries(session.ProgramDir(), [&](const std::string& target) {
        return target == kInitialDatabase || target == settingsName || target == ToUpper(kPreferencesFile);
    });
    session.Db().SetDirectory(session.PDataDir());
    // A run killed while committing a turn left the turn's rows to finish writing, so Continue finds it whole.
    RecoverTurnJournal(session.PDataDir());

    Progress& progress = session.ProgressOf(StatusBarId::Welcome);
    progress.Begin("");
    progress.Step("Setting up...", 50);
    session.Random().seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    session.Db().Memory().mtObj.Empty();
    session.Db().Memory().mtScen.Empty();
    session.Db().Memory().mtPpl.Empty();
    progress.Finish();
    progress.SetText("First-time players, hit 'New'");
}

} // namespace zolv
