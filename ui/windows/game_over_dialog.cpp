// game_over_dialog.cpp: the question at the end of a game.
#include "ui/windows/game_over_dialog.h"

#include "ui/app/cursors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolv::qt {

namespace {

// Builds a small question box with two buttons and turns the way it closes into a yes or no:
// Re-start accepts and Exit rejects.
constexpr int kPictureSize = 48;

} // namespace

GameOverDialog::GameOverDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("GameOverForm");
    setWindowTitle("Game Over");
    auto* picture = new QLabel(this);
    picture->setObjectName("imgGameOver");
    picture->setPixmap(ApplicationIcon().pixmap(kPictureSize, kPictureSize));
    picture->setAccessibleName("ZOLV Player icon");
    auto* text = new QLabel("Would you like to re-start or exit the game?", this);
    text->setObjectName("lblGameOver");
    auto* restart = new QPushButton("&Re-start", this);
    restart->setObjectName("btnRestart");
    // The ampersand in the label marks the Alt key letter; the accessible name gives the word
    // without it.
    restart->setAccessibleName("Re-start");
    auto* exit = new QPushButton("&Exit", this);
    exit->setObjectName("btnExit");
    exit->setAccessibleName("Exit");
    // Enter re-starts; Escape, the close box and Exit end the program.
    restart->setDefault(true);
    connect(restart, &QPushButton::clicked, this, &QDialog::accept);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* message = new QHBoxLayout;
    message->addWidget(picture);
    message->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    // Equal stretches on both sides keep the two buttons in the middle.
    buttons->addStretch();
    buttons->addWidget(restart);
    buttons->addWidget(exit);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addLayout(buttons);
    // The box takes the size its contents need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool GameOverDialog::Ask()
{
    // The same dialog can be asked again, and the focus could still be on Exit from last time,
    // where Enter would press it. The lookup depends on the object name set in the constructor.
    if (auto* restart = findChild<QPushButton*>("btnRestart"))
        restart->setFocus();
    return exec() == QDialog::Accepted;
}

} // namespace zolv::qt
