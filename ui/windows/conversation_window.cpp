// conversation_window.cpp: showing a conversation and passing the player's choices on.
#include "ui/windows/conversation_window.h"

#include "ui/app/fonts.h"
#include "ui/app/message_boxes.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace zolv::qt {

namespace {

// Shows a conversation model that the engine owns and sends the player's choices back through the
// callbacks in m_calls. Run draws the whole model and then blocks in exec, while later changes
// arrive part by part through Render. Mouse and key events of the choice list pass through
// eventFilter to Choose, which calls the engine, and the engine ends the window with CloseWithOk.
// m_shown and m_starts record what the text editor holds, so RenderText can compare it with the
// model and touch just the difference. The model is held by reference, by the window and by the
// list's delegate, so it must outlive both.
constexpr int kPictureSize = 16;
const QColor kPlayerColour(Qt::red);

// Any value other than -1 and 1 gives the neutral picture, so 0 and an unexpected 5 look the same.
QPixmap AttitudePixmap(int attitude)
{
    switch (attitude) {
    case -1:
        return QPixmap(":/conversation/attitude-hostile.png");
    case 1:
        return QPixmap(":/conversation/attitude-friendly.png");
    default:
        return QPixmap(":/conversation/attitude-neutral.png");
    }
}

/** Draws lbChoice's entries: the filled rectangle, the new-choice picture, the text where the model puts it. */
class ChoiceDelegate : public QStyledItemDelegate {
public:
    ChoiceDelegate(const ConversationWindowModel& model, QObject* parent)
        : QStyledItemDelegate(parent), m_model(model), m_newChoice(":/conversation/new-choice.png")
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Room for the new-choice picture is counted for unflagged entries too, so the width does
        // not depend on the flag.
        const int width = option.fontMetrics.horizontalAdvance(index.data().toString()) + kChoiceTextLeftFlagged + 4;
        // A height of zero or less in the model still gives a row one pixel high.
        return {width, std::max(m_model.itemHeight, 1)};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto row = static_cast<std::size_t>(index.row());
        // The model can change before RenderChoices refills the list, so a row still in the list
        // may have no entry in the model; it is left undrawn instead of read past the end.
        if (index.row() < 0 || row >= m_model.choices.size())
            return;
        const ChoiceEntry& entry = m_model.choices[row];
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        painter->save();
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        if (m_model.ShowsNewChoiceImage(entry))
            painter->drawPixmap(QRect(option.rect.left() + 2, option.rect.top(), kPictureSize, kPictureSize),
                                m_newChoice);
        painter->setFont(option.font);
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                                 : option.palette.color(QPalette::Text));
        const QRect text = option.rect.adjusted(m_model.TextLeft(entry), 0, 0, 0);
        // The words come from the list item, already converted by EngineText, while the flag and
        // the indent come from the model entry; the two match by row number.
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
        painter->restore();
    }

private:
    const ConversationWindowModel& m_model;
    QPixmap m_newChoice;
};

/**
 * While it lives, accessibility updates are dropped. Making an earlier line
 * plain is reported by the text editor as that text removed and put in
 * again; a screen reader would read the old line once more as if it were new.
 */
class QuietRestyle {
public:
    // The handler is shared by the whole program, so updates from other windows are dropped as
    // well; keep the lifetime of this object short.
    QuietRestyle() : m_previous(QAccessible::installUpdateHandler([](QAccessibleEvent*) {})) {}
    ~QuietRestyle() { QAccessible::installUpdateHandler(m_previous); }
    // A copy would put the previous handler back a second time, perhaps after another one was
    // installed.
    QuietRestyle(const QuietRestyle&) = delete;
    QuietRestyle& operator=(const QuietRestyle&) = delete;

private:
    QAccessible::UpdateHandler m_previous;
};

// Sets just weight and colour. A run that is not red carries no colour of its own and takes the
// editor's text colour.
QTextCharFormat RunFormat(const ConversationRun& run)
{
    QTextCharFormat format;
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    if (run.red)
        format.setForeground(kPlayerColour);
    else
        format.clearForeground();
    return format;
}

} // namespace

// Builds the widgets without any content; the Render functions fill them from the model.
ConversationWindow::ConversationWindow(const ConversationWindowModel& model, ConversationCalls calls,
                                       QWidget* parent)
    : QDialog(parent), m_model(model), m_calls(std::move(calls))
{
    setObjectName("ChoiceForm");
    setWindowTitle(kConversationCaption);
    setSizeGripEnabled(true);
    m_top = new QWidget(this);
    m_top->setObjectName("pnlPNC");
    m_attitude = new QLabel(m_top);
    m_attitude->setObjectName("bmpPNC");
    m_attitude->setFixedSize(kPictureSize, kPictureSize);
    m_name = new QLabel(m_top);
    m_name->setObjectName("lblName");
    // A name with characters such as < or & is shown as written and not taken for markup.
    m_name->setTextFormat(Qt::PlainText);
    auto* top = new QHBoxLayout(m_top);
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(m_attitude);
    top->addWidget(m_name, 1);

    m_text = new QTextEdit(this);
    m_text->setObjectName("reConv");
    m_text->setAccessibleName("Conversation");
    m_text->setReadOnly(true);
    // Without this, each appended run and each change of weight would be kept for undo.
    m_text->setUndoRedoEnabled(false);
    // The text never keeps the focus: the keys belong to the choice list.
    m_text->setFocusPolicy(Qt::NoFocus);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_choices = new QListWidget(this);
    m_choices->setObjectName("lbChoice");
    m_choices->setAccessibleName("Choices");
    m_choices->setMouseTracking(true);
    // Mouse events go to the viewport, and without tracking it gets moves just while a button is
    // held, so the entry under the mouse would not become selected.
    m_choices->viewport()->setMouseTracking(true);
    m_choices->setUniformItemSizes(true);
    // With no spacing and scrolling by whole entries, the first visible row starts at the top of
    // the viewport. EntryAtMouse relies on this when it passes the model a height and a top row.
    m_choices->setSpacing(0);
    m_choices->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_choices->setSelectionMode(QAbstractItemView::SingleSelection);
    m_choices->setItemDelegate(new ChoiceDelegate(m_model, m_choices));
    // Two filters are needed, since mouse events arrive at the viewport and key presses at the
    // list itself.
    m_choices->viewport()->installEventFilter(this);
    m_choices->installEventFilter(this);

    m_split = new QSplitter(Qt::Vertical, this);
    m_split->setObjectName("splitConv");
    m_split->setChildrenCollapsible(false);
    m_split->addWidget(m_text);
    m_split->addWidget(m_choices);
    // Extra height is shared about 3 to 2: of 100 more pixels, roughly 60 go to the text and 40 to
    // the choices.
    m_split->setStretchFactor(0, 3);
    m_split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_top);
    layout->addWidget(m_split, 1);
    setFocusProxy(m_choices);
}

// Everything is rendered before exec, because exec returns when the window has closed. CloseWithOk
// makes the result true; a window dismissed in another way gives false.
bool ConversationWindow::Run()
{
    RenderFrame();
    RenderAttitude();
    RenderText();
    RenderChoices();
    m_choices->setFocus();
    return exec() == QDialog::Accepted;
}

void ConversationWindow::CloseWithOk()
{
    accept();
}

void ConversationWindow::Render(ConversationPart part)
{
    switch (part) {
    case ConversationPart::Frame:
        RenderFrame();
        break;
    case ConversationPart::Attitude:
        RenderAttitude();
        break;
    case ConversationPart::Text:
        RenderText();
        break;
    case ConversationPart::Choices:
        RenderChoices();
        break;
    }
}

void ConversationWindow::RenderFrame()
{
    setWindowTitle(QString::fromStdString(m_model.caption));
    m_top->setVisible(m_model.topPanelVisible);
    m_name->setText(QString::fromStdString(m_model.nameLabel));
    m_name->setAccessibleName(m_name->text());
    // The attitude belongs to the top panel, so a change of frame refreshes it too.
    RenderAttitude();
}

void ConversationWindow::RenderAttitude()
{
    m_attitude->setVisible(m_model.attitudeIconVisible);
    const QString hint = QString::fromStdString(m_model.attitudeHint);
    m_attitude->setPixmap(AttitudePixmap(m_model.attitude));
    m_attitude->setToolTip(hint);
    // The picture has no words, so the hint serves a screen reader as its name.
    m_attitude->setAccessibleName(hint);
    m_attitude->update();
}

// Brings the editor in line with the model in one of two ways: a rebuild, or changes of weight in
// place followed by the new runs. If A is shown in bold and the model now holds A plain and B
// bold, A is restyled where it stands and B is appended.
void ConversationWindow::RenderText()
{
    // The engine only appends runs and makes earlier ones plain; anything else is a new conversation.
    const std::vector<ConversationRun>& runs = m_model.text;
    // An empty or shortened model cannot continue what is shown and leads to a rebuild, which also
    // clears the editor. Weight is left out of the comparison below, as a change of it is handled
    // in place.
    bool continues = !runs.empty() && runs.size() >= m_shown.size();
    for (std::size_t i = 0; continues && i < m_shown.size(); ++i)
        continues = runs[i].text == m_shown[i].text && runs[i].red == m_shown[i].red;
    if (!continues) {
        RebuildText();
        return;
    }
    for (std::size_t i = 0; i < m_shown.size(); ++i) {
        if (runs[i].bold == m_shown[i].bold)
            continue;
        // It lives for one pass of this loop, so the runs appended afterwards are still announced.
        const QuietRestyle quiet;
        QTextCursor cursor(m_text->document());
        cursor.setPosition(m_starts[i]);
        // A run ends where the next one starts. The last ends at characterCount() - 1, since Qt
        // counts a closing paragraph separator: with "Hello" and "Bye" the starts are 0 and 5, the
        // count is 9, and the second run covers 5 to 8.
        const int end = i + 1 < m_starts.size() ? m_starts[i + 1] : m_text->document()->characterCount() - 1;
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        QTextCharFormat weight;
        weight.setFontWeight(runs[i].bold ? QFont::Bold : QFont::Normal);
        // Merging changes the weight alone, so a red line stays red, and no position in m_starts
        // moves.
        cursor.mergeCharFormat(weight);
        m_shown[i].bold = runs[i].bold;
    }
    for (std::size_t i = m_shown.size(); i < runs.size(); ++i)
        AppendRun(runs[i]);
    // The newest line is at the end and stays in view.
    m_text->moveCursor(QTextCursor::End);
    m_text->ensureCursorVisible();
    m_text->verticalScrollBar()->setValue(m_text->verticalScrollBar()->maximum());
}

void ConversationWindow::RebuildText()
{
    // RunFormat gives no font family or size, so the runs depend on what the editor is given here.
    ApplyAppearance(*m_text, m_calls.shown ? m_calls.shown(m_model.textFont) : m_model.textFont);
    m_text->clear();
    m_shown.clear();
    m_starts.clear();
    for (const ConversationRun& run : m_model.text)
        AppendRun(run);
    m_text->moveCursor(QTextCursor::End);
    m_text->verticalScrollBar()->setValue(m_text->verticalScrollBar()->maximum());
}

void ConversationWindow::AppendRun(const ConversationRun& run)
{
    QTextCursor cursor(m_text->document());
    cursor.movePosition(QTextCursor::End);
    // The start is read from the document before the insertion and not summed from run lengths,
    // because the inserted text is what EngineText returns.
    m_starts.push_back(cursor.position());
    cursor.insertText(EngineText(run.text), RunFormat(run));
    // The run is kept as the model has it, for RenderText compares it with the model. m_shown and
    // m_starts must grow together, as index i means the same run in both.
    m_shown.push_back(run);
}

void ConversationWindow::RenderChoices()
{
    ApplyAppearance(*m_choices, m_calls.shown ? m_calls.shown(m_model.listFont) : m_model.listFont);
    // Entries as tall as the font needs (and the new-choice picture), and the engine counts the mouse with it.
    const int height = std::max(QFontMetrics(m_choices->font()).height() + 2, kPictureSize + 2);
    // This comes before the items are made, because ChoiceDelegate::sizeHint takes the row height
    // from the model.
    if (m_calls.entryHeight)
        m_calls.entryHeight(height);
    m_choices->clear();
    for (const ChoiceEntry& entry : m_model.choices) {
        auto* item = new QListWidgetItem(EngineText(entry.text), m_choices);
        // The delegate only paints the picture, so a screen reader learns of it from this
        // description.
        if (m_model.ShowsNewChoiceImage(entry))
            item->setData(Qt::AccessibleDescriptionRole, QString("New choice"));
    }
    // Qt may put the layout off until later; doing it now lets indexAt find rows at once.
    m_choices->doItemsLayout();
    // With a first entry selected, Enter works straight away. An empty list keeps row -1, which
    // Choose ignores.
    if (m_choices->count() > 0)
        m_choices->setCurrentRow(0);
}

int ConversationWindow::EntryAtMouse(int y) const
{
    // The point (1, 1) lies in the first visible row; an empty list gives -1 there, which becomes
    // 0.
    const int top = std::max(m_choices->indexAt(QPoint(1, 1)).row(), 0);
    const int entry = m_model.EntryAt(y, top);
    // The model may already hold more entries than the list shows, and a row the list lacks counts
    // as none.
    return entry < m_choices->count() ? entry : -1;
}

// Hands a valid row to the engine. m_calls.choose must be set, as it is called without the check
// that the other two callbacks get.
void ConversationWindow::Choose(int index)
{
    // A choice runs procedures that may render this window again; one choice at a time.
    if (m_choosing || index < 0 || index >= m_choices->count())
        return;
    m_choosing = true;
    m_calls.choose(index);
    m_choosing = false;
}

bool ConversationWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_choices->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const int entry = EntryAtMouse(mouse->position().toPoint().y());
            // Off the entries the last selection stays, so Enter still has a row to take.
            if (entry >= 0 && entry != m_choices->currentRow())
                m_choices->setCurrentRow(entry);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // The entry under the mouse at release counts, not the one where the button went
                // down.
                Choose(EntryAtMouse(mouse->position().toPoint().y()));
                return true;
            }
        }
    } else if (watched == m_choices && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Choose(m_choices->currentRow());
            // The key is used up here, so neither the list nor the dialog acts on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zolv::qt
