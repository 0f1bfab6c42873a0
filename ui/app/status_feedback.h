// status_feedback.h: the status port in Qt: status bar repaints, the busy cursor, pauses and the refused-verb cursor.
#pragma once

#include "engine/ports/status.h"

#include <functional>

namespace zolv::qt {

class StatusFeedback : public StatusPort {
public:
    /** repaint shows the bar's model again at once. */
    explicit StatusFeedback(std::function<void(StatusBarId)> repaint) : m_repaint(std::move(repaint)) {}

    /** Pauses return at once (tests); the cursors still change. */
    void SetInstantPauses(bool instant) { m_instant = instant; }

    void StatusChanged(StatusBarId bar) override;
    /** An on/off state: the hourglass shows once however often it is asked for. */
    void SetBusy(bool busy) override;
    /** Keeps painting but takes no input, as the engine's pauses need. */
    void Wait(int milliseconds) override;
    void ShowNoDropCursor(bool shown) override;

    bool Busy() const { return m_busy; }
    bool NoDropShown() const { return m_noDrop; }

private:
    void ApplyCursor();

    std::function<void(StatusBarId)> m_repaint;
    bool m_instant = false;
    bool m_busy = false;
    bool m_noDrop = false;
    bool m_overriding = false;
};

} // namespace zolv::qt
