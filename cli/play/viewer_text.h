// viewer_text.h: the procedure viewer in text: the tree of the shown procedure and the stepper's commands.
#pragma once

#include "engine/ports/viewer_window.h"
#include "engine/tools/procedure_stepper.h"
#include "line_input.h"
#include "printed_text.h"

#include <string>

namespace zolv::play {

// While the viewer shows, it prints the shown procedure's rows as a numbered
// tree (">" marks the row that runs next, "*" a breakpoint) and reads the
// stepper's commands (step, play, ff, abort, skip, eval, decide, break,
// watch, tree, help). Continuous Play's ticks come at once, one after the
// other, instead of once a second.
class ViewerText : public ViewerWindow {
public:
    ViewerText(Session& session, LineInput& input, PrintedText& out);

    ProcedureStepper& Stepper() { return m_stepper; }

    void ShowModal() override;
    void Close(int result) override;
    bool IsShowing() const override { return m_showing; }
    void SetTimer(bool on) override { m_timer = on; }
    void ViewerChanged(ViewerPart part) override;

private:
    void RunCommand(const std::string& line);
    // The node a command names by its number in the tree; the selected node when none is named.
    bool SelectNamed(const std::string& args);
    void PrintTree();
    void PrintNode(int node, int depth);
    void PrintCurrent();
    void PrintWatches();
    void PrintChanges();
    int NumberOf(int node) const;
    int DepthOf(int node) const;

    ProcedureStepper m_stepper;
    LineInput& m_input;
    PrintedText& m_out;
    bool m_showing = false;
    bool m_timer = false;
    bool m_treeChanged = false;
    bool m_watchesChanged = false;
};

// The viewer's commands, for help.
std::string ViewerHelpText();

} // namespace zolv::play
