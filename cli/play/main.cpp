// main.cpp: zolv-play, the terminal and script front end of the engine.
#include "arguments.h"
#include "command_table.h"
#include "engine/app/engine_setup.h"
#include "engine/app/program_dir.h"
#include "engine/app/program_start.h"
#include "engine/app/welcome.h"
#include "engine/map/map_view.h"
#include "engine/tools/item_tool.h"
#include "engine/world/conversation.h"
#include "map_pictures.h"
#include "play_context.h"
#include "random_seed.h"
#include "recorder.h"
#include "script_runs.h"
#include "text_ports.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {

using namespace zolv;
namespace fs = std::filesystem;

// Plays one session with the program directory dir: from script when it is not empty, else from the
// terminal. A failure is described on resultFd (below 0: nowhere).
int PlayOnce(const play::Options& options, const fs::path& dir, const fs::path& script, int resultFd, int argc,
             char** argv)
{
    // Declared before the input reader, which keeps a reference to the stream for the whole
    // session.
    std::ifstream scriptFile;
    const bool scripted = !script.empty();
    if (scripted) {
        scriptFile.open(script);
        std::error_code ec;
        // Some systems let a directory be opened as a stream and fail only on reading, hence the
        // second test.
        if (!scriptFile || fs::is_directory(script, ec)) {
            std::cerr << "zolv-play: cannot read " << script.string() << "\n";
            play::ReportResult(resultFd, "failed (cannot read the script)");
            return 2;
        }
    }
    play::Recorder recorder;
    std::error_code ec;
    // This must come before the recorder opens its file, because opening truncates it. The files
    // themselves are compared, so two spellings of one path are caught. A recording that does not
    // exist yet gives an error and false, and passes.
    if (!options.record.empty() && scripted && fs::equivalent(script, options.record, ec)) {
        std::cerr << "zolv-play: the recording would replace the script " << script.string() << "\n";
        return 2;
    }
    const std::uint32_t seed = options.seed ? *options.seed : play::FreshSeed();
    if (!options.record.empty() && !recorder.Open(options.record, seed)) {
        std::cerr << "zolv-play: cannot write " << options.record.string() << "\n";
        return 2;
    }

    // NO_COLOR turns bold text off by being set at all, whatever its value.
    const bool colour = !scripted && isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr;
    play::PrintedText out(std::cout, colour);
    play::LineInput input(scripted ? scriptFile : std::cin, out, scripted, !options.quiet);
    // The process exits from inside a read when a script fails, so this callback is how the
    // failing line number gets out.
    input.SetOnFailure([resultFd](int lineNumber) {
        play::ReportResult(resultFd, "failed at line " + std::to_string(lineNumber));
    });
    play::TextPorts ports(input, out, dir);
    // Lines reach the recorder from the input and narration reaches it from the screen. Both feed
    // the same object, which pairs each line with the first narration after it.
    if (!options.record.empty()) {
        input.SetRecorder(&recorder);
        ports.screen.SetOnNarration([&recorder](const std::string& text) { recorder.Narration(text); });
    }

    // The session is built after the ports it works through, so it is also destroyed before them.
    // Keep this order when moving declarations.
    Session session(dir, ports.AsPorts());
    ports.screen.Watch(session.Display());
    ConnectEngine(session);
    ItemListTool tool(session);
    AttachItemListTool(session, tool);
    play::ViewerText viewer(session, input, out);
    AttachProcedureStepper(session, viewer.Stepper());
    const std::unique_ptr<play::MapPictures> maps = play::MakeMapPictures(session, argc, argv);
    ports.windows.Conversation().Attach(session.World().conversation,
                                        [&session](int index) { ClickChoice(session, index); });

    StartProgram(session);
    BuildWelcome(session);
    if (!options.install.empty() && !session.Display().welcome.newEnabled) {
        // The answer is lined up first, since the install step below is what asks for it.
        ports.dialogs.AnswerNextDialog(options.install);
        WelcomeInstall(session);
    }
    // Muted text is neither printed nor kept, so what this flush writes through the output is
    // dropped. An assertion placed before a script's first command cannot see it either.
    if (options.quiet) {
        out.SetMuted(true);
        ports.screen.Flush();
        out.SetMuted(false);
    }
    // Seeded where a recording's seed command takes effect when it is played again: before the first line.
    if (options.seed || !options.record.empty())
        play::SeedRandomNumbers(session, seed);

    // The view works on the map's model, so the pictures must exist before it.
    MapView mapView(session, maps->Model());
    AttachMapView(session, mapView);
    play::PlayContext context{session, ports, out, tool, *maps, viewer, mapView};
    while (!ports.screen.Ended() && !session.Ending()) {
        const std::optional<std::string> line = input.Read("> ");
        if (!line) {
            // The end of the input closes the window; every question it asks takes its default answer.
            if (session.Display().mainVisible)
                session.CloseMainWindow();
            break;
        }
        play::RunCommand(context, *line);
    }
    // After the end of the input this returns at once. It matters when the loop stopped because
    // the program ended while the script still had lines.
    input.Finish();
    out.Flush();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<play::Options> options = play::ParseArguments(argc, argv);
    if (!options) {
        std::cerr << play::kUsage;
        return 2;
    }
    if (!options->dirGiven) {
        const ProgramDirChoice choice = ChooseProgramDirForThisProcess(options->dir);
        if (!choice.error.empty()) {
            std::cerr << "zolv-play: " << choice.error << "\n";
            return 2;
        }
        options->dir = choice.dir;
        // A directory given with the install option wins; the offer only fills the gap.
        if (options->install.empty() && choice.offer)
            options->install = *choice.offer;
    }
    const play::ScriptList list = play::ListScripts(options->scripts);
    if (!list.problem.empty()) {
        std::cerr << "zolv-play: " << list.problem << "\n";
        return 2;
    }
    // With no script the path is empty, which makes the session read the terminal. The -1 means
    // that no result line is reported and the exit status alone tells the outcome.
    if (!list.several)
        return PlayOnce(*options, options->dir, list.scripts.empty() ? fs::path() : list.scripts.front(), -1, argc,
                        argv);
    // Each session would truncate the same recording, so only the last one would remain.
    if (!options->record.empty()) {
        std::cerr << "zolv-play: --record takes one session, not several scripts\n";
        return 2;
    }
    return play::RunScripts(list.scripts, options->dir,
                            [&](const fs::path& dir, const fs::path& script, int resultFd) {
                                // The directory comes from the script runner on each call and is
                                // used in place of the one in the options.
                                return PlayOnce(*options, dir, script, resultFd, argc, argv);
                            },
                            std::cout);
}
