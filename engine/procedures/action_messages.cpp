// action_messages.cpp: actions on messages: narrating one, the cut scene, and changing a message's text.
#include "engine/procedures/action_families.h"
#include "engine/procedures/action_support.h"
#include "engine/procedures/procedure_dispatcher.h"
#include "engine/procedures/runner.h"

#include "engine/world/descriptions.h"
#include "engine/world/item_values.h"
#include "engine/world/messages.h"

#include <algorithm>

namespace zolv {

namespace {

/**
 * A narrated or stored byte costs little to append, but every byte of a turn
 * is shown in the narration pane: charged so that the step budget also keeps
 * a runaway narration to a few megabytes.
 */
constexpr long long kStepsPerNarratedByte = 4;

// The link value of codes 1 and 13: 1 the number P4, 2 GV P4, 3 the appearance or 4 the state of item (P4, P5).
int LinkValue(Session& session, const TEvalObj& row)
{
    const int p4 = row.Parm(4);
    switch (row.Parm(2)) {
    case 1:
        return p4;
    case 2:
        return GetGV(session, p4);
    case 3:
    case 4: {
        const ResolvedItem item = ResolveItem(session, row, 5, 0);
        const ItemType type = ToItemType(item.type);
        return row.Parm(2) == 3 ? GetAppearance(session, item.number, type) : GetState(session, item.number, type);
    }
    default:
        return 0;
    }
}

std::string WithoutLeadingBlankParagraph(std::string text)
{
    if (text.starts_with(kBlankParagraph))
        text.erase(0, kBlankParagraph.size());
    return text;
}

void CutScene(Session& session, const TEvalObj& row)
{
    ReportContent report;
    const int title = row.Parm(1);
    if (title > 0)
        report.caption = WithoutLeadingBlankParagraph(ComposedMessage(session, title));
    if (report.caption.empty())
        report.caption = "[Cut Scene]";
    report.lines.push_back({{}, WithoutLeadingBlankParagraph(ComposedMessage(session, row.Parm(0), LinkValue(session, row)))});
    ApplyDescriptionFont(session, report.font);
    session.GetPorts().windows.ShowReport(report);
    const DisplayModel& display = session.Display();
    if (display.mainVisible || display.welcomeVisible)
        session.Changed(DisplayPart::Windows);
}

void ChangeMessage(Session& session, const TEvalObj& row)
{
    const int target = row.Parm(0);
    const int p4 = row.Parm(4);
    Table& messages = session.Db().Get(TableId::M);
    std::optional<Row> targetRow = messages.Find("MsgNum", {target});
    std::string text;
    if (row.Parm(1) == 1 && targetRow)
        text = targetRow->Text("MsgText");
    switch (row.Parm(2)) {
    case 1:
        text += ComposedMessage(session, p4);
        break;
    case 2:
        text += ComposedMessage(session, GetGV(session, p4));
        break;
    case 3:
        text += std::to_string(GetGV(session, p4));
        break;
    case 4: {
        const ResolvedItem item = ResolveItem(session, row, 5, 0);
        text += ItemDisplayName(session, item.number, ToItemType(item.type));
        break;
    }
    default:
        break;
    }
    if (!targetRow)
        return;
    // An appending loop writes an ever longer text: its bytes are charged, so the total stays bounded.
    ChargeSteps(session, static_cast<long long>(text.size()));
    targetRow->Set("MsgText", text);
    messages.Post(*targetRow);
}

} // namespace

int MessageAction(Session& session, const TEvalObj& row)
{
    switch (row.Func()) {
    case 1: {
        const NarrationState& narration = session.World().narration;
        const std::size_t before = narration.started ? narration.turnText.size() : 0;
        Narrate(session, row.Parm(0), LinkValue(session, row), "");
        const std::size_t narrated = narration.turnText.size() - std::min(before, narration.turnText.size());
        ChargeSteps(session, static_cast<long long>(narrated) * kStepsPerNarratedByte);
        break;
    }
    case 13:
        CutScene(session, row);
        break;
    case 24:
        ChangeMessage(session, row);
        break;
    default:
        break;
    }
    return kActionDone;
}

} // namespace zolv
