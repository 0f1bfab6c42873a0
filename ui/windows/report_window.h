// report_window.h: the report window (TReportForm): a caption, lines with bold labels, and Continue.
#pragma once

#include "engine/ports/game_windows.h"

#include <functional>

#include <QDialog>

class QPushButton;
class QTextEdit;
class QWidget;

namespace zolv::qt {

/**
 * The modal window of cut scenes and of the Item List's reports. A caller
 * hands it a ReportContent and waits: ShowReport returns when the player
 * presses Continue (or Enter, Escape, the close box). The window is sizeable;
 * its place is the settings file's report place (ApplyWindowPlace with
 * SettingPos::ReportHeight), and Continue stays centred under the text.
 */
class ReportWindow : public QDialog {
public:
    explicit ReportWindow(QWidget* parent = nullptr);

    /** Shows the report modally: its caption, its lines (labels in bold) in its font and colours. */
    void ShowReport(const ReportContent& report);
    /** Puts the report into the window without showing it (ShowReport does this first). */
    void Fill(const ReportContent& report);
    /** How the report's font and colours are shown (the player's text zoom and colour choice). */
    void SetShown(std::function<Appearance(const Appearance&)> shown) { m_shown = std::move(shown); }
    /** reReport's text as shown. */
    QString Text() const;
    QTextEdit& TextArea() const { return *m_text; }
    QPushButton& ContinueButton() const { return *m_continue; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CentreButton();

    QTextEdit* m_text;
    std::function<Appearance(const Appearance&)> m_shown;
    QWidget* m_panel;
    QPushButton* m_continue;
};

} // namespace zolv::qt
