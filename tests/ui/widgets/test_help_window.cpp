// test_help_window.cpp: the help window: contexts, links, keys, and every page of the resources.
#include "support/modal_script.h"
#include "support/player_fixture.h"

#include "ui/help/help_pages.h"
#include "ui/help/help_window.h"
#include "ui/main/main_window.h"
#include "ui/welcome/welcome_window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

using namespace zolv::qt;
using namespace zolv::qt::test;

namespace {

QUrl Page(const QString& file)
{
    return QUrl("qrc:/help/" + file);
}

/** A page of the resources as a document, as the window would show it. */
std::unique_ptr<QTextDocument> Document(const QUrl& page)
{
    // QFile wants resources as ":/help/x.html", while the URL says "qrc:/help/x.html". Taking
    // path() drops both the scheme and any fragment, so a link such as Utils.html#top still opens
    // Utils.html. A page that cannot be opened gives nullptr.
    QFile file(":" + page.path());
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(QString::fromUtf8(file.readAll()));
    return document;
}

/** The link targets and the anchor names of a document. */
void LinksOf(const QTextDocument& document, QStringList& links, QSet<QString>& names)
{
    // Blocks are paragraphs, and the fragments within them are runs of text with one format. Link
    // targets and anchor names are both kept in the format of a fragment, so each fragment is
    // looked at once for both.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isAnchor())
                continue;
            // A link with mixed formatting, say one bold word, is split into several fragments
            // with the same target. Comparing with the last entry keeps it as one link: fragments
            // A, A, B, A give the list A, B, A. Document order is kept, and the first entry is the
            // first link on the page.
            if (!format.anchorHref().isEmpty() && (links.isEmpty() || links.last() != format.anchorHref()))
                links << format.anchorHref();
            for (const QString& name : format.anchorNames())
                names.insert(name);
        }
    }
}

// Gives only the link targets, as written in the page and not resolved. A page that cannot be
// loaded gives an empty list, the same as a page without links.
QStringList LinksOf(const QUrl& page)
{
    QStringList links;
    QSet<QString> names;
    if (auto document = Document(page))
        LinksOf(*document, links, names);
    return links;
}

QString PlainText(const QUrl& page)
{
    auto document = Document(page);
    return document ? document->toPlainText() : QString();
}

} // namespace

// The tests come in three kinds. Some read the page resources directly through the helpers above,
// some drive a HelpWindow of their own, and the ones for F1 and the new user form go through a
// whole player and look at the shared window.
class TestHelpWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void eachContextOpensItsPage_data();
    void eachContextOpensItsPage();
    void everyPageHasATitleAndNoBrokenLink_data();
    void everyPageHasATitleAndNoBrokenLink();
    void everyPageIsReachableFromTheContents();
    void everyPageInTheSourceFolderShips();
    void linksAreFollowedAndKeysGoBackAndForward();
    void onlyHelpPagesAreShown();
    void reopeningStartsTheHistoryAfresh();
    void f1InTheMainWindowOpensGettingStarted();
    void showMeNowOpensGettingStarted();
    void everyShortcutOfTheMainWindowIsOnTheKeyboardPage();
};

// Qt Test runs this after every test function and every data row. The shared window outlives the
// player of a single test, so closing it here keeps a later visibility check from passing on a
// window left open earlier. It is null while nothing has made it.
void TestHelpWindow::cleanup()
{
    if (HelpWindow* shared = HelpWindow::SharedIfMade())
        shared->close();
}

void TestHelpWindow::eachContextOpensItsPage_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::newRow("Getting Started") << 1 << "getting-started.html" << "Getting Started";
    QTest::newRow("Install") << 12 << "welcome-install.html" << "Install a game";
    QTest::newRow("New") << 13 << "welcome-new.html" << "Start a new game";
    QTest::newRow("Load") << 14 << "welcome-load.html" << "Load a saved game";
    QTest::newRow("Continue") << 15 << "welcome-continue.html" << "Continue a game";
    // The remaining rows have no page of their own and must fall back to the contents. 11 and 16
    // lie just outside the run from 12 to 15, which catches a range check that is off by one.
    QTest::newRow("none") << 0 << "contents.html" << "Contents";
    QTest::newRow("between") << 11 << "contents.html" << "Contents";
    QTest::newRow("after") << 16 << "contents.html" << "Contents";
    QTest::newRow("negative") << -1 << "contents.html" << "Contents";
}

void TestHelpWindow::eachContextOpensItsPage()
{
    QFETCH(int, context);
    QFETCH(QString, file);
    QFETCH(QString, title);
    HelpWindow window;
    window.OpenContext(context);
    QVERIFY(window.isVisible());
    // One title has to turn up in four places: the document, the window caption, the accessible
    // name and the visible text. The text is compared without regard to case, so a heading may be
    // capitalised differently.
    QCOMPARE(window.Page(), Page(file));
    QCOMPARE(window.Browser().documentTitle(), title);
    QCOMPARE(window.windowTitle(), "ZOLV Player Help - " + title);
    QCOMPARE(window.Browser().accessibleName(), title);
    QVERIFY2(window.Browser().toPlainText().contains(title, Qt::CaseInsensitive),
             qPrintable(window.Browser().toPlainText().left(200)));
}

void TestHelpWindow::everyPageHasATitleAndNoBrokenLink_data()
{
    QTest::addColumn<QUrl>("page");
    // One row per page, named after its file, so a failure names the page and a page added to
    // HelpPages() is checked without a change here.
    for (const QUrl& page : HelpPages())
        QTest::newRow(qPrintable(page.fileName())) << page;
}

void TestHelpWindow::everyPageHasATitleAndNoBrokenLink()
{
    QFETCH(QUrl, page);
    auto document = Document(page);
    QVERIFY(document != nullptr);
    QVERIFY2(!document->metaInformation(QTextDocument::DocumentTitle).isEmpty(), "every page has a title");
    QStringList links;
    QSet<QString> names;
    LinksOf(*document, links, names);
    // Links are compared as written, so the way back must read exactly "contents.html"; a form
    // with a fragment would not count.
    if (page != HelpContentsPage())
        QVERIFY2(links.contains("contents.html"), "every page leads back to the contents");
    for (const QString& link : links) {
        // Resolving against the page turns "keyboard.html" into qrc:/help/keyboard.html, and a
        // bare "#top" into the same page with a fragment. A link to the web resolves to itself and
        // then fails as no help page.
        const QUrl target = page.resolved(QUrl(link));
        QVERIFY2(IsHelpPage(target), qPrintable(link + " is no help page"));
        // A fragment must match an anchor name in the target document. QVERIFY2 returns on
        // failure, so only targets already accepted by IsHelpPage are loaded here.
        if (!target.fragment().isEmpty()) {
            QStringList ignored;
            QSet<QString> targetNames;
            auto targetDocument = Document(target);
            LinksOf(*targetDocument, ignored, targetNames);
            QVERIFY2(targetNames.contains(target.fragment()), qPrintable(link + ": no such place on the page"));
        }
    }
}

void TestHelpWindow::everyPageIsReachableFromTheContents()
{
    QSet<QString> reached{HelpContentsPage().path()};
    QList<QUrl> todo{HelpContentsPage()};
    while (!todo.isEmpty()) {
        const QUrl page = todo.takeFirst();
        for (const QString& link : LinksOf(page)) {
            QUrl target = page.resolved(QUrl(link));
            target.setFragment(QString());
            // A page is marked as reached when it is queued, not when it is read. Pages link back
            // to the contents, so without this mark the search would go round in circles and never
            // end.
            if (IsHelpPage(target) && !reached.contains(target.path())) {
                reached.insert(target.path());
                todo << target;
            }
        }
    }
    QStringList missing;
    for (const QUrl& page : HelpPages()) {
        if (!reached.contains(page.path()))
            missing << page.fileName();
    }
    QVERIFY2(missing.isEmpty(), qPrintable("not reached from the contents: " + missing.join(", ")));
    // With an empty page list nothing could be missing and the check above would pass for no
    // reason; this lower bound rules that out.
    QVERIFY(HelpPages().size() >= 8);
}

void TestHelpWindow::everyPageInTheSourceFolderShips()
{
    // Comparing the whole lists catches errors both ways: a page in the folder left out of the
    // resources, and a shipped page with no source. Both lists are sorted with regard to case, so
    // Utils.html comes before contents.html in each.
    const QStringList sources =
        QDir(ZOLV_SOURCE_DIR "/ui/resources/help").entryList({"*.html"}, QDir::Files, QDir::Name);
    QStringList shipped;
    for (const QUrl& page : HelpPages())
        shipped << page.fileName();
    shipped.sort();
    QCOMPARE(shipped, sources);
    // Help > Testing Utilities opens Help/Utils.html from the program directory: the build puts it in Help/.
    QVERIFY(shipped.contains("Utils.html"));
    QVERIFY(QFile::exists(ZOLV_BINARY_DIR "/Help/Utils.html"));
}

void TestHelpWindow::linksAreFollowedAndKeysGoBackAndForward()
{
    HelpWindow window;
    window.OpenPage(HelpContentsPage());
    // The window has to be on screen before keys are sent, because moving to a link with Tab
    // depends on focus.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.BackButton().isEnabled());
    QTextBrowser& browser = window.Browser();

    // Tab reaches the first link of the page; Enter follows it.
    QTest::keyClick(&browser, Qt::Key_Tab);
    // QTextBrowser shows the focused link as a selection, so the format at the cursor tells which
    // link Tab has reached.
    QVERIFY(browser.textCursor().hasSelection());
    const QString first = LinksOf(HelpContentsPage()).value(0);
    QCOMPARE(browser.textCursor().charFormat().anchorHref(), first);
    QTest::keyClick(&browser, Qt::Key_Return);
    QCOMPARE(window.Page(), Page(first));
    QVERIFY(window.BackButton().isEnabled());

    QTest::keyClick(&browser, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(window.Page(), HelpContentsPage());
    QVERIFY(window.ForwardButton().isEnabled());
    QTest::keyClick(&browser, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(window.Page(), Page(first));

    // The buttons and the keys must move through one history: the page reached by Alt+Right is
    // left again with the Back button.
    window.BackButton().click();
    QCOMPARE(window.Page(), HelpContentsPage());
    window.ForwardButton().click();
    QCOMPARE(window.Page(), Page(first));
    // Going to the contents is a new step in the history, not a return to its start. It becomes
    // the newest entry, so Alt+Right has nowhere to go and the page stays.
    window.ContentsButton().click();
    QCOMPARE(window.Page(), HelpContentsPage());
    QTest::keyClick(&browser, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(window.Page(), HelpContentsPage());

    // A link clicked on a page goes where it says; one key goes back one page, not two.
    window.OpenPage(Page("getting-started.html"));
    // Emitting the signal stands in for a mouse click. The history now ends in contents,
    // getting-started, keyboard. QTextBrowser has its own handling of Alt+Left, so if the window
    // acted on the key as well, one press would land on the contents instead of getting-started.
    Q_EMIT browser.anchorClicked(QUrl("keyboard.html"));
    QCOMPARE(window.Page(), Page("keyboard.html"));
    QTest::keyClick(&browser, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(window.Page(), Page("getting-started.html"));
    // Sent to the button and not to the browser: the key must work wherever the focus is in the
    // window.
    QTest::keyClick(&window.BackButton(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(window.Page(), HelpContentsPage());
    QTest::keyClick(&browser, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(window.Page(), Page("getting-started.html"));
    QTest::keyClick(&browser, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(window.Page(), Page("keyboard.html"));
    QTest::keyClick(&browser, Qt::Key_Home, Qt::AltModifier);
    QCOMPARE(window.Page(), HelpContentsPage());

    for (const char* name : {"btnHelpContents", "btnHelpBack", "btnHelpForward"}) {
        auto* button = window.findChild<QToolButton*>(name);
        QVERIFY(button != nullptr);
        QVERIFY2(!button->accessibleName().isEmpty() && !button->toolTip().isEmpty(), name);
        // focusPolicy() is a set of bits, so testing TabFocus also accepts StrongFocus, which
        // includes it.
        QVERIFY2(button->focusPolicy() & Qt::TabFocus, name);
    }

    // The starting size is kept so that Ctrl+0 can be checked against it. Two steps up and one
    // down leave 1, and the reset must restore both the count and the size.
    const qreal normal = browser.font().pointSizeF();
    QTest::keyClick(&browser, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(&browser, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(window.ZoomSteps(), 2);
    QVERIFY(browser.font().pointSizeF() > normal);
    QTest::keyClick(&browser, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(window.ZoomSteps(), 1);
    QTest::keyClick(&browser, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(window.ZoomSteps(), 0);
    QCOMPARE(browser.font().pointSizeF(), normal);
    // Thirty steps down are far more than a reader needs; they drive the size to its lower limit.
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(&browser, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY2(browser.font().pointSizeF() >= 1, "the text never shrinks away");

    QTest::keyClick(&browser, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

void TestHelpWindow::onlyHelpPagesAreShown()
{
    HelpWindow window;
    window.OpenPage(Page("keyboard.html"));
    // These targets cover a web address, a local file, a path out of the help folder, a resource
    // elsewhere, a missing page, and a path that starts in /help/ but leaves it through "..". A
    // refused link leaves the current page as it is.
    for (const char* link : {"https://example.org/", "file:///etc/passwd", "../pictures.qrc", "qrc:/cursors/rmncreye.png",
                             "nothing-here.html", "qrc:/help/../icons/zolv-16.png"}) {
        Q_EMIT window.Browser().anchorClicked(QUrl(link));
        QVERIFY2(window.Page() == Page("keyboard.html"), link);
    }
    // OpenPage differs from a link here: given something that is no help page, it shows the
    // contents instead of staying put.
    window.OpenPage(QUrl("file:///etc/passwd"));
    QCOMPARE(window.Page(), HelpContentsPage());
    QVERIFY(!IsHelpPage(QUrl("qrc:/help/missing.html")));
    QVERIFY(IsHelpPage(QUrl("qrc:/help/Utils.html#top")));
}

// Topics opened while the window is visible join one history, so 13 after 1 can be gone back from.
// Closing ends that history: context 14 then starts with a single entry, and both buttons are
// disabled.
void TestHelpWindow::reopeningStartsTheHistoryAfresh()
{
    HelpWindow window;
    window.OpenContext(1);
    window.OpenContext(13);
    QVERIFY2(window.BackButton().isEnabled(), "while open, a new topic can be gone back from");
    window.close();
    window.OpenContext(14);
    QCOMPARE(window.Page(), Page("welcome-load.html"));
    QVERIFY(!window.BackButton().isEnabled());
    QVERIFY(!window.ForwardButton().isEnabled());
}

void TestHelpWindow::f1InTheMainWindowOpensGettingStarted()
{
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    QVERIFY(InstallAndNew(*player, script, dir));
    QTest::keyClick(&player->Main(), Qt::Key_F1);
    QVERIFY(Settle(script));
    HelpWindow* help = HelpWindow::SharedIfMade();
    QVERIFY(help != nullptr);
    QVERIFY(help->isVisible());
    QCOMPARE(help->Page(), Page("getting-started.html"));
    // A modal help window would block input to the main window.
    QVERIFY2(help->windowModality() == Qt::NonModal, "help beside the game leaves the game playable");
    QVERIFY(script.Problems().isEmpty());
}

void TestHelpWindow::showMeNowOpensGettingStarted()
{
    ProgramDir dir(true);
    ModalScript script;
    auto player = StartPlayer(dir);
    player->OpenFile(dir.MasterFile().toStdString());
    // Both presses are scripted before the click that starts the game, in the order in which the
    // forms come up.
    script.Press("ReportForm", "btnContinue");
    script.Press("NewUserForm", "btnNow");
    player->Welcome().Button(1).click();
    QVERIFY(Settle(script));
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
    HelpWindow* help = HelpWindow::SharedIfMade();
    QVERIFY(help != nullptr && help->isVisible());
    QCOMPARE(help->Page(), Page("getting-started.html"));
}

void TestHelpWindow::everyShortcutOfTheMainWindowIsOnTheKeyboardPage()
{
    ProgramDir dir;
    auto player = StartPlayer(dir);
    const QString page = PlainText(Page("keyboard.html"));
    QStringList missing;
    // findChildren searches the whole tree below the main window, so an action inside a menu or a
    // page is checked too.
    for (const QAction* action : player->Main().findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            // The number pad is described as a whole.
            if (key.isEmpty() || (key[0].keyboardModifiers() & Qt::KeypadModifier))
                continue;
            // PortableText gives the same spelling on every platform, such as "Ctrl+M", and the
            // page has to use that spelling.
            const QString text = key.toString(QKeySequence::PortableText);
            // The key must stand alone: "F1" must be found neither in "F10" nor in "Shift+F1",
            // hence no word character or plus sign on either side. escape() is needed because the
            // plus in "Ctrl+M" would otherwise be a regex operator.
            const QRegularExpression named("(?<![\\w+])" + QRegularExpression::escape(text) + "(?![\\w+])");
            if (!page.contains(named))
                missing << QString("%1 (%2)").arg(text, QString(action->text()).remove('&'));
        }
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable("add these keys of the main window to ui/resources/help/keyboard.html: " + missing.join(", ")));
    QVERIFY2(page.contains("Number pad"), "the number pad's compass");
}

QTEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"
