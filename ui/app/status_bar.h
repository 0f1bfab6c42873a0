// status_bar.h: a status bar of text panels with one progress panel drawn by the player.
#pragma once

#include "engine/app/display_model.h"

#include <QLabel>
#include <QStatusBar>
#include <QWidget>

#include <vector>

namespace zolv::qt {

/** The drawn progress panel: a navy bar over the panel's width and the percentage in white. */
class ProgressPanel : public QWidget {
public:
    explicit ProgressPanel(QWidget* parent = nullptr);
    /** -1 shows no progress. */
    void SetPercentage(int percentage);
    int Percentage() const { return m_percentage; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_percentage = -1;
};

/**
 * Panels from left to right; panel progressIndex is the progress panel, the
 * others show the texts of a StatusBarModel. Widths are set by the window;
 * they never hold the window wider than it is (a panel that does not fit is
 * cut at the bar's end).
 */
class PanelStatusBar : public QStatusBar {
public:
    PanelStatusBar(int panelCount, int progressIndex, QWidget* parent = nullptr);

    /** Shows the model's texts and percentage and paints at once (long operations run between repaints). */
    void Render(const StatusBarModel& model);
    /** A width below 0 for the last panel: it takes the rest of the bar. */
    void SetPanelWidth(int panel, int width);
    /** The text panel's label; null for the progress panel or an index off the bar. */
    QLabel* TextPanel(int panel) const;
    ProgressPanel& Progress() const { return *m_progress; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOutPanels();

    QWidget* m_row;
    std::vector<QWidget*> m_panels;
    std::vector<int> m_widths;
    ProgressPanel* m_progress = nullptr;
    int m_progressIndex;
};

} // namespace zolv::qt
