// test_undo_menu.cpp: Edit > Undo Turn (Ctrl+Z) in the real main window: a move taken back, and when it applies.
#include "support/modal_script.h"
#include "support/player_fixture.h"

#include "ui/main/game_page.h"
#include "ui/main/item_list_view.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

using namespace zolv::qt;
using namespace zolv::qt::test;
using zolv::ItemListId;

namespace {

/** What the main window shows of the player's place: the location row, the description and the narration. */
struct Shown {
    bool atPlace;
    QString description;
    QString narration;
};

} // namespace

// The tests drive the real window from a game that init() has just begun, so each of them starts
// at the Jetty with nothing to take back. They move with PressVerb and ClickCompass, undo with
// PressCtrlZ, and compare what At() reads before and after. The scripted answers in m_script deal
// with the dialogs that come up on the way.
class TestUndoMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void undoTurnIsInTheEditMenu();
    void ctrlZTakesBackMovesOneAtATime();
    void undoIsOffAfterNew();
    void undoIsOffAfterOpen();

private:
    MainWindow& Main() { return m_player->Main(); }
    QAction& Undo() { return *Main().Actions().editUndo; }
    Shown At(const QString& place)
    {
        // The place counts as current when the Environment list has a row with its name in angle
        // brackets, so "Jetty" looks for "<Jetty>". The result is a copy of the window's texts and
        // does not follow later moves.
        return {RowOf(Main().Page().List(ItemListId::Environment), "<" + place + ">") >= 0,
                Main().Page().Description().toPlainText(), Main().Page().Narration().toPlainText()};
    }
    void PressCtrlZ()
    {
        // The key goes to the window instead of calling trigger() on the action, so the shortcut
        // and the action's enabled state are both put to the test.
        QTest::keyClick(&Main(), Qt::Key_Z, Qt::ControlModifier);
        // A failing QVERIFY here records the failure but returns only from this helper; the
        // calling test runs on.
        QVERIFY(Settle(*m_script));
    }

    // Members are destroyed in reverse order, so the player goes before the script and the
    // directory it was started with; cleanup() keeps the same order.
    std::unique_ptr<ProgramDir> m_dir;
    std::unique_ptr<ModalScript> m_script;
    std::unique_ptr<Player> m_player;
};

void TestUndoMenu::init()
{
    m_dir = std::make_unique<ProgramDir>();
    m_script = std::make_unique<ModalScript>();
    m_player = StartPlayer(*m_dir);
    QVERIFY(InstallAndNew(*m_player, *m_script, *m_dir));
    // Qt matches a window's shortcuts only while that window is active, so Ctrl+Z would do nothing
    // without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&Main()));
    QTest::qWait(20);
}

void TestUndoMenu::cleanup()
{
    QVERIFY2(m_script->Problems().isEmpty(), qPrintable(m_script->Problems().join('\n')));
    m_player.reset();
    m_script.reset();
    m_dir.reset();
}

void TestUndoMenu::undoTurnIsInTheEditMenu()
{
    auto* edit = Main().findChild<QMenu*>("menuEdit");
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->title(), QString("&Edit"));
    // The whole list is compared, so a second entry or a separator in the Edit menu fails here
    // too.
    QCOMPARE(edit->actions(), QList<QAction*>{&Undo()});
    QCOMPARE(Undo().text(), QString("&Undo Turn"));
    QCOMPARE(Undo().shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Between File and Action.
    const QList<QAction*> bar = Main().menuBar()->actions();
    QCOMPARE(bar.indexOf(edit->menuAction()), 1);
    QCOMPARE(bar.at(2)->menu()->objectName(), QString("menuAction"));
    // Nothing is played yet at the start of a game.
    QVERIFY(!Undo().isEnabled());
}

void TestUndoMenu::ctrlZTakesBackMovesOneAtATime()
{
    zolv::Session& session = m_player->GetSession();
    const Shown jetty = At("Jetty");
    QVERIFY(jetty.atPlace);
    // The counter is compared with this starting value later, so the test does not depend on where
    // counting begins.
    const int startTurn = session.State().turnCounter;

    PressVerb(*m_player, 1);
    ClickCompass(*m_player, {1});
    const Shown path = At("Shingle Path");
    QVERIFY(path.atPlace);
    // QTRY_VERIFY keeps running the event loop until the action is enabled or the time is up, so
    // the update may come after the click.
    QTRY_VERIFY(Undo().isEnabled());
    ClickCompass(*m_player, {1});
    QVERIFY(!At("Shingle Path").atPlace);
    QVERIFY(At("Station Yard").atPlace);

    PressCtrlZ();
    // Two moves led from the Jetty over Shingle Path to Station Yard. One undo must stop at
    // Shingle Path, with the texts it showed before, and leave one move to take back.
    const Shown back = At("Shingle Path");
    QVERIFY2(back.atPlace, qPrintable(Rows(Main().Page().List(ItemListId::Environment)).join(", ")));
    QCOMPARE(back.description, path.description);
    QCOMPARE(back.narration, path.narration);
    QTRY_VERIFY(Undo().isEnabled());

    PressCtrlZ();
    const Shown start = At("Jetty");
    QVERIFY(start.atPlace);
    QCOMPARE(start.description, jetty.description);
    QCOMPARE(session.State().turnCounter, startTurn);
    QTRY_VERIFY(!Undo().isEnabled());

    // Nothing more to take back: another Ctrl+Z changes nothing.
    PressCtrlZ();
    QVERIFY(At("Jetty").atPlace);
    QCOMPARE(session.State().turnCounter, startTurn);
}

void TestUndoMenu::undoIsOffAfterNew()
{
    PressVerb(*m_player, 1);
    ClickCompass(*m_player, {1, 1});
    QTRY_VERIFY(Undo().isEnabled());
    // The answers are laid down before trigger(), because the prompts come up while the command
    // runs.
    m_script->Answer("Current game is not saved.  Save now?", "No");
    m_script->Answer("Are you sure you want to start a new game?", "Yes");
    m_script->Press("ReportForm", "btnContinue");
    Main().Actions().fileNew->trigger();
    QVERIFY(Settle(*m_script));
    QVERIFY(At("Jetty").atPlace);
    QTRY_VERIFY(!Undo().isEnabled());
    PressCtrlZ();
    QVERIFY(At("Jetty").atPlace);
}

void TestUndoMenu::undoIsOffAfterOpen()
{
    const QString kept = QString::fromStdString((m_dir->Path() / "Saved Games" / "kept.ZVG").string());
    PressVerb(*m_player, 1);
    ClickCompass(*m_player, {1});
    m_script->ChooseFile(kept);
    Main().Actions().fileSaveAs->trigger();
    QVERIFY(Settle(*m_script));
    QVERIFY(QFile::exists(kept));
    // Save keeps the records.
    QTRY_VERIFY(Undo().isEnabled());

    // Moving on to Station Yard after saving makes the Open visible: the saved game stands at
    // Shingle Path, so the place has to change.
    ClickCompass(*m_player, {1});
    QVERIFY(At("Station Yard").atPlace);
    m_script->Answer("Current game is not saved.  Save now?", "No");
    m_script->ChooseFile(kept);
    Main().Actions().fileOpen->trigger();
    QVERIFY(Settle(*m_script));
    QVERIFY(At("Shingle Path").atPlace);
    // Undo was enabled before the Open, so this shows that the moves of the game left behind
    // cannot be taken back in the opened one.
    QTRY_VERIFY(!Undo().isEnabled());
    PressCtrlZ();
    QVERIFY(At("Shingle Path").atPlace);
}

QTEST_MAIN(TestUndoMenu)
#include "test_undo_menu.moc"
