// test_item_lists.cpp: lbEnv and lbInv: hover selection, left and right clicks, refused verbs, keyboard play.
#include "support/modal_script.h"
#include "support/player_fixture.h"

#include "ui/main/game_page.h"
#include "ui/main/item_list_view.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

using namespace zolv::qt;
using namespace zolv::qt::test;
using zolv::ItemListId;

// Every test starts in the kitchen of a newly started game, set up by init(). The tests act
// through clicks and keys on the two lists, then compare the rows, the narration and the session
// state, so both the display and the engine behind it are checked.
class TestItemLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void leftClickInTakeModeMovesTheEntryToTheInventory();
    void hoverSelectsTheEntryUnderThePointer();
    void rightClicksCycleTheModes_data();
    void rightClicksCycleTheModes();
    void rightClickAppliesTheDefaultAction();
    void refusedVerbsShowTheForbiddenCursorAndChangeNothing_data();
    void refusedVerbsShowTheForbiddenCursorAndChangeNothing();
    void arrowKeysAndEnterApplyTheMode();

private:
    // The accessors ask the player for the page each time instead of keeping a pointer. They may
    // be used only after init() has set m_player.
    ItemListView& Environment() { return m_player->Main().Page().List(ItemListId::Environment); }
    ItemListView& Inventory() { return m_player->Main().Page().List(ItemListId::Inventory); }
    QString Narration() { return m_player->Main().Page().Narration().toPlainText(); }

    // The order matters: members are destroyed from the last to the first, so the player goes
    // before the script and the directory, as in cleanup().
    std::unique_ptr<ProgramDir> m_dir;
    std::unique_ptr<ModalScript> m_script;
    std::unique_ptr<Player> m_player;
};

// Runs before every test function and data row. If a check fails here, Qt Test does not run the
// test itself, so the tests can count on being in the kitchen.
void TestItemLists::init()
{
    m_dir = std::make_unique<ProgramDir>();
    m_script = std::make_unique<ModalScript>();
    m_player = StartPlayer(*m_dir);
    QVERIFY(InstallAndNew(*m_player, *m_script, *m_dir));
    WalkToKitchen(*m_player);
    QVERIFY(RowOf(Environment(), "<Kitchen>") >= 0);
}

void TestItemLists::cleanup()
{
    // The problems are read first, while the script still exists. A dialog problem therefore fails
    // a test even if its own checks passed.
    QVERIFY2(m_script->Problems().isEmpty(), qPrintable(m_script->Problems().join('\n')));
    m_player.reset();
    m_script.reset();
    m_dir.reset();
}

void TestItemLists::leftClickInTakeModeMovesTheEntryToTheInventory()
{
    PressVerb(*m_player, 2);
    QCOMPARE(m_player->GetSession().State().actionMode, 2);
    ClickRow(Environment(), RowOf(Environment(), "ham bone"), Qt::LeftButton);
    // RowOf gives -1 for an entry that is not listed. Checking both lists shows that the entry was
    // moved and not copied.
    QCOMPARE(RowOf(Environment(), "ham bone"), -1);
    QVERIFY(RowOf(Inventory(), "ham bone") >= 0);
    QVERIFY2(Narration().startsWith("You take the ham bone."), qPrintable(Narration()));
}

void TestItemLists::hoverSelectsTheEntryUnderThePointer()
{
    QListWidget& list = Environment();
    for (int row = 0; row < list.count(); ++row) {
        // Item rectangles are in viewport coordinates, so the mouse events go to the viewport and
        // not to the list itself.
        QTest::mouseMove(list.viewport(), list.visualItemRect(list.item(row)).center());
        QCOMPARE(list.currentRow(), row);
    }
    const QRect last = list.visualItemRect(list.item(list.count() - 1));
    // Two row heights below the last entry lies in the empty part of the list, where no entry may
    // stay selected. The list must be short enough to leave that space.
    QTest::mouseMove(list.viewport(), QPoint(last.center().x(), last.bottom() + 2 * last.height()));
    QCOMPARE(list.currentRow(), -1);
    const QStringList before = Rows(list);
    // A click below the entries belongs to none of them.
    PressVerb(*m_player, 2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(last.center().x(), last.bottom() + 2 * last.height()));
    QCOMPARE(Rows(list), before);
}

void TestItemLists::rightClicksCycleTheModes_data()
{
    QTest::addColumn<bool>("hints");
    QTest::addColumn<QList<int>>("modes");
    // Both cycles start from mode 1. With hints on, mode 7 takes part; without them the cycle goes
    // from 6 straight to 1. The final 2 shows that it carries on after wrapping round.
    QTest::newRow("hints on") << true << QList<int>{2, 3, 4, 5, 6, 7, 1, 2};
    QTest::newRow("hints off") << false << QList<int>{2, 3, 4, 5, 6, 1, 2};
}

void TestItemLists::rightClicksCycleTheModes()
{
    QFETCH(bool, hints);
    QFETCH(QList<int>, modes);
    m_player->GetSession().State().options.hintsMode = hints;
    m_player->Main().Actions().cycleThrough->trigger();
    QVERIFY(m_player->Main().Actions().cycleThrough->isChecked());
    // Set Default has a meaning only while the right button applies a default action, so its menu
    // is disabled while the button cycles the modes.
    QVERIFY(!m_player->Main().Actions().setDefaultMenu->isEnabled());
    PressVerb(*m_player, 1);
    const QString narration = Narration();
    const QStringList environment = Rows(Environment());
    for (int mode : modes) {
        ClickRow(Environment(), RowOf(Environment(), "stove"), Qt::RightButton);
        QCOMPARE(m_player->GetSession().State().actionMode, mode);
        // Modes count from 1 and the verbs array from 0, so mode 2 is verbs[1].
        QVERIFY(m_player->Main().Actions().verbs[static_cast<std::size_t>(mode - 1)]->isChecked());
    }
    // The right clicks landed on the stove, yet may only change the mode: no narration and no
    // change to the list.
    QCOMPARE(Narration(), narration);
    QCOMPARE(Rows(Environment()), environment);
}

void TestItemLists::rightClickAppliesTheDefaultAction()
{
    m_player->Main().Actions().defaultAction->trigger();
    QVERIFY(m_player->Main().Actions().setDefaultMenu->isEnabled());
    m_player->Main().Actions().setDefault[0]->trigger();
    QVERIFY(m_player->Main().Actions().setDefault[0]->isChecked());
    // The pressed mode differs from the default on purpose. In mode 2 a left click would take the
    // bone; the right click describes it, leaves it in place and keeps mode 2.
    PressVerb(*m_player, 2);
    ClickRow(Environment(), RowOf(Environment(), "ham bone"), Qt::RightButton);
    QVERIFY2(Narration().contains("A ham bone with plenty of meat still on it."), qPrintable(Narration()));
    QVERIFY(RowOf(Environment(), "ham bone") >= 0);
    QCOMPARE(m_player->GetSession().State().actionMode, 2);

    // Set Default Take/Drop: the right button takes whatever mode is pressed.
    m_player->Main().Actions().setDefault[1]->trigger();
    PressVerb(*m_player, 3);
    ClickRow(Environment(), RowOf(Environment(), "ham bone"), Qt::RightButton);
    QVERIFY(RowOf(Inventory(), "ham bone") >= 0);
}

void TestItemLists::refusedVerbsShowTheForbiddenCursorAndChangeNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("inventory");
    QTest::addColumn<QString>("entry");
    QTest::newRow("Take/Drop on the player") << 2 << true << "<Yourself>";
    QTest::newRow("Take/Drop on the location") << 2 << false << "<Kitchen>";
    QTest::newRow("Look in Direction on an entry") << 6 << false << "stove";
}

void TestItemLists::refusedVerbsShowTheForbiddenCursorAndChangeNothing()
{
    QFETCH(int, mode);
    QFETCH(bool, inventory);
    QFETCH(QString, entry);
    PressVerb(*m_player, mode);
    const QString narration = Narration();
    const QStringList environment = Rows(Environment());
    const QStringList carried = Rows(Inventory());
    // A refused verb must not cost a turn either, so the counter is compared along with the texts.
    const int turn = m_player->GetSession().State().turnCounter;
    // The forbidden cursor shows for the engine's half second; look at it half-way.
    m_player->Feedback().SetInstantPauses(false);
    Qt::CursorShape shown = Qt::ArrowCursor;
    // The timer is started before the click, because the pause happens inside the click and its
    // event loop fires the timer. If no override cursor is set at that moment, shown stays an
    // arrow and the comparison fails.
    QTimer::singleShot(200, [&shown] {
        if (QApplication::overrideCursor() != nullptr)
            shown = QApplication::overrideCursor()->shape();
    });
    ItemListView& list = inventory ? Inventory() : Environment();
    ClickRow(list, RowOf(list, entry), Qt::LeftButton);
    m_player->Feedback().SetInstantPauses(true);
    QCOMPARE(shown, Qt::ForbiddenCursor);
    // No override cursor may be left behind, or the whole application would go on showing it.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(Narration(), narration);
    QCOMPARE(Rows(Environment()), environment);
    QCOMPARE(Rows(Inventory()), carried);
    QCOMPARE(m_player->GetSession().State().turnCounter, turn);
}

void TestItemLists::arrowKeysAndEnterApplyTheMode()
{
    PressVerb(*m_player, 2);
    ItemListView& list = Environment();
    list.setFocus();
    // Starting from row 0 makes the walk with Down independent of where the selection was before.
    list.setCurrentRow(0);
    while (list.currentItem() != nullptr && !list.currentItem()->text().contains("box of matches"))
        QTest::keyClick(&list, Qt::Key_Down);
    QVERIFY(list.currentItem() != nullptr);
    QTest::keyClick(&list, Qt::Key_Return);
    QVERIFY(RowOf(Inventory(), "box of matches") >= 0);
    QVERIFY(Narration().startsWith("You take the box of matches."));

    // The mode key cycles the verbs without a mouse.
    QTest::keyClick(&m_player->Main(), Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(m_player->GetSession().State().actionMode, 3);
}

QTEST_MAIN(TestItemLists)
#include "test_item_lists.moc"
