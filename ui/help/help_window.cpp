// help_window.cpp: a text browser over the help pages, with its buttons and keys.
#include "ui/help/help_window.h"

#include "ui/app/window_places.h"
#include "ui/help/help_pages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace zolv::qt {

namespace {

// Shows the help pages in a text browser and keeps one window shared by the program. Requests come
// in through OpenContext or OpenPage, clicked links through FollowLink, and both routes ask
// IsHelpPage before they set the browser's source. The browser's signals drive the rest: its
// history enables Back and Forward, and a changed source makes PageShown refresh the title. A
// QPointer holds the shared window and turns null when the window is deleted, so Shared can tell
// when it must make one.
QPointer<HelpWindow>& SharedPointer()
{
    static QPointer<HelpWindow> shared;
    return shared;
}

// Called by the application's destructor while it still stands: a window must not outlive it.
void DeleteShared()
{
    // The pointer is null if the window has already gone, and deleting null does nothing.
    delete SharedPointer().data();
}

QToolButton* MakeButton(const QString& text, const QString& name, QStyle::StandardPixmap icon, const QString& keys,
                        QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setObjectName(name);
    // The ampersand marks the Alt key in the visible text only: "&Back" is read out as "Back" and
    // gets the tip "Back (Alt+Left)".
    button->setAccessibleName(QString(text).remove('&'));
    button->setToolTip(QString("%1 (%2)").arg(QString(text).remove('&'), keys));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// Makes one shortcut for each key, all running the same act. The window owns the shortcuts, and
// they work wherever the focus is inside it.
void AddKeys(QWidget* window, const QList<QKeySequence>& keys, const std::function<void()>& act)
{
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, window);
        QObject::connect(shortcut, &QShortcut::activated, window, act);
    }
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("HelpForm");
    setWindowTitle("ZOLV Player Help");

    auto* page = new QWidget(this);
    setCentralWidget(page);
    m_contents = MakeButton("&Contents", "btnHelpContents", QStyle::SP_DirHomeIcon, "Alt+Home", page);
    m_back = MakeButton("&Back", "btnHelpBack", QStyle::SP_ArrowBack, "Alt+Left", page);
    m_forward = MakeButton("&Forward", "btnHelpForward", QStyle::SP_ArrowForward, "Alt+Right", page);
    // There is no history yet; the availability signals connected below switch these two on and
    // off.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    m_browser = new QTextBrowser(page);
    m_browser->setObjectName("reHelp");
    m_browser->setAccessibleDescription("Help page");
    // Links are checked here before they are followed: only the help pages are ever shown.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    m_browser->setSearchPaths({});

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 4, 4, 0);
    buttons->setSpacing(2);
    buttons->addWidget(m_contents);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);
    // Tab starts in the page and then takes the buttons from left to right.
    setTabOrder(m_browser, m_contents);
    setTabOrder(m_contents, m_back);
    setTabOrder(m_back, m_forward);

    connect(m_contents, &QToolButton::clicked, this, [this] { OpenPage(HelpContentsPage()); });
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::FollowLink);
    // This signal covers opened pages, followed links and steps through the history alike, so the
    // title needs no other caller.
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::PageShown);

    AddKeys(this, {QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Back)}, [this] { m_browser->backward(); });
    AddKeys(this, {QKeySequence(Qt::ALT | Qt::Key_Right), QKeySequence(Qt::Key_Forward)},
            [this] { m_browser->forward(); });
    AddKeys(this, {QKeySequence(Qt::ALT | Qt::Key_Home)}, [this] { OpenPage(HelpContentsPage()); });
    AddKeys(this, {QKeySequence(Qt::Key_Escape)}, [this] { close(); });
    AddKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, [this] { Zoom(1); });
    AddKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { Zoom(-1); });
    // Takes back exactly the steps applied so far: at 3 it calls Zoom(-3), which ends at 0.
    AddKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { Zoom(-m_zoom); });

    resize(660, 580);
}

HelpWindow& HelpWindow::Shared()
{
    QPointer<HelpWindow>& shared = SharedPointer();
    if (shared.isNull()) {
        shared = new HelpWindow;
        // A window made after an earlier one was deleted registers the routine again; the extra
        // run finds null.
        qAddPostRoutine(DeleteShared);
    }
    return *shared;
}

HelpWindow* HelpWindow::SharedIfMade()
{
    return SharedPointer().data();
}

void HelpWindow::OpenContext(int context)
{
    OpenPage(HelpPageForContext(context));
}

void HelpWindow::OpenPage(const QUrl& page)
{
    const QUrl shown = IsHelpPage(page) ? page : HelpContentsPage();
    // Must be read before the hide below, which would make an open window look closed and cost it
    // its history.
    const bool reopened = !isVisible();
    // Over a modal window the help must take input itself, or it could be neither read nor closed.
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted = modal != nullptr && modal != this ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() != wanted) {
        // Qt applies a new modality only when a window is next shown, so a visible one is hidden
        // here and shown again below.
        hide();
        setWindowModality(wanted);
    }
    m_browser->setSource(shown);
    // Cleared only after the source is set, because setSource puts the page left behind on the
    // back list.
    if (reopened)
        m_browser->clearHistory();
    if (!m_placed) {
        // Only the first opening places the window; later ones leave it where the player put it.
        // With the fallback area of 1024 by 768 the size stays 660 by 580 and the window goes to
        // 182, 94.
        const QRect area = AvailableScreenAreas().value(0, QRect(0, 0, 1024, 768));
        resize(std::min(width(), area.width()), std::min(height(), area.height()));
        move(area.center() - rect().center());
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
    m_browser->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::Zoom(int steps)
{
    // Within reason both ways: the text stays readable and the page stays a page.
    const int wanted = std::clamp(m_zoom + steps, -4, 10);
    // Only the difference is applied, as the browser zooms relative to its present size: from 9,
    // three steps up are cut to 10 and zoom by 1. A negative difference makes the text smaller.
    m_browser->zoomIn(wanted - m_zoom);
    m_zoom = wanted;
}

QUrl HelpWindow::Page() const
{
    return m_browser->source();
}

void HelpWindow::FollowLink(const QUrl& link)
{
    // Links in a page may be relative, while IsHelpPage needs the scheme and the full path:
    // "welcome-new.html" on the contents page becomes qrc:/help/welcome-new.html. A target that
    // fails the check is dropped and the page stays.
    const QUrl target = m_browser->source().resolved(link);
    if (IsHelpPage(target))
        m_browser->setSource(target);
}

void HelpWindow::PageShown()
{
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QString("ZOLV Player Help") : QString("ZOLV Player Help - %1").arg(title));
    m_browser->setAccessibleName(title.isEmpty() ? QString("Help page") : title);
}

} // namespace zolv::qt
