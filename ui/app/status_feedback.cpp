// status_feedback.cpp: cursors as states, and pauses that still repaint.
#include "ui/app/status_feedback.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace zolv::qt {

void StatusFeedback::StatusChanged(StatusBarId bar)
{
    if (m_repaint)
        m_repaint(bar);
}

void StatusFeedback::SetBusy(bool busy)
{
    m_busy = busy;
    ApplyCursor();
}

void StatusFeedback::Wait(int milliseconds)
{
    if (m_instant || milliseconds <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void StatusFeedback::ShowNoDropCursor(bool shown)
{
    m_noDrop = shown;
    ApplyCursor();
}

void StatusFeedback::ApplyCursor()
{
    // One override cursor of our own, whatever the order the states change in.
    const bool wanted = m_busy || m_noDrop;
    const Qt::CursorShape shape = m_noDrop ? Qt::ForbiddenCursor : Qt::WaitCursor;
    if (wanted && !m_overriding)
        QApplication::setOverrideCursor(shape);
    else if (wanted)
        QApplication::changeOverrideCursor(shape);
    else if (m_overriding)
        QApplication::restoreOverrideCursor();
    m_overriding = wanted;
}

} // namespace zolv::qt
