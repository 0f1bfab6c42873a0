// screen_text.cpp: rendering the display model as text.
#include "screen_text.h"

#include "engine/world/world_codes.h"
#include "text_ports.h"

#include <sstream>

namespace zolv::play {

namespace {

void List(std::ostringstream& out, const char* title, const ItemList& list)
{
    out << title << ":\n";
    int n = 1;
    for (const ListEntry& entry : list)
        out << "  " << n++ << ". " << entry.name << "\n";
}

} // namespace

std::string WelcomeText(const DisplayModel& display)
{
    const WelcomeModel& w = display.welcome;
    std::ostringstream out;
    out << "== " << w.caption << " ==\n";
    out << "Buttons:";
    const std::pair<bool, const char*> buttons[] = {
        {w.installEnabled, "install"}, {w.newEnabled, "new"}, {w.loadEnabled, "load"}, {w.continueEnabled, "continue"}};
    for (const auto& [enabled, name] : buttons) {
        if (enabled)
            out << " " << name;
    }
    out << "\n";
    return out.str();
}

std::string GameScreenText(const DisplayModel& display)
{
    const GameScreenModel& screen = display.screen;
    std::ostringstream out;
    out << "== " << display.mainCaption << " ==\n";
    out << PlainLines(screen.descriptionText) << "\n";
    if (!screen.narrationText.empty())
        out << "-- \n" << PlainLines(screen.narrationText) << "\n";
    List(out, "Around you", screen.environment);
    List(out, "Carried", screen.inventory);
    out << "Exits:";
    for (int d = 1; d <= kDirectionCount; ++d) {
        if (screen.Button(d).enabled)
            out << " " << DirectionShortName(d);
    }
    out << "\n";
    if (!display.mainStatus.panels[2].empty())
        out << display.mainStatus.panels[2] << "\n";
    return out.str();
}

} // namespace zolv::play
