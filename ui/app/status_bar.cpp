// status_bar.cpp: text panels and the drawn progress panel.
#include "ui/app/status_bar.h"

#include <QPainter>

namespace zolv::qt {

namespace {

const QColor kNavy(0, 0, 128);

} // namespace

ProgressPanel::ProgressPanel(QWidget* parent) : QWidget(parent)
{
    setAccessibleName("Progress");
    setMinimumHeight(fontMetrics().height() + 4);
}

void ProgressPanel::SetPercentage(int percentage)
{
    if (percentage == m_percentage)
        return;
    m_percentage = percentage;
    setAccessibleDescription(percentage < 0 ? QString() : QString::number(percentage) + "%");
    update();
}

void ProgressPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, palette().color(QPalette::Button));
    if (m_percentage < 0)
        return;
    const int w = r.width();
    painter.fillRect(QRect(r.left(), r.top(), w * m_percentage / 100, r.height()), kNavy);
    const QString text = QString::number(m_percentage) + "%";
    // The text's place follows the classic formula: centred by character count, then moved left by the point size.
    const int pointSize = std::max(font().pointSize(), 0);
    const int x = r.left() + (w - static_cast<int>(text.size())) / 2 - pointSize;
    painter.setPen(Qt::white);
    painter.drawText(QPoint(x, r.top() + 1 + painter.fontMetrics().ascent()), text);
}

PanelStatusBar::PanelStatusBar(int panelCount, int progressIndex, QWidget* parent)
    : QStatusBar(parent), m_progressIndex(progressIndex)
{
    for (int i = 0; i < panelCount; ++i) {
        QWidget* panel = nullptr;
        if (i == progressIndex) {
            m_progress = new ProgressPanel(this);
            panel = m_progress;
        } else {
            auto* label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
            panel = label;
        }
        panel->setObjectName(QString("panel%1").arg(i));
        m_panels.push_back(panel);
        addWidget(panel, i + 1 == panelCount ? 1 : 0);
    }
}

void PanelStatusBar::Render(const StatusBarModel& model)
{
    for (int i = 0; i < static_cast<int>(m_panels.size()); ++i) {
        if (QLabel* label = TextPanel(i); label != nullptr && i < static_cast<int>(model.panels.size()))
            label->setText(QString::fromStdString(model.panels[static_cast<std::size_t>(i)]));
    }
    if (m_progress != nullptr)
        m_progress->SetPercentage(model.percentage);
    if (isVisible())
        repaint();
}

void PanelStatusBar::SetPanelWidth(int panel, int width)
{
    if (panel >= 0 && panel < static_cast<int>(m_panels.size()))
        m_panels[static_cast<std::size_t>(panel)]->setFixedWidth(std::max(width, 0));
}

QLabel* PanelStatusBar::TextPanel(int panel) const
{
    if (panel < 0 || panel >= static_cast<int>(m_panels.size()) || panel == m_progressIndex)
        return nullptr;
    return static_cast<QLabel*>(m_panels[static_cast<std::size_t>(panel)]);
}

} // namespace zolv::qt
