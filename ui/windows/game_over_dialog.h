// game_over_dialog.h: the Game Over dialog (TGameOverForm): Re-start or Exit.
#pragma once

#include <QDialog>

namespace zolv::qt {

class GameOverDialog : public QDialog {
public:
    explicit GameOverDialog(QWidget* parent = nullptr);
    /** True for Re-start; Exit and a plain close give false. */
    bool Ask();
};

} // namespace zolv::qt
