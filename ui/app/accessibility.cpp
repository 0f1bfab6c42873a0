// accessibility.cpp: accessibility events for the narration of a turn.
#include "ui/app/accessibility.h"

#include <QAccessible>
#include <QWidget>

namespace zolv::qt {

void AnnounceAppendedText(QWidget& textWidget, int position, const QString& text)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTextInsertEvent event(&textWidget, position, text);
    QAccessible::updateAccessibility(&event);
}

} // namespace zolv::qt
