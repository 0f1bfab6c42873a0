// getting_started_dialog.h: the Getting Started prompt (TNewUserForm).
#pragma once

#include "engine/ports/modal_windows.h"

#include <QDialog>

class QCheckBox;

namespace zolv::qt {

class GettingStartedDialog : public QDialog {
public:
    explicit GettingStartedDialog(QWidget* parent = nullptr);
    /** Shows the prompt modally; the button pressed and the check box. */
    GettingStartedAnswer Ask();

private:
    QCheckBox* m_dontAsk;
};

} // namespace zolv::qt
