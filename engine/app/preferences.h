// preferences.h: the player's own preferences beside ZPPos.dat: theme, game colours, text zoom, recent games.
#pragma once

#include "engine/app/display_model.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace zolv {

/** The file of our preferences in the program directory; ZPPos.dat keeps its fixed format. */
inline constexpr const char* kPreferencesFile = "zolv-preferences.ini";

/** The window's own colours. System takes the platform palette as it comes. */
enum class Theme { System, Light, Dark };

enum class RecentKind { MasterFile, Position };

struct RecentGame {
    RecentKind kind = RecentKind::Position;
    std::filesystem::path path;
    /** The game's title when it was installed, loaded or saved; may be empty. */
    std::string title;
    bool operator==(const RecentGame&) const = default;
};

/** How many recent games are remembered. */
inline constexpr std::size_t kRecentGamesMax = 10;

/** The zoom steps of View > Zoom In / Zoom Out, in percent of the game's text size. */
inline constexpr int kZoomSteps[] = {50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
inline constexpr int kActualSize = 100;

struct Preferences {
    Theme theme = Theme::System;
    /** Off: the lists, memos and windows of play take the theme's colours instead of the game's. */
    bool useGameColours = true;
    /** The text of the lists, memos, conversation and reports, in percent. */
    int zoomPercent = kActualSize;
    /** Newest first, at most kRecentGamesMax, no path twice. */
    std::vector<RecentGame> recent;
    bool operator==(const Preferences&) const = default;
};

/**
 * Reads the preferences file. A missing or unreadable file gives the
 * defaults; a line that cannot be read, an unknown key or a value out of range
 * leaves that preference at its default; recent entries past the limit or
 * naming a relative path are left out.
 */
Preferences ReadPreferences(const std::filesystem::path& file);

/** Writes the preferences file atomically; false when it could not be written. */
bool WritePreferences(const std::filesystem::path& file, const Preferences& preferences);

/** The next zoom step up or down from percent (a value between steps moves to the neighbouring step). */
int ZoomedIn(int percent);
int ZoomedOut(int percent);

/**
 * What a display group looks like with the preferences: its size scaled by
 * the zoom (at least 1 point), and without game colours the theme's text and
 * background colours in place of the game's.
 */
Appearance ShownAppearance(const Appearance& game, const Preferences& preferences);

/** Puts path first in the recent games (moving it up when it is there already), keeping the limit. */
void AddRecentGame(Preferences& preferences, RecentKind kind, const std::filesystem::path& path,
                   const std::string& title);

/** Takes the entry for path off the recent games; false when there was none. */
bool RemoveRecentGame(Preferences& preferences, const std::filesystem::path& path);

} // namespace zolv
