// named_file.h: a game file named on the command line or dropped onto a window.
#pragma once

#include "engine/app/session.h"
#include "engine/ports/file_dialogs.h"

#include <filesystem>
#include <optional>

namespace zolv {

/** What a named file is, by its extension in any letter case. */
enum class NamedFileKind { MasterFile, Position, Other };

NamedFileKind KindOfNamedFile(const std::filesystem::path& path);

/**
 * The front end's file dialogs with one answer given in advance: the next
 * open dialog answers with the preset path instead of asking, every other
 * dialog (a save dialog among them) still asks the player.
 */
class NamedFileDialogs : public FileDialogs {
public:
    explicit NamedFileDialogs(FileDialogs& dialogs) : m_dialogs(dialogs) {}

    /** The next open dialog answers path. */
    void Preset(const std::filesystem::path& path) { m_preset = path; }
    /** Forgets an answer no dialog took. */
    void Clear() { m_preset.reset(); }

    std::optional<std::filesystem::path> AskForPath(const FileDialogRequest& request) override;

private:
    FileDialogs& m_dialogs;
    std::optional<std::filesystem::path> m_preset;
};

/**
 * Opens a named file as the menus would, with their questions: a master file
 * goes through the Welcome screen's Install (from the main window the Welcome
 * screen is shown first, as File > Welcome does), a position through Load on
 * the Welcome screen or File > Open in the main window. The open dialog those
 * operations show is answered with path. Any other file is refused with an
 * error. dialogs must be the session's file dialogs.
 */
void OpenNamedFile(Session& session, NamedFileDialogs& dialogs, const std::filesystem::path& path);

} // namespace zolv
