// status_bar.cpp: text panels and the drawn progress panel.
#include "ui/app/status_bar.h"

#include <QEvent>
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

// An unchanged value costs no repaint. A negative one clears the description as well as the bar.
// update() only schedules the painting; PanelStatusBar::Render is what forces it at once.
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
    // Multiplying before dividing keeps the integer result exact to the pixel: 45 % of a width of
    // 200 gives 90, while 45 / 100 alone would give 0.
    painter.fillRect(QRect(r.left(), r.top(), w * m_percentage / 100, r.height()), kNavy);
    const QString text = QString::number(m_percentage) + "%";
    // The text's place follows the classic formula: centred by character count, then moved left by the point size.
    const int pointSize = std::max(font().pointSize(), 0);
    // With a width of 200, "45%" and a point size of 8, x is (200 - 3) / 2 - 8 = 90. A font sized
    // in pixels reports a point size of -1, which counts as 0 here.
    const int x = r.left() + (w - static_cast<int>(text.size())) / 2 - pointSize;
    painter.setPen(Qt::white);
    painter.drawText(QPoint(x, r.top() + 1 + painter.fontMetrics().ascent()), text);
}

PanelStatusBar::PanelStatusBar(int panelCount, int progressIndex, QWidget* parent)
    : QStatusBar(parent), m_progressIndex(progressIndex)
{
    // The panels are placed by hand inside one row, so their widths follow the window and never the reverse.
    m_row = new QWidget(this);
    m_row->setMinimumWidth(0);
    // The row's own resize is watched because LayOutPanels divides the row's width, not that of
    // the whole bar.
    m_row->installEventFilter(this);
    int height = 0;
    for (int i = 0; i < panelCount; ++i) {
        QWidget* panel = nullptr;
        if (i == progressIndex) {
            m_progress = new ProgressPanel(m_row);
            panel = m_progress;
        } else {
            auto* label = new QLabel(m_row);
            // Plain text shows characters such as < as they are instead of reading them as markup.
            label->setTextFormat(Qt::PlainText);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setIndent(2);
            panel = label;
        }
        panel->setObjectName(QString("panel%1").arg(i));
        // ProgressPanel has no layout and so no valid size hint; the labels decide the row's
        // height.
        height = std::max(height, panel->sizeHint().height());
        m_panels.push_back(panel);
        m_widths.push_back(100);
    }
    m_row->setMinimumHeight(height);
    addWidget(m_row, 1);
}

bool PanelStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_row && event->type() == QEvent::Resize)
        LayOutPanels();
    return QStatusBar::eventFilter(watched, event);
}

// Each panel gets its width as far as room remains. In a row of 250, widths of 100, 100 and 100
// become 100, 100 and 50; in a row of 150 they become 100, 50 and 0. A negative width anywhere but
// last counts as 0.
void PanelStatusBar::LayOutPanels()
{
    int x = 0;
    const int room = m_row->width();
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        const bool last = i + 1 == m_panels.size();
        // Without a width of its own the last panel takes what is left.
        const int wanted = last && m_widths[i] < 0 ? room - x : m_widths[i];
        // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
        const int width = std::clamp(wanted, 0, std::max(room - x, 0));
        m_panels[i]->setGeometry(x, 0, width, m_row->height());
        x += width;
    }
}

// Model texts are matched to panels by index. The text at the progress panel's index is skipped,
// and panels beyond the model's texts keep what they show.
void PanelStatusBar::Render(const StatusBarModel& model)
{
    for (int i = 0; i < static_cast<int>(m_panels.size()); ++i) {
        if (QLabel* label = TextPanel(i); label != nullptr && i < static_cast<int>(model.panels.size())) {
            label->setText(QString::fromStdString(model.panels[static_cast<std::size_t>(i)]));
            // A text longer than its panel can still be read whole.
            label->setToolTip(label->text());
        }
    }
    if (m_progress != nullptr)
        m_progress->SetPercentage(model.percentage);
    if (isVisible())
        repaint();
}

void PanelStatusBar::SetPanelWidth(int panel, int width)
{
    if (panel < 0 || panel >= static_cast<int>(m_panels.size()))
        return;
    // The wanted width is stored uncut, so a panel cut in a narrow window regains it when the
    // window grows.
    m_widths[static_cast<std::size_t>(panel)] = width;
    LayOutPanels();
}

QLabel* PanelStatusBar::TextPanel(int panel) const
{
    if (panel < 0 || panel >= static_cast<int>(m_panels.size()) || panel == m_progressIndex)
        return nullptr;
    // The cast holds because the constructor makes a QLabel for every index except
    // m_progressIndex, which was ruled out above.
    return static_cast<QLabel*>(m_panels[static_cast<std::size_t>(panel)]);
}

} // namespace zolv::qt
