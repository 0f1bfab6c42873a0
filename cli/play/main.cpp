// main.cpp: zolv-play, the terminal and script front end of the engine.
#include "engine/app/engine_setup.h"
#include "engine/app/packages.h"
#include "engine/app/program_start.h"
#include "engine/app/welcome.h"
#include "screen_text.h"
#include "text_ports.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: zolv-play [--dir PROGRAM_DIR] [--script FILE] [--quiet] [--install MASTER_FILE]\n"
    "Plays the game installed in the program directory (default: the current one).\n"
    "--install installs a master file first when no game is installed yet.\n"
    "Commands: new, continue, load, install, welcome, look, save, saveas, quit, help.\n";

struct Options {
    std::filesystem::path dir = std::filesystem::current_path();
    std::string script;
    std::filesystem::path install;
    bool quiet = false;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dir" && i + 1 < argc) {
            options.dir = std::filesystem::absolute(argv[++i]);
        } else if (arg == "--script" && i + 1 < argc) {
            options.script = argv[++i];
        } else if (arg == "--install" && i + 1 < argc) {
            options.install = std::filesystem::absolute(argv[++i]);
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace zolv;
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << kUsage;
        return 2;
    }
    std::ifstream scriptFile;
    if (!options.script.empty()) {
        scriptFile.open(options.script);
        if (!scriptFile) {
            std::cerr << "zolv-play: cannot read " << options.script << "\n";
            return 2;
        }
    }
    std::istream& in = options.script.empty() ? std::cin : scriptFile;
    play::LineInput input(in, std::cout, !options.script.empty());
    play::TextPorts ports(input, std::cout, options.dir);
    Session session(options.dir, ports.AsPorts());
    ports.Watch(session.Display());
    ConnectEngine(session);
    StartProgram(session);
    BuildWelcome(session);
    if (!options.install.empty() && !session.Display().welcome.newEnabled) {
        ports.AnswerNextDialog(options.install);
        WelcomeInstall(session);
    }
    if (!options.quiet)
        std::cout << play::WelcomeText(session.Display());

    auto showScreen = [&] {
        if (session.Display().mainVisible)
            std::cout << play::GameScreenText(session.Display());
        else
            std::cout << play::WelcomeText(session.Display());
    };
    while (!ports.Ended()) {
        const auto line = input.Read("> ");
        if (!line)
            break;
        const std::string& command = *line;
        const bool playing = session.Display().mainVisible;
        if (command == "quit") {
            if (!playing || session.CloseMainWindow())
                break;
        } else if (command == "help") {
            std::cout << kUsage;
        } else if (command == "new" && session.Display().welcome.newEnabled && !playing) {
            WelcomeNew(session);
            showScreen();
        } else if (command == "continue" && session.Display().welcome.continueEnabled && !playing) {
            WelcomeContinue(session);
            showScreen();
        } else if (command == "load" && !playing) {
            WelcomeLoad(session);
            showScreen();
        } else if (command == "install" && !playing) {
            WelcomeInstall(session);
            showScreen();
        } else if (command == "welcome" && playing) {
            session.State().returnedFromGame = true;
            session.Display().mainVisible = false;
            session.Display().welcomeVisible = true;
            BuildWelcome(session);
            showScreen();
        } else if (command == "look") {
            showScreen();
        } else if (command == "save" && playing) {
            SaveFromMenu(session);
        } else if (command == "saveas" && playing) {
            SaveAs(session);
        } else {
            std::cout << "Not understood here: " << command << " (try help)\n";
        }
    }
    return 0;
}
