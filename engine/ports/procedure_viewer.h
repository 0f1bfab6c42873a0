// procedure_viewer.h: the procedure viewer as the runner sees it.
#pragma once

namespace zolv {

/**
 * The designer's procedure viewer. While testing mode is on and the viewer is
 * wanted, the runner loads each procedure and hands it over here instead of
 * running it; the viewer then drives the runner's Step for the shown depth,
 * lowers the depth when a shown procedure ends, and goes back to the caller
 * from the resume point of its depth.
 */
class ProcedureViewer {
public:
    virtual ~ProcedureViewer() = default;
    /** The procedure just loaded at depth is the viewer's now: show it with position 0. */
    virtual void HandOver(int procedure, int depth) = 0;
    /** True while the viewer window is showing (a row being stepped started the procedure). */
    virtual bool IsShowing() const = 0;
    /** Shows the viewer modally; returns when it has closed. */
    virtual void ShowModal() = 0;
    /** The number of the procedure shown; 0 before the first. */
    virtual int ShownProcedure() const = 0;
    /** Asked while the viewer is closed: false lets procedure run straight through instead. */
    virtual bool WantsProcedure(int /*procedure*/) const { return true; }
};

} // namespace zolv
