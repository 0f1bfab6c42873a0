// player_actions.cpp: the player's actions on items and directions, their tasks and their defaults.
#include "engine/world/player_actions.h"

#include "engine/app/action_modes.h"
#include "engine/procedures/runner.h"
#include "engine/world/descriptions.h"
#include "engine/world/item_values.h"
#include "engine/world/messages.h"
#include "engine/world/turn_cycle.h"
#include "engine/world/world_ops.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <random>

namespace zolv {

namespace {

// Turns a click on an item or a direction into a task or a default effect. An action looks up a
// procedure number, fills the context for it, runs it and ends the turn through AfterAction; with
// no procedure it falls back to a default such as moving the item, opening a use-with or showing
// the invalid-action cursor. Moves, looks and throws also put a Decision into the play state
// before the procedure runs and read it back afterwards, which settles whether the action happens
// and is narrated. UseItem leaves the first item there too, for UseItemWith and ThrowInDirection.
constexpr const char* kExitKey = "RNum;XNum";
// The first item clicked comes before its target, so item 3 used with item 8 needs another row
// than item 8 used with item 3. The values given to Find must keep this order.
constexpr const char* kUseKey = "INum;IType;TargNum;TargType";

int CurrentRoom(Session& session)
{
    return session.World().currentRoom;
}

void Run(Session& session, int procedure)
{
    RunProcedure(session, true, procedure);
}

// Covers both forms of consent; callers compare with AllowReported separately before they narrate
// anything.
bool Allowed(Decision decision)
{
    return decision == Decision::AllowReported || decision == Decision::AllowSilent;
}

std::optional<Row> FindExit(Session& session, int room, int direction)
{
    return session.Db().Get(TableId::X).Find(kExitKey, {room, direction});
}

/** The item is the Subject, or for the room entry the Action Room; the Person Room is the current room. */
void SetItemContext(Session& session, int n, ItemType type)
{
    if (type == ItemType::Room)
        SetContext(session, 0, 0, 0, 0, n, CurrentRoom(session), 0);
    else
        SetContext(session, n, Code(type), 0, 0, 0, CurrentRoom(session), 0);
}

// Unlike SetItemContext, this keeps the item as the Subject whatever its type. Callers pass 0 as
// actionRoom for the item's own task and the current room's number when the room's task handles
// the item.
void SetSubjectContext(Session& session, int n, ItemType type, int actionRoom)
{
    SetContext(session, n, Code(type), 0, 0, actionRoom, CurrentRoom(session), 0);
}

/** Listen, Talk and Hint: the item's task and the end of the turn, or nothing but the cursor. */
void RunItemTask(Session& session, int n, ItemType type, TaskKind kind)
{
    const int task = TaskValue(session, n, type, kind);
    // Returning here skips AfterAction, so a refused click costs no turn.
    if (task <= 0) {
        ShowInvalidActionCursor(session);
        return;
    }
    SetItemContext(session, n, type);
    Run(session, task);
    AfterAction(session);
}

/** The text after the first count characters (not bytes) of text. */
std::string DropCharacters(const std::string& text, int count)
{
    std::size_t i = 0;
    for (int dropped = 0; i < text.size() && dropped < count; ++dropped) {
        ++i;
        // UTF-8 continuation bytes have 10 as their top two bits and belong to the character
        // already counted. In "Aéb" a count of 2 passes one byte for A and two for é, which leaves
        // "b".
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    // The index stops at the size of the text at the latest, so a count larger than the text gives
    // an empty string instead of an exception from substr.
    return text.substr(i);
}

// Works on a copy of the path's row and stores it with Post. A look passes onlyWhenUnused, so it
// cannot turn a travelled path back into one merely looked along; a move passes false and
// overwrites either state.
void SetExitStatus(Session& session, int room, int direction, PathStatus status, bool onlyWhenUnused)
{
    Table& exits = session.Db().Get(TableId::X);
    auto exit = exits.Find(kExitKey, {room, direction});
    if (!exit || (onlyWhenUnused && exit->Int("XStatus") != Code(PathStatus::Unused)))
        return;
    exit->Set("XStatus", Code(status));
    exits.Post(*exit);
}

/** Marks the room the map draws for dest as looked into and remembers what its description window repeats. */
void RecordLook(Session& session, Row& destination, int message, int appearance)
{
    Table& rooms = session.Db().Get(TableId::R);
    std::optional<Row> parent;
    Row* view = &destination;
    // A room drawn inside its parent has its marks kept on the parent's row, and then the
    // destination's own row is neither changed nor posted. If the parent has no row, nothing is
    // recorded.
    if (destination.Int("MDrawType") == kDrawnInParent) {
        parent = rooms.Find("RNum", {destination.Int("MParent")});
        if (!parent)
            return;
        view = &*parent;
    }
    const int status = view->Int("RStatus");
    // The bit is added by arithmetic, so it may only be added while it is absent: 0 becomes
    // looked, visited becomes visited plus looked, and other values stay as they are.
    if (status == 0 || status == kRoomVisitedBit)
        view->Set("RStatus", status + kRoomLookedBit);
    // Only a room not yet shown is raised to LookedInto; one already drawn as visited keeps that
    // state.
    if (view->Int("RDrawType") == Code(RoomDrawType::NotShown))
        view->Set("RDrawType", Code(RoomDrawType::LookedInto));
    view->Set("MRptMsg", message);
    view->Set("MRptApp", appearance);
    rooms.Post(*view);
}

/** "Looking south you can see ..." from a description whose Truncate drops its opening words. */
std::string LookText(Session& session, int message, int appearance, const std::string& name)
{
    // Clearing makes the truncate count start afresh, so the count read below comes from this
    // description's chain and not from earlier text.
    MessageText(session, true, message, appearance, "");
    MessageState& m = session.World().messages;
    const int truncate = m.truncateCount;
    if (truncate <= 0)
        return "\r\n\r\nYou look " + name + "..." + std::string(kBlankParagraph) + m.buffer;
    // For "Before you lies a lake" and a truncate count of 15, the rest is " a lake" and the
    // result reads "Looking south you can see a lake". With a count of 16 the rest has no leading
    // space, so one is put in.
    const std::string rest = DropCharacters(m.buffer, truncate);
    return "\r\n\r\nLooking " + name + " you can see" + (rest.starts_with(' ') ? "" : " ") + rest;
}

void NarrateLook(Session& session, int dest, int message, int appearance, const std::string& name)
{
    MessageState& m = session.World().messages;
    // The message buffer serves as the workspace: LookText fills it and hands back the framed
    // text, which replaces it so that the people's messages can be appended behind.
    m.buffer = LookText(session, message, appearance, name);
    const std::vector<PplRow> people = session.Db().Memory().mtPpl.Filtered(OtherPeopleIn(dest));
    if (!people.empty()) {
        m.buffer += kBlankParagraph;
        // The blank paragraph was added by hand, past MessageText, so the length must be reset by
        // hand too; otherwise the first person's message would be joined as if the description's
        // paragraph went on.
        m.paragraphLength = 0;
        for (const PplRow& person : people) {
            const int active = TaskValue(session, person.PNum, ItemType::Person, TaskKind::ActiveMessage);
            if (active > 0)
                MessageText(session, false, active, GetAppearance(session, person.PNum, ItemType::Person), "");
        }
    }
    // Message 0 narrates the prefix alone. The prefix is passed by value, so it survives when the
    // turn's first narration clears the buffer it was copied from.
    Narrate(session, 0, 0, m.buffer);
}

// Expects RecordLook to have run, since the drawing follows the marks stored there. A level whose
// tab was hidden is redrawn whole, while a level already on show needs only the one room.
void DrawLook(Session& session, int dest, int level)
{
    MapUpdates& map = session.Map();
    map.DrawRoom(CurrentRoom(session));
    // Guards the index below: level 1 uses element 0, and a number that is no map level would
    // reach outside the tabs.
    if (!IsMapLevel(level))
        return;
    bool& tabVisible = session.Display().mapPage.levelTabVisible[static_cast<std::size_t>(level - 1)];
    if (tabVisible) {
        map.DrawRoom(dest);
        return;
    }
    tabVisible = true;
    session.Changed(DisplayPart::Menus);
    map.ShowLevelTab(level);
    map.RedrawLevel(level);
}

} // namespace

void ExamineItem(Session& session, int n, ItemType type)
{
    const int task = TaskValue(session, n, type, TaskKind::Examine);
    if (task <= 0) {
        SetProperty(session, n, type, kPropertyExamined, true);
        ShowInvalidActionCursor(session);
        return;
    }
    SetItemContext(session, n, type);
    Run(session, task);
    // Set only after the task has run, so the task can still tell a first examination from a later
    // one.
    SetProperty(session, n, type, kPropertyExamined, true);
    AfterAction(session);
}

void ListenToItem(Session& session, int n, ItemType type)
{
    RunItemTask(session, n, type, TaskKind::Listen);
}

void TalkToItem(Session& session, int n, ItemType type)
{
    RunItemTask(session, n, type, TaskKind::Talk);
}

void HintItem(Session& session, int n, ItemType type)
{
    RunItemTask(session, n, type, TaskKind::Hint);
}

void TakeItem(Session& session, int n, ItemType type)
{
    const int room = CurrentRoom(session);
    if (const int task = TaskValue(session, n, type, TaskKind::Take); task > 0) {
        SetSubjectContext(session, n, type, 0);
        Run(session, task);
    } else if (const int roomTask = TaskValue(session, room, ItemType::Room, TaskKind::Take); roomTask > 0) {
        SetSubjectContext(session, n, type, room);
        Run(session, roomTask);
    } else if (type == ItemType::Object) {
        // Text and move belong to the default alone. A task that ran in one of the branches above
        // must move and narrate the item itself.
        Narrate(session, 0, 0, "You take the " + ItemDisplayName(session, n, type) + ".");
        MoveItem(session, n, type, kInventory);
    } else {
        ShowInvalidActionCursor(session);
        return;
    }
    AfterAction(session);
}

void DropItem(Session& session, int n, ItemType type)
{
    const int room = CurrentRoom(session);
    if (const int task = TaskValue(session, n, type, TaskKind::Drop); task > 0) {
        SetSubjectContext(session, n, type, 0);
        Run(session, task);
    } else if (const int roomTask = TaskValue(session, room, ItemType::Room, TaskKind::Drop); roomTask > 0) {
        SetSubjectContext(session, n, type, room);
        Run(session, roomTask);
    } else {
        Narrate(session, 0, 0, "You drop the " + ItemDisplayName(session, n, type) + ".");
        MoveItem(session, n, type, room);
    }
    AfterAction(session);
}

void UseItem(Session& session, int n, ItemType type, const std::string& entryText)
{
    if (const int task = TaskValue(session, n, type, TaskKind::Use); task > 0) {
        SetSubjectContext(session, n, type, 0);
        Run(session, task);
        AfterAction(session);
        return;
    }
    PlayState& play = session.Play();
    play.useWithItem = TThing{n, type};
    session.ProgressOf(StatusBarId::Main).SetText("Use " + entryText + " with...");
    // Saved before SetActionMode replaces it, because UseItemWith goes back to this mode. The turn
    // does not end here, as the use is only half given.
    play.returnMode = session.State().actionMode;
    SetActionMode(session, kModeUseWith);
}

void UseItemWith(Session& session, int m, ItemType type)
{
    PlayState& play = session.Play();
    // A copy, so the lookup and the context use the same first item even if the play state changes
    // meanwhile.
    const TThing first = play.useWithItem;
    const auto use =
        session.Db().Get(TableId::U).Find(kUseKey, {first.number, Code(first.type), m, Code(type)});
    if (!use) {
        ShowInvalidActionCursor(session);
        SetActionMode(session, play.returnMode);
        return;
    }
    // A room as second item goes into the Action Room place and leaves the target places at 0; an
    // object, person or scenery fills the target places instead.
    if (type == ItemType::Room)
        SetContext(session, first.number, Code(first.type), 0, 0, m, CurrentRoom(session), 0);
    else
        SetContext(session, first.number, Code(first.type), m, Code(type), 0, CurrentRoom(session), 0);
    Run(session, use->Int("ProgNum"));
    SetActionMode(session, play.returnMode);
    AfterAction(session);
}

void MovePerson(Session& session, int p, int d, bool useProcedure)
{
    // The range test must come before the cast, or a number too large for 16 bits could wrap round
    // and name another person.
    const PplRow* person = FitsSmallInt(p) ? session.Db().Memory().mtPpl.Find(static_cast<std::int16_t>(p)) : nullptr;
    if (person == nullptr) {
        if (session.State().options.testingMode)
            session.GetPorts().dialogs.Warning("Unable to locate person " + std::to_string(p));
        return;
    }
    // Taken as a plain number before the procedure runs, since the row that person points to must
    // not be relied on afterwards. The player's origin comes from the world state, not from the
    // people's table.
    const int origin = p == kPlayer ? CurrentRoom(session) : person->PRm;
    const auto exit = FindExit(session, origin, d);
    if (!exit || exit->Int("XDest") <= 0)
        return;
    const int dest = exit->Int("XDest");
    const int procedure = useProcedure ? exit->Int("XPgmMove") : 0;

    PlayState& play = session.Play();
    if (procedure != 0) {
        // Silent refusal is the starting value, so a move procedure that sets no decision keeps
        // the person where they are without a word or a cursor.
        play.lastMoveResult = Decision::PreventSilent;
        SetContext(session, p, Code(ItemType::Person), 0, 0, dest, origin, d);
        // A depth below 0 means that no procedure is running. The flag is then true as for a
        // click; otherwise the move procedure runs nested in the one that started the move.
        RunProcedure(session, session.Runner().depth < 0, procedure);
    } else {
        play.lastMoveResult = Decision::AllowReported;
    }

    const Decision decision = play.lastMoveResult;
    if (Allowed(decision)) {
        if (p == kPlayer)
            SetExitStatus(session, origin, d, PathStatus::Travelled, false);
        MoveItem(session, p, ItemType::Person, dest);
        // The procedure may have changed the people's table; find the row again.
        if (PplRow* moved = session.Db().Memory().mtPpl.Edit(static_cast<std::int16_t>(p)))
            moved->PLastDir = static_cast<std::int16_t>(d);
        if (decision == Decision::AllowReported && p == kPlayer) {
            // Both ends of the distribution are included, so the three texts give the range 0 to
            // 2; the upper bound must stay one below the array's size.
            std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(kMoveTexts)) - 1);
            Narrate(session, 0, 0,
                    std::string(kMoveTexts[pick(session.Random())]) + std::string(DirectionNarrationName(d)) + ".");
        }
    } else if (decision == Decision::PreventReported) {
        ShowInvalidActionCursor(session);
    }
    // Reached after a refusal too, so a player's move stopped by the procedure still uses up the
    // turn. Only the early returns above cost nothing.
    if (p == kPlayer)
        AfterAction(session);
}

void LookInDirection(Session& session, int d)
{
    if (!session.State().options.lookDir) {
        ShowInvalidActionCursor(session);
        return;
    }
    const int room = CurrentRoom(session);
    const auto exit = FindExit(session, room, d);
    if (!exit)
        return;
    const int dest = exit->Int("XDest");

    PlayState& play = session.Play();
    const int pathLook = exit->Int("XPgmLook");
    // The path's own procedure comes first, and the room's Look task is looked up only when the
    // path has none. With XPgmLook 0 and a room task of 12, procedure 12 runs.
    const int roomLook = pathLook != 0 ? 0 : TaskValue(session, dest, ItemType::Room, TaskKind::Look);
    if (pathLook != 0 || roomLook > 0) {
        // As with a move, the procedure must allow the look explicitly; without a procedure the
        // look is allowed and reported.
        play.lastLookResult = Decision::PreventSilent;
        SetContext(session, 0, 0, 0, 0, dest, room, d);
        Run(session, pathLook != 0 ? pathLook : roomLook);
    } else {
        play.lastLookResult = Decision::AllowReported;
    }

    const Decision decision = play.lastLookResult;
    if (Allowed(decision)) {
        SetExitStatus(session, room, d, PathStatus::LookedAlong, true);
        // Rows 0 and below hold the map's settings; a destination without a room row shows nothing.
        auto destination = dest >= 1 ? session.Db().Get(TableId::R).Find("RNum", {dest}) : std::nullopt;
        if (destination) {
            // The dark message is chosen only when the room has the light property and holds no
            // light source; either condition alone leaves the normal description.
            const bool dark = HasProperty(session, dest, ItemType::Room, kPropertyLight) &&
                              !RoomHasLightSource(session, dest);
            const int message = destination->Int(dark ? "RDarkMsg" : "RDescMsg");
            const int appearance = GetAppearance(session, dest, ItemType::Room);
            const int level = destination->Int("MLevel");
            // Recorded for a silent look as well, so the map shows the room even when nothing is
            // narrated. It must come before DrawLook.
            RecordLook(session, *destination, message, appearance);
            if (decision == Decision::AllowReported)
                NarrateLook(session, dest, message, appearance, std::string(DirectionNarrationName(d)));
            DrawLook(session, dest, level);
        }
    } else if (decision == Decision::PreventReported) {
        ShowInvalidActionCursor(session);
    }
    AfterAction(session);
}

void ThrowInDirection(Session& session, int d)
{
    const TThing item = session.Play().useWithItem;
    const int n = item.number;
    const ItemType type = item.type;
    if (!session.State().options.throwDir || type == ItemType::Scenery || !ItemIsInRoom(session, n, type, kInventory)) {
        ShowInvalidActionCursor(session);
        return;
    }
    const int room = CurrentRoom(session);
    const auto exit = FindExit(session, room, d);
    if (!exit) {
        if (session.State().options.testingMode)
            session.GetPorts().dialogs.Error("Unable to locate Destination record");
        ShowInvalidActionCursor(session);
        return;
    }
    const int dest = exit->Int("XDest");

    PlayState& play = session.Play();
    // This default stands only if neither the item nor the path nor the destination has a
    // procedure; each branch that runs one first changes it to a silent refusal.
    play.lastThrowResult = Decision::AllowReported;
    if (const int task = TaskValue(session, n, type, TaskKind::Throw); task > 0) {
        play.lastThrowResult = Decision::PreventSilent;
        // The Action Room stays 0 for the item's own Throw task, while the path's and the
        // destination's procedures below receive the destination there.
        SetContext(session, n, Code(type), 0, 0, 0, room, d);
        Run(session, task);
    } else {
        int procedure = exit->Int("XPgmThrow");
        // The order of precedence is the item's task, the path's procedure, then the destination's
        // task. An item with a Throw task therefore bypasses the other two.
        if (procedure <= 0)
            procedure = TaskValue(session, dest, ItemType::Room, TaskKind::ThrowInto);
        if (procedure > 0) {
            play.lastThrowResult = Decision::PreventSilent;
            SetContext(session, n, Code(type), 0, 0, dest, room, d);
            Run(session, procedure);
        }
    }

    // The procedure may have taken the path away.
    if (FindExit(session, CurrentRoom(session), d)) {
        const Decision decision = play.lastThrowResult;
        if (Allowed(decision)) {
            MoveItem(session, n, type, dest);
            if (decision == Decision::AllowReported)
                Narrate(session, 0, 0,
                        "\r\n\r\nYou throw the " + ItemDisplayName(session, n, type) + " to the " +
                            std::string(DirectionNarrationName(d)) + ".");
        } else if (decision == Decision::PreventReported) {
            ShowInvalidActionCursor(session);
        }
    }
    // The turn ends whether the item flew, was held back or lost its path; only the refusals
    // before the procedures cost no turn.
    AfterAction(session);
}

} // namespace zolv
