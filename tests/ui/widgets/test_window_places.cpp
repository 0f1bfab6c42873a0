// test_window_places.cpp: saved places fitted to the screens, and places that survive a restart of the program.
#include "support/modal_script.h"
#include "support/player_fixture.h"

#include "engine/app/settings_file.h"
#include "ui/app/window_places.h"
#include "ui/main/game_page.h"
#include "ui/main/main_window.h"
#include "ui/welcome/welcome_window.h"
#include "ui/windows/report_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace zolv::qt;
using namespace zolv::qt::test;
using zolv::Settings;
using zolv::SettingPos;
using zolv::WindowPlace;

// Checks how saved window places become places that can be shown, first as plain arithmetic and
// then through the whole program. usablePlace() calls UsablePlace() with made-up screens, so its
// results do not depend on the machine. The other two tests go through ZPPos.dat in the program
// directory: one lets a real exit write it and starts again, the other writes bad values before
// the start. The macro makes WindowPlace known to Qt's meta-type system, which the columns of the
// data table need.
Q_DECLARE_METATYPE(WindowPlace)

namespace {

const QRect kScreen(0, 0, 1024, 768);
// The second screen begins at x = 1024, exactly where the first ends, so there is no gap between
// them.
const QRect kSecondScreen(1024, 0, 1920, 1080);
const WindowPlace kFallback{0, 0, 640, 480};

} // namespace

class TestWindowPlaces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void usablePlace_data();
    void usablePlace();
    void placesSurviveARestart();
    void placeOffEveryScreenGivesAUsableWindow();
};

void TestWindowPlaces::usablePlace_data()
{
    QTest::addColumn<WindowPlace>("saved");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<WindowPlace>("expected");
    const QList<QRect> one{kScreen};
    const QList<QRect> two{kScreen, kSecondScreen};
    // The four numbers are left, top, width and height.
    QTest::newRow("inside the screen") << WindowPlace{100, 50, 640, 480} << one << WindowPlace{100, 50, 640, 480};
    QTest::newRow("zero size") << WindowPlace{100, 50, 0, 0} << one << WindowPlace{100, 50, 640, 480};
    QTest::newRow("negative size and place")
        << WindowPlace{-300, -200, -5, -1} << one << WindowPlace{0, 0, 640, 480};
    QTest::newRow("larger than the screen") << WindowPlace{10, 10, 3000, 2000} << one << WindowPlace{0, 0, 1024, 768};
    // The window overlaps no remaining screen, so it is pushed back until its right edge fits:
    // 1024 - 640 = 384. The top stays, since 200 + 480 = 680 is within 768.
    QTest::newRow("on a second screen that is gone")
        << WindowPlace{1500, 200, 640, 480} << one << WindowPlace{384, 200, 640, 480};
    QTest::newRow("on the second screen") << WindowPlace{1500, 200, 640, 480} << two
                                          << WindowPlace{1500, 200, 640, 480};
    // The window spans 900 to 1540, with 124 columns on the first screen and 516 on the second. It
    // goes to the second, and its left edge moves to 1024.
    QTest::newRow("mostly on the second screen")
        << WindowPlace{900, 100, 640, 480} << two << WindowPlace{1024, 100, 640, 480};
    // The right edge is 1100 + 1800 = 2900, inside the second screen's 2944, so a size too big for
    // the first screen is kept.
    QTest::newRow("larger than the first, on the second")
        << WindowPlace{1100, 0, 1800, 1000} << two << WindowPlace{1100, 0, 1800, 1000};
    // No screen is anywhere near, and the first one is used: 1024 - 640 = 384 and 768 - 480 = 288.
    // Sums with such coordinates come close to the largest int.
    QTest::newRow("far away at the integer limits")
        << WindowPlace{2147483000, 2147483000, 640, 480} << two << WindowPlace{384, 288, 640, 480};
}

void TestWindowPlaces::usablePlace()
{
    QFETCH(WindowPlace, saved);
    QFETCH(QList<QRect>, screens);
    QFETCH(WindowPlace, expected);
    QCOMPARE(UsablePlace(saved, screens, kFallback), expected);
}

void TestWindowPlaces::placesSurviveARestart()
{
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    QVERIFY(InstallAndNew(*player, script, dir));
    MainWindow& main = player->Main();
    main.resize(720, 530);
    main.move(40, 30);
    main.Actions().switchLayout->trigger();
    main.Page().SetSizes({120, 210, 150});
    QTest::qWait(10);
    const PageSizes sizes = main.Page().Sizes();
    // Confirms that the page took the sizes as given, so the comparison after the restart is with
    // known values.
    QCOMPARE(sizes, (PageSizes{120, 210, 150}));
    player->Windows().Report().resize(333, 222);
    player->Windows().Report().move(60, 70);

    main.Actions().fileExit->trigger();
    QVERIFY(Settle(script));
    QVERIFY(player->Ended());
    // Reading the file between the two runs tells a fault in writing from one in restoring.
    // LeftPanelWidth is the middle one of the three page sizes.
    const Settings written = zolv::ReadSettingsFile(dir.Path() / "ZPPos.dat");
    QCOMPARE(written.Get(SettingPos::MainWidth), 720);
    QCOMPARE(written.Get(SettingPos::MainHeight), 530);
    QCOMPARE(written.Get(SettingPos::LeftPanelWidth), 210);
    QCOMPARE(written.Get(SettingPos::ReportWidth), 333);
    // The first player is gone before the second starts, so the places can come only from the
    // file. The reference main is dead from here on, which is why the checks below use
    // player->Main().
    player.reset();

    player = StartPlayer(dir);
    // Continue: the introduction ran in the first run already.
    QTest::mouseClick(&player->Welcome().Button(3), Qt::LeftButton);
    QVERIFY(Settle(script));
    QVERIFY(player->Main().isVisible());
    QCOMPARE(player->Main().size(), QSize(720, 530));
    QCOMPARE(player->Main().pos(), QPoint(40, 30));
    QCOMPARE(player->Main().Page().Sizes(), sizes);
    QVERIFY2(player->Main().Page().LeftPanelOnLeft(), "the layout switch is not saved");
    QCOMPARE(player->Windows().Report().size(), QSize(333, 222));
    QCOMPARE(player->Windows().Report().pos(), QPoint(60, 70));
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
}

void TestWindowPlaces::placeOffEveryScreenGivesAUsableWindow()
{
    ProgramDir dir;
    Settings settings;
    settings.Set(SettingPos::GettingStarted, 0);
    settings.Set(SettingPos::MainHeight, 0);
    // A width and height that are not positive give the default 640 by 480, while the position far
    // outside has to be brought back onto the screen.
    settings.Set(SettingPos::MainWidth, -40);
    settings.Set(SettingPos::MainTop, 90000);
    settings.Set(SettingPos::MainLeft, -90000);
    settings.Set(SettingPos::ReportWidth, 100000);
    // The file has to be there before StartPlayer(), which is when the places are read.
    QVERIFY(zolv::WriteSettingsFile(dir.Path() / "ZPPos.dat", settings));
    auto player = StartPlayer(dir);
    // The real screen is used here, so the checks ask for containment and not for fixed positions;
    // it must have room for 640 by 480.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(player->Main().size(), QSize(640, 480));
    QVERIFY(screen.contains(QRect(player->Main().pos(), player->Main().size())));
    QVERIFY(player->Windows().Report().width() <= screen.width());
    QVERIFY(screen.contains(QRect(player->Windows().Report().pos(), player->Windows().Report().size())));
}

QTEST_MAIN(TestWindowPlaces)
#include "test_window_places.moc"
