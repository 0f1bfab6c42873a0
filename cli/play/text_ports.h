// text_ports.h: every port of the engine in plain text, for terminals, screen readers and scripts.
#pragma once

#include "engine/ports/ports.h"
#include "line_input.h"
#include "text_dialogs.h"
#include "text_screen.h"
#include "text_windows.h"
#include "printed_text.h"

#include <filesystem>

namespace zolv::play {

// The ports of one zolv-play session; the screen is brought up to date before every read.
class TextPorts {
public:
    TextPorts(LineInput& input, PrintedText& out, const std::filesystem::path& programDir)
        : screen(out), dialogs(input, out, programDir), windows(input, out)
    {
        input.SetBeforeRead([this] { screen.Flush(); });
    }

    Ports AsPorts() { return Ports{dialogs, screen, screen, windows, screen, dialogs, windows, screen}; }

    TextScreen screen;
    TextDialogs dialogs;
    TextWindows windows;
};

} // namespace zolv::play
