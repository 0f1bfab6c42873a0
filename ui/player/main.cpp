// main.cpp: zolv, the windowed player.
#include "engine/app/program_dir.h"
#include "ui/app/command_line.h"
#include "ui/app/cursors.h"
#include "ui/app/player.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Qt would abort with a note about its plugins; say plainly what is missing.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("zolv: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); zolv-play plays in a terminal.\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("zolv");
    QApplication::setWindowIcon(zolv::qt::ApplicationIcon());
    // The engine decides when the program ends, not the last window closed.
    QApplication::setQuitOnLastWindowClosed(false);

    std::error_code ec;
    const auto options = zolv::qt::ParseCommandLine(QApplication::arguments().mid(1),
                                                     std::filesystem::current_path(ec));
    if (!options) {
        std::fputs(zolv::qt::kUsage, stderr);
        return 2;
    }
    zolv::qt::PlayerOptions playerOptions;
    playerOptions.programDir = options->programDir;
    std::optional<std::filesystem::path> file = options->file;
    if (!options->dirGiven) {
        // Started from the desktop menu the current directory is rarely a program directory.
        const zolv::ProgramDirChoice choice = zolv::ChooseProgramDirForThisProcess(options->programDir);
        if (!choice.error.empty()) {
            std::fprintf(stderr, "zolv: %s\n", choice.error.c_str());
            return 2;
        }
        playerOptions.programDir = choice.dir;
        if (!file)
            file = choice.offer;
    }
    playerOptions.onEnd = [] { QApplication::exit(0); };
    zolv::qt::Player player(std::move(playerOptions));
    player.Start(file);
    if (player.Ended())
        return 0;
    return QApplication::exec();
}
