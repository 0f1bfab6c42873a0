// file_dialogs.h: the open and save dialogs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zolv {

/** What a file dialog offers; the engine applies its own rules to the answer. */
struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    std::string title;
    /** Filter in the form "ZOLV Saved Games|*.ZVG". */
    std::string filter;
    /** Added by the dialog to a name typed without an extension ("ZVG"). */
    std::string defaultExtension;
    std::filesystem::path initialFolder;
    /** The file name filled in (save dialog). */
    std::string fileName;
    /** Save: ask before replacing an existing file. Open: the file must exist. */
    bool confirm = false;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    /** Shows the dialog; the chosen path, or none when the user cancelled. */
    virtual std::optional<std::filesystem::path> AskForPath(const FileDialogRequest& request) = 0;
};

} // namespace zolv
