// tool_buttons.cpp: the tool bar's buttons.
#include "ui/app/tool_buttons.h"

#include <QAction>
#include <QToolButton>

namespace zolv::qt {

QToolButton* MakeToolButton(QAction* action, const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    // This link to the action is what ButtonFor looks a button up by.
    button->setDefaultAction(action);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // The tool tip is read once, here; a tip the action gets later does not change the accessible
    // name.
    button->setAccessibleName(action->toolTip());
    button->setIconSize(QSize(24, 24));
    return button;
}

QToolButton* ButtonFor(const std::vector<QToolButton*>& buttons, const QAction* action)
{
    for (QToolButton* button : buttons) {
        if (button->defaultAction() == action)
            return button;
    }
    return nullptr;
}

} // namespace zolv::qt
