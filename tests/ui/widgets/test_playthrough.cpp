// test_playthrough.cpp: the bundled game played to its end with the mouse: every verb, the conversation window,
// the cut scenes and Game Over.
#include "support/modal_script.h"
#include "support/player_fixture.h"

#include "ui/app/status_bar.h"
#include "ui/main/compass_panel.h"
#include "ui/main/game_page.h"
#include "ui/main/item_list_view.h"
#include "ui/main/main_window.h"
#include "ui/welcome/welcome_window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace zolv::qt;
using namespace zolv::qt::test;
using zolv::ItemListId;

namespace {

constexpr int N = 1, E = 3, S = 5, W = 7, U = 9, D = 10;

/** One move of the walkthrough: a verb on an entry (of either list) or a direction; Use may name a second target. */
struct Move {
    int mode;
    QString entry;
    int direction = 0;
    QString with = {};
    int withDirection = 0;
};

} // namespace

class TestPlaythrough : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theBundledGameToItsEndWithFullScore();

private:
    bool Click(Player& player, const QString& entry);
};

bool TestPlaythrough::Click(Player& player, const QString& entry)
{
    for (ItemListId id : {ItemListId::Environment, ItemListId::Inventory}) {
        ItemListView& list = player.Main().Page().List(id);
        const int row = RowOf(list, entry);
        if (row >= 0) {
            ClickRow(list, row, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

void TestPlaythrough::theBundledGameToItsEndWithFullScore()
{
    ProgramDir dir;
    ModalScript script;
    auto player = StartPlayer(dir);
    QVERIFY(InstallAndNew(*player, script, dir));

    const QList<Move> beforeTheTalk{{6, {}, E},         {1, {}, N},           {1, {}, N},
                                    {1, {}, E},         {1, {}, N},           {1, "tall clock"},
                                    {1, {}, D},         {1, {}, U},           {1, {}, W}};
    const QList<Move> afterTheTalk{
        {2, "ham bone"},         {2, "box of matches"},     {1, {}, E},
        {1, {}, S},              {5, "ham bone", 0, {}, W}, {1, {}, E},
        {2, "storm lantern"},    {5, "box of matches", 0, "storm lantern"},
        {1, {}, W},              {1, {}, W},                {1, {}, D},
        {2, "clay pipe"},        {1, "crack in the rock"},  {1, {}, W},
        {2, "bell clapper"},     {1, {}, U},                {1, {}, W},
        {5, "clay pipe", 0, "Ossian"},                      {1, {}, E},
        {1, {}, U},              {1, {}, U},                {5, "bell clapper", 0, "tide bell"},
        {1, {}, E},              {6, {}, E},                {1, {}, W}};
    const auto play = [&](const QList<Move>& moves) {
        for (const Move& move : moves) {
            PressVerb(*player, move.mode);
            if (move.direction != 0)
                ClickCompass(*player, {move.direction});
            else
                QVERIFY2(Click(*player, move.entry), qPrintable("no entry " + move.entry));
            if (!move.with.isEmpty())
                QVERIFY2(Click(*player, move.with), qPrintable("no entry " + move.with));
            else if (move.withDirection != 0)
                ClickCompass(*player, {move.withDirection});
            QVERIFY(Settle(script));
        }
    };
    play(beforeTheTalk);
    QVERIFY(RowOf(player->Main().Page().List(ItemListId::Environment), "<Kitchen>") >= 0);

    for (const char* choice : {"What happened to your foot", "Tell me about the tide bell", "Why is the bell silent",
                               "When is high water", "Why does it matter", "something else", "pot of tea",
                               "borrow the key", "Goodbye", "[Exit]"})
        script.Choose(choice);
    PressVerb(*player, 4);
    QVERIFY(Click(*player, "Ossian"));
    QVERIFY(Settle(script));
    QVERIFY(RowOf(player->Main().Page().List(ItemListId::Inventory), "iron key") >= 0);

    play(afterTheTalk);
    QVERIFY2(player->Main().Page().Narration().toPlainText().contains("Bell Loft") ||
                 RowOf(player->Main().Page().List(ItemListId::Environment), "<Bell Loft>") >= 0,
             "back in the Bell Loft");

    QString ending;
    script.Then([&](QWidget& modal) -> std::function<void()> {
        if (modal.objectName() != "ReportForm")
            return {};
        ending = modal.windowTitle() + "\n" + modal.findChild<QTextEdit*>("reReport")->toPlainText();
        return [&modal] { modal.findChild<QAbstractButton*>("btnContinue")->click(); };
    });
    script.Press("GameOverForm", "btnRestart");
    PressVerb(*player, 5);
    QVERIFY(Click(*player, "tide bell"));
    QVERIFY(Settle(script));
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
    QVERIFY2(ending.startsWith("High Water"), qPrintable(ending));
    QVERIFY(ending.contains("You scored 100 out of a possible 100 points."));

    // Re-start: back on the Welcome screen, where only a new game or a saved one can be started.
    QVERIFY(player->Welcome().isVisible());
    QVERIFY(!player->Main().isVisible());
    QVERIFY(player->Welcome().Button(1).isEnabled());
    QVERIFY(!player->Welcome().Button(3).isEnabled());
}

QTEST_MAIN(TestPlaythrough)
#include "test_playthrough.moc"
