// viewer_window.h: the procedure viewer's window as the stepper drives it.
#pragma once

namespace zolv {

/** Parts of the viewer model a window renders. */
enum class ViewerPart {
    Tree,      // the tree was built anew: caption, title, every node, and all the parts below
    Rows,      // texts, pictures and breakpoint marks of nodes already shown
    Selection, // the selected node, the reference bar and the enabled buttons
    Watches,   // the watch panel
};

/**
 * The window of the procedure viewer. The stepper (engine/tools/
 * procedure_stepper.h) owns the model and tells the window what changed; the
 * window sends the designer's clicks to the stepper.
 */
class ViewerWindow {
public:
    virtual ~ViewerWindow() = default;
    /** Shows the window modally; returns once Close has been called (the close box calls the stepper's Abort). */
    virtual void ShowModal() = 0;
    /** Ends the modal showing: result 1 when the procedures have finished, 2 when aborted. */
    virtual void Close(int result) = 0;
    /** True while the window is showing. */
    virtual bool IsShowing() const = 0;
    /** Starts or stops the one-second timer; each tick calls the stepper's TimerTick. */
    virtual void SetTimer(bool on) = 0;
    /** The part of the model changed. */
    virtual void ViewerChanged(ViewerPart part) = 0;
};

} // namespace zolv
