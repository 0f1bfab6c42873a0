// report_window.h: the report window (TReportForm): a caption, a text and Continue.
#pragma once

#include "engine/ports/game_windows.h"

#include <QDialog>

class QPushButton;
class QTextEdit;
class QWidget;

namespace zolv::qt {

class ReportWindow : public QDialog {
public:
    explicit ReportWindow(QWidget* parent = nullptr);

    /** Shows report modally until Continue or the close box. */
    void ShowReport(const ReportContent& report);
    /** reReport's text as shown. */
    QString Text() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CentreButton();

    QTextEdit* m_text;
    QWidget* m_panel;
    QPushButton* m_continue;
};

} // namespace zolv::qt
