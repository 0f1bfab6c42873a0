// progress.cpp: progress begin, step and finish.
#include "engine/app/progress.h"

#include <algorithm>

namespace zolv {

// Drives one status bar through a spell of work: Begin marks the port busy and starts from 0, Step
// adds to the percentage, and Finish shows 100, waits if a pause is set, then leaves -1 and ends
// the busy state.
Progress::Progress(StatusBarModel& bar, StatusBarId id, StatusPort& port, const int& finishPauseMs)
    : m_bar(bar), m_id(id), m_port(port), m_finishPauseMs(finishPauseMs)
{
}

void Progress::Begin(const std::string& text)
{
    m_port.SetBusy(true);
    m_bar.panels[0] = text;
    m_bar.percentage = 0;
    m_port.StatusChanged(m_id);
}

void Progress::Step(const std::string& text, int percent)
{
    m_bar.panels[0] = text;
    // The percent is added, not set: 80 and a step of 50 give 100. The -1 left by Finish counts as
    // 0.
    m_bar.percentage = std::min(100, std::max(0, m_bar.percentage) + percent);
    m_port.StatusChanged(m_id);
}

void Progress::Finish()
{
    m_bar.panels[0] = "Finished!";
    m_bar.percentage = 100;
    m_port.StatusChanged(m_id);
    if (m_finishPauseMs > 0)
        m_port.Wait(m_finishPauseMs);
    m_bar.panels[0].clear();
    m_bar.percentage = -1;
    m_port.StatusChanged(m_id);
    m_port.SetBusy(false);
}

void Progress::SetText(const std::string& text)
{
    m_bar.panels[0] = text;
    m_port.StatusChanged(m_id);
}

} // namespace zolv
