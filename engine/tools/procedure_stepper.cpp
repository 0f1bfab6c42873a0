// procedure_stepper.cpp: the viewer's tree of a procedure's rows and the step handlers that drive the runner.
#include "engine/tools/procedure_stepper.h"

#include "engine/app/session.h"
#include "engine/procedures/actions.h"
#include "engine/procedures/checks.h"
#include "engine/procedures/procedure_dispatcher.h"
#include "engine/procedures/runner.h"
#include "engine/world/messages.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>

namespace zolv {

namespace {

// Lets a viewer window show one procedure as a tree and step the runner through it row by row.
// HandOver builds the tree, and a step handler then calls RunnerStep until a stopping row is
// reached, following the runner into called procedures and back to the waiting caller. The tree's
// nodes and the runner's row list are two views of the same rows, joined by runnerRow and
// m_rowNode, which have to agree. Changes to the model only mark its parts as dirty, and the
// window learns of them through Flush.
constexpr int kReferenceMessage = 1;
constexpr int kReferenceProcedure = 2;

bool ValidDepth(int depth)
{
    return depth >= 0 && depth < kDepthCount;
}

/** The kinds the runner loads into its row list (the others are shown only). */
bool Loadable(int kind)
{
    // This test has to match the runner's own choice of rows, since the third loadable row of the
    // tree is taken to be the runner's row 2.
    return (kind >= 1 && kind <= 9) || kind == static_cast<int>(RowKind::Repeat) ||
        kind == static_cast<int>(RowKind::Until);
}

bool IsKind(const TTreeData& row, RowKind kind)
{
    return row.gType == static_cast<int>(kind);
}

} // namespace

ProcedureStepper::ProcedureStepper(Session& session, ViewerWindow& window) : m_session(session), m_window(window)
{
}

bool ProcedureStepper::IsShowing() const
{
    return m_window.IsShowing();
}

void ProcedureStepper::SetBreakpointsOnly(bool on)
{
    m_session.Runner().viewBreakpointsOnly = on;
}

bool ProcedureStepper::BreakpointsOnly() const
{
    return m_session.Runner().viewBreakpointsOnly;
}

bool ProcedureStepper::WantsProcedure(int procedure) const
{
    if (!BreakpointsOnly())
        return true;
    // Keys are ordered by procedure and then row, so the first key at or after (procedure,
    // INT_MIN) settles the question. With keys (12, 3) and (15, 0), procedure 12 finds its own
    // key, while 13 finds (15, 0) and is refused.
    const auto first = m_breakpoints.lower_bound({procedure, INT_MIN});
    return first != m_breakpoints.end() && first->first == procedure;
}

// Makes the given procedure the shown one, starting at its first row. With the window closed, its
// depth becomes the base below which the viewer finishes; a deeper procedure in an open window
// first stores the caller's node texts. m_position has to be 0 before the build, which selects
// that row, and the raised m_handOvers tells a RunnerStep still in progress that the shown
// procedure has changed.
void ProcedureStepper::HandOver(int procedure, int depth)
{
    if (!m_window.IsShowing()) {
        m_baseDepth = depth;
        m_saved = {};
    } else if (depth > m_shownDepth && ValidDepth(m_shownDepth)) {
        // The caller's marks in the texts ([SKIP], IF [TRUE]) come back with it.
        SavedTexts& saved = m_saved[static_cast<std::size_t>(m_shownDepth)];
        saved.procedure = m_treeProcedure;
        saved.texts.clear();
        for (const ViewerNode& node : m_model.nodes)
            saved.texts.push_back(node.text);
    }
    SetTimer(false);
    m_shownDepth = depth;
    m_position = 0;
    ++m_handOvers;
    BuildPgmTree(procedure);
    Settle();
}

void ProcedureStepper::ShowModal()
{
    m_result = 0;
    m_window.ShowModal();
    SetTimer(false);
}

void ProcedureStepper::Finish(int result)
{
    SetTimer(false);
    m_result = result;
    Flush();
    m_window.Close(result);
}

// --- the tree ---

std::string ProcedureStepper::RowText(const TTreeData& row)
{
    switch (static_cast<RowKind>(row.gType)) {
    case RowKind::Condition:
        return "[Condition]";
    case RowKind::Loop:
        return "[Loop]";
    case RowKind::Check:
        return CheckText(m_session, row.gFunc, row.gParm);
    case RowKind::Group:
        return "[...]";
    case RowKind::Action:
        return ActionText(m_session, row.gFunc, row.gParm);
    case RowKind::If:
        return "IF";
    case RowKind::Then:
        return "THEN";
    case RowKind::Else:
        return "ELSE";
    case RowKind::Connective:
        return row.gOper == kOperAnd ? "AND" : "OR";
    case RowKind::Unallocated:
        return "[Unallocated]";
    case RowKind::Repeat:
        return "REPEAT";
    case RowKind::Until:
        return "UNTIL";
    default:
        return "";
    }
}

int ProcedureStepper::StatePicture(const TTreeData& row, const std::string& text) const
{
    const bool invalid = text.starts_with("Invalid");
    switch (static_cast<RowKind>(row.gType)) {
    case RowKind::Condition:
        return kProgConditionPicture;
    case RowKind::Loop:
        return kProgLoopPicture;
    case RowKind::Group:
        return kProgGroupPicture;
    case RowKind::Check:
        return invalid ? kProgInvalidPicture : kProgCheckPicture;
    case RowKind::Action:
        return invalid ? kProgInvalidPicture : kProgActionPicture;
    case RowKind::Unallocated:
        return kProgInvalidPicture;
    case RowKind::Blank:
        return kProgBlankPicture;
    default:
        return 0;
    }
}

// Rebuilds the model and selects the node for m_position, which the caller must set first. No rows
// gives a single invalid node, rows without a start row leave the old tree standing, and otherwise
// each row from the start row on becomes a node. Every way out has to end the busy state set here.
void ProcedureStepper::BuildPgmTree(int procedure)
{
    StatusPort& status = m_session.GetPorts().status;
    status.SetBusy(true);
    // This changes at once, but m_treeProcedure only when the nodes are replaced, so that one
    // keeps naming the procedure whose rows are in the tree.
    m_shownProcedure = procedure;
    m_model.caption = "Procedure " + std::to_string(procedure);
    Mark(ViewerPart::Tree);

    const std::vector<Row> rows = m_session.Db().Get(TableId::P).Rows("GNum", {procedure});
    if (rows.empty()) {
        m_model.title.clear();
        m_model.nodes.clear();
        m_model.topNodes = {0};
        ViewerNode node;
        node.text = kInvalidProcedureNode;
        node.statePicture = kProgInvalidPicture;
        node.data.gType = static_cast<int>(RowKind::Unallocated);
        m_model.nodes.push_back(node);
        m_model.selected = 0;
        m_treeProcedure = procedure;
        m_rowNode.clear();
        status.SetBusy(false);
        return;
    }

    const Value title = m_session.Db().Get(TableId::Ph).Lookup("GNum", {procedure}, "GText");
    m_model.title = title.IsNull() ? kNoTitleText : title.AsText();
    std::size_t first = 0;
    // Rows ahead of the first one with an integer GSeq of 0 are dropped: sequence values 5, 0, 1
    // give a tree of two nodes.
    while (first < rows.size() && !(rows[first].Get("GSeq").IsInt() && rows[first].Get("GSeq").AsInt() == 0))
        ++first;
    if (first == rows.size()) {
        // The tree keeps the rows of the procedure it showed, but they are no longer the runner's.
        m_model.caption = kNoProcFoundText;
        for (ViewerNode& node : m_model.nodes)
            node.runnerRow = -1;
        m_rowNode.clear();
        status.SetBusy(false);
        m_session.GetPorts().dialogs.Warning(kNoProcFoundText);
        return;
    }

    m_model.nodes.clear();
    m_model.topNodes.clear();
    m_rowNode.clear();
    m_treeProcedure = procedure;
    std::map<long long, int> nodeOfSeq;
    for (std::size_t r = first; r < rows.size(); ++r) {
        const Row& row = rows[r];
        ViewerNode node;
        node.data = {row.Int("GType"), row.Int("GOper"), row.Int("GFunc"),
                     {row.Int("GParm0"), row.Int("GParm1"), row.Int("GParm2"), row.Int("GParm3"), row.Int("GParm4"),
                      row.Int("GParm5")}};
        node.seq = row.Int("GSeq");
        node.text = RowText(node.data);
        node.statePicture = StatePicture(node.data, node.text);
        node.breakpoint = HasBreakpoint(procedure, node.seq);
        const int index = static_cast<int>(m_model.nodes.size());
        // Links the two numberings in both directions. If the middle one of three rows is not
        // loadable, m_rowNode becomes 0, 2 and the last node gets runnerRow 1.
        if (Loadable(node.data.gType)) {
            node.runnerRow = static_cast<int>(m_rowNode.size());
            m_rowNode.push_back(index);
        }
        // A parent must be an earlier row; any other names none, and the row stands at the top.
        const int parentSeq = row.Int("GParent");
        const auto parent = parentSeq >= 0 ? nodeOfSeq.find(parentSeq) : nodeOfSeq.end();
        if (parent != nodeOfSeq.end()) {
            node.parent = parent->second;
            m_model.nodes[static_cast<std::size_t>(parent->second)].children.push_back(index);
        } else {
            m_model.topNodes.push_back(index);
        }
        // Entered only after the parent search, so a row naming itself finds no parent and the
        // tree cannot contain a circle. emplace keeps the first row when a sequence number occurs
        // twice.
        nodeOfSeq.emplace(node.seq, index);
        m_model.nodes.push_back(std::move(node));
    }
    SelectRow(m_position);
    if (m_model.selected < 0 && !m_model.topNodes.empty())
        m_model.selected = m_model.topNodes.front();
    status.SetBusy(false);
}

void ProcedureStepper::SelectRow(int position)
{
    if (position >= 0 && position < static_cast<int>(m_rowNode.size()))
        m_model.selected = m_rowNode[static_cast<std::size_t>(position)];
    else
        m_model.selected = -1;
    Mark(ViewerPart::Selection);
}

// --- the runner step all step handlers share ---

ProcedureStepper::Outcome ProcedureStepper::RunnerStep(int& p0)
{
    // Runs the row at m_position and selects the row the runner names next. Moved means the same
    // procedure goes on; Stopped covers a hand-over, an invalid procedure and an end, and the
    // calling loop must then leave off. p0 returns the position before the step, so the caller can
    // tell whether the row changed.
    SetTimer(false);
    RunnerState& runner = m_session.Runner();
    runner.depth = m_shownDepth;
    p0 = m_position;
    const std::uint64_t handOvers = m_handOvers;
    const int shown = m_shownProcedure;
    const int n = static_cast<int>(runner.rowLists[static_cast<std::size_t>(m_shownDepth)].size());
    int p = m_position;
    // A position outside the list runs nothing and falls through to the end of the procedure, so
    // one without rows (n = 0) ends on its first step.
    if (p >= 0 && p < n)
        p = Step(m_session, p);
    // After a hand-over during Step, m_position and the tree belong to the new procedure; storing
    // p would put the caller's row position into it.
    if (m_handOvers != handOvers)
        return Outcome::Stopped;
    if (p == kPositionInvalid) {
        ShowInvalidProcedure(m_session, shown);
        return Outcome::Stopped;
    }
    if (!ValidDepth(runner.depth) || p < 0 || p >= n) {
        EndShownProcedure();
        return Outcome::Stopped;
    }
    m_position = p;
    SelectRow(p);
    return Outcome::Moved;
}

// Returns to the waiting caller, or closes the viewer when the depth falls below the base. With
// base 1, an end at depth 2 resumes the caller at depth 1, and an end at depth 1 gives 0 and
// finishes. After a return the window is not yet told; the step handlers do that through Settle.
void ProcedureStepper::EndShownProcedure()
{
    RunnerState& runner = m_session.Runner();
    if (runner.depth > INT_MIN)
        --runner.depth;
    if (!ValidDepth(runner.depth) || runner.depth < m_baseDepth) {
        Finish(kViewerFinished);
        return;
    }
    m_shownDepth = runner.depth;
    const ResumePoint resume = runner.resumePoints[static_cast<std::size_t>(m_shownDepth)];
    m_position = resume.position;
    BuildPgmTree(resume.procedure);
    const SavedTexts& saved = m_saved[static_cast<std::size_t>(m_shownDepth)];
    // The build gave the nodes their plain texts again, so the stored ones are put back by index.
    // They fit only if the tree shows the same procedure with the same number of nodes.
    if (saved.procedure == m_treeProcedure && saved.texts.size() == m_model.nodes.size()) {
        for (std::size_t i = 0; i < saved.texts.size(); ++i)
            m_model.nodes[i].text = saved.texts[i];
    }
}

bool ProcedureStepper::RowVisited(int position) const
{
    const std::vector<TEvalObj>& rows = m_session.Runner().rowLists[static_cast<std::size_t>(m_shownDepth)];
    return position >= 0 && position < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(position)].Visited();
}

bool ProcedureStepper::BreakpointAtRow(int position) const
{
    if (position < 0 || position >= static_cast<int>(m_rowNode.size()))
        return false;
    return m_model.nodes[static_cast<std::size_t>(m_rowNode[static_cast<std::size_t>(position)])].breakpoint;
}

// --- the step handlers ---

void ProcedureStepper::StepThrough()
{
    {
        const ActionScope scope(m_session);
        // Rows the walk comes back to, or that were skipped, are passed over; the bound stops rows that circle.
        for (int steps = 0; steps < kFastForwardLimit; ++steps) {
            int p0 = 0;
            if (RunnerStep(p0) != Outcome::Moved)
                break;
            // A step from row 2 to a visited row 3 goes on, and the loop rests at row 4 if that is
            // unvisited. A step that stays on its row goes on too.
            if (m_position != p0 && !RowVisited(m_position))
                break;
        }
    }
    Settle();
}

void ProcedureStepper::ContinuousPlay()
{
    // Runs no row itself; the ticks do. A breakpoint on the current row does not hold play back,
    // as TimerTick tests only the row it arrives at.
    SetTimer(true);
    Flush();
}

// Makes one step of continuous play. The timer goes off first and on again only when the walk
// rests on a new, unvisited row without a breakpoint, so play halts at a breakpoint, a hand-over,
// the end of a procedure or the step limit.
void ProcedureStepper::TimerTick()
{
    SetTimer(false);
    if (!IsShowing()) {
        Flush();
        return;
    }
    bool rested = false;
    {
        const ActionScope scope(m_session);
        for (int steps = 0; steps < kFastForwardLimit; ++steps) {
            int p0 = 0;
            if (RunnerStep(p0) != Outcome::Moved)
                break;
            if (m_position != p0 && !RowVisited(m_position)) {
                rested = true;
                break;
            }
        }
    }
    if (rested && !BreakpointAtRow(m_position) && IsShowing())
        SetTimer(true);
    Settle();
}

void ProcedureStepper::FastForward()
{
    {
        const ActionScope scope(m_session);
        for (int steps = 0; steps < kFastForwardLimit; ++steps) {
            int p0 = 0;
            if (RunnerStep(p0) != Outcome::Moved)
                break;
            // Unvisited rows are passed until one has a breakpoint. A hand-over or a return to the
            // caller also halts the walk, because RunnerStep then reports Stopped.
            if (m_position != p0 && !RowVisited(m_position) && BreakpointAtRow(m_position))
                break;
        }
    }
    Settle();
}

void ProcedureStepper::Abort()
{
    // The rows not yet run stay unrun, in the shown procedure and in every procedure waiting for it.
    m_session.Runner().depth = -1;
    Finish(kViewerAborted);
}

// Leads from a tree node to the runner's row at the shown depth, or to null when there is no such
// node or the runner does not hold it. The pointer leads into the row list, so it must be used
// before that list is reloaded or resized.
TEvalObj* ProcedureStepper::RunnerRowOf(int node)
{
    if (node < 0 || node >= static_cast<int>(m_model.nodes.size()) || !ValidDepth(m_shownDepth))
        return nullptr;
    const int row = m_model.nodes[static_cast<std::size_t>(node)].runnerRow;
    std::vector<TEvalObj>& rows = m_session.Runner().rowLists[static_cast<std::size_t>(m_shownDepth)];
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return nullptr;
    return &rows[static_cast<std::size_t>(row)];
}

// Toggles the skip mark on a condition, loop or action. A skip is stored in the row's visited
// flag, which also makes the step loops pass over it, so only the mark in the text tells a skipped
// row from one visited otherwise. A visited row without the mark is left alone.
void ProcedureStepper::SkipStep()
{
    TEvalObj* row = RunnerRowOf(m_model.selected);
    if (row == nullptr)
        return;
    ViewerNode& node = m_model.nodes[static_cast<std::size_t>(m_model.selected)];
    if (!IsKind(node.data, RowKind::Condition) && !IsKind(node.data, RowKind::Loop) &&
        !IsKind(node.data, RowKind::Action))
        return;
    const std::string mark = kSkipMark;
    if (!row->Visited()) {
        node.text += mark;
        row->SetVisited(true);
    } else if (node.text.ends_with(mark.substr(1)) && node.text.size() >= mark.size()) {
        node.text.erase(node.text.size() - mark.size());
        row->SetVisited(false);
    }
    Mark(ViewerPart::Rows);
    Flush();
}

void ProcedureStepper::EvaluateCheck()
{
    TEvalObj* row = RunnerRowOf(m_model.selected);
    if (row == nullptr || !IsKind(m_model.nodes[static_cast<std::size_t>(m_model.selected)].data, RowKind::Check))
        return;
    // The evaluation gets a copy, so its row stays valid even if the row list changes meanwhile.
    // Without a dispatcher the answer is false.
    const TEvalObj copy = *row;
    ProcedureDispatcher* dispatcher = m_session.Runner().dispatcher;
    const bool result = dispatcher != nullptr && dispatcher->EvaluateCheck(m_session, copy);
    m_session.GetPorts().dialogs.Information(result ? kResultTrueText : kResultFalseText);
}

// Cycles a forced decision from plain to true, to false and back to plain, storing it in the row's
// visited and result flags. A visited row whose text is still IF was not set here and stays as it
// is: its two characters fail the length test of four.
void ProcedureStepper::SetDecision()
{
    TEvalObj* row = RunnerRowOf(m_model.selected);
    if (row == nullptr)
        return;
    ViewerNode& node = m_model.nodes[static_cast<std::size_t>(m_model.selected)];
    if (!IsKind(node.data, RowKind::If))
        return;
    if (!row->Visited()) {
        node.text = "IF [TRUE]";
        row->SetVisited(true);
        row->SetResult(true);
    } else if (node.text == "IF [TRUE]") {
        node.text = "IF [FALSE]";
        row->SetResult(false);
    } else if (node.text.size() >= 4) {
        node.text = "IF";
        row->SetVisited(false);
        row->SetResult(false);
    }
    Mark(ViewerPart::Rows);
    Flush();
}

void ProcedureStepper::CollapseAll()
{
    const int selected = m_model.selected;
    if (selected >= 0 && m_model.nodes[static_cast<std::size_t>(selected)].parent >= 0 && !m_model.topNodes.empty())
        Select(m_model.topNodes.front());
}

void ProcedureStepper::Select(int node)
{
    if (node < -1 || node >= static_cast<int>(m_model.nodes.size()))
        return;
    m_model.selected = node;
    Mark(ViewerPart::Selection);
    ShowRowReference();
    SetEditButtons();
    Flush();
}

void ProcedureStepper::ToggleBreakpoint()
{
    const int selected = m_model.selected;
    if (selected < 0 || selected >= static_cast<int>(m_model.nodes.size()))
        return;
    ViewerNode& node = m_model.nodes[static_cast<std::size_t>(selected)];
    if (node.runnerRow < 0)
        return;
    // Keyed by the tree's procedure and the sequence number, not the node index, so BuildPgmTree
    // finds the breakpoint again when it rebuilds the nodes.
    const std::pair<int, int> key{m_treeProcedure, node.seq};
    node.breakpoint = !node.breakpoint;
    if (node.breakpoint)
        m_breakpoints.insert(key);
    else
        m_breakpoints.erase(key);
    Mark(ViewerPart::Rows);
    Flush();
}

void ProcedureStepper::ToggleWatch(int number)
{
    const auto it = std::find(m_watches.begin(), m_watches.end(), number);
    if (it == m_watches.end())
        m_watches.push_back(number);
    else
        m_watches.erase(it);
    RefreshWatches();
    Flush();
}

// --- buttons, reference bar, watches ---

void ProcedureStepper::SetEditButtons()
{
    const int selected = m_model.selected;
    if (selected < 0 || selected >= static_cast<int>(m_model.nodes.size())) {
        m_model.skipEnabled = m_model.evalEnabled = m_model.decisionEnabled = m_model.breakpointEnabled = false;
    } else {
        // Rows the runner does not hold (a tree kept from an earlier procedure) cannot be acted on.
        const ViewerNode& node = m_model.nodes[static_cast<std::size_t>(selected)];
        // These conditions mirror the tests in SkipStep, EvaluateCheck, SetDecision and
        // ToggleBreakpoint, so change both sides together.
        const bool held = node.runnerRow >= 0;
        m_model.skipEnabled = held &&
            (IsKind(node.data, RowKind::Condition) || IsKind(node.data, RowKind::Loop) ||
             IsKind(node.data, RowKind::Action));
        m_model.evalEnabled = held && IsKind(node.data, RowKind::Check);
        m_model.decisionEnabled = held && IsKind(node.data, RowKind::If);
        m_model.breakpointEnabled = held;
    }
    Mark(ViewerPart::Selection);
}

void ProcedureStepper::ShowRowReference()
{
    m_model.referenceText.clear();
    Mark(ViewerPart::Selection);
    const int selected = m_model.selected;
    if (selected < 0 || selected >= static_cast<int>(m_model.nodes.size()))
        return;
    const TTreeData& d = m_model.nodes[static_cast<std::size_t>(selected)].data;
    const std::array<int, 6>& p = d.gParm;
    if (IsKind(d, RowKind::Check)) {
        if (d.gFunc == 8 && p[4] == 1)
            ShowReferenceText(kReferenceProcedure, p[5], 0);
        else if (d.gFunc == 13 && p[4] == 1)
            ShowReferenceText(kReferenceMessage, p[5], 0);
        return;
    }
    if (!IsKind(d, RowKind::Action))
        return;
    switch (d.gFunc) {
    case 1:
    case 13:
        // With p[0] = 40, p[2] = 1 and p[4] = 3 this shows message 40 in appearance 3; another
        // value in p[2] gives appearance 0.
        ShowReferenceText(kReferenceMessage, p[0], p[2] == 1 ? p[4] : 0);
        break;
    case 11:
    case 12:
        ShowReferenceText(kReferenceProcedure, p[0], 0);
        break;
    case 20:
        ShowReferenceText(kReferenceProcedure, p[5], 0);
        break;
    case 21:
        if (p[2] == 1)
            ShowReferenceText(kReferenceProcedure, p[3], 0);
        break;
    case 24:
        if (p[2] == 1)
            ShowReferenceText(kReferenceMessage, p[4], 0);
        break;
    case 34:
        if (p[2] == 1)
            ShowReferenceText(kReferenceMessage, p[3], 0);
        break;
    default:
        break;
    }
}

void ProcedureStepper::ShowReferenceText(int kind, int n, int appearance)
{
    StatusPort& status = m_session.GetPorts().status;
    status.SetBusy(true);
    if (kind == kReferenceMessage) {
        if (appearance < 0 || appearance > 9)
            appearance = 0;
        if (n != 0) {
            MessageText(m_session, true, n, appearance, "");
            std::string text = m_session.World().messages.buffer;
            if (text.starts_with(kBlankParagraph))
                text.erase(0, kBlankParagraph.size());
            m_model.referenceText = text;
        }
    } else if (n != 0) {
        const Value title = m_session.Db().Get(TableId::Ph).Lookup("GNum", {n}, "GText");
        if (!title.IsNull())
            m_model.referenceText = title.AsText();
    }
    status.SetBusy(false);
}

void ProcedureStepper::RefreshWatches()
{
    std::vector<WatchEntry> entries;
    Table& gv = m_session.Db().Get(TableId::GV);
    for (const int number : m_watches) {
        WatchEntry entry;
        entry.number = number;
        entry.label = "GV" + std::to_string(number);
        const std::optional<Row> row = gv.IsOpen() ? gv.Find("GVNum", {number}) : std::nullopt;
        if (row) {
            const std::string description = row->Get("GVDesc").AsText();
            if (!description.empty())
                entry.label += ": " + description;
            entry.value = std::to_string(row->Int("GVVal"));
        } else {
            entry.value = "Not found";
        }
        // The model still holds the entries of the last refresh for comparison, so they may be
        // replaced only after the loop. A value going from 2 to 3 is marked changed now; if it is
        // still 3 at the next refresh, the mark is gone.
        for (const WatchEntry& before : m_model.watches) {
            if (before.number == number)
                entry.changed = before.value != entry.value;
        }
        entries.push_back(std::move(entry));
    }
    m_model.watches = std::move(entries);
    Mark(ViewerPart::Watches);
}

void ProcedureStepper::SetTimer(bool on)
{
    if (m_model.timerRunning == on)
        return;
    m_model.timerRunning = on;
    m_window.SetTimer(on);
    Mark(ViewerPart::Selection);
}

void ProcedureStepper::Settle()
{
    ShowRowReference();
    SetEditButtons();
    RefreshWatches();
    Flush();
}

void ProcedureStepper::Flush()
{
    // A tree change stands for the other parts too: with Tree and Watches both dirty, the window
    // gets one Tree call. Flags are cleared before the call, so marks made during it are kept for
    // a later Flush.
    if (m_dirty[static_cast<std::size_t>(ViewerPart::Tree)]) {
        m_dirty = {};
        m_window.ViewerChanged(ViewerPart::Tree);
        return;
    }
    for (const ViewerPart part : {ViewerPart::Rows, ViewerPart::Selection, ViewerPart::Watches}) {
        bool& dirty = m_dirty[static_cast<std::size_t>(part)];
        if (dirty) {
            dirty = false;
            m_window.ViewerChanged(part);
        }
    }
}

void AttachProcedureStepper(Session& session, ProcedureStepper& stepper)
{
    // The runner is given the stepper's address, so the stepper must stay alive for as long as the
    // runner may use it.
    session.Runner().viewer = &stepper;
}

} // namespace zolv
