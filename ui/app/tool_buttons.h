// tool_buttons.h: the tool bar's buttons, made alike wherever a window puts them.
#pragma once

#include <vector>

class QAction;
class QToolButton;
class QWidget;

namespace zolv::qt {

/** A flat 24-pixel button for action, named name, that never takes the focus and reads as the action's hint. */
QToolButton* MakeToolButton(QAction* action, const char* name, QWidget* parent);

/** The button among buttons whose action is action; null when none is. */
QToolButton* ButtonFor(const std::vector<QToolButton*>& buttons, const QAction* action);

} // namespace zolv::qt
