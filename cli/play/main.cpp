// main.cpp: zolv-play, the terminal and script front end of the engine.
#include "arguments.h"
#include "command_table.h"
#include "engine/app/engine_setup.h"
#include "engine/app/program_start.h"
#include "engine/app/welcome.h"
#include "engine/tools/item_tool.h"
#include "engine/world/conversation.h"
#include "map_pictures.h"
#include "play_context.h"
#include "text_ports.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    using namespace zolv;
    const std::optional<play::Options> options = play::ParseArguments(argc, argv);
    if (!options) {
        std::cerr << play::kUsage;
        return 2;
    }
    std::ifstream scriptFile;
    const bool script = !options->script.empty();
    if (script) {
        scriptFile.open(options->script);
        if (!scriptFile) {
            std::cerr << "zolv-play: cannot read " << options->script.string() << "\n";
            return 2;
        }
    }
    const bool colour = !script && isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr;
    play::Transcript out(std::cout, colour);
    play::LineInput input(script ? scriptFile : std::cin, out, script, !options->quiet);
    play::TextPorts ports(input, out, options->dir);

    Session session(options->dir, ports.AsPorts());
    ports.screen.Watch(session.Display());
    ConnectEngine(session);
    ItemListTool tool(session);
    AttachItemListTool(session, tool);
    const std::unique_ptr<play::MapPictures> maps = play::MakeMapPictures(session, argc, argv);
    ports.windows.Conversation().Attach(session.World().conversation,
                                        [&session](int index) { ClickChoice(session, index); });

    StartProgram(session);
    BuildWelcome(session);
    if (!options->install.empty() && !session.Display().welcome.newEnabled) {
        ports.dialogs.AnswerNextDialog(options->install);
        WelcomeInstall(session);
    }
    if (options->quiet) {
        out.SetMuted(true);
        ports.screen.Flush();
        out.SetMuted(false);
    }

    play::PlayContext context{session, ports, out, tool, *maps};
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
    input.Finish();
    out.Flush();
    return 0;
}
