// about_dialogs.cpp: the two About boxes of the Help menu.
#include "ui/windows/about_dialogs.h"

#include "ui/app/cursors.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef ZOLV_PLAYER_VERSION
// Builds one box that is refilled with a title and text each time it is shown, and one whose
// contents are fixed in its constructor and whose link leads to the player's help. Both take their
// button from OkButton and let their layout fix the window size. The version text falls back to
// "unknown" when the build defines no ZOLV_PLAYER_VERSION.
#define ZOLV_PLAYER_VERSION "unknown"
#endif

namespace zolv::qt {

namespace {

constexpr int kIconSize = 48;

// The button box is a child of the dialog, which therefore deletes it; the caller only adds it to
// a layout. Being the default button, OK also answers Enter.
QDialogButtonBox* OkButton(QDialog& dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName("btnOK");
    ok->setAccessibleName("OK");
    ok->setDefault(true);
    buttons->setCenterButtons(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    return buttons;
}

QFrame* Bevel(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

AboutGameDialog::AboutGameDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutForm");
    setWindowTitle("About the game...");
    m_title = new QLabel(this);
    m_title->setObjectName("lblGameName");
    m_title->setAlignment(Qt::AlignCenter);
    // Plain text keeps a title with characters such as < or & from being read as markup.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    QFont bold = m_title->font();
    bold.setBold(true);
    // A 10-point font becomes 12 points.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_title->setFont(bold);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName("memoAbout");
    m_memo->setAccessibleName("About the game");
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The memo never takes the focus, so Enter and Escape close the box at once.
    m_memo->setFocusPolicy(Qt::NoFocus);
    m_memo->setMinimumSize(360, 160);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_memo, 1);
    layout->addWidget(OkButton(*this));
    // The window follows the layout's size hint, so it adapts when a long title wraps, and the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Fills in both texts before exec, which blocks until the box is closed. The same dialog can be
// shown again with other texts.
void AboutGameDialog::ShowAbout(const QString& title, const QString& text)
{
    m_title->setText(title);
    m_title->setAccessibleName(title);
    m_memo->setPlainText(text);
    exec();
}

QString AboutSystemDialog::VersionText()
{
    return QString("ZOLV Player version %1").arg(ZOLV_PLAYER_VERSION);
}

AboutSystemDialog::AboutSystemDialog(std::function<void()> openHelp, QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutZOLVForm");
    setWindowTitle("About ZOLV...");
    auto* icon = new QLabel(this);
    icon->setObjectName("imgIcon");
    icon->setPixmap(ApplicationIcon().pixmap(kIconSize, kIconSize));
    icon->setAccessibleName("ZOLV Player icon");
    auto* version = new QLabel(VersionText(), this);
    version->setObjectName("lblVersion");
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);
    auto* heading = new QHBoxLayout;
    heading->addStretch();
    heading->addWidget(icon);
    heading->addWidget(version);
    heading->addStretch();

    auto* about = new QLabel("Plays point-and-click text adventures made with the ZOLV game system.", this);
    about->setObjectName("lblSystem");
    about->setAlignment(Qt::AlignCenter);
    about->setWordWrap(true);

    // The address after help: is never parsed; it only makes the text a link, and the handler
    // ignores the string it receives.
    m_link = new QLabel("<a href=\"help:1\">Read the player's help</a>", this);
    m_link->setObjectName("lblHelpLink");
    m_link->setAccessibleName("Read the player's help");
    m_link->setAlignment(Qt::AlignCenter);
    m_link->setTextFormat(Qt::RichText);
    // With the strong focus policy below, the link can be reached with Tab and followed from the
    // keyboard as well as clicked.
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_link->setFocusPolicy(Qt::StrongFocus);
    m_link->setCursor(Qt::PointingHandCursor);
    QFont linkFont = m_link->font();
    linkFont.setBold(true);
    m_link->setFont(linkFont);
    // The link opens the help inside the player, never a web page.
    connect(m_link, &QLabel::linkActivated, this, [this, openHelp = std::move(openHelp)](const QString&) {
        // Hides this box before the help opens, so the two are not on screen together. A running
        // exec returns only after openHelp has finished.
        accept();
        // An empty callback is allowed; the link then just closes the box.
        if (openHelp)
            openHelp();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Bevel(this));
    layout->addLayout(heading);
    layout->addWidget(about);
    layout->addWidget(m_link);
    layout->addWidget(Bevel(this));
    layout->addWidget(OkButton(*this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace zolv::qt
