// report_window.cpp: the report window's layout, its lines with bold labels and its centred Continue button.
#include "ui/windows/report_window.h"

#include "ui/app/fonts.h"
#include "ui/app/message_boxes.h"

#include <QEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zolv::qt {

namespace {

// Shows a report as lines of text, each with a bold label, above a panel with a Continue button.
// ShowReport fills the editor anew and then blocks until the window closes. The panel has no
// layout of its own: its resize events reach eventFilter, and CentreButton places the button and
// the status bar by hand.
constexpr int kPanelHeight = 31;

/** The label as it is set in bold: without its trailing blanks, which stay plain. */
qsizetype BoldLength(const QString& label)
{
    // "Score:" followed by two blanks has 8 characters and gives 6; a label of nothing but blanks
    // gives 0.
    qsizetype length = label.size();
    while (length > 0 && label.at(length - 1).isSpace())
        --length;
    return length;
}

} // namespace

ReportWindow::ReportWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("ReportForm");
    setSizeGripEnabled(true);
    m_text = new QTextEdit(this);
    m_text->setObjectName("reReport");
    m_text->setAccessibleName("Report");
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The text never takes the focus: Enter and Escape always reach Continue and the window.
    m_text->setFocusPolicy(Qt::NoFocus);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_panel = new QWidget(this);
    m_panel->setObjectName("pnlContinue");
    m_panel->setFixedHeight(kPanelHeight);
    m_panel->installEventFilter(this);
    auto* status = new QStatusBar(m_panel);
    status->setObjectName("statusReport");
    status->setSizeGripEnabled(false);
    // The width is a placeholder until CentreButton stretches the bar across the panel.
    status->setGeometry(0, 0, 0, kPanelHeight);
    m_continue = new QPushButton("&Continue", m_panel);
    m_continue->setObjectName("btnContinue");
    m_continue->setAccessibleName("Continue");
    m_continue->setDefault(true);
    m_continue->setAutoDefault(true);
    connect(m_continue, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_panel);
    CentreButton();
}

// Replaces the whole text, so nothing of an earlier report remains.
void ReportWindow::Fill(const ReportContent& report)
{
    setWindowTitle(QString::fromStdString(report.caption));
    setAccessibleName(windowTitle());
    ApplyAppearance(*m_text, m_shown ? m_shown(report.font) : report.font);
    m_text->clear();
    QTextCursor cursor(m_text->document());
    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bool first = true;
    for (const ReportLine& line : report.lines) {
        // A block is started before each line except the first, so three lines give three
        // paragraphs and no empty one at either end.
        if (!first)
            cursor.insertBlock();
        first = false;
        const QString label = EngineText(line.label);
        const qsizetype boldLength = BoldLength(label);
        if (boldLength > 0)
            cursor.insertText(label.left(boldLength), bold);
        // The blanks cut from the label go in here: "Score: " with "10" becomes a bold "Score:"
        // and a plain " 10".
        cursor.insertText(label.mid(boldLength) + EngineText(line.text), plain);
    }
    // A report longer than the window is read from its beginning.
    m_text->moveCursor(QTextCursor::Start);
    m_text->ensureCursorVisible();
}

void ReportWindow::ShowReport(const ReportContent& report)
{
    Fill(report);
    m_continue->setFocus();
    // The result is not used, so Continue and Escape mean the same.
    exec();
}

QString ReportWindow::Text() const
{
    return m_text->toPlainText();
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_panel && event->type() == QEvent::Resize)
        CentreButton();
    // The event is passed on after the button has moved, so the panel still handles its own
    // resize.
    return QDialog::eventFilter(watched, event);
}

void ReportWindow::CentreButton()
{
    const QSize size = m_continue->sizeHint();
    // A button 25 pixels high gets (31 - 25) / 2 = 3; one taller than the panel starts at 0 and
    // not above it.
    const int top = std::max((kPanelHeight - size.height()) / 2, 0);
    m_continue->setGeometry((m_panel->width() - size.width()) / 2, top, size.width(), size.height());
    if (auto* status = m_panel->findChild<QStatusBar*>())
        status->setGeometry(0, 0, m_panel->width(), kPanelHeight);
    // The status bar covers the same panel, so the button must be on top to be seen and clicked.
    m_continue->raise();
}

} // namespace zolv::qt
