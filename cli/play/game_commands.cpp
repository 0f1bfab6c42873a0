// game_commands.cpp: verbs on list entries, the compass, the action modes and the right mouse button.
#include "game_commands.h"

#include "command_parser.h"
#include "engine/app/action_modes.h"
#include "entry_lookup.h"
#include "prompts.h"
#include "screen_text.h"

#include <optional>

namespace zolv::play {

namespace {

// Turns typed commands into the mode changes and clicks a player would make with the mouse. A
// handler first resolves its words to a list entry or a compass button, and a word that fails is
// explained before anything is clicked. It then sets the action mode and clicks, in that order,
// because the click is carried out under the mode in force. The mode is kept in the session, so
// use and throw can read it back after their first click to learn whether a second target is
// awaited.
const GameScreenModel& Screen(PlayContext& c)
{
    return c.session.Display().screen;
}

// The names keep the order and count of the entries, so an index from MatchName can be used
// directly on the entry vector.
std::vector<std::string> Names(const std::vector<EntryRef>& entries)
{
    std::vector<std::string> names;
    for (const EntryRef& entry : entries)
        names.push_back(entry.name);
    return names;
}

// The entry a token names on the screen; none (explained) when it names none or several.
std::optional<EntryRef> ResolveEntry(PlayContext& c, std::string_view token)
{
    // The entries are built anew from the screen for each lookup, so a number means what the lists
    // hold now. The index found belongs to this vector only; clicks need the list and index stored
    // in the entry.
    const std::vector<EntryRef> entries = NumberedEntries(Screen(c));
    const NameMatch match = MatchName(Names(entries), token);
    if (match.index < 0) {
        c.Explain(match.problem);
        return std::nullopt;
    }
    return entries[static_cast<std::size_t>(match.index)];
}

// The compass button of a direction named by word, when it can be clicked.
std::optional<int> ResolveDirection(PlayContext& c, std::string_view word)
{
    // The word must parse before the button is looked up, since there is no button to ask about
    // without a direction. An empty word gets a question, an unknown one a refusal, and both list
    // the valid names.
    const std::optional<int> d = ParseDirection(word);
    if (!d) {
        c.Explain(word.empty() ? std::string("Which direction? ") + kDirectionNames
                               : "\"" + std::string(word) + "\" is not a direction: " + kDirectionNames + ".");
        return std::nullopt;
    }
    if (!Screen(c).Button(*d).enabled) {
        c.Explain("The " + std::string(DirectionNarrationName(*d)) + " button of the compass is disabled here.");
        return std::nullopt;
    }
    return d;
}

bool HintsOffered(PlayContext& c)
{
    return c.session.Display().controls.hintControlsVisible;
}

// Chooses the mode and clicks the entry with the left button.
void ApplyVerb(PlayContext& c, int mode, const std::string& args, std::optional<ItemListId> onlyList)
{
    const std::optional<EntryRef> entry = ResolveEntry(c, args);
    if (!entry)
        return;
    // Take and drop use the same mode, so only this test keeps the two words apart: "take lamp"
    // for a carried lamp stops here with the advice to try drop. Without a required list, an entry
    // from either one will do.
    if (onlyList && entry->list != *onlyList) {
        c.Explain(entry->name + (*onlyList == ItemListId::Environment ? " is carried (try drop)."
                                                                      : " is not carried (try take)."));
        return;
    }
    // Nothing before this point touches the session, so a name that is refused leaves the player's
    // mode as it was.
    SetActionMode(c.session, mode);
    ClickItemList(c.session, entry->list, MouseButton::Left, entry->index);
}

// Splits "A with B" where both sides name entries; the first split that works.
std::optional<std::pair<EntryRef, EntryRef>> SplitUseWith(PlayContext& c, const std::string& args)
{
    const std::string lower = Lower(args);
    const std::vector<EntryRef> entries = NumberedEntries(Screen(c));
    const std::vector<std::string> names = Names(entries);
    std::string problem;
    // Each " with " is tried in turn, because a name may contain the word itself. "box with lid
    // with key" is tried as "box" and "lid with key", then as "box with lid" and "key". The
    // lower-case copy only finds the positions; the names are cut from args, skipping the six
    // characters of the separator.
    for (std::size_t at = lower.find(" with "); at != std::string::npos; at = lower.find(" with ", at + 1)) {
        const NameMatch first = MatchName(names, args.substr(0, at));
        const NameMatch second = MatchName(names, args.substr(at + 6));
        if (first.index >= 0 && second.index >= 0)
            return std::pair{entries[static_cast<std::size_t>(first.index)],
                             entries[static_cast<std::size_t>(second.index)]};
        // Only the first split's problem is kept, and within it the first name's problem goes
        // before the second's, so the player gets one explanation however many splits fail.
        if (problem.empty())
            problem = first.index < 0 ? first.problem : second.problem;
    }
    // UseCommand calls this function only when " with " occurs, so at least one split has failed
    // here and problem holds a message.
    c.Explain(problem);
    return std::nullopt;
}

} // namespace

void ExamineCommand(PlayContext& c, const std::string& args)
{
    // With no list required, entries lying around and entries carried can both be examined.
    ApplyVerb(c, kModeExamine, args, std::nullopt);
}

void TakeCommand(PlayContext& c, const std::string& args)
{
    ApplyVerb(c, kModeTakeDrop, args, ItemListId::Environment);
}

void DropCommand(PlayContext& c, const std::string& args)
{
    ApplyVerb(c, kModeTakeDrop, args, ItemListId::Inventory);
}

void ListenCommand(PlayContext& c, const std::string& args)
{
    ApplyVerb(c, kModeListen, args, std::nullopt);
}

void TalkCommand(PlayContext& c, const std::string& args)
{
    ApplyVerb(c, kModeTalk, args, std::nullopt);
}

void HintCommand(PlayContext& c, const std::string& args)
{
    // The test comes before ApplyVerb so that hint mode is not set in a game without hints.
    // ModeCommand and DefaultCommand make the same test.
    if (!HintsOffered(c)) {
        c.Explain("Hints are not offered in this game.");
        return;
    }
    ApplyVerb(c, kModeHint, args, std::nullopt);
}

void UseCommand(PlayContext& c, const std::string& args)
{
    // Without " with " this is an ordinary one-entry verb, and the game itself may then wait in
    // use-with mode for a second click.
    if (Lower(args).find(" with ") == std::string::npos) {
        ApplyVerb(c, kModeUse, args, std::nullopt);
        return;
    }
    const auto pair = SplitUseWith(c, args);
    if (!pair)
        return;
    // Both entries have been resolved by now, so a misspelt second name cannot leave the use half
    // done.
    SetActionMode(c.session, kModeUse);
    ClickItemList(c.session, pair->first.list, MouseButton::Left, pair->first.index);
    // Use-with mode after the first click means that a second target is awaited. In another mode
    // the first entry has already been used alone, and a second click would be a separate action
    // on the other entry.
    if (c.session.State().actionMode != kModeUseWith) {
        c.Explain("(" + pair->first.name + " was used on its own, so there was nothing to use it with.)");
        return;
    }
    // The first click passed no turn, so the lists still hold the second entry where it was.
    ClickItemList(c.session, pair->second.list, MouseButton::Left, pair->second.index);
}

void GoCommand(PlayContext& c, const std::string& args)
{
    const std::optional<int> d = ResolveDirection(c, args);
    if (!d)
        return;
    // A left click on the compass moves in every mode but Look in Direction and Use-with.
    if (CompassCursor(c.session.State().actionMode) != kCompassMove)
        SetActionMode(c.session, kModeExamine);
    ClickCompass(c.session, MouseButton::Left, *d);
}

void LookCommand(PlayContext& c, const std::string& args)
{
    // Plain look only prints the screen again, so it is handled before the test for a running
    // game; looking in a direction needs the compass.
    if (args.empty()) {
        c.ports.screen.ShowAgain();
        return;
    }
    if (!c.Playing()) {
        c.Explain("look in a direction needs a game on the screen (try new, load or continue).");
        return;
    }
    const std::optional<int> d = ResolveDirection(c, args);
    if (!d)
        return;
    // Looking changes what a compass click does, which is why GoCommand checks the compass cursor
    // and leaves this mode before it moves.
    SetActionMode(c.session, kModeLookDir);
    ClickCompass(c.session, MouseButton::Left, *d);
}

void ThrowCommand(PlayContext& c, const std::string& args)
{
    // The last word is the direction and all before it is the entry, so names may contain spaces:
    // "old lamp north" gives "old lamp" and "north".
    const std::size_t split = args.find_last_of(" \t");
    if (split == std::string::npos) {
        c.Explain("Say what to throw and where: throw ENTRY DIRECTION.");
        return;
    }
    const std::string direction = args.substr(split + 1);
    // Searching back from the split drops all the blanks between the two parts. If only blanks
    // come before it, the search returns npos, adding 1 wraps to 0, and the empty name is refused
    // by MatchName.
    const std::optional<EntryRef> entry = ResolveEntry(c, args.substr(0, args.find_last_not_of(" \t", split) + 1));
    if (!entry)
        return;
    // The direction is checked before the first click, so a wrong or disabled one does not leave
    // the entry waiting for a target.
    const std::optional<int> d = ResolveDirection(c, direction);
    if (!d)
        return;
    SetActionMode(c.session, kModeUse);
    ClickItemList(c.session, entry->list, MouseButton::Left, entry->index);
    // A throw is a use whose second target is a compass button. If the entry did not enter
    // use-with mode, the compass click is skipped, as it would act under some other mode.
    if (c.session.State().actionMode != kModeUseWith) {
        c.Explain("(" + entry->name + " was used on its own, so there was nothing to throw.)");
        return;
    }
    ClickCompass(c.session, MouseButton::Left, *d);
}

void ModeCommand(PlayContext& c, const std::string& args)
{
    const ProgramState& state = c.session.State();
    // Without an argument the command only reports: the current mode and what the right button
    // does, with the default action named when it applies.
    if (args.empty()) {
        c.Explain("Mode: " + ModeName(state.actionMode) + "; right mouse: " +
                  (state.rightMouse == RightMouseMode::CycleThrough
                       ? std::string("cycle through")
                       : "default action (" + ModeName(state.defaultAction) + ")"));
        return;
    }
    const std::optional<int> mode = ParseMode(args);
    if (!mode) {
        c.Explain("\"" + args + "\" is not a mode: " + kModeNames + ".");
        return;
    }
    // Hint parses as a mode in every game, so whether this game offers it has to be tested
    // separately.
    if (*mode == kModeHint && !HintsOffered(c)) {
        c.Explain("Hints are not offered in this game.");
        return;
    }
    SetActionMode(c.session, *mode);
    c.Explain("Mode: " + ModeName(*mode));
}

void ClickCommand(PlayContext& c, const std::string& args)
{
    std::vector<std::string> words = Words(args);
    MouseButton button = MouseButton::Left;
    if (words.size() >= 2) {
        // The button is optional and is taken off the end only when it parses. "env 2 right"
        // leaves "env 2" with the right button, while "env 2" keeps both words and the left
        // button.
        if (const auto parsed = ParseButton(words.back())) {
            button = *parsed;
            words.pop_back();
        }
    }
    // Taking the front of an empty vector is undefined, so the empty case is settled before the
    // word count is tested.
    const std::string where = words.empty() ? "" : Lower(words.front());
    // Exactly two words must remain, so an entry whose name has several words is clicked by its
    // number or by one word that begins its name.
    if (words.size() != 2 || (where != "env" && where != "inv" && where != "compass")) {
        c.Explain("Say where to click: click env N, click inv N or click compass DIRECTION|panel, then left or right.");
        return;
    }
    if (where == "compass") {
        // The panel is not a direction, so it is caught before ResolveDirection would refuse it,
        // and its click passes 0 in place of a direction.
        if (Lower(words[1]) == "panel") {
            if (button == MouseButton::Left)
                c.Explain("A left click on the compass panel outside its buttons does nothing.");
            else
                ClickCompass(c.session, button, 0);
            return;
        }
        if (const std::optional<int> d = ResolveDirection(c, words[1]))
            ClickCompass(c.session, button, *d);
        return;
    }
    const std::optional<EntryRef> entry = ResolveEntry(c, words[1]);
    if (!entry)
        return;
    const ItemListId list = where == "env" ? ItemListId::Environment : ItemListId::Inventory;
    // Numbers run on through both lists. With three environment entries, "click inv 4" reaches the
    // first inventory entry, while "click inv 1" finds an environment entry and is refused here.
    if (entry->list != list) {
        c.Explain(entry->name + " is in the other list.");
        return;
    }
    // The click takes the index within the list, not the number on the screen: number 4 in that
    // example is index 0 of the inventory.
    ClickItemList(c.session, list, button, entry->index);
}

void RightMouseCommand(PlayContext& c, const std::string& args)
{
    const std::string choice = Lower(args);
    if (choice == "cycle")
        SetRightMouseMode(c.session, RightMouseMode::CycleThrough);
    else if (choice == "default")
        SetRightMouseMode(c.session, RightMouseMode::DefaultAction);
    else
        c.Explain("Say rightmouse cycle or rightmouse default.");
}

void DefaultCommand(PlayContext& c, const std::string& args)
{
    // The display enables this control, and the command follows it, so a default action cannot be
    // chosen here while the control is disabled.
    if (!c.session.Display().controls.setDefaultEnabled) {
        c.Explain("Set Default is only offered with rightmouse default.");
        return;
    }
    const std::optional<int> mode = ParseMode(args);
    // An unknown word and a hint mode that is not offered share one message here, whereas
    // ModeCommand explains them separately. The mode is read only after the test that it parsed.
    if (!mode || (*mode == kModeHint && !HintsOffered(c))) {
        c.Explain("\"" + args + "\" is not a mode to set as the default: " + kModeNames + ".");
        return;
    }
    SetDefaultAction(c.session, *mode);
    c.Explain("Default action: " + ModeName(*mode));
}

} // namespace zolv::play
