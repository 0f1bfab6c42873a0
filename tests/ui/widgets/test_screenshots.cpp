// test_screenshots.cpp: pictures of the windows after a few clicks, for a person to look at (never compared).
#include "support/modal_script.h"
#include "support/player_fixture.h"

#include "ui/main/game_page.h"
#include "ui/main/main_window.h"
#include "ui/welcome/welcome_window.h"
#include "ui/main/compass_panel.h"
#include "ui/main/item_list_view.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPushButton>

#include <QDir>
#include <QTest>

using namespace zolv::qt;
using namespace zolv::qt::test;

// The single test walks the player from the welcome screen through a new game, a few moves and a
// conversation, saving a picture at each stop. It fails when a picture cannot be saved or when the
// walk leaves its course, not for how a picture looks.
class TestScreenshots : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesAPictureOfEachWindow();
};

void TestScreenshots::writesAPictureOfEachWindow()
{
    const QString folder = ZOLV_UI_SCREENSHOTS_DIR;
    // mkpath also succeeds when the folder is already there, so a repeated run writes over its
    // earlier pictures.
    QVERIFY(QDir().mkpath(folder));
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    QVERIFY(player->Welcome().grab().save(folder + "/welcome-fresh.png"));
    player->OpenFile(dir.MasterFile().toStdString());
    QVERIFY(player->Welcome().grab().save(folder + "/welcome.png"));

    // For a window of another name the step returns an empty function. For the report it takes the
    // picture first and leaves closing to the function it returns, so the window is still open
    // while it is drawn.
    script.Then([&](QWidget& modal) -> std::function<void()> {
        if (modal.objectName() != "ReportForm")
            return {};
        modal.grab().save(folder + "/report.png");
        return [&modal] { modal.findChild<QAbstractButton*>("btnContinue")->click(); };
    });
    player->Welcome().Button(1).click();
    QVERIFY(Settle(script));
    QVERIFY(player->Main().grab().save(folder + "/main-start.png"));
    for (int direction : {1, 1, 1, 7})
        player->Main().Page().Compass().Click(direction, Qt::LeftButton);
    QVERIFY(player->Main().grab().save(folder + "/main-kitchen.png"));
    player->Main().Page().SwitchLayout();
    QVERIFY(player->Main().grab().save(folder + "/main-switched.png"));
    // Switched once more, so the conversation below starts from the layout the game began with.
    player->Main().Page().SwitchLayout();

    script.Then([&](QWidget& modal) -> std::function<void()> {
        if (modal.objectName() != "ChoiceForm")
            return {};
        modal.grab().save(folder + "/conversation.png");
        // Qt turns a dialog's close box into reject(), so this closes the conversation the same
        // way.
        return [&modal] { qobject_cast<QDialog*>(&modal)->reject(); };
    });
    // Closing the conversation with its close box ends the game, after a question.
    script.Answer("Cancelling the Conversation will abort the game", "Yes");
    // The verb is chosen first; the click on Ossian then applies it and opens the conversation.
    player->Main().Actions().verbs[3]->trigger();
    auto& environment = player->Main().Page().List(zolv::ItemListId::Environment);
    ClickRow(environment, RowOf(environment, "Ossian"), Qt::LeftButton);
    QVERIFY(Settle(script));
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
    QVERIFY(QFile::exists(folder + "/conversation.png"));
    // The game has ended only if the question was asked and its Yes took effect.
    QVERIFY(player->Ended());
}

QTEST_MAIN(TestScreenshots)
#include "test_screenshots.moc"
