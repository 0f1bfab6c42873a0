// welcome_window.h: the Welcome screen (TWelcomeForm): title, splash picture, the four buttons, status bar.
#pragma once

#include "engine/app/session.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace zolv::qt {

class PanelStatusBar;

class WelcomeWindow : public QWidget {
public:
    /** openFile installs or loads a file dropped onto the window. */
    WelcomeWindow(Session& session, std::function<void(const std::filesystem::path&)> openFile);

    /** Caption, picture, size and buttons from the display model. */
    void Render();
    void RenderStatus();

    /** The picture shown: the game's, the built-in one when the game's cannot be read, scaled to fit the screen. */
    const QPixmap& Splash() const { return m_splash; }
    QPushButton& Button(int index) const { return *m_buttons[static_cast<std::size_t>(index)]; }
    PanelStatusBar& Status() const { return *m_status; }
    /** The recent games: hidden while there are none; Enter or a double click opens one. */
    QListWidget& Recent() const { return *m_recent; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Press(int index);
    void RenderSplash();
    /** Fills the recent games and gives the list its height; 0 when it is hidden. */
    int RenderRecent();

    Session& m_session;
    std::function<void(const std::filesystem::path&)> m_openFile;
    QWidget* m_splashPanel;
    QLabel* m_splashLabel;
    QWidget* m_buttonPanel;
    std::array<QPushButton*, 4> m_buttons{};
    QListWidget* m_recent;
    PanelStatusBar* m_status;
    QPixmap m_splash;
    std::vector<std::uint8_t> m_shownBytes;
    bool m_pressing = false;
};

} // namespace zolv::qt
