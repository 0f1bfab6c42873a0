// named_file.cpp: installing or loading a file named on the command line or dropped onto a window.
#include "engine/app/named_file.h"

#include "engine/app/file_menu.h"
#include "engine/app/welcome.h"
#include "engine/common/files.h"
#include "engine/world/turn_cycle.h"

namespace zolv {

namespace {

void ResumeGame(Session& session)
{
    DisplayModel& display = session.Display();
    display.welcomeVisible = false;
    display.mainVisible = true;
    session.Changed(DisplayPart::Windows);
}

} // namespace

NamedFileKind KindOfNamedFile(const std::filesystem::path& path)
{
    const std::string extension = ToUpper(path.extension().string());
    if (extension == ".ZLV")
        return NamedFileKind::MasterFile;
    if (extension == ".ZVG")
        return NamedFileKind::Position;
    return NamedFileKind::Other;
}

std::optional<std::filesystem::path> NamedFileDialogs::AskForPath(const FileDialogRequest& request)
{
    if (request.kind == FileDialogRequest::Kind::Open && m_preset) {
        std::optional<std::filesystem::path> answer = std::move(m_preset);
        m_preset.reset();
        return answer;
    }
    return m_dialogs.AskForPath(request);
}

void OpenNamedFile(Session& session, NamedFileDialogs& dialogs, const std::filesystem::path& path)
{
    if (session.Ending())
        return;
    const NamedFileKind kind = KindOfNamedFile(path);
    if (kind == NamedFileKind::Other) {
        session.GetPorts().dialogs.Error("Invalid File to Open");
        return;
    }
    const bool playing = session.Display().mainVisible;
    dialogs.Preset(path);
    if (kind == NamedFileKind::MasterFile) {
        // Install lives on the Welcome screen; its question knows about the game left running.
        if (playing)
            ShowWelcomeScreen(session);
        WelcomeInstall(session);
        // Nothing was installed (the player said No, or the file was refused): the game goes on.
        if (playing && !session.Ending() && session.Db().WorkingDirectoryComplete())
            ResumeGame(session);
    } else if (playing) {
        MainWindowOpen(session);
    } else {
        WelcomeLoad(session);
    }
    // A question answered No leaves the answer untaken; the next dialog must ask again.
    dialogs.Clear();
}

} // namespace zolv
