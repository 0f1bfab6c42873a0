// test_main_window.cpp: the main window's menus, tool bar, pages, memos, status bar, layout switch and closing.
#include "support/modal_script.h"
#include "support/player_fixture.h"

#include "engine/app/action_modes.h"

#include "ui/app/status_bar.h"
#include "ui/main/game_page.h"
#include "ui/main/item_list_view.h"
#include "ui/main/main_window.h"
#include "ui/welcome/welcome_window.h"

#include <QPushButton>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace zolv::qt;
using namespace zolv::qt::test;
using zolv::ItemListId;

namespace {

/** A menu's entries as their captions; "-" for a separator. */
QStringList Entries(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions())
        entries << (action->isSeparator() ? QString("-") : action->text());
    return entries;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void menusHaveTheirCaptionsAndAccessKeys_data();
    void menusHaveTheirCaptionsAndAccessKeys();
    void toolBarButtonsAndPages();
    void modeButtonsToggledAsAScreenReaderDoesChooseTheMode();
    void controlsCarryTheirNames_data();
    void controlsCarryTheirNames();
    void memosAreReadOnlyAndNeverTakeTheFocus();
    void statusPanelsFollowTheWindowWidth_data();
    void statusPanelsFollowTheWindowWidth();
    void switchLayoutTwiceRestoresTheLayout();
    void cancellingTheSaveQuestionLeavesTheGameAsItWas();
    void welcomeFromTheFileMenuKeepsTheGame();
    void aRepeatedNarrationIsWrittenAgain();

private:
    MainWindow& Main() { return m_player->Main(); }

    std::unique_ptr<ProgramDir> m_dir;
    std::unique_ptr<ModalScript> m_script;
    std::unique_ptr<Player> m_player;
};

void TestMainWindow::init()
{
    m_dir = std::make_unique<ProgramDir>();
    m_script = std::make_unique<ModalScript>();
    m_player = StartPlayer(*m_dir);
    QVERIFY(InstallAndNew(*m_player, *m_script, *m_dir));
}

void TestMainWindow::cleanup()
{
    QVERIFY2(m_script->Problems().isEmpty(), qPrintable(m_script->Problems().join('\n')));
    m_player.reset();
    m_script.reset();
    m_dir.reset();
}

void TestMainWindow::menusHaveTheirCaptionsAndAccessKeys_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("entries");
    const QStringList verbs{"&Examine", "&Take/Drop", "&Listen", "Tal&k", "&Use", "Look in &Direction", "&Hint"};
    QTest::newRow("File") << "menuFile" << "&File"
                          << QStringList{"&New", "&Open...", "&Save", "Save &As...", "-", "&Recent Games",
                                         "&Transcript...", "-", "&Welcome", "-", "&Quick Install", "-", "E&xit"};
    QTest::newRow("Edit") << "menuEdit" << "&Edit" << QStringList{"&Undo Turn"};
    QTest::newRow("Action") << "menuAction" << "&Action"
                            << verbs + QStringList{"-", "&Right Mouse", "-", "&Set Default"};
    QTest::newRow("Right Mouse") << "menuRightMouse" << "&Right Mouse"
                                 << QStringList{"&Cycle Through", "&Default Action"};
    QTest::newRow("Set Default") << "menuSetDefault" << "&Set Default" << verbs;
    QTest::newRow("View") << "menuView" << "&View"
                          << QStringList{"&Switch Layout", "-", "&Theme", "Use &Game Colours", "-", "Zoom &In",
                                         "Zoom &Out", "&Actual Size"};
    QTest::newRow("Theme") << "menuTheme" << "&Theme" << QStringList{"&System", "&Light", "&Dark"};
    QTest::newRow("Tools") << "menuTools" << "&Tools" << QStringList{"&Item List...", "-", "&View Procedures",
                                                                        "At &Breakpoints Only"};
    QTest::newRow("Help") << "menuHelp" << "&Help"
                          << QStringList{"&Getting Started", "&Testing Utilities", "[Game]", "-", "&About ZOLV...",
                                         "A&bout the Game..."};
}

void TestMainWindow::menusHaveTheirCaptionsAndAccessKeys()
{
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, entries);
    auto* found = Main().findChild<QMenu*>(menu);
    QVERIFY(found != nullptr);
    QCOMPARE(found->title(), title);
    QCOMPARE(Entries(*found), entries);
}

void TestMainWindow::toolBarButtonsAndPages()
{
    const QStringList names{"spdNew",  "spdOpen",   "spdSave", "spdSaveAs", "spdExamine", "spdTakeDrop",
                            "spdListen", "spdTalk", "spdUse",  "spdLookDir", "spdHint"};
    const QStringList hints{"New",  "Open", "Save", "Save As",           "Examine", "Take/Drop",
                            "Listen", "Talk", "Use", "Look in Direction", "Hint"};
    for (int i = 0; i < names.size(); ++i) {
        auto* button = Main().findChild<QToolButton*>(names[i]);
        QVERIFY2(button != nullptr, qPrintable(names[i]));
        QCOMPARE(button->toolTip(), hints[i]);
        QCOMPARE(button->accessibleName(), hints[i]);
    }
    // The bundled game offers hints, so the Hint button shows; Examine is pressed at the start of a game.
    QVERIFY(Main().findChild<QToolButton*>("spdHint")->isVisible());
    QVERIFY(Main().findChild<QToolButton*>("spdExamine")->isChecked());
    QCOMPARE(Main().Pages().count(), 2);
    QCOMPARE(Main().Pages().tabText(0), QString("Main Game"));
    QCOMPARE(Main().Pages().tabText(1), QString("Map"));
    QCOMPARE(Main().Pages().currentWidget()->objectName(), QString("tbsMain"));
    QCOMPARE(Main().Pages().widget(1)->objectName(), QString("tbsMap"));
    for (const char* panel : {"pnlLoadSave", "pnlCursorIcons", "pnlZoom"})
        QVERIFY(Main().findChild<QWidget*>(panel) != nullptr);
    QVERIFY(!Main().findChild<QWidget*>("pnlZoom")->isVisible());
}

void TestMainWindow::modeButtonsToggledAsAScreenReaderDoesChooseTheMode()
{
    zolv::Session& session = m_player->GetSession();
    auto* talk = Main().findChild<QToolButton*>("spdTalk");
    auto* examine = Main().findChild<QToolButton*>("spdExamine");
    QVERIFY(talk != nullptr && examine != nullptr);
    // An accessibility layer toggles a checkable button: no click, no trigger of its action.
    talk->toggle();
    QCOMPARE(session.State().actionMode, zolv::kModeTalk);
    QVERIFY(talk->isChecked());
    QVERIFY(!examine->isChecked());
    // Toggling the pressed mode off leaves that mode in force, and its button pressed.
    talk->toggle();
    QApplication::processEvents();
    QCOMPARE(session.State().actionMode, zolv::kModeTalk);
    QVERIFY(talk->isChecked());
    examine->click();
    QCOMPARE(session.State().actionMode, zolv::kModeExamine);
    QVERIFY(examine->isChecked());
}

void TestMainWindow::controlsCarryTheirNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessible");
    QTest::newRow("environment list") << "lbEnv" << "Environment";
    QTest::newRow("inventory list") << "lbInv" << "Inventory";
    QTest::newRow("description") << "memoDesc" << "Description";
    QTest::newRow("narration") << "memoNarr" << "Narration";
    QTest::newRow("compass panel") << "pnlCompass" << "Compass";
    QTest::newRow("north") << "SpeedN" << "North";
    QTest::newRow("north-east") << "SpeedNE" << "North-East";
    QTest::newRow("up") << "SpeedU" << "Up";
    QTest::newRow("down") << "SpeedD" << "Down";
    QTest::newRow("left panel") << "pnlInvEnvComp" << "";
    QTest::newRow("main splitter") << "splitMain" << "";
    QTest::newRow("list splitter") << "splitInvEnv" << "";
    QTest::newRow("memo splitter") << "splitDescNarr" << "";
    QTest::newRow("memo panel") << "pnlDescNarr" << "";
    QTest::newRow("status bar") << "statusMain" << "";
    QTest::newRow("page control") << "pgctrlMain" << "";
}

void TestMainWindow::controlsCarryTheirNames()
{
    QFETCH(QString, name);
    QFETCH(QString, accessible);
    auto* widget = Main().findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    if (!accessible.isEmpty())
        QCOMPARE(widget->accessibleName(), accessible);
}

void TestMainWindow::memosAreReadOnlyAndNeverTakeTheFocus()
{
    for (QPlainTextEdit* memo : {&Main().Page().Description(), &Main().Page().Narration()}) {
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(!memo->hasFocus());
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    QVERIFY(Main().Page().Description().toPlainText().startsWith("You are on the old stone jetty of Skerrow"));
}

void TestMainWindow::statusPanelsFollowTheWindowWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("800") << 800;
    QTest::newRow("801") << 801;
    QTest::newRow("1000") << 1000;
    QTest::newRow("back to 800") << 800;
}

void TestMainWindow::statusPanelsFollowTheWindowWidth()
{
    QFETCH(int, width);
    Main().resize(1200, 480);
    QTest::qWait(10);
    Main().resize(width, 480);
    QTest::qWait(10);
    QCOMPARE(Main().width(), width);
    const int half = (width - 150) / 2;
    PanelStatusBar& status = Main().Status();
    QCOMPARE(status.TextPanel(0)->width(), half);
    QCOMPARE(status.Progress().width(), half);
    QCOMPARE(status.Progress().x(), half);
    const int rest = status.TextPanel(2)->parentWidget()->width() - 2 * half;
    QCOMPARE(status.TextPanel(2)->width(), std::min(150, rest));
}

void TestMainWindow::switchLayoutTwiceRestoresTheLayout()
{
    QWidget* left = Main().findChild<QWidget*>("pnlInvEnvComp");
    QWidget* memos = Main().findChild<QWidget*>("pnlDescNarr");
    const QRect leftBefore = left->geometry();
    const QRect memosBefore = memos->geometry();
    const PageSizes sizesBefore = Main().Page().Sizes();
    QVERIFY(leftBefore.x() < memosBefore.x());

    Main().Actions().switchLayout->trigger();
    QTest::qWait(10);
    QVERIFY2(left->geometry().x() > memos->geometry().x(), "the lists and compass moved to the right");
    QCOMPARE(left->width(), leftBefore.width());
    QVERIFY(!Main().Page().LeftPanelOnLeft());

    Main().Actions().switchLayout->trigger();
    QTest::qWait(10);
    QCOMPARE(left->geometry(), leftBefore);
    QCOMPARE(memos->geometry(), memosBefore);
    QCOMPARE(Main().Page().Sizes(), sizesBefore);
}

void TestMainWindow::cancellingTheSaveQuestionLeavesTheGameAsItWas()
{
    PressVerb(*m_player, 1);
    ClickCompass(*m_player, {1});
    zolv::Session& session = m_player->GetSession();
    QVERIFY(session.State().current.modified);
    auto& environment = m_player->Main().Page().List(ItemListId::Environment);
    const QStringList rows = Rows(environment);
    const QString narration = Main().Page().Narration().toPlainText();
    const int turn = session.State().turnCounter;

    m_script->Answer("Current game is not saved.  Save now?", "Cancel");
    Main().Actions().fileNew->trigger();
    QVERIFY(Settle(*m_script));
    m_script->Answer("Current game is not saved.  Save now?", "Cancel");
    Main().Actions().fileOpen->trigger();
    QVERIFY(Settle(*m_script));
    m_script->Answer("Current game is not saved.  Save now?", "Cancel");
    Main().close();
    QVERIFY(Settle(*m_script));

    QCOMPARE(m_script->Seen().size(), 3);
    QVERIFY(Main().isVisible());
    QVERIFY(!m_player->Ended());
    QVERIFY(session.State().current.modified);
    QCOMPARE(Rows(environment), rows);
    QCOMPARE(Main().Page().Narration().toPlainText(), narration);
    QCOMPARE(session.State().turnCounter, turn);
}

void TestMainWindow::welcomeFromTheFileMenuKeepsTheGame()
{
    PressVerb(*m_player, 1);
    ClickCompass(*m_player, {1});
    Main().Actions().fileWelcome->trigger();
    QVERIFY(!Main().isVisible());
    QVERIFY(m_player->Welcome().isVisible());
    QVERIFY(m_player->Welcome().Button(3).isEnabled());
    QTest::mouseClick(&m_player->Welcome().Button(3), Qt::LeftButton);
    QVERIFY(Settle(*m_script));
    QVERIFY(Main().isVisible());
    QVERIFY(RowOf(m_player->Main().Page().List(ItemListId::Environment), "<Shingle Path>") >= 0);
}

void TestMainWindow::aRepeatedNarrationIsWrittenAgain()
{
    // Writing the memo is what reports the new text to assistive technology.
    PressVerb(*m_player, 1);
    auto& environment = Main().Page().List(ItemListId::Environment);
    const int sea = RowOf(environment, "sea");
    QVERIFY(sea >= 0);
    QSignalSpy written(&Main().Page().Narration(), &QPlainTextEdit::textChanged);
    ClickRow(environment, sea, Qt::LeftButton);
    const QString first = Main().Page().Narration().toPlainText();
    QVERIFY(!first.isEmpty());
    ClickRow(environment, RowOf(environment, "sea"), Qt::LeftButton);
    QCOMPARE(Main().Page().Narration().toPlainText(), first);
    QCOMPARE(written.count(), 2);
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
