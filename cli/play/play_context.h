// play_context.h: what the commands of zolv-play work on.
#pragma once

#include "engine/app/session.h"
#include "engine/map/map_view.h"
#include "engine/tools/item_tool.h"
#include "map_pictures.h"
#include "text_ports.h"
#include "printed_text.h"
#include "viewer_text.h"

namespace zolv::play {

struct PlayContext {
    Session& session;
    TextPorts& ports;
    PrintedText& out;
    ItemListTool& tool;
    MapPictures& maps;
    ViewerText& viewer;
    MapView& view;

    // The main window shows (a game is being played).
    bool Playing() const { return session.Display().mainVisible; }
    // A one-line explanation of input that changed nothing.
    void Explain(const std::string& text) { out.Write(text + "\n"); }
};

} // namespace zolv::play
