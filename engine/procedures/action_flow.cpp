// action_flow.cpp: actions on procedure flow, the game options, conversations and the end of the game.
#include "engine/procedures/action_families.h"
#include "engine/procedures/action_support.h"
#include "engine/procedures/actions.h"
#include "engine/procedures/procedure_catalogue.h"
#include "engine/procedures/procedure_dispatcher.h"
#include "engine/procedures/runner.h"

#include "engine/app/action_modes.h"
#include "engine/tools/name_lists.h"
#include "engine/world/messages.h"
#include "engine/world/world_ops.h"

namespace zolv {

namespace {

// Carries out the actions that steer a run: calling, jumping to and ending procedures, switching
// options, conversations and the end of the game. FlowAction picks a helper by the row's function
// code, and the helper reads its operands from the row's numbered parameters. The result code
// tells the caller how to go on, while the runner's depth, set to -1, drops the whole chain of
// procedures. A conversation runs at once, or waits as a request in the runner's action state
// until ActionsViewerClosed picks it up.
constexpr const char* kAbortConversationQuestion =
    "Cancelling the Conversation will abort the game.\rDo you wish to abort?";

constexpr int kOptionTesting = 1;
constexpr int kOptionHints = 4;
constexpr int kOptionMapUpdate = 6;

// The GV rows of options 1 to 6.
int OptionRow(int option)
{
    static constexpr int rows[] = {-6, -2, 0, -8, -7, -12};
    return rows[option - 1];
}

int CallProcedure(Session& session, int n)
{
    if (!ProcedureExists(session, n))
        return kActionDone;
    RunProcedure(session, false, n);
    // Tested after the call, because RunProcedure may have given the procedure to the viewer
    // instead of running it to its end.
    return ViewerShowing(session.Runner()) ? kActionHandedOver : kActionDoneCheckDepth;
}

int JumpToProcedure(Session& session, int n)
{
    if (!ProcedureExists(session, n))
        return kActionDone;
    RunProcedure(session, true, n);
    // The calling procedure ends too, so control does not come back to the row after the jump,
    // unlike CallProcedure.
    return kActionEndProcedure;
}

int EndProcedure(Session& session, int how)
{
    if (how != 2)
        return kActionEndProcedure;
    // A value of 2 ends every procedure in the chain, not just the current one; the result has the
    // caller look at the depth again.
    session.Runner().depth = -1;
    return kActionDoneCheckDepth;
}

void SwitchOption(Session& session, const TEvalObj& row)
{
    const bool on = row.Parm(0) == 1;
    const int option = row.Parm(2);
    bool* switchOn = GameOptionSwitch(session, option);
    if (switchOn == nullptr)
        return;
    // The stored value and the switch in memory are set together, before the effects below, so
    // code called from there finds the new setting.
    WriteSystemGV(session, OptionRow(option), on ? 1 : 0);
    *switchOn = on;

    ProgramState& state = session.State();
    ControlsModel& controls = session.Display().controls;
    switch (option) {
    case kOptionTesting:
        controls.itemListMenuVisible = on;
        session.Changed(DisplayPart::Menus);
        if (!on) {
            if (const auto& hide = session.Runner().actions.hooks.hideItemList)
                hide();
        } else if (NameListEmpty(session, kPeopleNames) && session.Hooks().buildNameLists) {
            session.Hooks().buildNameLists();
        }
        break;
    case kOptionHints:
        // With hints off, neither the current nor the default action may stay on hint, so each
        // falls back to examine.
        if (state.actionMode == kModeHint && !on)
            SetActionMode(session, kModeExamine);
        controls.hintControlsVisible = on;
        if (controls.defaultActionCode == kModeHint)
            SetDefaultAction(session, kModeExamine);
        session.Changed(DisplayPart::Menus);
        break;
    case kOptionMapUpdate:
        if (on)
            session.Map().RedrawChangedLevels();
        break;
    default:
        break;
    }
}

int OpenConversationAction(Session& session, const TEvalObj& row)
{
    RunnerState& runner = session.Runner();
    ActionState& actions = runner.actions;
    if (actions.conversation.showing)
        return kActionDone;
    const ProcedureContext& context = runner.context;
    // The partner is the action's room unless the context has a subject numbered 1 or higher,
    // which then supplies both number and type.
    int partner = context.actionRoom;
    int partnerType = Code(ItemType::Room);
    if (context.subjectNum >= 1) {
        partner = context.subjectNum;
        partnerType = context.subjectType;
    }
    const bool showAttitude = row.Parm(2) == 1;
    // While the viewer shows, the conversation is only noted as pending; ActionsViewerClosed runs
    // it later.
    if (ViewerShowing(runner))
        actions.conversationRequest = {row.Parm(0), partner, partnerType, true, showAttitude};
    else
        RunConversation(session, row.Parm(0), partner, partnerType, showAttitude);
    runner.depth = -1;
    return kActionDoneCheckDepth;
}

int EndGame(Session& session)
{
    NarrationState& narration = session.World().narration;
    // Text gathered this turn is written out before the dialog opens, then cleared so that it
    // cannot be written twice.
    if (!narration.turnText.empty())
        WriteNarration(session);
    narration.turnText.clear();
    session.Runner().depth = -1;
    const bool restart = session.GetPorts().windows.ShowGameOver();
    session.Play().endState = restart ? GameEndState::BackToWelcome : GameEndState::QuitAndClear;
    return kActionDoneCheckDepth;
}

void SetChoiceActive(Session& session, const TEvalObj& row)
{
    Table& choices = session.Db().Get(TableId::Vc);
    // Parameters 0, 2 and 4 together identify the choice; if no row matches, nothing changes.
    std::optional<Row> choice = choices.Find("VNum;VLayer;VChoice", {row.Parm(0), row.Parm(2), row.Parm(4)});
    if (!choice)
        return;
    choice->Set("VCActive", row.Parm(5) == 1);
    choices.Post(*choice);
}

} // namespace

std::string GameOptionName(int option)
{
    return std::string(ValueNameOf(GameOptionNames(), option));
}

bool* GameOptionSwitch(Session& session, int option)
{
    GameOptions& options = session.State().options;
    switch (option) {
    case 1:
        return &options.testingMode;
    case 2:
        return &options.lookDir;
    case 3:
        return &options.throwDir;
    case 4:
        return &options.hintsMode;
    case 5:
        return &options.flagNewChoices;
    case 6:
        return &options.mapUpdateMode;
    default:
        return nullptr;
    }
}

void RunConversation(Session& session, int conversation, int partner, int partnerType, bool showAttitude)
{
    ActionState& actions = session.Runner().actions;
    ConversationWindowState& window = actions.conversation;
    // The window counts as open while it is prepared too, so a procedure run by the opening cannot open another.
    window.showing = true;
    window.conversation = conversation;
    window.partner = partner;
    window.partnerType = partnerType;
    window.attitudePanel = partnerType == Code(ItemType::Person) && showAttitude;
    if (actions.hooks.openConversation)
        actions.hooks.openConversation(conversation, partner, partnerType, showAttitude);
    Ports& ports = session.GetPorts();
    // Closing without OK asks whether to abort: Yes sets the end state and leaves, No shows the
    // window again. The loop also stops once the session is ending.
    while (!session.Ending()) {
        if (ports.windows.ShowConversation())
            break;
        if (ports.dialogs.AskYesNo(kAbortConversationQuestion)) {
            session.Play().endState = GameEndState::ConversationAborted;
            break;
        }
    }
    window.showing = false;
}

void ActionsViewerOpening(Session& session)
{
    // Drops a request left from before, so closing this viewer runs only a conversation asked for
    // while it was open.
    session.Runner().actions.conversationRequest.pending = false;
}

void ActionsViewerClosed(Session& session)
{
    ConversationRequest& request = session.Runner().actions.conversationRequest;
    if (!request.pending)
        return;
    // Cleared before the conversation starts, so a viewer closed during it does not start the same
    // request again.
    request.pending = false;
    RunConversation(session, request.conversation, request.partner, request.partnerType, request.showAttitude);
}

int FlowAction(Session& session, const TEvalObj& row)
{
    switch (row.Func()) {
    case 10:
        return kActionBreakLoop;
    case 11:
        return CallProcedure(session, row.Parm(0));
    case 12:
        return JumpToProcedure(session, row.Parm(0));
    case 15:
        SwitchOption(session, row);
        return kActionDone;
    case 22:
        return EndProcedure(session, row.Parm(0));
    case 23:
        return OpenConversationAction(session, row);
    case 25:
        ShowInvalidActionCursor(session);
        return kActionDone;
    case 29:
        session.Runner().actions.conversation.choiceValid = row.Parm(0) == 1;
        return kActionDone;
    case 32:
        return EndGame(session);
    case 35:
        // Parameter 2 decides how parameter 3 is read: with 3 holding 5, the response is 5 itself
        // when 2 is 1, otherwise the value of GV 5.
        session.Runner().actions.conversation.response =
            row.Parm(2) == 1 ? row.Parm(3) : GetGV(session, row.Parm(3));
        return kActionDone;
    case 41:
        SetChoiceActive(session, row);
        return kActionDone;
    default:
        return kActionDone;
    }
}

} // namespace zolv
