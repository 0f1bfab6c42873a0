// text_dialogs.h: message boxes and the open and save dialogs in text.
#pragma once

#include "engine/ports/dialogs.h"
#include "engine/ports/file_dialogs.h"
#include "line_input.h"
#include "printed_text.h"

#include <filesystem>
#include <optional>

namespace zolv::play {

// Message boxes print their kind and text and read a button. A file dialog
// takes the path a command gave (relative to the program directory), or asks
// for one; the save dialog adds its default extension and asks before
// replacing a file, the open dialog wants a file that exists.
class TextDialogs : public Dialogs, public FileDialogs {
public:
    TextDialogs(LineInput& input, PrintedText& out, std::filesystem::path programDir)
        : m_input(input), m_out(out), m_programDir(std::move(programDir))
    {
    }

    // The next file dialog takes path (made absolute from the program directory) without asking.
    void AnswerNextDialog(const std::filesystem::path& path);
    // A path from a command: relative ones start at the program directory.
    std::filesystem::path FromProgramDir(const std::filesystem::path& path) const;

    void Warning(const std::string& text) override;
    void Error(const std::string& text) override;
    void Information(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;

    std::optional<std::filesystem::path> AskForPath(const FileDialogRequest& request) override;

private:
    void Box(const std::string& kind, const std::string& text);
    // The dialog's own checks on a chosen path; false when the dialog would not close with it.
    bool Acceptable(const FileDialogRequest& request, std::filesystem::path& path);

    LineInput& m_input;
    PrintedText& m_out;
    std::filesystem::path m_programDir;
    std::optional<std::filesystem::path> m_nextPath;
};

} // namespace zolv::play
