// conversation_window.cpp: showing a conversation and passing the player's choices on.
#include "ui/windows/conversation_window.h"

#include "ui/app/accessibility.h"
#include "ui/app/cursors.h"
#include "ui/app/fonts.h"
#include "ui/app/message_boxes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zolv::qt {

ConversationWindow::ConversationWindow(const ConversationWindowModel& model, std::function<void(int)> choose,
                                       QWidget* parent)
    : QDialog(parent), m_model(model), m_choose(std::move(choose))
{
    setObjectName("ChoiceForm");
    setSizeGripEnabled(true);
    m_top = new QWidget(this);
    m_top->setObjectName("pnlPNC");
    m_name = new QLabel(m_top);
    m_name->setObjectName("lblName");
    m_attitude = new QLabel(m_top);
    m_attitude->setObjectName("bmpPNC");
    auto* top = new QHBoxLayout(m_top);
    top->addWidget(m_name, 1);
    top->addWidget(m_attitude);

    m_text = new QTextEdit(this);
    m_text->setObjectName("reConv");
    m_text->setAccessibleName("Conversation");
    m_text->setReadOnly(true);
    m_text->setFocusPolicy(Qt::NoFocus);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_choices = new QListWidget(this);
    m_choices->setObjectName("lbChoice");
    m_choices->setAccessibleName("Choices");
    m_choices->setMouseTracking(true);
    m_choices->viewport()->installEventFilter(this);
    m_choices->installEventFilter(this);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_text);
    split->addWidget(m_choices);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_top);
    layout->addWidget(split, 1);
}

bool ConversationWindow::Run()
{
    RenderFrame();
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
    case ConversationPart::Attitude:
        RenderFrame();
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
    m_attitude->setVisible(m_model.attitudeIconVisible);
    m_attitude->setText(QString::fromStdString(m_model.attitudeHint));
    m_attitude->setToolTip(QString::fromStdString(m_model.attitudeHint));
}

void ConversationWindow::RenderText()
{
    ApplyAppearance(*m_text, m_model.textFont);
    m_text->clear();
    QTextCursor cursor(m_text->document());
    for (const ConversationRun& run : m_model.text) {
        QTextCharFormat format;
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        if (run.red)
            format.setForeground(QColor(Qt::red));
        cursor.insertText(EngineText(run.text), format);
    }
    // The newest line is at the end and stays in view.
    m_text->verticalScrollBar()->setValue(m_text->verticalScrollBar()->maximum());
}

void ConversationWindow::RenderChoices()
{
    ApplyAppearance(*m_choices, m_model.listFont);
    m_choices->clear();
    for (const ChoiceEntry& entry : m_model.choices) {
        const QString text = EngineText(entry.text);
        m_choices->addItem(m_model.ShowsNewChoiceImage(entry) ? QString::fromUtf8("\u2605 ") + text : text);
    }
    if (m_choices->count() > 0)
        m_choices->setCurrentRow(0);
}

void ConversationWindow::Choose(int index)
{
    // A choice runs procedures that may render this window again; one choice at a time.
    if (m_choosing || index < 0 || index >= m_choices->count())
        return;
    m_choosing = true;
    m_choose(index);
    m_choosing = false;
}

bool ConversationWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_choices->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            m_choices->setCurrentRow(m_choices->indexAt(mouse->position().toPoint()).row());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                Choose(m_choices->indexAt(mouse->position().toPoint()).row());
                return true;
            }
        }
    } else if (watched == m_choices && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Choose(m_choices->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zolv::qt
