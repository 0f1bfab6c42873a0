// test_map_page.cpp: the Map page on the real widgets: tabs, a click on a room, its windows, notes, zoom, compass.
#include "support/modal_script.h"
#include "support/player_fixture.h"

#include "ui/main/game_page.h"
#include "ui/main/main_window.h"
#include "ui/map/level_picture.h"
#include "ui/map/map_page.h"
#include "ui/map/map_windows.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace zolv::qt;
using namespace zolv::qt::test;

namespace {

// The Jetty, where the game starts, stands in column 3, row 7 of level 1; the Shingle Path north of it in row 5.
constexpr int kJettyColumn = 3;
constexpr int kJettyRow = 7;

} // namespace

class TestMapPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void theMapTabShowsThePageItsToolsAndTheCurrentRoom();
    void aClickedRoomIsDescribedAndItsSavedNoteShowsOnTheMainPage();
    void zoomButtonsLayTheLevelOutAgain_data();
    void zoomButtonsLayTheLevelOutAgain();
    void theFloatingCompassMovesAndTheViewFollows();
    void leavingWithAnUnsavedNoteAsks_data();
    void leavingWithAnUnsavedNoteAsks();
    void picturePixelsMapExactlyToDevicePixels();

private:
    zolv::Session& S() { return m_player->GetSession(); }
    MainWindow& Main() { return m_player->Main(); }
    MapPage& Page() { return Main().MapPageWidget(); }
    void ChooseTab(int index);
    /** Clicks the middle of the room box at column, row of level 1's picture. */
    void ClickRoom(int column, int row);
    QToolButton& ToolButton(QAction* action);

    std::unique_ptr<ProgramDir> m_dir;
    std::unique_ptr<ModalScript> m_script;
    std::unique_ptr<Player> m_player;
};

void TestMapPage::init()
{
    m_dir = std::make_unique<ProgramDir>();
    m_script = std::make_unique<ModalScript>();
    m_player = StartPlayer(*m_dir);
    QVERIFY(InstallAndNew(*m_player, *m_script, *m_dir));
}

void TestMapPage::cleanup()
{
    QVERIFY2(m_script->Problems().isEmpty(), qPrintable(m_script->Problems().join('\n')));
    m_player.reset();
    m_script.reset();
    m_dir.reset();
}

void TestMapPage::ChooseTab(int index)
{
    QTabBar* bar = Main().Pages().tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QVERIFY(Settle(*m_script));
}

void TestMapPage::ClickRoom(int column, int row)
{
    const zolv::LevelView& view = m_player->Map().View(1);
    const int cell = zolv::CellSize(view.zoomIndex);
    const QPoint at(view.offsetX + column * cell + cell / 2, view.offsetY + row * cell + cell / 2);
    QTest::mouseClick(&Page().Picture(1), Qt::LeftButton, {}, at);
    QVERIFY(Settle(*m_script));
}

QToolButton& TestMapPage::ToolButton(QAction* action)
{
    QToolButton* button = Page().Button(action);
    Q_ASSERT(button != nullptr);
    return *button;
}

void TestMapPage::theMapTabShowsThePageItsToolsAndTheCurrentRoom()
{
    QCOMPARE(Main().Pages().tabText(1), QString("Map"));
    ChooseTab(1);
    QCOMPARE(Main().Pages().currentIndex(), 1);
    QVERIFY(!S().Display().mainPageShown);
    QTabWidget& levels = Page().LevelTabs();
    QCOMPARE(levels.objectName(), QString("pgctrlMap"));
    QVERIFY(levels.isTabVisible(0));
    QCOMPARE(levels.tabText(0), QString::fromStdString(m_player->Map().View(1).caption));
    QVERIFY2(!levels.isTabVisible(1), "a level the player has not reached stays hidden");

    const MapActions& a = Page().Actions();
    QVERIFY(a.viewMenu->menuAction()->isVisible());
    QVERIFY(!Main().Actions().actionMenu->menuAction()->isVisible());
    QCOMPARE(a.viewMenu->title(), QString("&View"));
    QCOMPARE(ToolButton(a.centreCurrent).objectName(), QString("spdCentreCur"));
    QCOMPARE(ToolButton(a.centreCurrent).toolTip(), QString("View Current Room"));
    QCOMPARE(ToolButton(a.notes).toolTip(), QString("View & Edit Room Notes"));
    QCOMPARE(a.zoom[0]->text(), QString("x &4"));
    QVERIFY(a.zoom[0]->isChecked());
    QVERIFY2(!a.centreSelected->isEnabled(), "nothing selected yet");

    // Entering without a selection centres the current room; the scroll box shows the engine's position.
    QScrollArea& box = Page().ScrollBox(1);
    QCOMPARE(box.horizontalScrollBar()->value(), m_player->Map().View(1).scroll.x);
    QCOMPARE(box.verticalScrollBar()->value(), m_player->Map().View(1).scroll.y);
    QVERIFY2(m_player->Map().View(1).scroll.y > 0, "the Jetty is low on the map");

    ChooseTab(0);
    QVERIFY(S().Display().mainPageShown);
    QVERIFY(Main().Actions().actionMenu->menuAction()->isVisible());
    QVERIFY(!a.viewMenu->menuAction()->isVisible());
}

void TestMapPage::aClickedRoomIsDescribedAndItsSavedNoteShowsOnTheMainPage()
{
    ChooseTab(1);
    QCOMPARE(Page().Picture(1).accessibleDescription(), QString("No room selected"));
    ClickRoom(kJettyColumn, kJettyRow);
    QCOMPARE(m_player->Map().Selection(), (zolv::MapSelection{kJettyRow, kJettyColumn, 1}));
    QCOMPARE(Page().Picture(1).accessibleDescription(), QString("Selected room: Jetty"));
    const MapActions& a = Page().Actions();
    QVERIFY(a.description->isEnabled());
    QVERIFY(a.centreSelected->isEnabled());

    ToolButton(a.description).click();
    RoomDescriptionWindow& description = Page().DescriptionWindow();
    QVERIFY(description.isVisible());
    QCOMPARE(description.windowTitle(), QString("Description of Selected Location"));
    QVERIFY2(description.Memo().toPlainText().contains("jetty", Qt::CaseInsensitive),
             qPrintable(description.Memo().toPlainText()));
    QVERIFY(description.Memo().isReadOnly());

    ToolButton(a.notes).click();
    RoomNotesWindow& notes = Page().NotesWindow();
    QVERIFY(notes.isVisible());
    auto* save = notes.findChild<QPushButton*>("SpeedSaveNote");
    QVERIFY(save != nullptr);
    QVERIFY(!save->isEnabled());
    notes.Memo().setFocus();
    notes.Memo().selectAll();
    QTest::keyClicks(&notes.Memo(), "Mooring ring");
    QVERIFY(save->isEnabled());
    save->click();
    QVERIFY(Settle(*m_script));
    QVERIFY(!save->isEnabled());

    ChooseTab(0);
    QVERIFY2(!description.isVisible(), "the windows go with the Map page");
    QVERIFY(!notes.isVisible());
    const QString mainDescription = Main().Page().Description().toPlainText();
    QVERIFY2(mainDescription.endsWith("[NOTE]\nMooring ring"), qPrintable(mainDescription));
    ChooseTab(1);
    QVERIFY2(description.isVisible(), "and come back with it");
}

void TestMapPage::zoomButtonsLayTheLevelOutAgain_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("cell");
    QTest::newRow("x2") << 1 << 25;
    QTest::newRow("x1") << 2 << 13;
}

void TestMapPage::zoomButtonsLayTheLevelOutAgain()
{
    QFETCH(int, button);
    QFETCH(int, cell);
    ChooseTab(1);
    QAction* zoom = Page().Actions().zoom[static_cast<std::size_t>(button)];
    ToolButton(zoom).click();
    QVERIFY(Settle(*m_script));
    const zolv::LevelView& view = m_player->Map().View(1);
    QCOMPARE(zolv::CellSize(view.zoomIndex), cell);
    QVERIFY(zoom->isChecked());
    QVERIFY(!Page().Actions().zoom[0]->isChecked());
    QCOMPARE(Page().Picture(1).size(), QSize(view.image.width, view.image.height));
    // The current room is centred on the new picture, and its box is still where a click selects it.
    QCOMPARE(Page().ScrollBox(1).verticalScrollBar()->value(), view.scroll.y);
    ClickRoom(kJettyColumn, kJettyRow);
    QCOMPARE(m_player->Map().Selection(), (zolv::MapSelection{kJettyRow, kJettyColumn, 1}));
}

void TestMapPage::theFloatingCompassMovesAndTheViewFollows()
{
    ChooseTab(1);
    ToolButton(Page().Actions().compass).click();
    CompassWindow& compass = Page().Compass();
    QVERIFY(compass.isVisible());
    QCOMPARE(compass.windowTitle(), QString("Compass"));
    QVERIFY2(compass.Button(1).isEnabled(), "north leads off the jetty");
    QVERIFY(!compass.Button(7).isEnabled());
    Page().ScrollBox(1).verticalScrollBar()->setValue(0);
    QCOMPARE(m_player->Map().View(1).scroll.y, 0); // scrolling by hand is reported to the engine

    compass.Button(1).click();
    QVERIFY(Settle(*m_script));
    const int room = S().World().currentRoom;
    QCOMPARE(room, 4);
    // The view centres on the Shingle Path: its row sits in the middle of the box as far as the range allows.
    const zolv::LevelView& view = m_player->Map().View(1);
    QScrollArea& box = Page().ScrollBox(1);
    const int wanted = 5 * 49 - (box.height() - 49) / 2 + view.offsetY;
    QCOMPARE(box.verticalScrollBar()->value(), std::clamp(wanted, 0, box.verticalScrollBar()->maximum()));
    QCOMPARE(view.scroll.y, box.verticalScrollBar()->value());

    // The close box raises the Compass button; the next entry of the page leaves it closed.
    compass.close();
    QVERIFY(!Page().Actions().compass->isChecked());
}

void TestMapPage::leavingWithAnUnsavedNoteAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("Yes") << "Yes";
    QTest::newRow("No") << "No";
}

void TestMapPage::leavingWithAnUnsavedNoteAsks()
{
    QFETCH(QString, answer);
    ChooseTab(1);
    ClickRoom(kJettyColumn, kJettyRow);
    ToolButton(Page().Actions().notes).click();
    RoomNotesWindow& notes = Page().NotesWindow();
    const QString before = notes.Memo().toPlainText();
    notes.Memo().selectAll();
    QTest::keyClicks(&notes.Memo(), "Tide tables");
    m_script->Answer("Save changes to Location note?", answer);
    ChooseTab(0);
    QCOMPARE(m_script->Pending(), 0);
    const QString stored = QString::fromStdString(
        S().Db().Get(zolv::TableId::C).Lookup("CNum;CType", {3, 4}, "CText").AsText());
    QCOMPARE(stored, answer == "Yes" ? QString("Tide tables") : before);
    QVERIFY(S().Display().mainPageShown);
    QVERIFY(!notes.isVisible());
}

void TestMapPage::picturePixelsMapExactlyToDevicePixels()
{
    // Every device pixel names the picture pixel it shows, whatever the ratio.
    for (const double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        const int picture = 49 * 9;
        const int device = static_cast<int>(std::lround(picture * ratio));
        int last = -1;
        for (int d = 0; d < device; ++d) {
            const int p = PicturePixelOf(d, picture, device);
            QVERIFY(p == last || p == last + 1);
            last = p;
        }
        QCOMPARE(last, picture - 1);
    }
    // A click at a logical point lands on the pixel painted there.
    LevelPicture& picture = Page().Picture(1);
    QCOMPARE(picture.PixelAt(QPointF(10.9, 3.2)), (zolv::CanvasPoint{10, 3}));
}

QTEST_MAIN(TestMapPage)
#include "test_map_page.moc"
