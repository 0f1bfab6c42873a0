// game_over_dialog.cpp: the question at the end of a game.
#include "ui/windows/game_over_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolv::qt {

GameOverDialog::GameOverDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("GameOverForm");
    setWindowTitle("Game Over");
    auto* text = new QLabel("Would you like to re-start or exit the game?", this);
    text->setObjectName("lblGameOver");
    auto* restart = new QPushButton("&Re-start", this);
    restart->setObjectName("btnRestart");
    restart->setAccessibleName("Re-start");
    auto* exit = new QPushButton("&Exit", this);
    exit->setObjectName("btnExit");
    exit->setAccessibleName("Exit");
    connect(restart, &QPushButton::clicked, this, &QDialog::accept);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(restart);
    buttons->addWidget(exit);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool GameOverDialog::Ask()
{
    return exec() == QDialog::Accepted;
}

} // namespace zolv::qt
