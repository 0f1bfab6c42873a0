// test_conversation_window.cpp: the conversation with Ossian played through the real window: the text, the choice
// list, the mouse and the keys, the attitude picture, and closing it without "[Exit]".
#include "support/modal_script.h"
#include "support/player_fixture.h"

#include "engine/world/conversation.h"
#include "ui/main/game_page.h"
#include "ui/main/item_list_view.h"
#include "ui/main/main_window.h"
#include "ui/windows/conversation_window.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace zolv::qt;
using namespace zolv::qt::test;
using zolv::ItemListId;

namespace {

// Plays conversations through the real modal window. A test first queues its steps on a
// ModalScript, then TalkToOssian opens the window and Settle runs the event loop until the steps
// are used up. A step receives the modal window, returns an empty function if it is not the
// conversation, and otherwise checks it and returns the action that carries the talk on. A check
// therefore sees the result of the choice taken by the step before it. What the checks find is
// gathered in m_failures and reported by cleanup.
const QString kFoot = "What happened to your foot?";
const QString kBell = "Tell me about the tide bell.";
const QString kElse = "Let's talk about something else.";
const QString kGrandad = "Just hand over the tower key, grandad.";
const QString kGoodbye = "Goodbye for now.";

/** How a step takes its choice: the mouse over the entry and a click, or the arrow keys and Enter. */
enum class By { Mouse, Keys };

// The object name stands in for a type check, since static_cast makes none. Callers have to handle
// the null that any other modal window gives.
ConversationWindow* AsConversation(QWidget& modal)
{
    return modal.objectName() == "ChoiceForm" ? static_cast<ConversationWindow*>(&modal) : nullptr;
}

/** The pointer moves over the list without a button held, as it does before a click. */
void Hover(QListWidget& list, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, list.viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the selection has already followed the
    // pointer when the caller goes on. A posted event would wait for the event loop.
    QApplication::sendEvent(list.viewport(), &move);
}

/**
 * The pointer over the entry, then a click. Nothing here lets the event loop
 * run, so the script cannot look at the window again before the click.
 */
void ClickEntry(QListWidget& list, int row)
{
    const QPoint centre = list.visualItemRect(list.item(row)).center();
    Hover(list, centre);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

/** The fragments of the text with their looks, in order: text, bold, red. */
struct Fragment {
    QString text;
    bool bold;
    bool red;
};

// Walks the document block by block. A fragment is a run of text with one format, so a line with
// two looks gives two entries, and the list does not tell where a line ended.
QList<Fragment> Fragments(const QTextEdit& edit)
{
    QList<Fragment> fragments;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // Any weight from Bold upwards counts as bold, but only the exact Qt::red counts as
            // red; another shade would read as plain.
            fragments.push_back({fragment.text(), format.fontWeight() >= QFont::Bold,
                                 format.foreground().color() == QColor(Qt::red)});
        }
    }
    return fragments;
}

/** The texts of the bold fragments. */
QStringList BoldTexts(const QTextEdit& edit)
{
    QStringList bold;
    for (const Fragment& fragment : Fragments(edit)) {
        // Blank bold runs are left out, because the tests compare the whole list and a lone space
        // would make it differ.
        if (fragment.bold && !fragment.text.trimmed().isEmpty())
            bold << fragment.text;
    }
    return bold;
}

} // namespace

// Each test starts in the kitchen with Ossian present and no window open. The tests differ in the
// steps they queue before they call TalkToOssian.
class TestConversationWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void theTalkWithOssianToExit();
    void theCloseBoxAsksBeforeAbortingTheGame();
    void entriesAreAsTallAsTheGameFontAndTheMouseSelectsWhatItIsOver();
    void hostileWordsChangeTheAttitudePicture();

private:
    /** Talks to Ossian in the kitchen; the steps of script answer the window. */
    void TalkToOssian();
    /** A step that checks the open window, then takes the entry with text by mouse or keys. */
    void Take(const QString& text, By by, std::function<void(ConversationWindow&)> check = {});

    std::unique_ptr<ProgramDir> m_dir;
    std::unique_ptr<ModalScript> m_script;
    std::unique_ptr<Player> m_player;
    // What the checks in the steps found wrong. QVERIFY would only return from the lambda it
    // stands in and let the test go on, so the steps write here and cleanup makes the test fail.
    QStringList m_failures;
};

void TestConversationWindow::init()
{
    // One object runs all the tests, so the messages of the test before have to go.
    m_failures.clear();
    m_dir = std::make_unique<ProgramDir>();
    m_script = std::make_unique<ModalScript>();
    m_player = StartPlayer(*m_dir);
    QVERIFY(InstallAndNew(*m_player, *m_script, *m_dir));
    WalkToKitchen(*m_player);
    QVERIFY(Settle(*m_script));
    QVERIFY(RowOf(m_player->Main().Page().List(ItemListId::Environment), "Ossian") >= 0);
}

void TestConversationWindow::cleanup()
{
    QVERIFY2(m_script->Problems().isEmpty(), qPrintable(m_script->Problems().join('\n')));
    // Checked after the test function has ended, when all of its steps have had their chance to
    // add a message.
    QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join('\n')));
    m_player.reset();
    m_script.reset();
    m_dir.reset();
}

void TestConversationWindow::TalkToOssian()
{
    // Mode 4 is Talk, so the click on Ossian's entry starts the conversation. The steps that
    // answer it have to be queued before this call.
    PressVerb(*m_player, 4);
    ItemListView& list = m_player->Main().Page().List(ItemListId::Environment);
    ClickRow(list, RowOf(list, "Ossian"), Qt::LeftButton);
}

void TestConversationWindow::Take(const QString& text, By by, std::function<void(ConversationWindow&)> check)
{
    // Everything is captured by value, since Take returns long before its step runs and its
    // parameters are gone by then.
    m_script->Then([this, text, by, check](QWidget& modal) -> std::function<void()> {
        ConversationWindow* window = AsConversation(modal);
        if (window == nullptr)
            return {};
        if (check)
            check(*window);
        QListWidget& choices = window->Choices();
        const int row = RowOf(choices, text);
        if (row < 0) {
            // The message lists the choices that were there, and the window is closed so that the
            // talk does not stay open waiting for an entry that will not come.
            m_failures << "no choice " + text + " among " + Rows(choices).join(" | ");
            return [window] { window->CloseWithOk(); };
        }
        // The row is found here but used when the action runs. That holds because nothing changes
        // the list between the two; choices is a reference into the window, which is still open
        // then.
        return [&choices, row, by] {
            if (by == By::Mouse) {
                ClickEntry(choices, row);
                return;
            }
            choices.setFocus();
            // Starting from row 0 makes the count of key presses equal to the row: row 2 takes two
            // presses of Down.
            choices.setCurrentRow(0);
            for (int i = 0; i < row; ++i)
                QTest::keyClick(&choices, Qt::Key_Down);
            // Enter would take whichever entry is current, so if the arrows ended elsewhere no
            // choice is made rather than a wrong one.
            if (choices.currentRow() != row)
                return;
            QTest::keyClick(&choices, Qt::Key_Return);
        };
    });
}

void TestConversationWindow::theTalkWithOssianToExit()
{
    // A reference to the engine's own model, so each later step reads the layer as it is at that
    // moment.
    const zolv::ConversationWindowModel& model = m_player->GetSession().World().conversation;
    Take(kFoot, By::Mouse, [this](ConversationWindow& window) {
        // The intro was taken by itself: the player's knock in red and bold, Ossian's answer plain.
        if (window.windowTitle() != "Talking with Ossian")
            m_failures << "caption " + window.windowTitle();
        if (!window.findChild<QWidget*>("pnlPNC")->isVisible() || window.NameLabel().text() != "Ossian")
            m_failures << "the partner's panel shows " + window.NameLabel().text();
        if (window.AttitudePicture().toolTip() != "Neutral" || window.AttitudePicture().pixmap().isNull())
            m_failures << "the attitude picture says " + window.AttitudePicture().toolTip();
        // The first fragment has to be the knock and the last one the answer. The size is tested
        // first, so that neither index reaches into an empty list.
        const QList<Fragment> fragments = Fragments(window.Text());
        if (fragments.size() < 2 || !fragments[0].text.contains("knock") || !fragments[0].red || !fragments[0].bold)
            m_failures << "the knock is not the player's red bold line";
        else if (fragments.last().red || fragments.last().bold || !fragments.last().text.contains("Ossian Brae"))
            m_failures << "Ossian's answer is not plain: " + fragments.last().text;
        if (window.focusWidget() != &window.Choices())
            m_failures << "the choice list does not have the keys";
    });
    // By frequency: the fourth time gives the third time's answer again.
    const QStringList answers{"Turned it on the dunes", "I told you. The dunes", "Are you a doctor now",
                              "Are you a doctor now"};
    // Each round checks the answer to the question before it and then asks again. Round 1 reads
    // answers[0], which the step above caused, and asks for the second time; after round 3 the
    // question has been asked four times.
    for (int time = 1; time < 4; ++time) {
        Take(kFoot, time % 2 == 0 ? By::Mouse : By::Keys, [this, time, answers](ConversationWindow& window) {
            const QString text = window.Text().toPlainText();
            // Earlier answers stay in the text, so only the part from the last time the question
            // appears is searched. Otherwise an old answer could pass for the new one.
            if (!text.mid(text.lastIndexOf(kFoot)).contains(answers[time - 1]))
                m_failures << QString("time %1: the answer is not '%2'").arg(time).arg(answers[time - 1]);
            // Only the newest chosen line is bold.
            if (BoldTexts(window.Text()) != QStringList{kFoot})
                m_failures << "bold: " + BoldTexts(window.Text()).join(" | ");
        });
    }
    // Into layer 2 and back.
    Take(kBell, By::Keys, [this, answers, &model](ConversationWindow& window) {
        const QString text = window.Text().toPlainText();
        // Four askings leave the question in the text four times. The third and fourth answers are
        // the same, so that text has to appear twice, once of it after the last question.
        if (text.count(kFoot) != 4 || text.count(answers[3]) != 2 ||
            !text.mid(text.lastIndexOf(kFoot)).contains(answers[3]))
            m_failures << "the fourth time's answer: " + text.right(80);
        if (model.currentLayer != 1)
            m_failures << "not on layer 1";
    });
    Take(kElse, By::Mouse, [this, &model](ConversationWindow& window) {
        // The new layer replaces the list and does not add to it: a question of layer 2 must be
        // there and the one of layer 1 gone.
        if (model.currentLayer != 2 || RowOf(window.Choices(), "Why is the bell silent?") < 0 ||
            RowOf(window.Choices(), kFoot) >= 0)
            m_failures << "layer 2 is not listed: " + Rows(window.Choices()).join(" | ");
        const QStringList bold = BoldTexts(window.Text());
        if (bold != QStringList{kBell})
            m_failures << "bold after the bell: " + bold.join(" | ");
        // The end of the text is in view.
        const QScrollBar* bar = window.Text().verticalScrollBar();
        // A text short enough to need no scrolling passes too, as value and maximum are then
        // equal.
        if (bar->value() != bar->maximum())
            m_failures << "the text is not scrolled to its end";
    });
    Take(kGoodbye, By::Keys, [this, &model](ConversationWindow& window) {
        if (model.currentLayer != 1 || RowOf(window.Choices(), kFoot) < 0)
            m_failures << "back on layer 1: " + Rows(window.Choices()).join(" | ");
        // The new-choice picture marks choices never taken, for the eye and for a screen reader.
        const int foot = RowOf(window.Choices(), kFoot);
        // The foot question was taken four times and has no description; goodbye has not been
        // taken yet and still reads "New choice".
        const int goodbye = RowOf(window.Choices(), kGoodbye);
        if (window.Choices().item(foot)->data(Qt::AccessibleDescriptionRole).isValid() ||
            window.Choices().item(goodbye)->data(Qt::AccessibleDescriptionRole).toString() != "New choice")
            m_failures << "new choices are not told apart";
    });
    // Goodbye leaves a single entry, and taking it is what closes the window in the regular way.
    Take("[Exit]", By::Mouse, [this](ConversationWindow& window) {
        if (Rows(window.Choices()) != QStringList{"[Exit]"})
            m_failures << "after goodbye: " + Rows(window.Choices()).join(" | ");
    });
    TalkToOssian();
    // Eight windows' worth of steps have to be played, so the limit is well above the default of
    // 5000 ms. A quick run still returns as soon as the last window is gone.
    QVERIFY(Settle(*m_script, 20000));
    QVERIFY(!m_player->Windows().Conversation().isVisible());
    // Leaving through "[Exit]" lets the game go on, unlike the close box in the next test.
    QCOMPARE(m_player->GetSession().Play().endState, zolv::GameEndState::Playing);
    QVERIFY(m_player->Main().isVisible());
    // The frequency is counted up to three and stored.
    const auto row = m_player->GetSession().Db().Get(zolv::TableId::Vc).Find("VNum;VLayer;VChoice", {1, 1, 1});
    QVERIFY(row.has_value());
    QCOMPARE(row->Int("VCFreq"), 3);
}

void TestConversationWindow::theCloseBoxAsksBeforeAbortingTheGame()
{
    // Filled by the first step and read by the third. Both hold it by reference, which works
    // because Settle runs them before this function returns.
    QString textBefore;
    m_script->Then([&textBefore](QWidget& modal) -> std::function<void()> {
        ConversationWindow* window = AsConversation(modal);
        if (window == nullptr)
            return {};
        textBefore = window->Text().toPlainText();
        // The order of the script is the order of the windows: close the talk, answer No, find the
        // talk again, press Escape, answer Yes.
        return [window] { window->close(); };
    });
    m_script->Answer("Cancelling the Conversation will abort the game.", "No");
    // No: the same conversation shows again; Escape is another way to close it.
    m_script->Then([this, &textBefore](QWidget& modal) -> std::function<void()> {
        ConversationWindow* window = AsConversation(modal);
        if (window == nullptr)
            return {};
        if (window->Text().toPlainText() != textBefore || RowOf(window->Choices(), kFoot) < 0)
            m_failures << "the conversation did not come back as it was";
        return [window] { QTest::keyClick(window, Qt::Key_Escape); };
    });
    m_script->Answer("Do you wish to abort?", "Yes");
    TalkToOssian();
    QVERIFY(Settle(*m_script, 20000));
    // Only the Yes ends the game; after the No the second talk step could still find its choices.
    QCOMPARE(m_player->GetSession().Play().endState, zolv::GameEndState::ConversationAborted);
    QVERIFY(m_player->Ended());
}

void TestConversationWindow::entriesAreAsTallAsTheGameFontAndTheMouseSelectsWhatItIsOver()
{
    // The size is raised before the talk begins, so the window is built with the large font.
    m_player->GetSession().Display().Group(zolv::DisplayGroup::Narration).size = 20;
    const zolv::ConversationWindowModel& model = m_player->GetSession().World().conversation;
    m_script->Then([this, &model](QWidget& modal) -> std::function<void()> {
        ConversationWindow* window = AsConversation(modal);
        if (window == nullptr)
            return {};
        QListWidget& choices = window->Choices();
        const int height = choices.visualItemRect(choices.item(0)).height();
        // The height drawn has to equal the one the engine works with, and a line of the font has
        // to fit into it.
        if (height != model.itemHeight || height < QFontMetrics(choices.font()).height())
            m_failures << QString("entries %1 high, the engine counts %2, the font needs %3")
                              .arg(height)
                              .arg(model.itemHeight)
                              .arg(QFontMetrics(choices.font()).height());
        // The pointer over the third entry's lower part selects the third entry, not the next.
        const QRect third = choices.visualItemRect(choices.item(2));
        // Close to the lower edge is where a wrong row height shows. With entries 30 high the
        // third covers 60 to 89 and the pointer is at 88; reckoned with 20 for each entry, that
        // would be the fifth.
        Hover(choices, QPoint(third.center().x(), third.bottom() - 1));
        if (choices.currentRow() != 2)
            m_failures << QString("the mouse selected entry %1").arg(choices.currentRow());
        const QRect second = choices.visualItemRect(choices.item(1));
        // One pixel below the upper edge of the second entry, coming from the third: the selection
        // has to follow the pointer upwards as well.
        Hover(choices, QPoint(second.center().x(), second.top() + 1));
        if (choices.currentRow() != 1)
            m_failures << QString("the mouse selected entry %1, not the second").arg(choices.currentRow());
        return [window] { window->CloseWithOk(); };
    });
    TalkToOssian();
    QVERIFY(Settle(*m_script, 20000));
    // Shows that the large font really raised the height above the engine's constant; otherwise
    // the checks above would have proved nothing about it.
    QVERIFY(model.itemHeight > zolv::kChoiceItemHeight);
}

void TestConversationWindow::hostileWordsChangeTheAttitudePicture()
{
    QImage neutral;
    m_script->Then([&neutral](QWidget& modal) -> std::function<void()> {
        ConversationWindow* window = AsConversation(modal);
        if (window == nullptr)
            return {};
        neutral = window->AttitudePicture().pixmap().toImage();
        return [window] {
            // The row is looked up when the action runs, just before the click, and kGrandad has
            // to be among the choices by then.
            ClickEntry(window->Choices(), RowOf(window->Choices(), kGrandad));
        };
    });
    m_script->Then([this, &neutral](QWidget& modal) -> std::function<void()> {
        ConversationWindow* window = AsConversation(modal);
        if (window == nullptr)
            return {};
        // The tool tip and the accessible name must agree, so that the attitude reaches both the
        // mouse and a screen reader.
        const QLabel& picture = window->AttitudePicture();
        if (picture.toolTip() != "Hostile" || picture.accessibleName() != "Hostile")
            m_failures << "the attitude reads " + picture.toolTip();
        // The pixels are compared with those kept by the first step, since a new text alone could
        // hide an unchanged picture.
        if (picture.pixmap().toImage() == neutral)
            m_failures << "the picture did not change";
        return [window] { window->CloseWithOk(); };
    });
    TalkToOssian();
    QVERIFY(Settle(*m_script, 20000));
}

QTEST_MAIN(TestConversationWindow)
#include "test_conversation_window.moc"
