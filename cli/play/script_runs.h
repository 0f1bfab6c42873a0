// script_runs.h: playing several scripts, each from the same start, and reporting on all of them.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace zolv::play {

// The extension of the script files a folder is searched for.
inline constexpr const char* kScriptExtension = ".play";

struct ScriptList {
    std::vector<std::filesystem::path> scripts;
    // Several scripts or a folder: each is played on its own and a total is reported.
    bool several = false;
    // Why the list cannot be played (a folder without scripts); empty when it can.
    std::string problem;
};

// The scripts the --script arguments name: files as given, each folder as its script files in name order.
ScriptList ListScripts(const std::vector<std::filesystem::path>& arguments);

// Plays one script with the program directory dir and gives the exit status. A failure is described on
// resultFd ("failed at line 4") before the run ends.
using PlayScript = std::function<int(const std::filesystem::path& dir, const std::filesystem::path& script,
                                     int resultFd)>;

// Writes text to a result descriptor (none when resultFd is below 0).
void ReportResult(int resultFd, const std::string& text);

// Plays each script in a process of its own on a fresh copy of the program directory (in a temporary folder,
// removed afterwards; the directory itself is not changed), prints "NAME: passed" or "NAME: failed at line
// N" after each one's transcript and then "N passed, N failed". The status is 1 when any script failed.
int RunScripts(const std::vector<std::filesystem::path>& scripts, const std::filesystem::path& dir,
               const PlayScript& play, std::ostream& out);

} // namespace zolv::play
