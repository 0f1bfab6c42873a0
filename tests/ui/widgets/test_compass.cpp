// test_compass.cpp: the compass buttons move, look and throw by the action mode; right clicks and keys.
#include "support/modal_script.h"
#include "support/player_fixture.h"

#include "ui/app/cursors.h"
#include "ui/main/compass_panel.h"
#include "ui/main/game_page.h"
#include "ui/main/item_list_view.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>

using namespace zolv::qt;
using namespace zolv::qt::test;
using zolv::ItemListId;

// Plays the first places of the bundled game with the compass, the tool bar and the item lists,
// and reads the results from the session, the narration and the Environment list. Before each
// test, init starts a new game at the Jetty, so no test depends on the moves of another. The place
// entry in angle brackets, such as "<Jetty>", tells where the player stands: a move is proved by
// the new place, and a look by the old one still being there.
class TestCompass : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void buttonsFollowTheExits();
    void leftClicksByMode_data();
    void leftClicksByMode();
    void useWithThrowsAndGoesBackToTheModeBefore();
    void rightClickWithDefaultUseMoves();
    void rightClickOutsideTheButtonsUsesNoDirection();
    void cursorsFollowTheMode_data();
    void cursorsFollowTheMode();
    void keysMoveTheWayTheButtonsDo_data();
    void keysMoveTheWayTheButtonsDo();

private:
    ItemListView& Environment() { return m_player->Main().Page().List(ItemListId::Environment); }
    ItemListView& Inventory() { return m_player->Main().Page().List(ItemListId::Inventory); }
    QString Narration() { return m_player->Main().Page().Narration().toPlainText(); }
    CompassPanel& Compass() { return m_player->Main().Page().Compass(); }

    // Declared in the order init makes them. Members are destroyed in reverse, so the player goes
    // before the script and the directory even without cleanup.
    std::unique_ptr<ProgramDir> m_dir;
    std::unique_ptr<ModalScript> m_script;
    std::unique_ptr<Player> m_player;
};

void TestCompass::init()
{
    m_dir = std::make_unique<ProgramDir>();
    m_script = std::make_unique<ModalScript>();
    m_player = StartPlayer(*m_dir);
    QVERIFY(InstallAndNew(*m_player, *m_script, *m_dir));
    QVERIFY(RowOf(Environment(), "<Jetty>") >= 0);
}

void TestCompass::cleanup()
{
    QVERIFY2(m_script->Problems().isEmpty(), qPrintable(m_script->Problems().join('\n')));
    // The player is released first and its directory last, so the files are still there while the
    // player shuts down.
    m_player.reset();
    m_script.reset();
    m_dir.reset();
}

void TestCompass::buttonsFollowTheExits()
{
    // The Jetty's exits are north and east.
    for (int d = 1; d <= 10; ++d) {
        // Direction 1 is north and 3 is east; the other eight must be disabled and without a tool
        // tip.
        const bool exit = d == 1 || d == 3;
        QCOMPARE(Compass().Button(d).isEnabled(), exit);
        QCOMPARE(Compass().Button(d).toolTip().isEmpty(), !exit);
    }
    QCOMPARE(Compass().Button(1).accessibleName(), QString("North"));
    QCOMPARE(Compass().Button(10).accessibleName(), QString("Down"));
    QCOMPARE(Compass().Button(1).objectName(), QString("SpeedN"));
    QCOMPARE(Compass().Button(1).property("tag").toInt(), 1);
}

void TestCompass::leftClicksByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("narration");
    QTest::newRow("Examine moves") << 1 << 1 << "<Shingle Path>" << "north";
    QTest::newRow("Take/Drop moves") << 2 << 1 << "<Shingle Path>" << "north";
    // The look must leave the player at the Jetty, so this row expects the old place and only the
    // narration tells that something happened.
    QTest::newRow("Look in Direction looks") << 6 << 3 << "<Jetty>"
                                             << "Looking east you can see the Sound";
}

void TestCompass::leftClicksByMode()
{
    QFETCH(int, mode);
    QFETCH(int, direction);
    QFETCH(QString, place);
    QFETCH(QString, narration);
    PressVerb(*m_player, mode);
    ClickCompass(*m_player, {direction});
    QVERIFY2(RowOf(Environment(), place) >= 0, qPrintable(Rows(Environment()).join(", ")));
    QVERIFY2(Narration().contains(narration), qPrintable(Narration()));
}

void TestCompass::useWithThrowsAndGoesBackToTheModeBefore()
{
    PressVerb(*m_player, 1);
    // The way to the kitchen, where the bone lies. In mode 2 a click then takes it, and two more
    // moves lead to Bran, who has to be present for the throw to have an effect.
    ClickCompass(*m_player, {1, 1, 1, 7});
    PressVerb(*m_player, 2);
    ClickRow(Environment(), RowOf(Environment(), "ham bone"), Qt::LeftButton);
    PressVerb(*m_player, 1);
    ClickCompass(*m_player, {3, 5});
    QVERIFY(RowOf(Environment(), "Bran") >= 0);

    PressVerb(*m_player, 5);
    ClickRow(Inventory(), RowOf(Inventory(), "ham bone"), Qt::LeftButton);
    // Mode 8 has no button of its own: it is entered by choosing an item in mode 5, and the next
    // click supplies the target.
    QCOMPARE(m_player->GetSession().State().actionMode, 8);
    for (QAction* verb : m_player->Main().Actions().verbs)
        QVERIFY2(!verb->isChecked(), "no action button is pressed while Use-with waits");
    ClickCompass(*m_player, {7});
    QVERIFY2(Narration().contains("You fling the ham bone far out over the dunes to the west."),
             qPrintable(Narration()));
    // Bran was found here before the throw, so -1 now means that he has left the place.
    QCOMPARE(RowOf(Environment(), "Bran"), -1);
    // Using the item ends mode 8 and brings back mode 5, whose button is verbs[4].
    QCOMPARE(m_player->GetSession().State().actionMode, 5);
    QVERIFY(m_player->Main().Actions().verbs[4]->isChecked());
}

void TestCompass::rightClickWithDefaultUseMoves()
{
    m_player->Main().Actions().defaultAction->trigger();
    m_player->Main().Actions().setDefault[4]->trigger();
    // In mode 6 a left click would only look. A move from here on therefore shows that the right
    // click follows the default action and not the mode.
    PressVerb(*m_player, 6);
    QTest::mouseClick(&Compass().Button(1), Qt::RightButton);
    QVERIFY(RowOf(Environment(), "<Shingle Path>") >= 0);
    // The right click is not a normal button press, so the button must not be left looking pressed
    // after it.
    QVERIFY(!Compass().Button(1).isDown());
    QCOMPARE(m_player->GetSession().State().actionMode, 6);
}

void TestCompass::rightClickOutsideTheButtonsUsesNoDirection()
{
    m_player->Main().Actions().cycleThrough->trigger();
    PressVerb(*m_player, 1);
    // Three pixels in from the top right corner of the panel, where no button lies: a panel 200
    // wide is clicked at (197, 3). The mode goes from 1 to 2, but the player stays where he is.
    QTest::mouseClick(&Compass(), Qt::RightButton, Qt::NoModifier, QPoint(Compass().width() - 3, 3));
    QCOMPARE(m_player->GetSession().State().actionMode, 2);
    QVERIFY(RowOf(Environment(), "<Jetty>") >= 0);
}

void TestCompass::cursorsFollowTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("compassCursor");
    // The panel does not simply copy the mode: in modes 1 and 4 it shows cursor 5, while the lists
    // show the cursor of the mode itself.
    QTest::newRow("Examine") << 1 << 5;
    QTest::newRow("Talk") << 4 << 5;
    QTest::newRow("Look in Direction") << 6 << 6;
    QTest::newRow("Use-with") << 8 << 8;
}

void TestCompass::cursorsFollowTheMode()
{
    QFETCH(int, mode);
    QFETCH(int, compassCursor);
    // Mode 8 cannot be pressed on the tool bar, so it is reached through mode 5 and an Inventory
    // entry.
    if (mode == 8) {
        PressVerb(*m_player, 5);
        ClickRow(Inventory(), RowOf(Inventory(), "<Yourself>"), Qt::LeftButton);
    } else {
        PressVerb(*m_player, mode);
    }
    QCOMPARE(m_player->GetSession().State().actionMode, mode);
    // Compares what the cursors show, by shape, hot spot and pixels, so that two cursors made
    // separately from the same picture count as equal.
    const auto same = [](const QCursor& a, const QCursor& b) {
        return a.shape() == b.shape() && a.hotSpot() == b.hotSpot() && a.pixmap().toImage() == b.pixmap().toImage();
    };
    QVERIFY(same(Environment().viewport()->cursor(), ActionCursor(mode)));
    QVERIFY(same(Inventory().viewport()->cursor(), ActionCursor(mode)));
    QVERIFY(same(Compass().cursor(), ActionCursor(compassCursor)));
    for (int d = 1; d <= 10; ++d)
        QVERIFY(same(Compass().Button(d).cursor(), ActionCursor(compassCursor)));
}

void TestCompass::keysMoveTheWayTheButtonsDo_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << int(Qt::ControlModifier);
    QTest::newRow("keypad 8") << int(Qt::Key_8) << int(Qt::KeypadModifier);
}

void TestCompass::keysMoveTheWayTheButtonsDo()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    PressVerb(*m_player, 1);
    // The list gets the focus on purpose: it would normally take Up for its own rows, and the test
    // wants the move to win.
    Environment().setFocus();
    QTest::keyClick(&Environment(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY2(RowOf(Environment(), "<Shingle Path>") >= 0, qPrintable(Rows(Environment()).join(", ")));
}

QTEST_MAIN(TestCompass)
#include "test_compass.moc"
