// report_window.cpp: the report window's layout and its centred Continue button.
#include "ui/windows/report_window.h"

#include "ui/app/accessibility.h"
#include "ui/app/cursors.h"
#include "ui/app/fonts.h"
#include "ui/app/message_boxes.h"

#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zolv::qt {

namespace {

constexpr int kPanelHeight = 31;

} // namespace

ReportWindow::ReportWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("ReportForm");
    setSizeGripEnabled(true);
    m_text = new QTextEdit(this);
    m_text->setObjectName("reReport");
    m_text->setAccessibleName("Report");
    m_text->setReadOnly(true);
    m_text->setFocusPolicy(Qt::NoFocus);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_panel = new QWidget(this);
    m_panel->setObjectName("pnlContinue");
    m_panel->setFixedHeight(kPanelHeight);
    auto* status = new QStatusBar(m_panel);
    status->setSizeGripEnabled(false);
    status->setGeometry(0, 0, 0, kPanelHeight);
    m_continue = new QPushButton("&Continue", m_panel);
    m_continue->setObjectName("btnContinue");
    m_continue->setAccessibleName("Continue");
    m_continue->setDefault(true);
    connect(m_continue, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_panel);
    CentreButton();
}

void ReportWindow::ShowReport(const ReportContent& report)
{
    setWindowTitle(QString::fromStdString(report.caption));
    ApplyAppearance(*m_text, report.font);
    m_text->setPlainText(EngineText(report.text));
    m_continue->setFocus();
    exec();
}

QString ReportWindow::Text() const
{
    return m_text->toPlainText();
}

void ReportWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    CentreButton();
}

void ReportWindow::CentreButton()
{
    const int top = (kPanelHeight - m_continue->sizeHint().height()) / 2;
    m_continue->setGeometry((m_panel->width() - m_continue->sizeHint().width()) / 2, std::max(top, 0),
                            m_continue->sizeHint().width(), m_continue->sizeHint().height());
    if (auto* status = m_panel->findChild<QStatusBar*>())
        status->setGeometry(0, 0, m_panel->width(), kPanelHeight);
    m_continue->raise();
}

} // namespace zolv::qt
