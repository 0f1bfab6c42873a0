// script_runs.cpp: one process and one copy of the program directory per script.
#include "script_runs.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

namespace zolv::play {

namespace fs = std::filesystem;

namespace {

// A folder that cannot be opened sets ec and yields an empty list. Only entries directly in the
// folder count, and a file named just ".play" is passed over, since a leading dot starts a name
// and not an extension.
std::vector<fs::path> ScriptsIn(const fs::path& folder, std::error_code& ec)
{
    std::vector<fs::path> scripts;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        // Kept apart from ec, so that one unreadable entry is skipped without making the whole
        // folder look unreadable.
        std::error_code fileEc;
        if (entry.path().extension() == kScriptExtension && entry.is_regular_file(fileEc))
            scripts.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting makes runs repeatable. The order is by
    // characters: "10.play" comes before "2.play".
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// A new, empty folder of our own under the system's temporary folder; empty when none can be made.
fs::path MakeTemporaryFolder()
{
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "zolv-play-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern must be a writable string, and it
    // holds the real folder name afterwards.
    if (ec || mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

// A fresh copy of the program directory as it is now, in folder; empty, with problem set, when it fails.
fs::path FreshCopy(const fs::path& dir, const fs::path& folder, std::string& problem)
{
    std::error_code ec;
    // A path ending in a slash has an empty filename, and folder / "" would name the temporary
    // folder itself; "program" stands in then. Otherwise the copy keeps the directory's own name.
    const fs::path name = dir.filename().empty() ? fs::path("program") : dir.filename();
    const fs::path copy = folder / name;
    // A program directory that does not exist yet is no error: the script then starts with an
    // empty one. Symbolic links are copied as links, not followed.
    if (fs::exists(dir, ec))
        fs::copy(dir, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    else
        fs::create_directory(copy, ec);
    if (ec) {
        problem = "cannot copy the program directory: " + ec.message();
        return {};
    }
    return copy;
}

// Reads until every write end of the pipe is closed. A read interrupted by a signal is tried
// again; any other error ends the text with what has arrived.
std::string ReadAll(int fd)
{
    std::string text;
    char buffer[256];
    while (true) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    return text;
}

// The result line of one script: "passed", or "failed ..." with what the run told or how it ended.
std::string PlayOne(const fs::path& script, const fs::path& dir, const PlayScript& play, std::ostream& out)
{
    const fs::path folder = MakeTemporaryFolder();
    if (folder.empty())
        return "failed (cannot make a temporary folder)";
    std::string result;
    const fs::path copy = FreshCopy(dir, folder, result);
    int fds[2] = {-1, -1};
    if (copy.empty()) {
        result = "failed (" + result + ")";
    } else if (pipe(fds) != 0) {
        result = "failed (cannot start the run)";
    } else {
        // fork copies unwritten buffers too, so text still pending here would be printed by both
        // processes. Flushing also puts the script's heading ahead of the child's transcript.
        out.flush();
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // The child must end here, or it would go on with the parent's work and play the
            // remaining scripts as well. std::exit also flushes the child's C streams.
            std::exit(play(copy, script, fds[1]));
        }
        // The parent's copy of the write end has to go before reading; while it is open, ReadAll
        // would never see the end of the pipe.
        close(fds[1]);
        // Reading comes before waitpid, because a child filling the pipe would block until someone
        // reads, and the parent would wait for it forever.
        const std::string told = pid > 0 ? ReadAll(fds[0]) : std::string();
        close(fds[0]);
        int status = 0;
        if (pid < 0)
            result = "failed (cannot start the run)";
        else if (waitpid(pid, &status, 0) != pid)
            result = "failed (the run was lost)";
        else if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            result = "passed";
        else if (!told.empty())
            result = told;
        else if (WIFSIGNALED(status))
            result = "failed (ended by signal " + std::to_string(WTERMSIG(status)) + ")";
        else
            result = "failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    }
    std::error_code ec;
    // A folder that cannot be removed does not change the script's result.
    fs::remove_all(folder, ec);
    return result;
}

} // namespace

// A path that is not a folder is taken as a script without checking that it exists. One folder
// sets several even if it holds a single script. The first folder without scripts ends the search
// with earlier finds still in the list, so check problem first.
ScriptList ListScripts(const std::vector<fs::path>& arguments)
{
    ScriptList list;
    list.several = arguments.size() > 1;
    for (const fs::path& argument : arguments) {
        std::error_code ec;
        if (!fs::is_directory(argument, ec)) {
            list.scripts.push_back(argument);
            continue;
        }
        list.several = true;
        const std::vector<fs::path> found = ScriptsIn(argument, ec);
        if (ec || found.empty()) {
            list.problem = "no " + std::string(kScriptExtension) + " scripts in " + argument.string();
            return list;
        }
        list.scripts.insert(list.scripts.end(), found.begin(), found.end());
    }
    return list;
}

// write may take only part of the text, so the loop continues from done. An interrupted write is
// repeated; any other error drops the rest silently.
void ReportResult(int resultFd, const std::string& text)
{
    std::size_t done = 0;
    while (resultFd >= 0 && done < text.size()) {
        const ssize_t n = write(resultFd, text.data() + done, text.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            break;
    }
}

int RunScripts(const std::vector<fs::path>& scripts, const fs::path& dir, const PlayScript& play, std::ostream& out)
{
    int passed = 0;
    int failed = 0;
    for (const fs::path& script : scripts) {
        out << "=== " << script.string() << "\n";
        const std::string result = PlayOne(script, dir, play, out);
        out << "\n" << script.string() << ": " << result << "\n";
        // The conditional yields the counter itself, so just one of the two goes up. Only the
        // exact text "passed" counts as a pass.
        ++(result == "passed" ? passed : failed);
    }
    out << passed << " passed, " << failed << " failed\n";
    out.flush();
    return failed > 0 ? 1 : 0;
}

} // namespace zolv::play
