// tab_guard.h: a tab widget whose tab changes are decided before they happen, not reported after.
#pragma once

#include <QObject>

#include <functional>

class QTabWidget;

namespace zolv::qt {

/**
 * Catches what would change a tab widget's current tab (a click on another
 * tab, the tab bar's keys, Ctrl+Tab and Ctrl+PageUp/PageDown) and hands the
 * wanted index to choose instead; choose does what must happen first and then
 * sets the current tab itself. A change that slips past (set from code) is
 * handed over afterwards.
 */
class TabGuard : public QObject {
public:
    TabGuard(QTabWidget& tabs, std::function<void(int index)> choose);

    /** While rendering, changes of the current tab come from the model and are not handed over. */
    void SetRendering(bool rendering) { m_rendering = rendering; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /** The visible, enabled tab step tabs away from the current one; -1 when there is none. */
    int Neighbour(int step, bool wrap) const;
    void Choose(int index);

    QTabWidget& m_tabs;
    std::function<void(int)> m_choose;
    bool m_rendering = false;
    bool m_choosing = false;
};

} // namespace zolv::qt
