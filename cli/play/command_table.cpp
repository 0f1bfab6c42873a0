// command_table.cpp: the table of commands and the dispatch of a line.
#include "command_table.h"

#include "command_parser.h"
#include "file_commands.h"
#include "game_commands.h"
#include "map_command.h"
#include "map_page_commands.h"
#include "random_seed.h"
#include "testing_commands.h"
#include "turn_commands.h"

namespace zolv::play {

namespace {

// Holds the player's commands in one table and runs a typed line by looking up its first word
// there. An entry says on which screen it may be used, whether it needs the testing mode, how help
// describes it and which function runs it. Applies is the one test of whether an entry is
// available: RunCommand refuses by it and HelpText leaves entries out by it, so help lists what
// would be accepted at that moment. WhyNot puts a refusal into words. The session's display is
// read anew for each test, so the answer can change from one line to the next.
bool Applies(const PlayContext& c, const CommandEntry& command)
{
    // Tells the two screens apart: true with a game on the screen, false on the Welcome screen.
    const bool playing = c.session.Display().mainVisible;
    // There is no default, so a value of Where without a case of its own would be treated like
    // Both.
    switch (command.where) {
    case Where::Welcome:
        if (playing)
            return false;
        break;
    case Where::Game:
        if (!playing)
            return false;
        break;
    case Where::Both:
        break;
    }
    // Reached only when the screen fits. The visible Item List menu is taken as the sign of the
    // testing mode, and entries that are not for testing pass without it.
    return !command.testing || c.session.Display().controls.itemListMenuVisible;
}

// To be called only after Applies has said no. It goes through the screen tests again, so that the
// testing mode is the one reason left for the last line; for an entry that does apply, that line
// would be untrue. An entry that fails on both counts, such as items on the Welcome screen, is
// told about the missing game first.
std::string WhyNot(const PlayContext& c, const CommandEntry& command)
{
    const std::string name = command.name;
    if (command.where == Where::Welcome && c.session.Display().mainVisible)
        return name + " is a button of the Welcome screen (try welcome first).";
    if (command.where == Where::Game && !c.session.Display().mainVisible)
        return name + " needs a game on the screen (try new, load or continue).";
    return name + " needs the game's testing mode.";
}

} // namespace

// Dispatch and help both walk this table, so a new command needs a row here and its function, and
// help lists the rows in this order. A name must be in lower case, because SplitCommand lowers
// what was typed, and must not occur twice, because the first match wins. Two names may share a
// function, as load and open do.
const std::vector<CommandEntry>& Commands()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A row gives the name, the screen, whether the testing mode is needed, the usage, the
    // help text and the function.
    static const std::vector<CommandEntry> commands{
        {"examine", Where::Game, false, "examine ENTRY", "examine a list entry (by its number or name)",
         ExamineCommand},
        {"take", Where::Game, false, "take ENTRY", "take an entry of the environment list", TakeCommand},
        {"drop", Where::Game, false, "drop ENTRY", "drop an entry of the inventory list", DropCommand},
        {"listen", Where::Game, false, "listen ENTRY", "listen to an entry", ListenCommand},
        {"talk", Where::Game, false, "talk ENTRY", "talk to an entry", TalkCommand},
        {"use", Where::Game, false, "use ENTRY [with ENTRY]", "use an entry, or use it with another", UseCommand},
        {"hint", Where::Game, false, "hint ENTRY", "ask for a hint on an entry", HintCommand},
        {"go", Where::Game, false, "go DIRECTION", "move (n, ne, e, se, s, sw, w, nw, up, down)", GoCommand},
        {"look", Where::Both, false, "look [DIRECTION]", "look in a direction; alone, show the screen again",
         LookCommand},
        {"throw", Where::Game, false, "throw ENTRY DIRECTION", "throw an entry in a direction", ThrowCommand},
        {"mode", Where::Game, false, "mode [NAME]", "show or choose the action mode", ModeCommand},
        {"click", Where::Game, false, "click env|inv N | compass DIR|panel [left|right]",
         "click a list entry or the compass as the mouse does", ClickCommand},
        {"rightmouse", Where::Game, false, "rightmouse cycle|default", "what the right mouse button does",
         RightMouseCommand},
        {"default", Where::Game, false, "default MODE", "the action the right mouse button applies",
         DefaultCommand},
        {"new", Where::Both, false, "new", "start a new game", NewCommand},
        {"load", Where::Both, false, "load [FILE]", "load a saved game position", OpenCommand},
        {"open", Where::Both, false, "open [FILE]", "load a saved game position", OpenCommand},
        {"continue", Where::Welcome, false, "continue", "continue the last game", ContinueCommand},
        {"install", Where::Welcome, false, "install [FILE]", "install a master file (.ZLV)", InstallCommand},
        {"quickinstall", Where::Game, false, "quickinstall", "install Master Files/QuickInstall.ZLV",
         QuickInstallCommand},
        {"save", Where::Game, false, "save", "save the game position", SaveCommand},
        {"saveas", Where::Game, false, "saveas [FILE]", "save the game position as a file", SaveAsCommand},
        {"undo", Where::Game, false, "undo", "take back the last turn", UndoCommand},
        {"transcript", Where::Game, false, "transcript FILE", "write the narration of the turns (.html: as HTML)",
         TranscriptCommand},
        {"welcome", Where::Game, false, "welcome", "show the Welcome screen", WelcomeCommand},
        {"about", Where::Game, false, "about", "about the game", AboutCommand},
        {"map", Where::Game, false, "map LEVEL FILE.png [x4|x2|x1]", "write the picture of a map level",
         MapCommand},
        {"page", Where::Game, false, "page map|main", "show the Map page or the Main Game page", PageCommand},
        {"level", Where::Game, false, "level N", "Map page: choose a level's tab", LevelCommand},
        {"select", Where::Game, false, "select LEVEL COLUMN ROW", "Map page: select the room in a grid cell",
         SelectCommand},
        {"roominfo", Where::Game, false, "roominfo", "the selected room's description and note", RoomInfoCommand},
        {"note", Where::Game, false, "note [TEXT]", "read the selected room's note, or write TEXT in it",
         NoteCommand},
        {"savenote", Where::Game, false, "savenote", "Notes: Save", SaveNoteCommand},
        {"resetnote", Where::Game, false, "resetnote", "Notes: Reset (the stored note back)", ResetNoteCommand},
        {"clearnote", Where::Game, false, "clearnote", "Notes: Clear All", ClearNoteCommand},
        {"lock", Where::Game, false, "lock on|off", "Map page: Lock Selected to Current", LockCommand},
        {"centre", Where::Game, false, "centre current|selected", "Map page: View Current or Selected Room",
         CentreCommand},
        {"zoom", Where::Game, false, "zoom x4|x2|x1", "Map page: zoom the level shown", ZoomCommand},
        {"items", Where::Game, true, "items", "the Item List tool's tree", ItemsCommand},
        {"moveto", Where::Game, true, "moveto NODE", "Item List: Move To", MoveToCommand},
        {"takedrop", Where::Game, true, "takedrop NODE", "Item List: Take/Drop", TakeDropCommand},
        {"details", Where::Game, true, "details NODE", "Item List: View Details", DetailsCommand},
        {"gvs", Where::Game, true, "gvs", "Item List: Report on GVs", GVsCommand},
        {"viewer", Where::Game, true, "viewer [on|off|breakpoints]",
         "Tools > View Procedures (breakpoints: only procedures holding one)", ViewerCommand},
        {"seed", Where::Both, false, "seed N", "fix the random numbers (for repeatable scripts)", SeedCommand},
        {"help", Where::Both, false, "help", "the commands offered now", HelpCommand},
        {"gettingstarted", Where::Game, false, "gettingstarted", "Help > Getting Started", GettingStartedCommand},
        {"testinghelp", Where::Game, false, "testinghelp", "Help > Testing Utilities", TestingHelpCommand},
        {"gamehelp", Where::Game, false, "gamehelp", "the Help menu's entry for the game's own help",
         GameHelpCommand},
        {"quit", Where::Both, false, "quit", "close the window (the game asks to save)", QuitCommand},
    };
    return commands;
}

void RunCommand(PlayContext& context, const std::string& line)
{
    // Only the name is lowered: "TAKE Lamp" finds take and hands it "Lamp".
    const CommandLine command = SplitCommand(line);
    for (const CommandEntry& entry : Commands()) {
        // The whole name has to match; a shortened one such as "exam" is not taken for examine. An
        // empty line matches no entry and is answered as not understood.
        if (command.name != entry.name)
            continue;
        // A known name that does not apply ends the search with its reason, so the player is not
        // told that the command is unknown.
        if (!Applies(context, entry)) {
            context.Explain(WhyNot(context, entry));
            return;
        }
        // The command gets the rest as one text and has to split it itself; it is empty when
        // nothing followed the name.
        entry.run(context, command.rest);
        return;
    }
    context.Explain("Not understood: " + line + " (type help for the commands)");
}

std::string HelpText(const PlayContext& context)
{
    std::string text = "Commands here (ENTRY and NODE by number or name; paths from the program directory):\n";
    for (const CommandEntry& entry : Commands()) {
        // On the Welcome screen, for example, continue is listed and go is left out; with a game
        // on the screen it is the other way round.
        if (!Applies(context, entry))
            continue;
        std::string usage = entry.usage;
        // Fills the usage up to 34 characters so the help texts line up: "look [DIRECTION]" has 16
        // and gets 18 blanks. One that is too long for the column still gets one blank, as the
        // usage of click does, going from 48 to 49; a plain resize to 34 would cut it off.
        usage.resize(std::max<std::size_t>(usage.size() + 1, 34), ' ');
        text += "  " + usage + entry.help + "\n";
    }
    // These are the conditions under which the viewer command itself applies, so its help appears
    // only together with that command's line.
    if (context.session.Display().mainVisible && context.session.Display().controls.itemListMenuVisible)
        text += ViewerHelpText();
    return text;
}

} // namespace zolv::play
