// turn_commands.cpp: undo of the last turn and the export of the transcript.
#include "turn_commands.h"

#include "engine/app/turn_records.h"
#include "engine/common/files.h"

namespace zolv::play {

namespace {

bool IsHtml(const std::filesystem::path& path)
{
    // Upper-casing lets .html and .Html match alike. Just the last extension counts, so
    // notes.html.txt becomes plain text.
    const std::string extension = ToUpper(path.extension().string());
    return extension == ".HTML" || extension == ".HTM";
}

} // namespace

void UndoCommand(PlayContext& c, const std::string& args)
{
    if (!args.empty()) {
        c.Explain("undo takes back one turn; say it again for more.");
        return;
    }
    if (!CanUndo(c.session)) {
        c.Explain("Nothing to undo.");
        return;
    }
    // The turn and remaining counts come from the result, so the message describes the state after
    // the undo.
    const UndoResult result = UndoTurn(c.session);
    c.Explain("Turn undone; back at turn " + std::to_string(result.turn) + " (" + std::to_string(result.remaining) +
              " more can be undone).");
}

void TranscriptCommand(PlayContext& c, const std::string& args)
{
    if (args.empty()) {
        c.Explain("Say transcript FILE: plain text, or HTML when the name ends in .html or .htm.");
        return;
    }
    const std::filesystem::path path = c.ports.dialogs.FromProgramDir(args);
    const zolv::Transcript& transcript = c.session.GameTranscript();
    const std::string title = c.session.Display().applicationTitle;
    const std::string text = IsHtml(path) ? transcript.Html(title.empty() ? "Transcript" : title) : transcript.PlainText();
    if (!WriteFileAtomically(path, text)) {
        c.Explain("The transcript could not be written to " + path.string());
        return;
    }
    c.Explain("Transcript of " + std::to_string(transcript.Entries().size()) + " turns written to " + path.string());
}

} // namespace zolv::play
