// procedure_stepper.h: the procedure viewer's engine side: the runner hands procedures over, the designer steps them.
#pragma once

#include "engine/ports/procedure_viewer.h"
#include "engine/ports/viewer_window.h"
#include "engine/procedures/runner_state.h"
#include "engine/tools/viewer_model.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zolv {

class Session;

/** Fast Forward gives control back after this many runner steps in one click. */
inline constexpr int kFastForwardLimit = 100'000;

/** Results the viewer closes with. */
inline constexpr int kViewerFinished = 1;
inline constexpr int kViewerAborted = 2;

/**
 * The procedure viewer and stepper. The runner hands each procedure over
 * (HandOver) instead of running it; the stepper builds the viewer model of
 * its rows and drives the runner's Step for the shown depth when the designer
 * clicks, going back to a calling procedure at the row the runner saved for
 * its depth. Tree nodes and runner rows are mapped to each other, never
 * matched by position: the tree also shows rows the runner does not load.
 *
 * Beyond the buttons: breakpoints on rows (Fast Forward and Continuous Play
 * stop at one; in breakpoints-only mode a procedure opens only when it holds
 * one) and a panel of watched global variables, refreshed after every step.
 * Both last as long as the stepper, which the front end keeps for the run of
 * the program.
 */
class ProcedureStepper : public ProcedureViewer {
public:
    ProcedureStepper(Session& session, ViewerWindow& window);
    ProcedureStepper(const ProcedureStepper&) = delete;
    ProcedureStepper& operator=(const ProcedureStepper&) = delete;

    // What the runner calls.
    void HandOver(int procedure, int depth) override;
    bool IsShowing() const override;
    void ShowModal() override;
    int ShownProcedure() const override { return m_shownProcedure; }
    bool WantsProcedure(int procedure) const override;

    const ViewerModel& Model() const { return m_model; }
    int ShownDepth() const { return m_shownDepth; }
    /** The runner position of the row that runs next. */
    int Position() const { return m_position; }
    /** What the window last closed with: kViewerFinished, kViewerAborted, or 0 while open or before. */
    int Result() const { return m_result; }

    // The designer's commands. Those that act on "the selected node" do nothing without one.
    /** Selects node (an index into the model's nodes; -1 for none). */
    void Select(int node);
    /** Runs rows until the next row that has been neither run nor skipped. */
    void StepThrough();
    /** Starts the timer: one Step Through a second. */
    void ContinuousPlay();
    /** The timer's tick. */
    void TimerTick();
    /** Runs on until a procedure ends or is handed over, a breakpoint is reached, or kFastForwardLimit steps. */
    void FastForward();
    /** Closes the viewer: no row not yet run is run, and every running procedure ends. The close box does this. */
    void Abort();
    /** An action, condition or loop not yet run is marked run (" [SKIP]"); a second Skip takes the mark off. */
    void SkipStep();
    /** Evaluates the selected check now and says "Result is TRUE" or "Result is FALSE". */
    void EvaluateCheck();
    /** Cycles the selected IF: "IF" -> "IF [TRUE]" -> "IF [FALSE]" -> "IF"; the runner takes a forced result as is. */
    void SetDecision();
    /** Before the window collapses every node: a selected child gives the selection to the first node. */
    void CollapseAll();

    /** Sets or clears the breakpoint on the selected row (rows the runner loads only). */
    void ToggleBreakpoint();
    bool HasBreakpoint(int procedure, int seq) const { return m_breakpoints.contains({procedure, seq}); }
    /** (procedure, GSeq) of every breakpoint, in order. */
    const std::set<std::pair<int, int>>& Breakpoints() const { return m_breakpoints; }
    /**
     * Breakpoints-only mode (the runner state's viewBreakpointsOnly): a
     * procedure opens in the closed viewer only when it holds a breakpoint.
     */
    void SetBreakpointsOnly(bool on);
    bool BreakpointsOnly() const;

    /** Watches global variable number, or stops watching it. */
    void ToggleWatch(int number);

private:
    enum class Outcome { Moved, Stopped };

    Outcome RunnerStep(int& p0);
    void EndShownProcedure();
    void Finish(int result);
    void BuildPgmTree(int procedure);
    std::string RowText(const TTreeData& row);
    int StatePicture(const TTreeData& row, const std::string& text) const;
    void SetEditButtons();
    void ShowRowReference();
    void ShowReferenceText(int kind, int n, int appearance);
    void RefreshWatches();
    void SelectRow(int position);
    bool RowVisited(int position) const;
    bool BreakpointAtRow(int position) const;
    TEvalObj* RunnerRowOf(int node);
    void SetTimer(bool on);
    void Settle();
    void Mark(ViewerPart part) { m_dirty[static_cast<std::size_t>(part)] = true; }
    void Flush();

    /** Node texts of a procedure replaced by the one it called, to be shown again when the call returns. */
    struct SavedTexts {
        int procedure = 0;
        std::vector<std::string> texts;
    };

    Session& m_session;
    ViewerWindow& m_window;
    ViewerModel m_model;
    int m_shownProcedure = 0;
    int m_shownDepth = 0;
    int m_position = 0;
    /** The depth the modal showing began at; ending the procedure there closes the viewer. */
    int m_baseDepth = 0;
    /** Counts hand-overs, so a jump to the procedure already shown is seen as one. */
    std::uint64_t m_handOvers = 0;
    /** The procedure the tree's nodes are rows of (the tree stays when a procedure has no row 0). */
    int m_treeProcedure = 0;
    /** Node of each runner row of the shown depth. */
    std::vector<int> m_rowNode;
    std::array<SavedTexts, 5> m_saved;
    int m_result = 0;
    std::set<std::pair<int, int>> m_breakpoints;
    std::vector<int> m_watches;
    std::array<bool, 4> m_dirty{};
};

/** Makes the stepper the session's procedure viewer; it must outlive the session's use of it. */
void AttachProcedureStepper(Session& session, ProcedureStepper& stepper);

} // namespace zolv
