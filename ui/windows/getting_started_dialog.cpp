// getting_started_dialog.cpp: the prompt that points first-time players to the help.
#include "ui/windows/getting_started_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolv::qt {

GettingStartedDialog::GettingStartedDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("NewUserForm");
    setWindowTitle("Getting Started...");
    auto* heading = new QLabel("First-time users are recommended\nto read the Help topic Getting Started", this);
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* text = new QLabel("It contains a full explanation of the screen layout, how to \n"
                            "perform simple actions, and advanced usage guidelines.\n"
                            "\n"
                            "If you're completely new to adventure games there are \n"
                            "links to further topics that introduce the concepts behind\n"
                            "the genre and give some of the background to ZOLV.",
                            this);
    auto* now = new QPushButton("Show Me Now!", this);
    now->setObjectName("btnNow");
    auto* later = new QPushButton("Maybe Later...", this);
    later->setObjectName("btnLater");
    m_dontAsk = new QCheckBox("Don't ask me again", this);
    m_dontAsk->setObjectName("chboxAsk");
    connect(now, &QPushButton::clicked, this, &QDialog::accept);
    connect(later, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_dontAsk);
    buttons->addStretch();
    buttons->addWidget(now);
    buttons->addWidget(later);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    later->setDefault(true);
}

GettingStartedAnswer GettingStartedDialog::Ask()
{
    m_dontAsk->setChecked(false);
    const bool now = exec() == QDialog::Accepted;
    return {now, m_dontAsk->isChecked()};
}

} // namespace zolv::qt
