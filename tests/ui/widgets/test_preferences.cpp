// test_preferences.cpp: View > Theme, Use Game Colours and the zoom keys, kept for the next run; recent games.
#include "support/modal_script.h"
#include "support/player_fixture.h"

#include "engine/app/preferences.h"
#include "ui/main/game_page.h"
#include "ui/main/main_window.h"
#include "ui/main/preference_menus.h"
#include "ui/app/themes.h"
#include "ui/welcome/welcome_window.h"
#include "ui/windows/conversation_window.h"
#include "ui/windows/game_windows.h"
#include "ui/windows/report_window.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTest>

#include <cmath>

using namespace zolv::qt;
using namespace zolv::qt::test;

namespace {

// Gives the size the narration pane really uses, so the zoom is checked where a player sees it.
// pointSizeF keeps fractions; for a font set in pixels Qt returns -1, which the lower limit in
// zoomStopsAtItsEnds would refuse.
double NarrationPoints(Player& player)
{
    return player.Main().Page().Narration().font().pointSizeF();
}

// Emits aboutToShow by hand, as Qt does before a menu opens, so that whatever fills the menu at
// that moment runs without a pop-up on the screen.
QStringList RecentEntries(Player& player)
{
    QMenu& menu = player.Main().Preferences().RecentMenu();
    Q_EMIT menu.aboutToShow();
    QStringList texts;
    // The ampersands go from a copy of each text, so an entry is compared as it reads and the
    // action keeps its mnemonic.
    for (const QAction* action : menu.actions())
        texts << QString(action->text()).remove('&');
    return texts;
}

} // namespace

// Each test drives a real player on a ProgramDir of its own, through actions and keys, and checks
// the widgets or the preferences file read back from that directory. The palette is the one thing
// shared between tests, which is why cleanup resets it.
class TestPreferences : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void themeAndZoomAreKeptForTheNextRun();
    void withoutGameColoursTheListsTakeTheThemes();
    void zoomStopsAtItsEnds();
    void zoomAndColourChoiceReachTheConversationAndReports();
    void recentGamesOpenFromTheMenuAndTheWelcomeScreen();
    void aRecentFileThatIsGoneIsDroppedWithOneMessage();
};

void TestPreferences::cleanup()
{
    // The palette belongs to the application; the next test starts from the platform's.
    ApplyTheme(zolv::Theme::System);
}

// Runs two players in turn on one directory: the first chooses a theme and a zoom, the second has
// to come up with them.
void TestPreferences::themeAndZoomAreKeptForTheNextRun()
{
    // Declared before both players, so the directory outlives them: locals are destroyed in
    // reverse order.
    ProgramDir dir;
    ModalScript script;
    const QColor systemWindow = QApplication::palette().color(QPalette::Window);
    {
        // This player lives in an inner block and is gone before the next one starts, as between
        // two runs of the program.
        auto player = StartPlayer(dir);
        QVERIFY(InstallAndNew(*player, script, dir));
        const double before = NarrationPoints(*player);
        player->Main().Preferences().Theme(zolv::Theme::Dark).trigger();
        // Lightness runs from 0 to 255, so a limit of 80 asks for a dark window without tying the
        // test to one shade.
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 80);
        QVERIFY(player->Main().Preferences().Theme(zolv::Theme::Dark).isChecked());
        // Qt matches a window's shortcuts only while that window is active, so this comes before
        // the keys.
        player->Main().activateWindow();
        QTest::keyClick(&player->Main(), Qt::Key_Plus, Qt::ControlModifier);
        // Both Ctrl with plus and Ctrl with the equals sign have to zoom in, one step each.
        QTest::keyClick(&player->Main(), Qt::Key_Equal, Qt::ControlModifier);
        // Two steps up: 125 % of the game's size, to the point.
        QVERIFY2(std::abs(NarrationPoints(*player) - before * 1.25) <= 1.0,
                 qPrintable(QString("%1 -> %2").arg(before).arg(NarrationPoints(*player))));
        // Actual Size is offered once the zoom has left 100 %; zoomStopsAtItsEnds sees it disabled
        // at the start and after Ctrl+0.
        QVERIFY(player->Main().Preferences().ActualSize().isEnabled());
        QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
    }
    // Without this reset the first player's dark palette would still be in place, and the check
    // after the second start would pass even if the stored theme were ignored.
    ApplyTheme(zolv::Theme::System);
    QCOMPARE(QApplication::palette().color(QPalette::Window), systemWindow);

    auto next = StartPlayer(dir);
    QVERIFY2(QApplication::palette().color(QPalette::Window).lightness() < 80, "the theme comes back");
    // Read from the file itself, so the result does not rest on what a running player holds in
    // memory.
    const zolv::Preferences stored =
        zolv::ReadPreferences(dir.Path() / zolv::kPreferencesFile);
    QCOMPARE(stored.zoomPercent, 125);
    QCOMPARE(stored.theme, zolv::Theme::Dark);
    // The second player is there for what its start does to the palette; nothing is called on it.
    Q_UNUSED(next);
}

void TestPreferences::withoutGameColoursTheListsTakeTheThemes()
{
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    QVERIFY(InstallAndNew(*player, script, dir));
    QAction& useGameColours = player->Main().Preferences().UseGameColours();
    QVERIFY(useGameColours.isChecked());
    player->Main().Preferences().Theme(zolv::Theme::Light).trigger();
    // Triggering a checkable action flips it, so the check above that it starts out checked is
    // part of this step.
    useGameColours.trigger();
    QVERIFY(!useGameColours.isChecked());
    // Compared with the application's palette role by role, so no colour is written down here and
    // the theme's shades may change.
    const QPalette& shown = player->Main().Page().Narration().palette();
    QCOMPARE(shown.color(QPalette::Text), QApplication::palette().color(QPalette::Text));
    QCOMPARE(shown.color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    // The player is still running at this point: the choice has to be in the file at once, not
    // only after the program ends.
    QVERIFY(!zolv::ReadPreferences(dir.Path() / zolv::kPreferencesFile).useGameColours);
}

void TestPreferences::zoomStopsAtItsEnds()
{
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    QVERIFY(InstallAndNew(*player, script, dir));
    PreferenceMenus& menus = player->Main().Preferences();
    QVERIFY(!menus.ActualSize().isEnabled());
    // The count of 20 only bounds the loop. If the action were never disabled, the check that
    // follows would fail instead of the test hanging.
    for (int i = 0; i < 20 && menus.ZoomOut().isEnabled(); ++i)
        menus.ZoomOut().trigger();
    QVERIFY(!menus.ZoomOut().isEnabled());
    QVERIFY(NarrationPoints(*player) >= 1.0);
    // Back to 100 %, so the climb below starts from the actual size and not from the lower end.
    QTest::keyClick(&player->Main(), Qt::Key_0, Qt::ControlModifier);
    QVERIFY(!menus.ActualSize().isEnabled());
    for (int i = 0; i < 20 && menus.ZoomIn().isEnabled(); ++i)
        menus.ZoomIn().trigger();
    // The upper end is 300 %, and it has to be reached from 100 % within the 20 steps.
    QCOMPARE(zolv::ReadPreferences(dir.Path() / zolv::kPreferencesFile).zoomPercent, 300);
}

void TestPreferences::zoomAndColourChoiceReachTheConversationAndReports()
{
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    QVERIFY(InstallAndNew(*player, script, dir));
    PreferenceMenus& menus = player->Main().Preferences();
    menus.ZoomIn().trigger();
    menus.ZoomIn().trigger();
    menus.Theme(zolv::Theme::Light).trigger();
    menus.UseGameColours().trigger();
    zolv::Session& session = player->GetSession();
    // Two steps from 100 % give 125 %, the factor behind the sizes expected below.
    QCOMPARE(session.Prefs().zoomPercent, 125);
    const QColor text = QApplication::palette().color(QPalette::Text);

    zolv::ReportContent content;
    content.caption = "Details";
    content.lines = {{"Label", ": text"}};
    // The game's font is only a starting point: size and colour are replaced, so the expected
    // values do not depend on the bundled game. The colour must not show, because game colours are
    // off.
    content.font = session.Display().Group(zolv::DisplayGroup::Description);
    content.font.size = 12;
    content.font.fontColour = zolv::Colour::Rgb(0x0000FF);
    ReportWindow& report = player->Windows().Report();
    report.Fill(content);
    // 12 points at 125 % are 15.
    QCOMPARE(report.TextArea().font().pointSize(), 15);
    QCOMPARE(report.TextArea().palette().color(QPalette::Text), text);

    // A reference to the session's own model, changed in place; the calls to Render below then
    // draw from it.
    zolv::ConversationWindowModel& model = session.World().conversation;
    // At 125 % a size of 12 becomes 15 and 8 becomes 10. Both are whole numbers, so rounding has
    // no say in the result.
    model.textFont.size = 12;
    model.listFont.size = 8;
    model.listFont.fontColour = zolv::Colour::Rgb(0x00FF00);
    ConversationWindow& conversation = player->Windows().Conversation();
    conversation.Render(zolv::ConversationPart::Text);
    conversation.Render(zolv::ConversationPart::Choices);
    QCOMPARE(conversation.Text().font().pointSize(), 15);
    QCOMPARE(conversation.Choices().font().pointSize(), 10);
    QCOMPARE(conversation.Choices().palette().color(QPalette::Text), text);
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
}

void TestPreferences::recentGamesOpenFromTheMenuAndTheWelcomeScreen()
{
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    // Nothing has been opened in this new directory yet, so the list stays hidden instead of
    // showing empty.
    QVERIFY(!player->Welcome().Recent().isVisible());
    QVERIFY(InstallAndNew(*player, script, dir));
    const QString saved = QString::fromStdString((dir.Path() / "Saved Games" / "harbour.ZVG").string());
    // The file is chosen before the action is triggered, since a modal dialog can hold up
    // trigger() until it is answered.
    script.ChooseFile(saved);
    player->Main().Actions().fileSaveAs->trigger();
    QVERIFY(Settle(script));
    // The newest entry comes first: the saved position stands above the game file it was made
    // from, and the numbers count from 1.
    QCOMPARE(RecentEntries(*player),
             (QStringList{"1 Tidewatch (harbour.ZVG)", "2 Tidewatch (TIDEWATCH.ZLV)"}));

    player->Main().Actions().fileWelcome->trigger();
    QListWidget& list = player->Welcome().Recent();
    QVERIFY(list.isVisible());
    // The same entries in the same order as in the menu, but without the numbers.
    QCOMPARE(Rows(list), (QStringList{"Tidewatch (harbour.ZVG)", "Tidewatch (TIDEWATCH.ZLV)"}));
    QCOMPARE(list.accessibleName(), QString("Recent games"));
    // Enter on the highlighted row loads the position as Load would.
    list.setFocus();
    list.setCurrentRow(0);
    QTest::keyClick(&list, Qt::Key_Return);
    QVERIFY(Settle(script));
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
    QVERIFY(player->Main().isVisible());
    // The title carries the name of the saved file without its extension, which tells the loaded
    // position from a game started anew.
    QCOMPARE(player->Main().windowTitle(), QString("Tidewatch - harbour"));
}

void TestPreferences::aRecentFileThatIsGoneIsDroppedWithOneMessage()
{
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    QVERIFY(InstallAndNew(*player, script, dir));
    const QString saved = QString::fromStdString((dir.Path() / "Saved Games" / "lost.ZVG").string());
    script.ChooseFile(saved);
    player->Main().Actions().fileSaveAs->trigger();
    QVERIFY(Settle(script));
    // This also proves that the position was written, because removing a missing file returns
    // false.
    QVERIFY(QFile::remove(saved));

    QMenu& menu = player->Main().Preferences().RecentMenu();
    // Brings the menu up to date after the save, so that its first action is the one for lost.ZVG.
    Q_EMIT menu.aboutToShow();
    script.Answer("lost.ZVG is no longer there", "OK");
    menu.actions().first()->trigger();
    QVERIFY(Settle(script));
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
    // One window for the whole attempt: the missing file must not be reported twice.
    QCOMPARE(script.Seen().size(), 1);
    // The entry that is left moves up and takes number 1.
    QCOMPARE(RecentEntries(*player), QStringList{"1 Tidewatch (TIDEWATCH.ZLV)"});
    QVERIFY2(player->Main().isVisible(), "the game goes on");
}

QTEST_MAIN(TestPreferences)
#include "test_preferences.moc"
