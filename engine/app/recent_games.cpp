// recent_games.cpp: the games last installed, loaded or saved.
#include "engine/app/recent_games.h"

#include "engine/app/game_settings.h"

namespace zolv {

namespace fs = std::filesystem;

namespace {

// The title row of table C, opened for the moment when the game is not running.
std::string GameTitle(Session& session)
{
    GameDatabase& db = session.Db();
    const bool wasOpen = db.Get(TableId::C).IsOpen();
    // The table is closed below only when this call opened it, so a running game keeps its own
    // open. If it cannot be opened the title is empty, and RecentGameCaption falls back to the
    // file name.
    if (!wasOpen && !db.OpenTable(TableId::C))
        return {};
    std::string title = SettingsText(db, 1).value_or("");
    if (!wasOpen)
        db.Get(TableId::C).Close();
    return title;
}

} // namespace

void RememberRecentGame(Session& session, RecentKind kind, const fs::path& path)
{
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec)
        return;
    // Stored absolute, so the entry still works from another working directory; a/../b.zvg and
    // b.zvg give the same path.
    AddRecentGame(session.Prefs(), kind, absolute.lexically_normal(), GameTitle(session));
    WritePreferences(session.PreferencesPath(), session.Prefs());
    session.Changed(DisplayPart::Menus);
}

std::optional<fs::path> TakeRecentGame(Session& session, std::size_t index)
{
    Preferences& preferences = session.Prefs();
    if (index >= preferences.recent.size())
        return std::nullopt;
    // A copy, because the entry is removed from the list while its path is still needed for the
    // message.
    const RecentGame game = preferences.recent[index];
    std::error_code ec;
    // A folder of that name, or an error while asking, counts as gone too.
    if (!fs::is_regular_file(game.path, ec)) {
        RemoveRecentGame(preferences, game.path);
        WritePreferences(session.PreferencesPath(), preferences);
        session.Changed(DisplayPart::Menus);
        session.GetPorts().dialogs.Information(game.path.string() +
                                               " is no longer there; it was taken off the recent games.");
        return std::nullopt;
    }
    return game.path;
}

std::string RecentGameCaption(const RecentGame& game)
{
    const std::string file = game.path.filename().string();
    if (game.title.empty())
        return file;
    return game.title + " (" + file + ")";
}

} // namespace zolv
