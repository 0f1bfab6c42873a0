// test_testing_tools.cpp: the procedure viewer and the Item List window on the bundled game in testing mode.
#include "support/modal_script.h"
#include "support/player_fixture.h"

#include "engine/procedures/actions.h"
#include "ui/main/game_page.h"
#include "ui/main/item_list_view.h"
#include "ui/main/main_window.h"
#include "ui/tools/item_list_window.h"
#include "ui/tools/procedure_viewer_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace zolv::qt;
using namespace zolv::qt::test;
using zolv::ItemListId;

namespace {

/** The first item, depth first, whose text is text; none when there is none. */
QTreeWidgetItem* FindItem(QTreeWidget& tree, const QString& text)
{
    // An item is compared before its children, so a parent wins over a child with the same text.
    // Only column 0 counts, and the text must match in full, marks such as [SKIP] included.
    std::function<QTreeWidgetItem*(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) -> QTreeWidgetItem* {
        if (item->text(0) == text)
            return item;
        for (int i = 0; i < item->childCount(); ++i) {
            if (QTreeWidgetItem* found = walk(item->child(i)))
                return found;
        }
        return nullptr;
    };
    // A QTreeWidget has no visible root item, so the walk starts once for each top-level item and
    // stops at the first hit.
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        if (QTreeWidgetItem* found = walk(tree.topLevelItem(i)))
            return found;
    }
    return nullptr;
}

// findChild searches all levels below the window and gives null when no QToolButton has this
// object name.
QToolButton* Button(QWidget& window, const char* name)
{
    return window.findChild<QToolButton*>(name);
}

/** Clicks an item of a tree as a person does: selects it with the left button. */
void ClickItem(QTreeWidget& tree, QTreeWidgetItem* item)
{
    // Scrolling comes first because it opens collapsed parents and brings the row into view;
    // without that visualItemRect could be empty and the click would miss.
    tree.scrollToItem(item);
    // visualItemRect is in the viewport's coordinates, so the viewport gets the click and not the
    // tree around it.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(item).center());
}

/** The entries of the pop-up menu a right click on item opens, each "on" or "off"; the menu is closed again. */
QStringList PopupStates(QTreeWidget& tree, QTreeWidgetItem* item)
{
    tree.scrollToItem(item);
    QStringList states;
    // Scheduled before the event is sent, because the menu is expected to hold up sendEvent in a
    // loop of its own. The timer fires inside that loop, notes the entries and closes the menu,
    // which lets this function go on. That wait is also what keeps the captured list alive.
    QTimer::singleShot(100, &tree, [&states] {
        // When no menu has opened the list stays empty, and the caller's comparison fails instead
        // of the test waiting.
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : popup->actions()) {
                if (!action->isSeparator())
                    states << action->text() + (action->isEnabled() ? " on" : " off");
            }
            popup->close();
        }
    });
    const QPoint at = tree.visualItemRect(item).center();
    // The event carries the same point twice, in the viewport's coordinates and in the screen's.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree.viewport(), &event);
    return states;
}

} // namespace

// Each test starts with a game standing in the Station Hall and switches testing mode on itself.
// Modal windows are handled by steps queued on the script before the click that opens them; Settle
// then lets the turn play out. The cleanup fails a test whose script has noted a problem, so a
// test need not ask for that itself.
class TestTestingTools : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void theToolsMenuBelongsToTestingMode();
    void aProcedureIsSteppedToItsEndWithASkippedRowAndAForcedDecision();
    void theViewerShowsItsRowsTitleAndButtonsForTheSelectedRow();
    void itemListMovesToARoomAndTakesAndDropsThroughItsButtons();
    void itemListRightClickSelectsTheNodeAndItsPopupFollowsTheButtons();
    void itemListHidesForTheWelcomeScreen();

private:
    ItemListView& Environment() { return m_player->Main().Page().List(ItemListId::Environment); }
    ItemListView& Inventory() { return m_player->Main().Page().List(ItemListId::Inventory); }
    QString Narration() { return m_player->Main().Page().Narration().toPlainText(); }
    /** As the procedure action "Testing Mode" switched on does it. */
    void SwitchTestingModeOn();
    /** A step for the viewer showing caption: Fast Forward. */
    ModalScript::Step FastForward(const QString& caption);

    // The order matters: members are destroyed from the last to the first, so the player goes
    // before the script and the directory it was started on. The cleanup resets them in the same
    // order.
    std::unique_ptr<ProgramDir> m_dir;
    std::unique_ptr<ModalScript> m_script;
    std::unique_ptr<Player> m_player;
};

void TestTestingTools::init()
{
    m_dir = std::make_unique<ProgramDir>();
    m_script = std::make_unique<ModalScript>();
    m_player = StartPlayer(*m_dir);
    QVERIFY(InstallAndNew(*m_player, *m_script, *m_dir));
    // Into the Station Hall, where the tall clock stands.
    PressVerb(*m_player, 1);
    // Three moves in direction 1. The check after them proves the arrival, so a wrong walk fails
    // here and not later as a missing clock.
    ClickCompass(*m_player, {1, 1, 1});
    QVERIFY(RowOf(Environment(), "<Station Hall>") >= 0);
}

void TestTestingTools::cleanup()
{
    // Asked before the resets, as the script holds the list of problems.
    QVERIFY2(m_script->Problems().isEmpty(), qPrintable(m_script->Problems().join('\n')));
    m_player.reset();
    m_script.reset();
    m_dir.reset();
}

void TestTestingTools::SwitchTestingModeOn()
{
    // The action is executed on the session directly, so no procedure of the game has to contain
    // it.
    zolv::ExecuteAction(m_player->GetSession(), zolv::TEvalObj(0, 5, 0, 15, {1, 0, 1, 0, 0, 0}));
    // Gives queued events their turn before the caller looks at the menus.
    QApplication::processEvents();
}

ModalScript::Step TestTestingTools::FastForward(const QString& caption)
{
    // The caption is captured by value, because the step runs long after this function has
    // returned and its argument has gone.
    return [this, caption](QWidget& modal) -> std::function<void()> {
        if (modal.objectName() != "TestPgmForm")
            return {};
        // Only the start of the title is compared, so the title may go on after the caption.
        if (!modal.windowTitle().startsWith(caption)) {
            m_script->Then({}); // keeps the count honest; the problem is what matters
            // A viewer for another procedure is still closed, since an open modal window would
            // keep the test from getting as far as its report.
            return [&modal] { qobject_cast<QDialog*>(&modal)->reject(); };
        }
        return [&modal] { Button(modal, "spdRun")->click(); };
    };
}

void TestTestingTools::theToolsMenuBelongsToTestingMode()
{
    const MainActions& actions = m_player->Main().Actions();
    // The menu exists from the start but is hidden. Its menuAction stands for it in the menu bar,
    // so that is where its visibility is read.
    QVERIFY(!actions.toolsMenu->menuAction()->isVisible());
    SwitchTestingModeOn();
    QVERIFY(actions.toolsMenu->menuAction()->isVisible());
    QVERIFY(actions.itemList->isVisible());
    QVERIFY(actions.itemList->isEnabled());
    QVERIFY(actions.viewProcedures->isCheckable());
    actions.viewProcedures->trigger();
    QVERIFY(m_player->GetSession().Runner().viewProcedures);
    actions.viewBreakpointsOnly->trigger();
    QVERIFY(m_player->GetSession().Runner().viewBreakpointsOnly);
    // The choice has to arrive in two places, the session's runner and the viewer's stepper, so
    // both are asked.
    QVERIFY(m_player->Viewer().Stepper().BreakpointsOnly());
}

void TestTestingTools::aProcedureIsSteppedToItsEndWithASkippedRowAndAForcedDecision()
{
    SwitchTestingModeOn();
    m_player->Main().Actions().viewProcedures->trigger();
    // Filled while the viewer is open and compared after Settle. The step captures both variables
    // by reference, so they have to live in the test and not in the step.
    QStringList seen;
    int steps = 0;
    m_script->Then([&](QWidget& modal) -> std::function<void()> {
        if (modal.objectName() != "TestPgmForm")
            return {};
        // This function runs after the step around it has returned, so it takes the window's
        // address by value and the test's own variables by reference.
        return [&, dialog = &modal] {
            // The cast rests on the object name checked above; it makes no check of its own.
            auto& viewer = static_cast<ProcedureViewerWindow&>(*dialog);
            QTreeWidget& tree = viewer.Tree();
            seen << viewer.windowTitle() << viewer.findChild<QLineEdit*>("statusPgmTitle")->text();
            // Skip the row that shows the clock's time.
            QTreeWidgetItem* time = FindItem(tree, "Show Msg 310, Link ");
            // A failed QVERIFY returns from this lambda only, not from the test function, but the
            // failure is still recorded.
            QVERIFY(time != nullptr);
            ClickItem(tree, time);
            QVERIFY(Button(viewer, "spdSkip")->isEnabled());
            QTest::mouseClick(Button(viewer, "spdSkip"), Qt::LeftButton);
            // Read after the click, so the text already carries the [SKIP] mark that is expected
            // below.
            seen << time->text(0);
            // Force the tide's IF true: the high-water text shows although the tide is out.
            QTreeWidgetItem* tide = FindItem(tree, "GV7 is equal to 1")->parent();
            // The check on GV7 is a child row. The decision belongs to the IF above it, which is
            // why the parent is clicked.
            ClickItem(tree, tide);
            QVERIFY(Button(viewer, "spdDecision")->isEnabled());
            // The buttons follow the kind of row: the message row above could be skipped, an IF
            // can only have its decision forced.
            QVERIFY(!Button(viewer, "spdSkip")->isEnabled());
            QTest::mouseClick(Button(viewer, "spdDecision"), Qt::LeftButton);
            seen << tide->text(0);
            // Step Through, click by click, until the procedure has ended and the viewer closed.
            while (viewer.isVisible() && steps < 100) {
                QTest::mouseClick(Button(viewer, "spdStep"), Qt::LeftButton);
                // Counted to bound the loop: a viewer that never closed would stop at 100 steps
                // and fail the check below.
                ++steps;
            }
        };
    });
    // The turn's end runs the Active Task, the post- and the pre-process procedure: each opens in turn.
    m_script->Then(FastForward("Procedure 4"));
    // The steps stand in the order in which the viewers open: 4, then 3, then 2.
    m_script->Then(FastForward("Procedure 3"));
    m_script->Then(FastForward("Procedure 2"));
    // The click starts the whole chain, so all four steps had to be queued before it.
    ClickRow(Environment(), RowOf(Environment(), "tall clock"), Qt::LeftButton);
    QVERIFY(Settle(*m_script));
    QCOMPARE(seen, (QStringList{"Procedure 23", "Examine: the tall clock", "Show Msg 310, Link  [SKIP]",
                                "IF [TRUE]"}));
    // More than five clicks show that the rows were really stepped through; 100 would mean that
    // the loop was cut off with the viewer still open.
    QVERIFY2(steps > 5 && steps < 100, qPrintable(QString::number(steps)));
    QVERIFY(!m_player->Viewer().isVisible());
    const QString narration = Narration();
    // Both interventions show in the text. The forced IF brings the high-water sentence, the
    // skipped row's clock time is missing, and so is the sentence about the tide table that the
    // forced decision passes over.
    QVERIFY2(narration.contains("By the tide table beside it, high water came at 18:25"), qPrintable(narration));
    QVERIFY2(!narration.contains("Its hands stand at"), qPrintable(narration));
    QVERIFY2(!narration.contains("A tide table is pinned beside it"), qPrintable(narration));
}

void TestTestingTools::theViewerShowsItsRowsTitleAndButtonsForTheSelectedRow()
{
    SwitchTestingModeOn();
    m_player->Main().Actions().viewProcedures->trigger();
    QStringList problems;
    m_script->Then([&](QWidget& modal) -> std::function<void()> {
        if (modal.objectName() != "TestPgmForm")
            return {};
        return [&, dialog = &modal] {
            auto& viewer = static_cast<ProcedureViewerWindow&>(*dialog);
            QTreeWidget& tree = viewer.Tree();
            // Collects failures instead of using QVERIFY, which would leave the lambda before
            // Escape closes the viewer and would stop at the first failure.
            const auto expect = [&](bool ok, const QString& what) {
                if (!ok)
                    problems << what;
            };
            expect(tree.currentItem() == tree.topLevelItem(0), "the first row is selected");
            expect(tree.topLevelItemCount() == 10, "10 top-level rows");
            for (const char* name : {"spdSkip", "spdEval", "spdDecision", "spdStep", "spdWalk", "spdRun", "spdAbort"})
                expect(Button(viewer, name) != nullptr && !Button(viewer, name)->toolTip().isEmpty(),
                       QString("button and hint ") + name);
            expect(Button(viewer, "spdStep")->toolTip() == "Step Through", "Step Through's hint");
            ClickItem(tree, FindItem(tree, "GV7 is equal to 1"));
            // A check can be evaluated on its own but not skipped, the reverse of the message row
            // in the test before.
            expect(Button(viewer, "spdEval")->isEnabled() && !Button(viewer, "spdSkip")->isEnabled(),
                   "Evaluate for a check only");
            ClickItem(tree, FindItem(tree, "Show Msg 316, Link "));
            expect(viewer.findChild<QLineEdit*>("statusPgmText")->text().startsWith("By the tide table"),
                   "the reference bar shows message 316: " + viewer.findChild<QLineEdit*>("statusPgmText")->text());
            // A breakpoint marks the row for a screen reader too.
            QTest::mouseClick(Button(viewer, "spdBreak"), Qt::LeftButton);
            expect(tree.currentItem()->data(0, Qt::AccessibleDescriptionRole).toString() == "breakpoint",
                   "the breakpoint's mark");
            // Asks the stepper as well as the tree: the mark on the row alone would not stop a
            // procedure.
            expect(m_player->Viewer().Stepper().HasBreakpoint(23, 19), "breakpoint on row 19 of procedure 23");
            // Collapse All with a child selected selects the first row.
            viewer.findChild<QAction*>("menuCollapse")->trigger();
            expect(tree.currentItem() == tree.topLevelItem(0), "Collapse All selects the first row");
            // Closes the viewer before the procedure has been stepped, so the rest of its text
            // must not be told; the last check of this test looks for that.
            QTest::keyClick(&viewer, Qt::Key_Escape);
        };
    });
    // The turn still ends after Escape, so the three later procedures open here too and need their
    // steps.
    m_script->Then(FastForward("Procedure 4"));
    m_script->Then(FastForward("Procedure 3"));
    m_script->Then(FastForward("Procedure 2"));
    ClickRow(Environment(), RowOf(Environment(), "tall clock"), Qt::LeftButton);
    QVERIFY(Settle(*m_script));
    // Joined into one message, so a single run shows everything that was wrong in the viewer.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    // Read after Settle, when the three fast-forwarded procedures have been through the viewer as
    // well.
    QCOMPARE(m_player->Viewer().Stepper().Result(), zolv::kViewerFinished);
    QVERIFY2(!Narration().contains("A tide table is pinned"), qPrintable(Narration()));
}

void TestTestingTools::itemListMovesToARoomAndTakesAndDropsThroughItsButtons()
{
    SwitchTestingModeOn();
    m_player->Main().Actions().itemList->trigger();
    ItemListWindow& window = m_player->ItemList();
    QVERIFY(window.isVisible());
    // The window is meant to stay beside the game while the player goes on, so it has to stay on
    // top of the main window.
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(window.windowTitle(), QString("Item List"));
    QTreeWidget& tree = window.Tree();
    QCOMPARE(tree.topLevelItem(0)->text(0), QString("Rooms"));

    // A room: Move To and View Details, not Take/Drop.
    ClickItem(tree, FindItem(tree, "Kitchen"));
    QVERIFY(Button(window, "spdMagicMove")->isEnabled());
    QVERIFY(Button(window, "spdMagicView")->isEnabled());
    QVERIFY(!Button(window, "spdMagicTake")->isEnabled());
    QTest::mouseClick(Button(window, "spdMagicMove"), Qt::LeftButton);
    // The narration names the move as one made by testing mode, which tells it from a turn of the
    // player's.
    QVERIFY2(Narration().contains("<< Testing Mode Move >>"), qPrintable(Narration()));
    // The current room is listed in angle brackets; a row of 0 or more means that the text was
    // found.
    QVERIFY(RowOf(Environment(), "<Kitchen>") >= 0);

    ClickItem(tree, FindItem(tree, "ham bone"));
    QVERIFY(Button(window, "spdMagicTake")->isEnabled());
    QTest::mouseClick(Button(window, "spdMagicTake"), Qt::LeftButton);
    QVERIFY2(Narration().contains("<< Testing Mode Take >>"), qPrintable(Narration()));
    QVERIFY(RowOf(Inventory(), "ham bone") >= 0);
    // One button does both: the ham bone is carried now, so the second click puts it down in the
    // Kitchen.
    QTest::mouseClick(Button(window, "spdMagicTake"), Qt::LeftButton);
    QVERIFY2(Narration().contains("<< Testing Mode Drop >>"), qPrintable(Narration()));
    QVERIFY(RowOf(Environment(), "ham bone") >= 0);

    // The player's own node cannot be taken: the player stays where it stands.
    ClickItem(tree, FindItem(tree, "yourself"));
    QTest::mouseClick(Button(window, "spdMagicTake"), Qt::LeftButton);
    // The refusal comes as a line of narration and not as a modal window, so no answer is queued
    // for it.
    QVERIFY2(Narration().contains("unable to move to Inventory"), qPrintable(Narration()));
    QVERIFY(RowOf(Environment(), "<Kitchen>") >= 0);

    // Report on GVs opens the report window.
    m_script->Press("ReportForm", "btnContinue");
    // The press on Continue is queued before this click, because the report is modal.
    QTest::mouseClick(Button(window, "spdGVs"), Qt::LeftButton);
    QVERIFY(Settle(*m_script));
}

void TestTestingTools::itemListRightClickSelectsTheNodeAndItsPopupFollowsTheButtons()
{
    SwitchTestingModeOn();
    m_player->Main().Actions().itemList->trigger();
    ItemListWindow& window = m_player->ItemList();
    QTreeWidget& tree = window.Tree();
    QTreeWidgetItem* objects = FindItem(tree, "Objects");
    QTreeWidgetItem* lamp = objects->child(0);
    const QStringList lampStates = PopupStates(tree, lamp);
    // The right click has to move the selection before the menu opens, or the entries would
    // describe the row selected earlier.
    QCOMPARE(tree.currentItem(), lamp);
    QCOMPARE(lampStates, (QStringList{"&Report on GVs on", "&View Details on", "&Move To on", "&Take/Drop on"}));

    // Over a level node, only the report on global variables is offered.
    QTreeWidgetItem* level = tree.topLevelItem(0)->child(1);
    const QStringList levelStates = PopupStates(tree, level);
    QCOMPARE(tree.currentItem(), level);
    // Entries that do not apply stay in the menu and are only disabled, so the list keeps its
    // length and order.
    QCOMPARE(levelStates, (QStringList{"&Report on GVs on", "&View Details off", "&Move To off", "&Take/Drop off"}));
}

void TestTestingTools::itemListHidesForTheWelcomeScreen()
{
    SwitchTestingModeOn();
    m_player->Main().Actions().itemList->trigger();
    QVERIFY(m_player->ItemList().isVisible());
    m_player->Main().Actions().fileWelcome->trigger();
    QVERIFY(Settle(*m_script));
    // As a window that stays on top, the Item List would otherwise lie over the welcome screen.
    QVERIFY(!m_player->ItemList().isVisible());
}

QTEST_MAIN(TestTestingTools)
#include "test_testing_tools.moc"
