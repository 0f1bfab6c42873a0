// main_window_bench.cpp: from a click on an environment entry to the repainted main window, on large synthetic games.
#include "bench/synthetic_game.h"
#include "engine/app/settings_file.h"
#include "engine/procedures/procedure_codes.h"
#include "ui/app/player.h"
#include "ui/main/main_window.h"
#include "ui/welcome/welcome_window.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

constexpr int kCrowd = 1000;
constexpr int kPlayerRoom = 3;
constexpr int kExamineProcedure = 9001;
constexpr int kExamineMessage = 9001;
constexpr int kVerbExamine = 1;
constexpr int kNarrateMessage = 1;

/**
 * A program directory whose PData holds the game, as the last run left it,
 * and settings without the Getting Started prompt. Every object in the
 * player's room has an Examine procedure that narrates a message, so that each
 * click plays a turn and changes the narration.
 */
bool PrepareProgramDir(const std::filesystem::path& dir, bool crowded)
{
    const zolv::bench::SyntheticSize size;
    zolv::test::GameFixture game = zolv::bench::SyntheticGame(size);
    game.Message({.MsgNum = kExamineMessage, .MsgText = "You look it over closely; it is much like the others."})
        .Procedure(kExamineProcedure, {{.GSeq = 0, .GType = static_cast<int>(zolv::RowKind::Action),
                                        .GFunc = kNarrateMessage, .GParm = {kExamineMessage, 0, 0, 0, 0, 0}}});
    for (int o = 1; o <= size.objects; ++o)
        if (3 + o % size.rooms == kPlayerRoom)
            game.Verb(o, 1, kVerbExamine, kExamineProcedure);
    if (crowded)
        for (int o = size.objects + 1; o <= size.objects + kCrowd; ++o)
            game.Object(o, "crowd member " + std::to_string(o), kPlayerRoom).Verb(o, 1, kVerbExamine, kExamineProcedure);
    zolv::Settings settings;
    settings.Set(zolv::SettingPos::GettingStarted, 0);
    return game.Write(dir / "PData") && zolv::WriteSettingsFile(dir / "ZPPos.dat", settings);
}

} // namespace

class bench_main_window : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clickOnAnEnvironmentEntryToRepaintedWindow_data()
    {
        QTest::addColumn<bool>("crowded");
        QTest::newRow("synthetic game") << false;
        QTest::newRow("synthetic game, 1,000 more objects in the player's room") << true;
    }
    void clickOnAnEnvironmentEntryToRepaintedWindow()
    {
        QFETCH(bool, crowded);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::filesystem::path program = dir.path().toStdString();
        QVERIFY(PrepareProgramDir(program, crowded));

        zolv::qt::PlayerOptions options;
        options.programDir = program;
        options.instantPauses = true;
        zolv::qt::Player player(std::move(options));
        player.Start();
        auto* resume = player.Welcome().findChild<QPushButton*>("btnWelcCont");
        QVERIFY(resume && resume->isEnabled());
        // A message box here means the game did not start; close it rather than wait for nobody.
        QTimer::singleShot(20000, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        resume->click();
        zolv::qt::MainWindow& window = player.Main();
        QTRY_VERIFY(window.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto* environment = window.findChild<QListWidget*>("lbEnv");
        QVERIFY(environment);
        QVERIFY(environment->count() >= (crowded ? kCrowd : 2));
        // The first object's entry, not the room's own (shown in angle brackets).
        int row = 0;
        while (row < environment->count() && environment->item(row)->text().startsWith(QLatin1Char('<')))
            ++row;
        QVERIFY(row < environment->count());
        QWidget* viewport = environment->viewport();
        const QPoint where = environment->visualItemRect(environment->item(row)).center();
        QVERIFY(viewport->rect().contains(where));

        const int turnsBefore = player.GetSession().State().turnCounter;
        QBENCHMARK {
            QTest::mouseMove(viewport, where);
            QTest::mouseClick(viewport, Qt::LeftButton, {}, where);
            QCoreApplication::sendPostedEvents();
            window.repaint();
        }
        QVERIFY2(player.GetSession().State().turnCounter > turnsBefore, "each click played a turn");
        auto* narration = window.findChild<QPlainTextEdit*>("memoNarr");
        QVERIFY(narration && narration->toPlainText().contains(QLatin1String("look it over")));
    }
};

QTEST_MAIN(bench_main_window)
#include "main_window_bench.moc"
