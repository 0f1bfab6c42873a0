// test_dialogs.cpp: the report window (a cut scene, the Item List's reports), Game Over, the Getting Started
// prompt and the two About boxes, through the real windows.
#include "support/modal_script.h"
#include "support/player_fixture.h"

#include "engine/app/settings_file.h"
#include "engine/procedures/runner.h"
#include "engine/tools/item_tool.h"
#include "engine/world/turn_cycle.h"
#include "ui/app/fonts.h"
#include "ui/help/help_window.h"
#include "ui/main/main_window.h"
#include "ui/welcome/welcome_window.h"
#include "ui/windows/about_dialogs.h"
#include "ui/windows/report_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace zolv::qt;
using namespace zolv::qt::test;

namespace {

/** The procedure of the bundled game that ends it: the "High Water" cut scene, then Game Over. */
constexpr int kEndingProcedure = 35;

/** The bold stretches of each line of a text, line by line. */
QList<QStringList> BoldByLine(const QTextDocument& document)
{
    // One entry for each block, an empty one for a line without bold text, so that an index here
    // is also the number of the line.
    QList<QStringList> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QStringList bold;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // Each bold run is added by itself, so a line with two labels gives two strings.
            if (it.fragment().charFormat().fontWeight() >= QFont::Bold)
                bold << it.fragment().text();
        }
        lines << bold;
    }
    return lines;
}

QStringList AllBold(const QTextDocument& document)
{
    // Drops the division into lines, for checks that only ask whether there is any bold text at
    // all.
    QStringList all;
    for (const QStringList& line : BoldByLine(document))
        all << line;
    return all;
}

bool ContinueIsCentred(const ReportWindow& window)
{
    const QPushButton& button = window.ContinueButton();
    const QWidget* panel = button.parentWidget();
    // x() counts from the left edge of the parent, so the parent's width is the one to use. The
    // division rounds down: a button 80 wide in a panel 333 wide belongs at 126.
    return button.x() == (panel->width() - button.width()) / 2;
}

} // namespace

// Each test makes its own directory, script and player as locals in that order, so they are
// destroyed with the player first. The help window is shared between the tests and is the one
// thing cleanup has to put away.
class TestDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void aCutSceneIsInTheDescriptionFontAndContinueStaysCentred();
    void detailsAndGlobalVariableReportsSetTheirLabelsInBold();
    void gameOver_data();
    void gameOver();
    void gettingStarted_data();
    void gettingStarted();
    void aboutTheGameShowsTheTitleAndTheGamesText();
    void aboutTheSystemNamesTheBuildAndItsLinkOpensTheHelp();
};

void TestDialogs::cleanup()
{
    // Asks for the window only if there is one, so cleanup does not make it. A help window left
    // open would make the gettingStarted rows that expect none fail.
    if (HelpWindow* help = HelpWindow::SharedIfMade())
        help->close();
}

void TestDialogs::aCutSceneIsInTheDescriptionFontAndContinueStaysCentred()
{
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    // InstallAndNew is not used here, because it would press Continue on the very report this test
    // wants to look at.
    player->OpenFile(dir.MasterFile().toStdString());
    QStringList failures;
    QString caption;
    QString text;
    script.Then([&](QWidget& modal) -> std::function<void()> {
        if (modal.objectName() != "ReportForm")
            return {};
        auto& window = static_cast<ReportWindow&>(modal);
        caption = window.windowTitle();
        text = window.Text();
        // The expected font is made from the session's Description group, so the test follows the
        // game's own settings. Only the family and the point size are compared.
        const QFont expected = FontOf(player->GetSession().Display().Group(zolv::DisplayGroup::Description));
        if (window.TextArea().font().family() != expected.family() ||
            window.TextArea().font().pointSize() != expected.pointSize())
            failures << "the font is " + window.TextArea().font().toString() + ", not " + expected.toString();
        if (!AllBold(*window.TextArea().document()).isEmpty())
            failures << "a cut scene has no labels to set in bold";
        // The text must refuse the focus and Continue must have it, otherwise the Return sent
        // below might not close the window.
        if (window.TextArea().focusPolicy() != Qt::NoFocus || window.focusWidget() != &window.ContinueButton())
            failures << "Continue, not the text, has the keys";
        // Narrow, wide, even and odd widths, so that a position that was right only for the first
        // layout shows up.
        for (const QSize size : {QSize(520, 300), QSize(310, 260), QSize(777, 333)}) {
            window.resize(size);
            // The layout has to take in the new size before the button's position is read.
            QApplication::processEvents();
            if (!ContinueIsCentred(window))
                failures << QString("Continue at %1 in a panel %2 wide")
                                .arg(window.ContinueButton().x())
                                .arg(window.ContinueButton().parentWidget()->width());
        }
        return [&window] { QTest::keyClick(&window, Qt::Key_Return); };
    });
    // The step above was queued first, since this click is what leads to the report.
    player->Welcome().Button(1).click();
    QVERIFY(Settle(script));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
    QCOMPARE(caption, "Skerrow, six o'clock");
    QVERIFY2(text.startsWith("The supply boat noses away"), qPrintable(text));
    QVERIFY(text.contains("\n\nBut the station is not empty"));
    QVERIFY(player->Main().isVisible());
}

void TestDialogs::detailsAndGlobalVariableReportsSetTheirLabelsInBold()
{
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    QVERIFY(InstallAndNew(*player, script, dir));
    QString caption;
    QList<QStringList> bold;
    QStringList lines;
    // One reader serves both reports. It holds the three variables by reference, so the second
    // report overwrites the first, and each set of checks has to come before the next call to the
    // tool.
    const auto read = [&](QWidget& modal) -> std::function<void()> {
        if (modal.objectName() != "ReportForm")
            return {};
        auto& window = static_cast<ReportWindow&>(modal);
        caption = window.windowTitle();
        bold = BoldByLine(*window.TextArea().document());
        lines = window.Text().split('\n');
        return [&window] { window.ContinueButton().click(); };
    };
    zolv::ItemListTool tool(player->GetSession());

    // Ossian, person 3, in the kitchen.
    script.Then(read);
    // The tool is called directly instead of through a menu; only the report it brings up is a
    // real window.
    tool.ViewDetails({0, 3, 3});
    QVERIFY(Settle(script));
    QCOMPARE(caption, "Details of Person: Ossian");
    // value() gives an empty string when the line is missing, so a short report fails the
    // comparison instead of reading past the end.
    QCOMPARE(lines.value(0), "Room: Kitchen");
    QCOMPARE(bold.value(0), QStringList{"Room:"});
    QStringList labels;
    for (const QStringList& line : bold)
        labels << line;
    // Compared as one list, so a label that is missing, added or out of order fails, whichever
    // line it stands on.
    QCOMPARE(labels, (QStringList{"Room:", "Appearance:", "State:", "Properties Set:", "Knowledge Set:", "Attitude:",
                                  "Active Message:", "Active Task:"}));
    QVERIFY(lines.contains("Attitude: Neutral"));

    script.Then(read);
    tool.ReportOnGVs();
    QVERIFY(Settle(script));
    QCOMPARE(caption, "Details of GVs");
    // One line for each variable and no heading, so variable n stands at index n - 1: GV35 at 34
    // and GV10 at 9.
    QCOMPARE(lines.size(), 35);
    QCOMPARE(bold.value(0), QStringList{"GV01"});
    QCOMPARE(bold.value(34), QStringList{"GV35"});
    QVERIFY2(lines.value(9).startsWith("GV10: Turns since the horn = "), qPrintable(lines.value(9)));
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
}

void TestDialogs::gameOver_data()
{
    // Either the object name of a button to click or one of the words "Enter", "Escape" and
    // "close", which gameOver handles by themselves.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("backToWelcome");
    QTest::newRow("Re-start") << "btnRestart" << true;
    QTest::newRow("Enter") << "Enter" << true;
    QTest::newRow("Exit") << "btnExit" << false;
    QTest::newRow("Escape") << "Escape" << false;
    QTest::newRow("close box") << "close" << false;
}

void TestDialogs::gameOver()
{
    QFETCH(QString, how);
    QFETCH(bool, backToWelcome);
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    QVERIFY(InstallAndNew(*player, script, dir));
    QString caption;
    // The ending shows two windows, first the report and then the question, so the script needs a
    // step for each in this order.
    script.Then([&caption](QWidget& modal) -> std::function<void()> {
        if (modal.objectName() != "ReportForm")
            return {};
        caption = modal.windowTitle();
        return [&modal] { static_cast<ReportWindow&>(modal).ContinueButton().click(); };
    });
    QString question;
    script.Then([&question, how](QWidget& modal) -> std::function<void()> {
        if (modal.objectName() != "GameOverForm")
            return {};
        question = modal.findChild<QLabel*>("lblGameOver")->text();
        // The question is read before this action runs, because the action closes the window.
        // Anything that is not one of the three words is looked up as a button.
        return [&modal, how] {
            if (how == "Enter")
                QTest::keyClick(&modal, Qt::Key_Return);
            else if (how == "Escape")
                QTest::keyClick(&modal, Qt::Key_Escape);
            else if (how == "close")
                modal.close();
            else
                modal.findChild<QAbstractButton*>(how)->click();
        };
    });
    zolv::Session& session = player->GetSession();
    // The ending is run through the engine and not by playing up to it. The steps are queued by
    // now, as both windows come from these calls and what follows them.
    zolv::RunProcedure(session, true, kEndingProcedure);
    zolv::AfterAction(session);
    QVERIFY(Settle(script));
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
    QCOMPARE(caption, "High Water");
    QCOMPARE(question, "Would you like to re-start or exit the game?");
    // The two outcomes exclude each other: the player has ended exactly when there is no way back
    // to the Welcome screen.
    QCOMPARE(player->Ended(), !backToWelcome);
    if (backToWelcome) {
        QVERIFY(player->Welcome().isVisible());
        QVERIFY(!player->Main().isVisible());
        // Being back on the Welcome screen is not enough; the button for a new game must work
        // again too.
        QVERIFY(player->Welcome().Button(1).isEnabled());
    }
}

void TestDialogs::gettingStarted_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("helpShown");
    QTest::newRow("Show Me Now!") << "btnNow" << false << true;
    QTest::newRow("Show Me Now!, don't ask") << "btnNow" << true << true;
    QTest::newRow("Enter") << "Enter" << false << true;
    QTest::newRow("Maybe Later...") << "btnLater" << false << false;
    QTest::newRow("Maybe Later..., don't ask") << "btnLater" << true << false;
    QTest::newRow("Escape, don't ask") << "Escape" << true << false;
}

void TestDialogs::gettingStarted()
{
    QFETCH(QString, answer);
    QFETCH(bool, tick);
    QFETCH(bool, helpShown);
    // Writes 1 for the setting, so the prompt shows; the other tests leave it at 0 and are not
    // disturbed by it.
    ProgramDir dir(true);
    ModalScript script;
    auto player = StartPlayer(dir);
    // InstallAndNew would settle with a step for the report alone and be left with the prompt
    // open, so the same start is written out here with both steps queued.
    player->OpenFile(dir.MasterFile().toStdString());
    script.Press("ReportForm", "btnContinue");
    QStringList texts;
    script.Then([&texts, answer, tick](QWidget& modal) -> std::function<void()> {
        if (modal.objectName() != "NewUserForm")
            return {};
        for (const QLabel* label : modal.findChildren<QLabel*>())
            texts << label->text();
        // The box is ticked before the answer is given, since the answer closes the window.
        return [&modal, answer, tick] {
            if (tick)
                QTest::mouseClick(modal.findChild<QCheckBox*>("chboxAsk"), Qt::LeftButton);
            if (answer == "Enter")
                QTest::keyClick(&modal, Qt::Key_Return);
            else if (answer == "Escape")
                QTest::keyClick(&modal, Qt::Key_Escape);
            else
                modal.findChild<QAbstractButton*>(answer)->click();
        };
    });
    player->Welcome().Button(1).click();
    QVERIFY(Settle(script));
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
    QVERIFY2(texts.join('\n').contains("First-time users are recommended"), qPrintable(texts.join('\n')));
    // The tick alone decides what is stored: 0 with it and 1 without it, whichever way the prompt
    // was answered, Escape included.
    QCOMPARE(player->GetSession().UserSettings().Get(zolv::SettingPos::GettingStarted), tick ? 0 : 1);
    HelpWindow* help = HelpWindow::SharedIfMade();
    // The help window may never have been made, or may be left over from an earlier row and
    // closed, so both the pointer and the visibility count.
    const bool shown = help != nullptr && help->isVisible();
    QCOMPARE(shown, helpShown);
    if (helpShown)
        QCOMPARE(help->Page().fileName(), "getting-started.html");
    QVERIFY(player->Main().isVisible());
}

void TestDialogs::aboutTheGameShowsTheTitleAndTheGamesText()
{
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    QVERIFY(InstallAndNew(*player, script, dir));
    QString title;
    QString text;
    // Starts as true, the wrong answer, so that the check at the end fails if the step never came
    // to set it.
    bool memoTakesFocus = true;
    script.Then([&](QWidget& modal) -> std::function<void()> {
        if (modal.objectName() != "AboutForm")
            return {};
        auto& about = static_cast<AboutGameDialog&>(modal);
        title = about.Title().text();
        // The texts are copied while the box is open, because its widgets cannot be counted on
        // after it has closed.
        text = about.Memo().toPlainText();
        memoTakesFocus = about.Memo().focusPolicy() != Qt::NoFocus;
        return [&modal] { QTest::keyClick(&modal, Qt::Key_Escape); };
    });
    player->Main().Actions().aboutGame->trigger();
    QVERIFY(Settle(script));
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
    QCOMPARE(title, QString::fromStdString(player->GetSession().Display().applicationTitle));
    QCOMPARE(text, EngineText(player->GetSession().State().aboutText));
    // Two empty texts would also be equal, so the comparison above needs this to mean anything.
    QVERIFY(!text.isEmpty());
    QVERIFY(!memoTakesFocus);
}

void TestDialogs::aboutTheSystemNamesTheBuildAndItsLinkOpensTheHelp()
{
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    QVERIFY(InstallAndNew(*player, script, dir));
    QStringList texts;
    script.Then([&texts](QWidget& modal) -> std::function<void()> {
        if (modal.objectName() != "AboutZOLVForm")
            return {};
        auto& about = static_cast<AboutSystemDialog&>(modal);
        if (about.windowTitle() != "About ZOLV...")
            texts << "caption " + about.windowTitle();
        for (const QLabel* label : about.findChildren<QLabel*>())
            texts << label->text();
        // Sends the label's signal directly, which spares the test from finding the link's place
        // within the text.
        return [&about] { Q_EMIT about.HelpLink().linkActivated("help:1"); };
    });
    player->Main().Actions().aboutZolv->trigger();
    QVERIFY(Settle(script));
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
    const QString all = texts.join('\n');
    // Asks only for the form of the version, digits, a dot and digits, so that a new version
    // number does not break the test.
    QVERIFY2(all.contains(QRegularExpression("ZOLV Player version \\d+\\.\\d+")), qPrintable(all));
    QVERIFY2(all.contains("ZOLV game system"), qPrintable(all));
    QVERIFY2(!all.contains("http") && !all.contains("www"), "no web address");
    HelpWindow* help = HelpWindow::SharedIfMade();
    QVERIFY(help != nullptr && help->isVisible());
    QCOMPARE(help->Page().fileName(), "getting-started.html");
    // An open modal box would block input to the help window, so it must be gone and not just
    // covered.
    QVERIFY2(QApplication::activeModalWidget() == nullptr, "the box closed before the help opened");
}

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
