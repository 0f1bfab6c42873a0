// tab_guard.cpp: deciding tab changes before the tab widget makes them.
#include "ui/map/tab_guard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

namespace zolv::qt {

// Filters presses on the tab widget and its tab bar, works out which tab they lead to and gives
// that index to m_choose instead of letting Qt change the tab. m_choosing keeps the callback's own
// tab change from coming back through currentChanged, and m_rendering does the same for changes
// made while rendering. The guard is a child of the tab widget and is deleted with it.
TabGuard::TabGuard(QTabWidget& tabs, std::function<void(int)> choose)
    : QObject(&tabs), m_tabs(tabs), m_choose(std::move(choose))
{
    tabs.tabBar()->installEventFilter(this);
    tabs.installEventFilter(this);
    QObject::connect(&tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_rendering && !m_choosing)
            Choose(index);
    });
}

int TabGuard::Neighbour(int step, bool wrap) const
{
    const int count = m_tabs.count();
    int index = m_tabs.currentIndex();
    // At most count steps are tried, so a wrapping search with no other usable tab ends back at
    // the current one.
    for (int i = 0; i < count; ++i) {
        index += step;
        if (index < 0 || index >= count) {
            if (!wrap)
                return -1;
            // With five tabs, going on from 4 gives 5 and (5 + 5) % 5 = 0; going back from 0 gives
            // (-1 + 5) % 5 = 4.
            index = (index + count) % count;
        }
        if (m_tabs.isTabVisible(index) && m_tabs.isTabEnabled(index))
            return index;
    }
    return -1;
}

void TabGuard::Choose(int index)
{
    if (m_choosing || index < 0)
        return;
    m_choosing = true;
    m_choose(index);
    m_choosing = false;
}

bool TabGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses are decided here; other events also come while the tab widget is being destroyed,
    // when it must no longer be asked for its tab bar.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::KeyPress)
        return false;
    QTabBar* bar = m_tabs.tabBar();
    if (watched == bar && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int index = bar->tabAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && index >= 0 && index != m_tabs.currentIndex()) {
            Choose(index);
            // Returning true keeps the press from the tab bar, which would otherwise switch at
            // once.
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress || (watched != bar && watched != &m_tabs))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
    int wanted = -1;
    bool handled = true;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!ctrl)
            return false;
        wanted = Neighbour(key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier) ? -1 : 1, true);
        break;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        if (!ctrl)
            return false;
        wanted = Neighbour(key->key() == Qt::Key_PageUp ? -1 : 1, true);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (watched != bar)
            return false;
        wanted = Neighbour(key->key() == Qt::Key_Left || key->key() == Qt::Key_Up ? -1 : 1, false);
        break;
    default:
        handled = false;
        break;
    }
    if (!handled)
        return false;
    // A wanted index of -1 is dropped by Choose, yet the key still counts as handled: Right on the
    // last tab does nothing.
    Choose(wanted);
    return true;
}

} // namespace zolv::qt
