// text_dialogs.cpp: message boxes with their buttons, and file dialogs that read a path.
#include "text_dialogs.h"

#include "prompts.h"

namespace zolv::play {

namespace fs = std::filesystem;

// Holds for one dialog only: AskForPath clears it on use, and a second call before then replaces
// the first path.
void TextDialogs::AnswerNextDialog(const fs::path& path)
{
    m_nextPath = FromProgramDir(path);
}

fs::path TextDialogs::FromProgramDir(const fs::path& path) const
{
    return path.is_absolute() ? path : m_programDir / path;
}

// With one button there is nothing to decide, so the answer is dropped.
void TextDialogs::Box(const std::string& kind, const std::string& text)
{
    ShowWindow(m_input, m_out, kind, text);
    AskFor(m_input, m_out, {"ok"}, "ok");
}

void TextDialogs::Warning(const std::string& text)
{
    Box("Warning", text);
}

void TextDialogs::Error(const std::string& text)
{
    Box("Error", text);
}

void TextDialogs::Information(const std::string& text)
{
    Box("Information", text);
}

bool TextDialogs::AskYesNo(const std::string& text)
{
    ShowWindow(m_input, m_out, "Question", text);
    // Anything but "yes" counts as no.
    return AskFor(m_input, m_out, {"yes", "no"}, "no") == "yes";
}

// Yes and no are tested by name and whatever else comes back is Cancel.
Answer TextDialogs::AskYesNoCancel(const std::string& text)
{
    ShowWindow(m_input, m_out, "Question", text);
    const std::string answer = AskFor(m_input, m_out, {"yes", "no", "cancel"}, "no");
    if (answer == "yes")
        return Answer::Yes;
    if (answer == "no")
        return Answer::No;
    return Answer::Cancel;
}

// path is changed in place: a save may gain the default extension, and the caller goes on with the
// changed path.
bool TextDialogs::Acceptable(const FileDialogRequest& request, fs::path& path)
{
    std::error_code ec;
    if (request.kind == FileDialogRequest::Kind::Save) {
        // The extension is added before the check for an existing file, so the question concerns
        // the name really written: "hall" with default "sav" is tested as "hall.sav". A name such
        // as "hall.2" already has an extension and stays.
        if (!path.has_extension() && !request.defaultExtension.empty())
            path += "." + request.defaultExtension;
        if (request.confirm && fs::exists(path, ec)) {
            ShowWindow(m_input, m_out, "Confirm Save As",
                       path.filename().string() + " already exists.\rDo you want to replace it?");
            return AskFor(m_input, m_out, {"yes", "no"}, "no") == "yes";
        }
        return true;
    }
    // A folder is refused as well as a missing file. Without confirm the path is accepted
    // unchecked, and the engine meets the missing file itself.
    if (request.confirm && !fs::is_regular_file(path, ec)) {
        m_out.Write("File not found: " + path.string() + "\n");
        return false;
    }
    return true;
}

std::optional<fs::path> TextDialogs::AskForPath(const FileDialogRequest& request)
{
    if (m_nextPath) {
        fs::path path = *m_nextPath;
        // Cleared before the checks, so a refused path cannot answer a later dialog. A refusal
        // here ends the dialog with no path instead of asking for another.
        m_nextPath.reset();
        if (!Acceptable(request, path))
            return std::nullopt;
        return path;
    }
    const std::string title = request.title.empty()
                                  ? std::string(request.kind == FileDialogRequest::Kind::Save ? "Save As" : "Open")
                                  : request.title;
    ShowWindow(m_input, m_out, title, request.filter + ", in " + request.initialFolder.string());
    // Asks again only when Acceptable refuses, for example after "no" to replacing a file. End of
    // input has to count as cancel, or a script that ran out would keep this loop going forever.
    while (true) {
        const auto answer = m_input.Read("(file name, or cancel) ");
        if (!answer || Lower(*answer) == "cancel") {
            if (!answer)
                m_out.Write("(no more input: cancel)\n");
            return std::nullopt;
        }
        // A bare name is taken in the dialog's folder, as the dialog opens there; other paths start at the
        // program directory.
        const fs::path typed(*answer);
        // "hall.sav" lands in the dialog's folder, but "./hall.sav" has a parent path and so
        // starts at the program directory. An absolute path also has one, and FromProgramDir
        // returns it unchanged.
        fs::path path = typed.has_parent_path() ? FromProgramDir(typed) : request.initialFolder / typed;
        if (Acceptable(request, path))
            return path;
    }
}

} // namespace zolv::play
