// screen_text.cpp: rendering the display model as text.
#include "screen_text.h"

#include "engine/world/world_codes.h"

#include <array>
#include <sstream>

namespace zolv::play {

namespace {

// Numbers the entries through the caller's counter, passed by reference, so a second call carries
// on where the first stopped: after three entries around the player, the first carried item is
// number 4. An empty list prints "(nothing)" and leaves the counter alone.
void List(std::ostringstream& out, const char* title, const ItemList& list, int& number)
{
    out << title << ":";
    if (list.empty())
        out << " (nothing)";
    out << "\n";
    for (const ListEntry& entry : list)
        out << "  " << number++ << ". " << entry.name << "\n";
}

// The location's own entry in the environment list: "<Hall>".
std::string Location(const GameScreenModel& screen)
{
    // The first entry of type Room wins. Without one the result is empty, and GameScreenText then
    // leaves out its "Location:" line.
    for (const ListEntry& entry : screen.environment) {
        if (entry.thing.type == ItemType::Room)
            return entry.name;
    }
    return {};
}

} // namespace

// Every CR becomes one line feed, and an LF right after it is swallowed, so "a\r\nb\rc" gives
// three lines and not four. A lone LF passes through as it is.
std::string PlainLines(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Trimmed(const std::string& text)
{
    const std::string plain = PlainLines(text);
    // CR needs no place in this set, because PlainLines has already turned each one into a line
    // feed. An empty or all-blank text finds nothing and returns empty.
    const std::size_t last = plain.find_last_not_of(" \t\n");
    if (last == std::string::npos)
        return {};
    // Leading blank lines go; the blanks that indent the first line stay.
    std::size_t begin = 0;
    // begin moves past each line feed met before the first visible character. For "\n  \n  Hall\n"
    // it goes to 1, then 4, and the loop stops at the H; with last at 9 the result is "  Hall",
    // indent kept.
    for (std::size_t i = 0; i <= last; ++i) {
        if (plain[i] == '\n')
            begin = i + 1;
        else if (plain[i] != ' ' && plain[i] != '\t')
            break;
    }
    return plain.substr(begin, last - begin + 1);
}

// TextScreen::Flush compares this text with the one it printed before, so a change on the Welcome
// screen is noticed only if it shows up here.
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
    if (const std::string location = Location(screen); !location.empty())
        out << "Location: " << location << "\n";
    if (const std::string description = Trimmed(screen.descriptionText); !description.empty())
        out << description << "\n";
    if (const std::string narration = Trimmed(screen.narrationText); !narration.empty())
        out << "--\n" << narration << "\n--\n";
    // One counter serves both lists, so each number names a single item on the whole screen. The
    // environment has to be listed first for its numbers to start at 1.
    int number = 1;
    List(out, "Around you", screen.environment, number);
    List(out, "Carried", screen.inventory, number);
    out << "Exits:";
    bool any = false;
    // Directions count from 1 up to and including kDirectionCount. The flag any picks the
    // separator, a blank before the first exit and a comma before later ones, and tells afterwards
    // whether "none" is due.
    for (int d = 1; d <= kDirectionCount; ++d) {
        if (screen.Button(d).enabled) {
            out << (any ? ", " : " ") << DirectionNarrationName(d);
            any = true;
        }
    }
    out << (any ? "\n" : " none\n");
    if (!display.mainStatus.panels[2].empty())
        out << display.mainStatus.panels[2] << "\n";
    return out.str();
}

std::string ModeName(int mode)
{
    static constexpr std::array<const char*, 8> kNames = {
        "examine", "take/drop", "listen", "talk", "use", "look in direction", "hint", "use-with"};
    // Modes count from 1 and the array from 0, so mode 2 reads entry 1, "take/drop". The range is
    // tested before the index is formed; 0 or 9 gives "none". A further mode needs the array size
    // and this limit changed together.
    return mode >= 1 && mode <= 8 ? kNames[static_cast<std::size_t>(mode - 1)] : "none";
}

} // namespace zolv::play
