// packages.h: game packages: load, save, install, and the working directory.
#pragma once

#include "engine/app/session.h"

#include <filesystem>
#include <string>

namespace zolv {

inline constexpr const char* kInitialDatabase = "INITIAL.ZLV";

/**
 * Expands a package into PData and initialises the game from it. A missing,
 * unreadable or empty package is refused with a warning and leaves the game
 * as it was; a package whose tables do not open falls back to INITIAL.ZLV; a
 * broken INITIAL.ZLV is a fatal error. True when a game was loaded (possibly
 * the initial one after a fall-back).
 */
bool LoadPosition(Session& session, const std::filesystem::path& path, StatusBarId bar);

/** New Game: loads INITIAL.ZLV and starts the game. */
void RestoreInitialPosition(Session& session);

/**
 * Packs PData into path (written beside it and renamed into place). On failure
 * the previous file and the game in memory stay as they were; returns whether
 * the file was written.
 */
bool SavePosition(Session& session, const std::filesystem::path& path, bool showProgress);

/** Save from the menu: to the current file, or Save As for a game never saved. */
bool SaveFromMenu(Session& session);

/** Asks for a file name and saves; false when the user cancelled or the save failed. */
bool SaveAs(Session& session);

/** Where the open dialog was started from. */
enum class OpenMode { Welcome = 1, MainWindow = 2 };

/** What the open dialog did. */
struct OpenResult {
    /** A file was chosen and loading ran, whatever its outcome. */
    bool chosen = false;
    /** A game is loaded and ready to start. */
    bool loaded = false;
};

/** Asks for a position and loads it. */
OpenResult OpenDialog(Session& session, OpenMode mode);

/** Asks whether to save a modified game; true when the caller may go on. */
bool AskToSave(Session& session);

/** Asks for a master file and installs it as INITIAL.ZLV; true when installed. */
bool InstallMasterFile(Session& session);

/** Installs "Master Files/QuickInstall.ZLV" after a question, then shows the Welcome screen. */
void QuickInstall(Session& session);

/** Deletes the files of PData, keeping the title files when asked; false after a fatal error. */
bool ClearWorkingDirectory(Session& session, bool keepTitleFiles);

/** The main window caption: the application title, " - " and the file name without ".ZVG". */
void SetMainCaption(Session& session, const std::string& fileName);

/** The first status panel of the Welcome screen when it is shown, else of the main window. */
void SetStatusText(Session& session, const std::string& text);

} // namespace zolv
