// getting_started_dialog.cpp: the prompt that points first-time players to the help.
#include "ui/windows/getting_started_dialog.h"

#include "ui/app/cursors.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolv::qt {

namespace {

// Builds a prompt with two buttons and a check box, and Ask returns both answers together. The
// check box counts whichever button closes the prompt.
constexpr int kPictureSize = 48;

} // namespace

GettingStartedDialog::GettingStartedDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("NewUserForm");
    setWindowTitle("Getting Started...");
    auto* picture = new QLabel(this);
    picture->setObjectName("imgNewUser");
    picture->setPixmap(ApplicationIcon().pixmap(kPictureSize, kPictureSize));
    picture->setAccessibleName("ZOLV Player icon");
    auto* heading = new QLabel("First-time users are recommended\nto read the Help topic Getting Started", this);
    heading->setObjectName("lblRecommended");
    heading->setAlignment(Qt::AlignCenter);
    // Changing a copy of the label's own font keeps its family and size.
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // The label does not wrap by itself, so these line breaks set the width of the text and, with
    // the fixed size below, of the whole prompt.
    auto* text = new QLabel("It contains a full explanation of the screen layout, how to \n"
                            "perform simple actions, and advanced usage guidelines.\n"
                            "\n"
                            "If you're completely new to adventure games there are \n"
                            "links to further topics that introduce the concepts behind\n"
                            "the genre and give some of the background to ZOLV.",
                            this);
    text->setObjectName("lblExplanation");
    auto* now = new QPushButton("Show Me Now!", this);
    now->setObjectName("btnNow");
    now->setAccessibleName("Show Me Now!");
    auto* later = new QPushButton("Maybe Later...", this);
    later->setObjectName("btnLater");
    later->setAccessibleName("Maybe Later...");
    m_dontAsk = new QCheckBox("Don't ask me again", this);
    m_dontAsk->setObjectName("chboxAsk");
    m_dontAsk->setAccessibleName("Don't ask me again");
    // Enter shows the help as recommended; Escape and the close box mean later.
    now->setDefault(true);
    connect(now, &QPushButton::clicked, this, &QDialog::accept);
    connect(later, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    // Aligned to the top, the icon stays beside the heading instead of sinking to the middle of
    // the long text.
    top->addWidget(picture, 0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    words->addWidget(heading);
    words->addWidget(text);
    top->addLayout(words, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_dontAsk);
    buttons->addStretch();
    buttons->addWidget(now);
    buttons->addWidget(later);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The prompt follows the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

GettingStartedAnswer GettingStartedDialog::Ask()
{
    // The dialog keeps its state between showings, so a tick from last time would otherwise be
    // returned as a new answer.
    m_dontAsk->setChecked(false);
    // The focus may still be on the button used last, and a focused push button in a dialog takes
    // Enter. The name must match the one given in the constructor.
    if (auto* now = findChild<QPushButton*>("btnNow"))
        now->setFocus();
    const bool now = exec() == QDialog::Accepted;
    // The box is read after exec, when the player has finished with it. Maybe Later with a tick
    // gives {false, true}, and so does Escape with a tick.
    return {now, m_dontAsk->isChecked()};
}

} // namespace zolv::qt
