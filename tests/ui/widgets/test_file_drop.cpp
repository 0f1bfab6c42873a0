// test_file_drop.cpp: game files dropped onto the windows are installed or loaded, with the usual questions.
#include "support/modal_script.h"
#include "support/player_fixture.h"

#include "ui/main/game_page.h"
#include "ui/main/item_list_view.h"
#include "ui/main/main_window.h"
#include "ui/welcome/welcome_window.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

using namespace zolv::qt;
using namespace zolv::qt::test;
using zolv::ItemListId;

namespace {

/** Drags the file over window and drops it there; whether the window took the drag. */
bool DropOnto(QWidget& window, const QString& file)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file)});
    const QPoint centre = window.rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

} // namespace

// Each test builds its own ProgramDir, ModalScript and player as locals in that order. C++
// destroys them in reverse, so the player goes first and the script and directory it runs on
// outlive it.
class TestFileDrop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void droppedPositionLoads_data();
    void droppedPositionLoads();
    void droppedMasterFileInstalls();
    void otherFilesAreNotTaken_data();
    void otherFilesAreNotTaken();
};

void TestFileDrop::droppedPositionLoads_data()
{
    QTest::addColumn<bool>("ontoWelcome");
    QTest::newRow("onto the main window") << false;
    QTest::newRow("onto the Welcome screen") << true;
}

// Saves a position, moves on, then drops the saved file and checks that the earlier place is back.
// Without the move in between, the last checks would pass even if the drop loaded nothing.
void TestFileDrop::droppedPositionLoads()
{
    QFETCH(bool, ontoWelcome);
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    QVERIFY(InstallAndNew(*player, script, dir));
    const QString kept = QString::fromStdString((dir.Path() / "Saved Games" / "kept.ZVG").string());
    // The file choice is scripted before the action that asks for it. Settle then lets the save
    // finish before the file is looked for.
    script.ChooseFile(kept);
    player->Main().Actions().fileSaveAs->trigger();
    QVERIFY(Settle(script));
    QVERIFY(QFile::exists(kept));

    PressVerb(*player, 1);
    ClickCompass(*player, {1});
    // This reference is read again after the drop, so the test relies on the same list view
    // serving both the old position and the loaded one.
    ItemListView& environment = player->Main().Page().List(ItemListId::Environment);
    QVERIFY(RowOf(environment, "<Shingle Path>") >= 0);
    QWidget* target = &player->Main();
    // Only the drop onto the main window has the save question scripted. Answering "No" gives up
    // the walk to the Shingle Path, which is why "<Jetty>" is expected below. In the other case
    // the Welcome screen is brought up first and becomes the target.
    if (ontoWelcome) {
        player->Main().Actions().fileWelcome->trigger();
        target = &player->Welcome();
    } else {
        script.Answer("Current game is not saved.  Save now?", "No");
    }
    QVERIFY(DropOnto(*target, kept));
    QVERIFY(Settle(script));
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
    QVERIFY(player->Main().isVisible());
    QVERIFY2(RowOf(environment, "<Jetty>") >= 0, qPrintable(Rows(environment).join(", ")));
    // The title takes the file name without its extension: kept.ZVG gives "Tidewatch - kept".
    QCOMPARE(player->Main().windowTitle(), QString("Tidewatch - kept"));
}

void TestFileDrop::droppedMasterFileInstalls()
{
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    // Button 1 is disabled before the drop, so finding it enabled afterwards shows that the drop
    // made the difference.
    QVERIFY(!player->Welcome().Button(1).isEnabled());
    QVERIFY(DropOnto(player->Welcome(), dir.MasterFile()));
    QVERIFY(Settle(script));
    QCOMPARE(player->Welcome().windowTitle(), QString("Welcome to Tidewatch"));
    QVERIFY(player->Welcome().Button(1).isEnabled());
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
}

void TestFileDrop::otherFilesAreNotTaken_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a text file") << "notes.txt";
    // This name equals the extension of a saved game but has no dot, so a test of the last three
    // letters alone would wrongly take it.
    QTest::newRow("no extension") << "ZVG";
    QTest::newRow("a program") << "setup.exe";
}

void TestFileDrop::otherFilesAreNotTaken()
{
    QFETCH(QString, name);
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    const QString file = QString::fromStdString((dir.Path() / name.toStdString()).string());
    // Creates an empty file; the temporary QFile closes it at the end of the statement. The file
    // therefore exists, and a refusal cannot come from its absence.
    QFile(file).open(QIODevice::WriteOnly);
    QVERIFY(!DropOnto(player->Welcome(), file));
    QVERIFY(Settle(script));
    // An install would change this title, as droppedMasterFileInstalls shows, so the unchanged
    // greeting means nothing was installed.
    QCOMPARE(player->Welcome().windowTitle(), QString("Welcome to the game!"));
}

QTEST_MAIN(TestFileDrop)
#include "test_file_drop.moc"
