// accessibility.cpp: accessibility events for the narration of a turn.
#include "ui/app/accessibility.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace zolv::qt {

namespace {

// Sends an insertion event for widgets that do not report their own text changes, and leaves out
// Qt's editors and classes derived from them, which qobject_cast matches too.
bool ReportsItsOwnInsertions(const QWidget& widget)
{
    return qobject_cast<const QPlainTextEdit*>(&widget) || qobject_cast<const QTextEdit*>(&widget) ||
           qobject_cast<const QLineEdit*>(&widget);
}

} // namespace

void AnnounceAppendedText(QWidget& textWidget, int position, const QString& text)
{
    if (!QAccessible::isActive() || text.isEmpty() || ReportsItsOwnInsertions(textWidget))
        return;
    // A negative position is reported as 0, the start of the text.
    QAccessibleTextInsertEvent event(&textWidget, position < 0 ? 0 : position, text);
    QAccessible::updateAccessibility(&event);
}

} // namespace zolv::qt
