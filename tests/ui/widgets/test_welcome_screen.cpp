// test_welcome_screen.cpp: the Welcome screen: buttons enabled by the rules, Install and New, the splash picture.
#include "support/modal_script.h"
#include "support/player_fixture.h"

#include "ui/app/status_bar.h"
#include "ui/help/help_pages.h"
#include "ui/help/help_window.h"
#include "ui/main/main_window.h"
#include "ui/welcome/welcome_window.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace zolv::qt;
using namespace zolv::qt::test;

namespace {

// Runs the player in a program directory of its own for each test and looks at the Welcome window
// from outside: its buttons, caption, status text and size. Buttons go by index, 0 to 3 for
// Install, New, Load and Continue. Tests that expect a dialog prepare a ModalScript first and call
// Settle() before they look at the result. The picture tests skip the files: they change the
// session's Welcome model directly and call Render() to have it drawn, with PngOf() supplying
// encoded picture bytes.
std::vector<std::uint8_t> PngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// Joins the names of the enabled buttons in index order, so buttons 0 and 2 give "Install Load",
// and none gives an empty string. The accessible name is used because the button's text also holds
// the "&" of its access key.
QString Enabled(const WelcomeWindow& welcome)
{
    QStringList names;
    for (int i = 0; i < 4; ++i) {
        if (welcome.Button(i).isEnabled())
            names << welcome.Button(i).accessibleName();
    }
    return names.join(' ');
}

} // namespace

class TestWelcomeScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buttonsFollowTheRules_data();
    void buttonsFollowTheRules();
    void installAndNewStartTheBundledGame();
    void buttonsCarryTheirNamesAndCaptions();
    void unreadablePictureGivesTheBuiltInOne();
    void pictureLargerThanTheScreenIsScaledDown();
    void builtInPictureGivesTheMinimumWidth();
    void f1OnAButtonOpensItsHelpTopic_data();
    void f1OnAButtonOpensItsHelpTopic();
};

void TestWelcomeScreen::buttonsFollowTheRules_data()
{
    // The stages build on one another: stage 3 also goes through the steps of stages 1 and 2.
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("caption");
    QTest::newRow("fresh program directory") << 0 << "Install Load" << "Welcome to the game!";
    QTest::newRow("after Install") << 1 << "Install New Load" << "Welcome to Tidewatch";
    QTest::newRow("back from a game") << 2 << "Install New Load Continue" << "Welcome to Tidewatch";
    QTest::newRow("after a restart with a game left") << 3 << "Install New Load Continue" << "Welcome to Tidewatch";
}

void TestWelcomeScreen::buttonsFollowTheRules()
{
    QFETCH(int, stage);
    QFETCH(QString, enabled);
    QFETCH(QString, caption);
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    if (stage >= 1)
        player->OpenFile(dir.MasterFile().toStdString());
    if (stage >= 2) {
        // The report opens during the click on New, so the press on its button has to be waiting
        // by then.
        script.Press("ReportForm", "btnContinue");
        player->Welcome().Button(1).click();
        QVERIFY(Settle(script));
        player->Main().Actions().fileWelcome->trigger();
    }
    if (stage >= 3) {
        // Nothing was played, so nothing is asked.
        player->Welcome().close();
        QVERIFY(Settle(script));
        QVERIFY(player->Ended());
        // The second start uses the same directory, so Continue can be enabled only by what the
        // first run left there.
        player = StartPlayer(dir);
    }
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
    QVERIFY(player->Welcome().isVisible());
    QCOMPARE(Enabled(player->Welcome()), enabled);
    QCOMPARE(player->Welcome().windowTitle(), caption);
}

void TestWelcomeScreen::installAndNewStartTheBundledGame()
{
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    QCOMPARE(player->Welcome().Status().TextPanel(0)->text(), QString("First-time players, hit 'New'"));

    script.ChooseFile(dir.MasterFile());
    QTest::mouseClick(&player->Welcome().Button(0), Qt::LeftButton);
    QVERIFY(Settle(script));
    QCOMPARE(player->Welcome().windowTitle(), QString("Welcome to Tidewatch"));
    QCOMPARE(player->Welcome().Status().TextPanel(0)->text(), QString("Game installed"));
    QVERIFY(player->Welcome().Button(1).isEnabled());

    bool cutSceneShown = false;
    // For a modal other than the report the callback returns an empty function. For the report it
    // first notes whether the main window is still hidden, then hands back the click that closes
    // it.
    script.Then([&](QWidget& modal) -> std::function<void()> {
        if (modal.objectName() != "ReportForm")
            return {};
        cutSceneShown = modal.windowTitle().contains("Skerrow") && !player->Main().isVisible();
        return [&modal] { modal.findChild<QPushButton*>("btnContinue")->click(); };
    });
    QTest::mouseClick(&player->Welcome().Button(1), Qt::LeftButton);
    QVERIFY(Settle(script));
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
    // Without this flag the test would also pass if the opening report came up after the main
    // window, or with another title.
    QVERIFY(cutSceneShown);
    QVERIFY(player->Main().isVisible());
    QVERIFY(!player->Welcome().isVisible());
    QCOMPARE(player->Main().windowTitle(), QString("Tidewatch - Untitled"));
    QCOMPARE(player->Main().Status().TextPanel(2)->text(), QString("Score: 0 out of 100"));
    QCOMPARE(player->Main().Status().Progress().Percentage(), -1);
}

void TestWelcomeScreen::buttonsCarryTheirNamesAndCaptions()
{
    ProgramDir dir;
    auto player = StartPlayer(dir);
    const QStringList names{"bitbtnWelcInstall", "btnWelcNew", "btnWelcLoad", "btnWelcCont"};
    const QStringList captions{"&Install", "&New", "&Load", "&Continue"};
    for (int i = 0; i < 4; ++i) {
        auto* button = player->Welcome().findChild<QPushButton*>(names[i]);
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), captions[i]);
        // remove() changes the string in place, so it works on a copy; "&Install" becomes
        // "Install".
        QCOMPARE(button->accessibleName(), QString(captions[i]).remove('&'));
    }
    QVERIFY(player->Welcome().findChild<QWidget*>("statusWelcome") != nullptr);
    QVERIFY(player->Welcome().findChild<QWidget*>("pnlSplash") != nullptr);
}

void TestWelcomeScreen::unreadablePictureGivesTheBuiltInOne()
{
    ProgramDir dir;
    auto player = StartPlayer(dir);
    // The size is taken before the model is changed, so the fallback is compared with what the
    // player really showed.
    const QSize builtIn = player->Welcome().Splash().size();
    zolv::WelcomeModel& model = player->GetSession().Display().welcome;
    // Seven bytes cannot hold a whole picture, so decoding fails, while builtInSplash = false says
    // that the game brought its own.
    model.splash = {0x89, 'P', 'N', 'G', 1, 2, 3};
    model.builtInSplash = false;
    player->Welcome().Render();
    QVERIFY(!player->Welcome().Splash().isNull());
    QCOMPARE(player->Welcome().Splash().size(), builtIn);
}

void TestWelcomeScreen::pictureLargerThanTheScreenIsScaledDown()
{
    ProgramDir dir;
    auto player = StartPlayer(dir);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Both sides exceed the screen, by different factors, so fitting only the width or only the
    // height is not enough.
    QImage huge(screen.width() * 2, screen.height() * 3, QImage::Format_RGB32);
    huge.fill(Qt::darkCyan);
    zolv::WelcomeModel& model = player->GetSession().Display().welcome;
    model.splash = PngOf(huge);
    model.pictureWidth = huge.width();
    model.pictureHeight = huge.height();
    model.windowWidth = huge.width() + 10;
    model.windowHeight = huge.height() + 89;
    // The layout is filled in for the unscaled picture. On a screen 1024 wide the picture is 2048
    // and the window 2058, so the panel is (2058 - 8) / 2 = 1025 and the buttons start at 875,
    // 950, 1025 and 1100. The last lies beyond a window cut to 1024, so Render() has to move the
    // buttons as well.
    model.statusPanelWidth = (model.windowWidth - 8) / 2;
    const int x = model.statusPanelWidth;
    model.buttonLeft = {x - 150, x - 75, x, x + 75};
    player->Welcome().Render();
    QVERIFY(player->Welcome().width() <= screen.width());
    QVERIFY(player->Welcome().height() <= screen.height());
    for (int i = 0; i < 4; ++i) {
        // A button's own position is relative to its parent widget, so it is mapped to the window
        // before the two rectangles are compared.
        const QRect button(player->Welcome().Button(i).mapTo(&player->Welcome(), QPoint(0, 0)),
                           player->Welcome().Button(i).size());
        QVERIFY2(player->Welcome().rect().contains(button), "every button stays inside the window");
    }
}

void TestWelcomeScreen::builtInPictureGivesTheMinimumWidth()
{
    ProgramDir dir;
    auto player = StartPlayer(dir);
    // The built-in picture is 320 wide: the window is the minimum 350 with its frame, its centre between New and Load.
    QCOMPARE(player->Welcome().Splash().width(), 320);
    // The frame takes 8 of the 350, which leaves 342. Half of that, 171, is the left edge of Load,
    // and New starts 75 further left, at 96.
    QCOMPARE(player->Welcome().width(), 342);
    QCOMPARE(player->Welcome().Button(2).x(), 171);
    QCOMPARE(player->Welcome().Button(1).x(), 171 - 75);
}

void TestWelcomeScreen::f1OnAButtonOpensItsHelpTopic_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("topic");
    // Continue has no row: with a game installed but none begun, that button is disabled.
    QTest::newRow("Install") << 0 << 12;
    QTest::newRow("New") << 1 << 13;
    QTest::newRow("Load") << 2 << 14;
}

void TestWelcomeScreen::f1OnAButtonOpensItsHelpTopic()
{
    QFETCH(int, button);
    QFETCH(int, topic);
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    // New is disabled until a game is installed, and a disabled widget ignores key presses.
    player->OpenFile(dir.MasterFile().toStdString());
    QVERIFY(Settle(script));
    QTest::keyClick(&player->Welcome().Button(button), Qt::Key_F1);
    QVERIFY(Settle(script));
    HelpWindow* help = HelpWindow::SharedIfMade();
    QVERIFY(help != nullptr && help->isVisible());
    QCOMPARE(help->Page(), HelpPageForContext(topic));
    // The comparison above would also hold if every topic led to one page, so the page must differ
    // from that of topic 0.
    QVERIFY(help->Page() != HelpPageForContext(0));
    QVERIFY2(player->Welcome().isVisible(), "help changes nothing else");
    // The help window is shared, so it is closed here; left open, it would already be visible when
    // the next row checks it.
    help->close();
}

QTEST_MAIN(TestWelcomeScreen)
#include "test_welcome_screen.moc"
