// test_transcript_window.cpp: File > Transcript... in the real player: the turns played, search, export, keys.
#include "support/modal_script.h"
#include "support/player_fixture.h"

#include "ui/main/main_window.h"
#include "ui/windows/transcript_window.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

using namespace zolv::qt;
using namespace zolv::qt::test;

namespace {

// A file that cannot be opened gives an empty string, so a missing export shows up as a failed
// comparison. It is read without QIODevice::Text, which leaves the line ends as they were written.
QString ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

// Each test opens the window over a game that is already two moves old and mostly compares it with
// the engine's own transcript, so the expected text follows the game and is not written down here.
// As the window and the transcript both change with each turn, a test copies what it wants to
// compare later.
class TestTranscriptWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensFromTheFileMenuWithTheTurnsPlayed();
    void followsTurnsAndUndoWhileOpen();
    void enterFindsEachTurnThatHoldsTheWords();
    void aSearchWithoutMatchesSaysSo();
    void exportWritesTextOrHtml_data();
    void exportWritesTextOrHtml();
    void anExportThatCannotBeWrittenSaysSo();
    void controlsAreNamedAndEscapeCloses();

private:
    MainWindow& Main() { return m_player->Main(); }
    const zolv::Transcript& Engine() { return m_player->GetSession().GameTranscript(); }
    // Goes through the menu action, as a person would. A missing window ends the program with
    // qFatal, because QVERIFY returns without a value and cannot be used in a function that
    // returns a reference.
    TranscriptWindow& Open()
    {
        Main().Actions().fileTranscript->trigger();
        TranscriptWindow* window = Main().Transcript();
        if (window == nullptr)
            qFatal("File > Transcript... made no window");
        return *window;
    }
    QString Path(const QString& name) const { return QString::fromStdString((m_dir->Path() / name.toStdString()).string()); }

    // Destroyed from the last to the first, so the player goes before the script and the
    // directory; the cleanup keeps to that order too.
    std::unique_ptr<ProgramDir> m_dir;
    std::unique_ptr<ModalScript> m_script;
    std::unique_ptr<Player> m_player;
};

void TestTranscriptWindow::init()
{
    m_dir = std::make_unique<ProgramDir>();
    m_script = std::make_unique<ModalScript>();
    m_player = StartPlayer(*m_dir);
    QVERIFY(InstallAndNew(*m_player, *m_script, *m_dir));
    // From the Jetty north to the Shingle Path and on to the Station Yard.
    PressVerb(*m_player, 1);
    ClickCompass(*m_player, {1, 1});
    QVERIFY(Settle(*m_script));
    // At least two entries, since the tests read the last turn and the one before it.
    QVERIFY(Engine().Entries().size() >= 2);
}

void TestTranscriptWindow::cleanup()
{
    QVERIFY2(m_script->Problems().isEmpty(), qPrintable(m_script->Problems().join('\n')));
    m_player.reset();
    m_script.reset();
    m_dir.reset();
}

void TestTranscriptWindow::opensFromTheFileMenuWithTheTurnsPlayed()
{
    auto* file = Main().findChild<QMenu*>("menuFile");
    QVERIFY(file->actions().contains(Main().Actions().fileTranscript));
    QCOMPARE(Main().Actions().fileTranscript->text(), QString("&Transcript..."));
    TranscriptWindow& window = Open();
    QVERIFY(window.isVisible());
    // The window must not be modal, or no turn could be played while it is open, as the next test
    // does.
    QVERIFY(!window.isModal());
    QCOMPARE(window.windowTitle(), QString("Transcript - Tidewatch"));
    const QString text = window.View().toPlainText();
    // Every turn under its number and place, the narration as the pane showed it: the plain text export.
    QCOMPARE(text + "\n\n", QString::fromStdString(Engine().PlainText()));
    const zolv::TranscriptEntry& last = Engine().Entries().back();
    QCOMPARE(QString::fromStdString(last.location), QString("Station Yard"));
    // The numbers are counted back from the last entry, so they do not depend on how many turns
    // the start took. If the Station Yard is turn 3, the Shingle Path has to be turn 2.
    QVERIFY(text.contains(QString("Turn %1 - Shingle Path\n").arg(last.turn - 1)));
    QVERIFY(text.contains(QString("Turn %1 - Station Yard\n").arg(last.turn)));
    QVERIFY(window.View().isReadOnly());
}

void TestTranscriptWindow::followsTurnsAndUndoWhileOpen()
{
    TranscriptWindow& window = Open();
    // The text and the count are copies taken before the move; the undo at the end has to bring
    // back exactly these.
    const QString before = window.View().toPlainText();
    const std::size_t turns = Engine().Entries().size();
    ClickCompass(*m_player, {5});
    QVERIFY(Settle(*m_script));
    QCOMPARE(Engine().Entries().size(), turns + 1);
    // The window may catch up only when events are handled, so this tries again until the texts
    // agree or the time is up. The export ends with two line breaks that the view does not have,
    // hence the addition.
    QTRY_COMPARE(window.View().toPlainText() + "\n\n", QString::fromStdString(Engine().PlainText()));
    // A new turn is added at the end and leaves the text before it as it was.
    QVERIFY(window.View().toPlainText().startsWith(before + "\n\nTurn "));

    // Undo may also be enabled a little after the turn, and triggering a disabled action does
    // nothing.
    QTRY_VERIFY(Main().Actions().editUndo->isEnabled());
    Main().Actions().editUndo->trigger();
    QVERIFY(Settle(*m_script));
    QCOMPARE(Engine().Entries().size(), turns);
    QTRY_COMPARE(window.View().toPlainText(), before);
}

void TestTranscriptWindow::enterFindsEachTurnThatHoldsTheWords()
{
    TranscriptWindow& window = Open();
    QTest::keyClicks(&window.SearchField(), "shingle");
    // The engine's own search gives the expected hits as positions in the list of entries, not as
    // turn numbers.
    const std::vector<std::size_t> holding = Engine().Search("shingle");
    // With no hits the loop below would have nothing to compare and would divide by zero in its
    // remainder.
    QVERIFY(!holding.empty());
    // Enter in the search box steps through the turns that hold the words, then starts again.
    for (std::size_t round = 0; round <= holding.size(); ++round) {
        QTest::keyClick(&window.SearchField(), Qt::Key_Return);
        // The loop runs one round more than there are hits. With two hits, rounds 0, 1 and 2
        // expect hits 0, 1 and 0 again, which proves the return to the start.
        const std::size_t expected = holding[round % holding.size()];
        QCOMPARE(window.FoundEntry(), static_cast<int>(expected));
        const QTextCursor at = window.View().textCursor();
        // Put in lower case because the search ignores case: a hit may be the capitalised word in
        // Shingle Path.
        QCOMPARE(at.selectedText().toLower(), QString("shingle"));
        QVERIFY(window.Result().startsWith(QString("Turn %1:").arg(Engine().Entries()[expected].turn)));
    }
    // Checked first, because the loop over the marks would pass on an empty list.
    QVERIFY(!window.View().extraSelections().isEmpty());
    for (const QTextEdit::ExtraSelection& marked : window.View().extraSelections())
        QCOMPARE(marked.cursor.selectedText().toLower(), QString("shingle"));
}

void TestTranscriptWindow::aSearchWithoutMatchesSaysSo()
{
    TranscriptWindow& window = Open();
    QTest::keyClicks(&window.SearchField(), "xyzzy plugh");
    // This is the Enter key of the number pad; the test before uses Return, and both have to
    // search.
    QTest::keyClick(&window.SearchField(), Qt::Key_Enter);
    // -1 stands for no entry found, as 0 is the first entry.
    QCOMPARE(window.FoundEntry(), -1);
    QCOMPARE(window.Result(), QString("No turn holds \"xyzzy plugh\"."));
    QVERIFY(window.View().extraSelections().isEmpty());
    QVERIFY(window.isVisible());
}

// Each row gives the name typed in the file dialog, the name expected on the disk and whether the
// content is HTML.
void TestTranscriptWindow::exportWritesTextOrHtml_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("html");
    QTest::newRow("text") << "turns.txt" << "turns.txt" << false;
    QTest::newRow("html") << "turns.html" << "turns.html" << true;
    // The extension decides the format whatever its case, and the name is kept as typed.
    QTest::newRow("htm in capitals") << "TURNS.HTM" << "TURNS.HTM" << true;
    // Without an extension the export is plain text and .txt is added to the name.
    QTest::newRow("no extension") << "turns" << "turns.txt" << false;
}

void TestTranscriptWindow::exportWritesTextOrHtml()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, html);
    TranscriptWindow& window = Open();
    m_script->ChooseFile(Path(typed));
    QTest::mouseClick(window.findChild<QPushButton*>("btnExport"), Qt::LeftButton);
    QVERIFY(Settle(*m_script));
    const QString text = ReadAll(Path(written));
    // Taken from the engine after the export. No turn is played in between, so both describe the
    // same entries.
    const std::string expected = html ? Engine().Html("Tidewatch") : Engine().PlainText();
    QCOMPARE(text, QString::fromStdString(expected));
    // The comparison above would also hold for two empty texts, so the beginning is checked as
    // well.
    if (html)
        QVERIFY(text.startsWith("<!DOCTYPE html>") && text.contains("<h2>Turn "));
    else
        QVERIFY(text.startsWith("Turn "));
    QVERIFY(window.Result().contains(QString("%1 turns written to").arg(Engine().Entries().size())));
}

void TestTranscriptWindow::anExportThatCannotBeWrittenSaysSo()
{
    TranscriptWindow& window = Open();
    const QString path = Path("no such folder/turns.txt");
    // Queued first, because the message opens inside ExportTo and the call returns only after it
    // has been answered.
    m_script->Answer("The transcript could not be written to " + path, "OK");
    // Called directly, without the file dialog, so a path in a folder that does not exist gets as
    // far as the writing.
    QVERIFY(!window.ExportTo(path.toStdString()));
    QVERIFY(Settle(*m_script));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(window.Result(), QString("The transcript was not written."));
}

void TestTranscriptWindow::controlsAreNamedAndEscapeCloses()
{
    TranscriptWindow& window = Open();
    window.activateWindow();
    // focusWidget() gives the focus of the active window, so the focus checks below mean nothing
    // until this window is active.
    QTRY_VERIFY(window.isActiveWindow());
    const QList<std::pair<const char*, const char*>> named{{"tvTranscript", "Transcript"}, {"edSearch", "Search"},
                                                           {"btnFindNext", "Find Next"},   {"btnExport", "Export"},
                                                           {"btnClose", "Close"},          {"lblResult", "Search result"}};
    for (const auto& [name, accessible] : named) {
        auto* widget = window.findChild<QWidget*>(name);
        // The name is the failure's message, so it tells which control is missing.
        QVERIFY2(widget != nullptr, name);
        QCOMPARE(widget->accessibleName(), QString(accessible));
    }
    // The text has the keyboard first; Ctrl+F goes to the search box, Tab on to Find Next.
    QCOMPARE(QApplication::focusWidget(), &window.View());
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), &window.SearchField());
    // Sent to the widget that has the focus, not to the window, since Tab moves on from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("btnFindNext"));
    // The focus is on a button now, and Escape still has to close the window from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QVERIFY(Main().isVisible());

    // Opened again, it is the same window with the same turns.
    QCOMPARE(&Open(), &window);
    QVERIFY(window.isVisible());
    QCOMPARE(window.View().toPlainText() + "\n\n", QString::fromStdString(Engine().PlainText()));
}

QTEST_MAIN(TestTranscriptWindow)
#include "test_transcript_window.moc"
