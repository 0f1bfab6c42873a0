// help_window.h: the help window: the player's own HTML pages with contents, back and forward.
#pragma once

#include <QMainWindow>
#include <QUrl>

class QTextBrowser;
class QToolButton;

namespace zolv::qt {

/**
 * A window beside play that shows the help pages of the resources. Links
 * between pages are followed; anything outside the help pages is not opened.
 * Alt+Left and Alt+Right go back and forward, Alt+Home to the contents,
 * Escape closes it, Tab moves through the links of the page, Ctrl++ and
 * Ctrl+- change the size of the text for as long as the program runs.
 *
 * Opened while a modal window of the player is up, the window is modal
 * itself, so that it can be read and closed; otherwise it stays open beside
 * the game. Its history starts afresh each time it is opened after it was
 * closed; nothing of it is saved.
 */
class HelpWindow : public QMainWindow {
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    /** The one help window of the program, made on first use and deleted when the application ends. */
    static HelpWindow& Shared();
    /** The shared window if it has been made, else null. */
    static HelpWindow* SharedIfMade();

    /** Shows the page of a help context (1 Getting Started, 12 to 15 the Welcome buttons) in front. */
    void OpenContext(int context);
    /** Shows a help page in front; anything that is not one shows the contents. */
    void OpenPage(const QUrl& page);

    QUrl Page() const;
    /** Makes the text larger (steps above 0) or smaller; Ctrl++, Ctrl+- and Ctrl+0 (back to normal) do it. */
    void Zoom(int steps);
    /** Steps of Zoom from the normal size. */
    int ZoomSteps() const { return m_zoom; }
    QTextBrowser& Browser() const { return *m_browser; }
    QToolButton& ContentsButton() const { return *m_contents; }
    QToolButton& BackButton() const { return *m_back; }
    QToolButton& ForwardButton() const { return *m_forward; }

private:
    void FollowLink(const QUrl& link);
    void PageShown();

    QTextBrowser* m_browser = nullptr;
    QToolButton* m_contents = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    bool m_placed = false;
    int m_zoom = 0;
};

} // namespace zolv::qt
