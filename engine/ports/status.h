// status.h: status bars, progress and cursor feedback.
#pragma once

namespace zolv {

/** The two status bars with a progress panel. */
enum class StatusBarId { Welcome, Main };

/**
 * What the front end does for the status bars. The texts and the percentage
 * live in the display model; the engine calls StatusChanged after changing them.
 */
class StatusPort {
public:
    virtual ~StatusPort() = default;
    /** Repaint the bar now: its panel texts or progress percentage changed. */
    virtual void StatusChanged(StatusBarId bar) = 0;
    /** Show the busy (hourglass) cursor, or the normal one again. */
    virtual void SetBusy(bool busy) = 0;
    /** Pause for a short time without handling user input (the finish of a progress display). */
    virtual void Wait(int milliseconds) = 0;
    /** Show the no-drop cursor everywhere (a verb that cannot apply), or the normal cursors again. */
    virtual void ShowNoDropCursor(bool /*shown*/) {}
};

} // namespace zolv
