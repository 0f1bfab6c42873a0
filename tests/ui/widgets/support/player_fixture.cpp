// player_fixture.cpp: program directories for widget tests, and the player's start.
#include "player_fixture.h"

#include "engine/app/settings_file.h"
#include "ui/welcome/welcome_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

namespace zolv::qt::test {

// Makes a throwaway program directory, starts a player on it and clicks through its widgets with
// synthetic mouse events. The directory gets its games and settings file before StartPlayer hands
// its path to a Player, and it must outlive that player, as it is removed with the ProgramDir.
// InstallAndNew starts a game while a ModalScript answers the modal window, and Settle runs the
// event loop until the script is done. The compass and verb helpers work on the main window, so
// they come after InstallAndNew.
ProgramDir::ProgramDir(bool gettingStarted)
{
    namespace fs = std::filesystem;
    const fs::path masters = Path() / "Master Files";
    fs::create_directories(masters);
    for (const auto& entry : fs::directory_iterator(ZOLV_BUILT_GAMES_DIR)) {
        if (entry.path().extension() == ".ZLV")
            fs::copy_file(entry.path(), masters / entry.path().filename());
    }
    Settings settings;
    settings.Set(SettingPos::GettingStarted, gettingStarted ? 1 : 0);
    WriteSettingsFile(Path() / "ZPPos.dat", settings);
}

std::filesystem::path ProgramDir::Path() const
{
    return std::filesystem::path(m_dir.path().toStdString());
}

QString ProgramDir::MasterFile() const
{
    return QString::fromStdString((Path() / "Master Files" / "TIDEWATCH.ZLV").string());
}

std::unique_ptr<Player> StartPlayer(const ProgramDir& dir)
{
    PlayerOptions options;
    options.programDir = dir.Path();
    options.instantPauses = true;
    auto player = std::make_unique<Player>(std::move(options));
    player->Start();
    return player;
}

bool InstallAndNew(Player& player, ModalScript& script, const ProgramDir& dir)
{
    player.OpenFile(dir.MasterFile().toStdString());
    // Queued before the click, so the step is there when the click brings up the modal report.
    script.Press("ReportForm", "btnContinue");
    player.Welcome().Button(1).click();
    return Settle(script) && player.GetSession().Display().mainVisible;
}

bool Settle(ModalScript& script, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        // Both tests are needed: the last step may be taken while its window is still closing, and
        // between two windows none is open though steps remain.
        if (script.Pending() == 0 && QApplication::activeModalWidget() == nullptr)
            return true;
        QTest::qWait(5);
    }
    return false;
}

int RowOf(const QListWidget& list, const QString& text)
{
    // A substring match that heeds case: "Ossian" finds a longer entry with that name in it, and
    // an empty text finds row 0.
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->text().contains(text))
            return row;
    }
    return -1;
}

void ClickRow(QListWidget& list, int row, Qt::MouseButton button)
{
    // The row has to exist: RowOf's -1 has no item and so no rectangle to aim at.
    const QPoint centre = list.visualItemRect(list.item(row)).center();
    QTest::mouseMove(list.viewport(), centre);
    QTest::mouseClick(list.viewport(), button, Qt::NoModifier, centre);
}

QStringList Rows(const QListWidget& list)
{
    QStringList rows;
    for (int row = 0; row < list.count(); ++row)
        rows << list.item(row)->text();
    return rows;
}

} // namespace zolv::qt::test

#include "ui/main/compass_panel.h"
#include "ui/main/game_page.h"
#include "ui/main/main_window.h"

#include <QToolButton>

namespace zolv::qt::test {

void ClickCompass(Player& player, std::initializer_list<int> directions)
{
    for (int direction : directions) {
        CompassButton& button = player.Main().Page().Compass().Button(direction);
        QTest::mouseClick(&button, Qt::LeftButton);
    }
}

void PressVerb(Player& player, int mode)
{
    // Modes count from 1 and the array from 0, so mode 5 is verbs[4].
    QToolButton* button = player.Main().ToolButton(player.Main().Actions().verbs[static_cast<std::size_t>(mode - 1)]);
    QTest::mouseClick(button, Qt::LeftButton);
}

void WalkToKitchen(Player& player)
{
    PressVerb(player, 1);
    ClickCompass(player, {1, 1, 1, 7});
}

} // namespace zolv::qt::test
