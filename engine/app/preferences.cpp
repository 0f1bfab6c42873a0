// preferences.cpp: the player's own preferences file, one "key=value" per line.
#include "engine/app/preferences.h"

#include "engine/common/files.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace zolv {

namespace fs = std::filesystem;

namespace {

// Upper bound on what ReadPreferences takes in: 1 << 20 is 1,048,576 bytes, and whatever lies
// beyond is ignored, so an oversized file cannot make the program hold it all.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Accepts text only when all of it is one decimal int: "110" gives 110, while "", " 110", "+110",
// "110%" and a number too large for int give nothing.
std::optional<int> ParseInt(std::string_view text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use without reporting an error, so the end
    // pointer has to be checked as well; for "110%" it points at the "%".
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string_view ThemeName(Theme theme)
{
    switch (theme) {
    case Theme::Light: return "light";
    case Theme::Dark: return "dark";
    case Theme::System: break;
    }
    return "system";
}

// A recent entry: "master|position <TAB> absolute path <TAB> title".
std::optional<RecentGame> ParseRecent(std::string_view text)
{
    const std::size_t first = text.find('\t');
    // Without a first tab, second becomes npos too, so the single test below covers both missing
    // separators.
    const std::size_t second = first == std::string_view::npos ? first : text.find('\t', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    RecentGame game;
    const std::string_view kind = text.substr(0, first);
    if (kind == "master")
        game.kind = RecentKind::MasterFile;
    else if (kind == "position")
        game.kind = RecentKind::Position;
    else
        return std::nullopt;
    // For "master<TAB>/g/a.ZLV<TAB>Tide" first is 6 and second is 15, so the path takes 15 - 6 - 1
    // = 8 characters from position 7 and the title starts at 16.
    game.path = fs::path(std::string(text.substr(first + 1, second - first - 1)));
    if (!game.path.is_absolute())
        return std::nullopt;
    game.title = std::string(text.substr(second + 1));
    return game;
}

// Tabs and line ends would break the line format; a title never needs them.
std::string OneLine(const std::string& text)
{
    std::string line = text;
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return line;
}

// A title can have its tabs and line ends replaced, but a changed path would name another file, so
// WritePreferences drops such an entry instead.
bool FitsOnALine(const fs::path& path)
{
    const std::string text = path.string();
    return text.find_first_of("\t\r\n") == std::string::npos;
}

} // namespace

Preferences ReadPreferences(const fs::path& file)
{
    Preferences preferences;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return preferences;
    std::string bytes;
    bytes.resize(kMaxFileBytes);
    // A file shorter than the buffer sets the stream's fail state, which is expected here; gcount
    // gives the bytes really read and the buffer is cut to that.
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    std::istringstream lines(bytes);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only the first "=" separates key and value, so the paths and titles of recent entries
        // may contain more of them.
        const std::size_t equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string::npos)
            continue;
        // Both views point into line and last only until the next getline, so whatever is kept
        // must be copied, as ParseRecent does.
        const std::string_view key = std::string_view(line).substr(0, equals);
        const std::string_view value = std::string_view(line).substr(equals + 1);
        if (key == "theme") {
            if (value == "light")
                preferences.theme = Theme::Light;
            else if (value == "dark")
                preferences.theme = Theme::Dark;
            else if (value == "system")
                preferences.theme = Theme::System;
        } else if (key == "use-game-colours") {
            if (value == "yes" || value == "no")
                preferences.useGameColours = value == "yes";
        } else if (key == "zoom") {
            const auto zoom = ParseInt(value);
            // Only the range is checked, not membership of the steps: 105 is accepted, 49 and 301
            // are not. The [-1] past the end is the last step, 300.
            if (zoom && *zoom >= kZoomSteps[0] && *zoom <= std::end(kZoomSteps)[-1])
                preferences.zoomPercent = *zoom;
        } else if (key == "recent" && preferences.recent.size() < kRecentGamesMax) {
            const auto game = ParseRecent(value);
            const auto samePath = [&](const RecentGame& g) { return game && g.path == game->path; };
            // Of two entries with the same path the earlier line wins, which keeps the newer one
            // because the list is written newest first.
            if (game && std::none_of(preferences.recent.begin(), preferences.recent.end(), samePath))
                preferences.recent.push_back(*game);
        }
    }
    return preferences;
}

// The text is built from preferences alone, so comments and unknown keys that ReadPreferences
// skipped are not written back.
bool WritePreferences(const fs::path& file, const Preferences& preferences)
{
    std::ostringstream out;
    out << "# ZOLV Player preferences; ZPPos.dat holds the window places.\n";
    out << "theme=" << ThemeName(preferences.theme) << "\n";
    out << "use-game-colours=" << (preferences.useGameColours ? "yes" : "no") << "\n";
    out << "zoom=" << preferences.zoomPercent << "\n";
    for (const RecentGame& game : preferences.recent) {
        if (!FitsOnALine(game.path))
            continue;
        out << "recent=" << (game.kind == RecentKind::MasterFile ? "master" : "position") << '\t'
            << game.path.string() << '\t' << OneLine(game.title) << "\n";
    }
    return WriteFileAtomically(file, out.str());
}

// Relies on kZoomSteps being in ascending order: the first larger step is the nearest. 100 and 105
// both give 110, and 300 stays 300.
int ZoomedIn(int percent)
{
    for (const int step : kZoomSteps) {
        if (step > percent)
            return step;
    }
    return std::end(kZoomSteps)[-1];
}

// The same search from the top down: 100 gives 90, 105 gives 100, and 50 stays 50.
int ZoomedOut(int percent)
{
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it) {
        if (*it < percent)
            return *it;
    }
    return kZoomSteps[0];
}

Appearance ShownAppearance(const Appearance& game, const Preferences& preferences)
{
    Appearance shown = game;
    if (preferences.zoomPercent != kActualSize) {
        // Dividing by 100.0 keeps the fraction for round, which takes halves away from zero: size
        // 9 at 150 percent is 13.5 and becomes 14.
        const double scaled = std::round(game.size * preferences.zoomPercent / 100.0);
        shown.size = std::max(1, static_cast<int>(scaled));
    }
    if (!preferences.useGameColours) {
        shown.fontColour = Colour::System(SystemColour::WindowText);
        shown.background = Colour::System(SystemColour::Window);
    }
    return shown;
}

// path and title must not refer to an entry of preferences.recent, because the removal below moves
// or destroys entries before they are copied.
void AddRecentGame(Preferences& preferences, RecentKind kind, const fs::path& path, const std::string& title)
{
    RemoveRecentGame(preferences, path);
    preferences.recent.insert(preferences.recent.begin(), RecentGame{kind, path, title});
    // Inserting into a full list makes eleven entries; the resize drops the last one, which is the
    // oldest.
    if (preferences.recent.size() > kRecentGamesMax)
        preferences.recent.resize(kRecentGamesMax);
}

bool RemoveRecentGame(Preferences& preferences, const fs::path& path)
{
    const auto before = preferences.recent.size();
    // Paths are compared as written, without asking the file system, so two spellings of one file
    // count as two entries.
    std::erase_if(preferences.recent, [&](const RecentGame& game) { return game.path == path; });
    return preferences.recent.size() != before;
}

} // namespace zolv
