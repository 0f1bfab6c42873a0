// welcome_window.cpp: building the Welcome screen from its model and sending the buttons to the engine.
#include "ui/welcome/welcome_window.h"

#include "engine/app/builtin_splash.h"
#include "engine/app/recent_games.h"
#include "engine/app/welcome.h"
#include "ui/app/file_drop.h"
#include "ui/app/status_bar.h"
#include "ui/app/window_places.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolv::qt {

namespace {

// Keeps the start screen in step with the session's display model and hands the user's actions
// back to the engine. The constructor builds the widgets with the buttons disabled and not yet
// placed; Render then sets the picture, button places and states, recent games, window size and
// status, so it has to run before the screen is usable. Button clicks go through Press, while
// recent games and dropped files use the m_openFile callback. The order of kButtons ties together
// captions, help numbers, the model's enabled flags and the cases in Press.
struct ButtonSpec {
    const char* caption;
    const char* name;
    const char* accessible;
    int helpContext;
};

constexpr std::array<ButtonSpec, 4> kButtons{{{"&Install", "bitbtnWelcInstall", "Install", 12},
                                              {"&New", "btnWelcNew", "New", 13},
                                              {"&Load", "btnWelcLoad", "Load", 14},
                                              {"&Continue", "btnWelcCont", "Continue", 15}}};

/** The VCL frame the model's sizes include: 4 pixels each side, 29 in all for the caption and edges. */
constexpr int kFrameWidth = 8;
// This width still includes the frame, so the narrowest client area is 350 - 8 = 342 pixels.
constexpr int kMinimumWidth = 350;

// Empty or undecodable bytes give a null pixmap, which RenderSplash takes as the sign to fall back
// to the built-in picture.
QPixmap PictureOf(const std::vector<std::uint8_t>& bytes)
{
    QPixmap picture;
    if (!bytes.empty())
        picture.loadFromData(bytes.data(), static_cast<uint>(bytes.size()));
    return picture;
}

// Rows of the recent games shown without scrolling, and the room the splash picture leaves for them.
constexpr int kRecentRowsShown = 4;
constexpr int kRecentRoomHeight = 90;

} // namespace

WelcomeWindow::WelcomeWindow(Session& session, std::function<void(const std::filesystem::path&)> openFile)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowContextHelpButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_session(session),
      m_openFile(std::move(openFile))
{
    setObjectName("WelcomeForm");
    setAcceptDrops(true);
    QFont bold = font();
    bold.setBold(true);
    // Set before the child widgets exist so that they inherit bold; the recent games and the
    // status bar are switched back to plain below.
    setFont(bold);

    m_splashPanel = new QWidget(this);
    m_splashPanel->setObjectName("pnlSplash");
    m_splashLabel = new QLabel(m_splashPanel);
    m_splashLabel->setObjectName("bmpSplash");
    m_splashLabel->setAlignment(Qt::AlignCenter);
    m_splashLabel->setAccessibleName("Splash picture");
    auto* splashLayout = new QVBoxLayout(m_splashPanel);
    splashLayout->setContentsMargins(0, 0, 0, 0);
    splashLayout->addWidget(m_splashLabel);

    m_buttonPanel = new QWidget(this);
    m_buttonPanel->setObjectName("pnlButtons");
    m_buttonPanel->setFixedHeight(kWelcomeButtonPanelHeight);
    // The buttons get no layout: Render places them by hand, and they stay disabled until it
    // copies the model's flags.
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        auto* button = new QPushButton(kButtons[i].caption, m_buttonPanel);
        button->setObjectName(kButtons[i].name);
        button->setAccessibleName(kButtons[i].accessible);
        button->setEnabled(false);
        button->setWhatsThis(QString("Press F1 for help on %1.").arg(kButtons[i].accessible));
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { Press(static_cast<int>(i)); });
        m_buttons[i] = button;
    }

    m_recent = new QListWidget(this);
    m_recent->setObjectName("lstRecent");
    m_recent->setAccessibleName("Recent games");
    m_recent->setToolTip("Recent games: press Enter or double-click to open one");
    m_recent->setFont(font());
    {
        QFont plainList = m_recent->font();
        plainList.setBold(false);
        m_recent->setFont(plainList);
    }
    connect(m_recent, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The row number doubles as the index into the stored recent games, because RenderRecent
        // adds them in that order.
        const std::size_t index = static_cast<std::size_t>(m_recent->row(item));
        if (m_session.Ending())
            return;
        // When no path comes back, nothing is opened and the screen is redrawn, so the list again
        // matches the stored games.
        if (const auto path = TakeRecentGame(m_session, index))
            m_openFile(*path);
        else
            Render();
    });

    m_status = new PanelStatusBar(2, 1, this);
    m_status->setObjectName("statusWelcome");
    m_status->setSizeGripEnabled(false);
    // The status texts are plain, so the first one fits its half of the bar.
    QFont plain = bold;
    plain.setBold(false);
    m_status->setFont(plain);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_splashPanel, 1);
    layout->addWidget(m_buttonPanel);
    layout->addWidget(m_recent);
    layout->addWidget(m_status);
}

void WelcomeWindow::Render()
{
    const WelcomeModel& model = m_session.Display().welcome;
    setWindowTitle(QString::fromStdString(model.caption));
    // Has to come first: the width, the panel height and the button centre below are all worked
    // out from m_splash.
    RenderSplash();

    // The model's width rule, applied to the picture as shown (it may have been scaled down to fit the screen).
    const int clientWidth = std::max(m_splash.width() + 10, kMinimumWidth) - kFrameWidth;
    // The buttons keep their places relative to the centre the model chose.
    const int centre = clientWidth / 2;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        // The model's statusPanelWidth serves as its centre line, so the difference is a signed
        // distance from the middle. A button at 100 with a centre of 180 has offset -80; in a
        // 402-pixel client area, whose centre is 201, it lands at 121.
        const int offset = model.buttonLeft[i] - model.statusPanelWidth;
        m_buttons[i]->setGeometry(centre + offset, (kWelcomeButtonPanelHeight - 25) / 2, kWelcomeButtonWidth, 25);
    }
    m_buttons[0]->setEnabled(model.installEnabled);
    m_buttons[1]->setEnabled(model.newEnabled);
    m_buttons[2]->setEnabled(model.loadEnabled);
    m_buttons[3]->setEnabled(model.continueEnabled);
    m_status->SetPanelWidth(0, centre);
    m_status->SetPanelWidth(1, -1);
    // At least one pixel, even if neither picture could be decoded and m_splash is null.
    m_splashPanel->setFixedHeight(std::max(m_splash.height(), 1));
    const int recentHeight = RenderRecent();
    // The layout has no margins or spacing, so the four stacked parts add up exactly to the client
    // height. A hidden recent list adds 0.
    setFixedSize(clientWidth, m_splashPanel->height() + kWelcomeButtonPanelHeight + recentHeight +
                                  m_status->sizeHint().height());
    RenderStatus();
}

int WelcomeWindow::RenderRecent()
{
    const std::vector<RecentGame>& recent = m_session.Prefs().recent;
    // Rebuilt from scratch on each call; clearing deletes the old items, so no item pointer may be
    // kept across a Render.
    m_recent->clear();
    for (const RecentGame& game : recent) {
        auto* item = new QListWidgetItem(QString::fromStdString(RecentGameCaption(game)), m_recent);
        item->setToolTip(QString::fromStdString(game.path.string()));
    }
    m_recent->setVisible(!recent.empty());
    if (recent.empty())
        return 0;
    m_recent->setCurrentRow(0);
    // Up to four rows show at once; the rest scroll.
    const int rows = std::min<int>(static_cast<int>(recent.size()), kRecentRowsShown);
    // Uses the first row's height for all rows, which is why the empty list has returned already.
    // Six games with 18-pixel rows and a 1-pixel frame give 4 * 18 + 2 = 74.
    const int height = rows * m_recent->sizeHintForRow(0) + 2 * m_recent->frameWidth();
    m_recent->setFixedHeight(height);
    return height;
}

void WelcomeWindow::RenderSplash()
{
    const WelcomeModel& model = m_session.Display().welcome;
    // Decoding and scaling are skipped while the model's bytes are the same as last time. A null
    // picture is never treated as current, so loading is tried again.
    if (!m_splash.isNull() && model.splash == m_shownBytes)
        return;
    m_shownBytes = model.splash;
    QPixmap picture = PictureOf(model.splash);
    if (picture.isNull())
        picture = PictureOf(BuiltInSplash());
    // Leave room for the frame, the buttons and the status bar.
    const QRect screen = AvailableScreenAreas().value(0, QRect(0, 0, 1024, 768));
    // On a 1024-pixel-wide screen the picture may be 1024 - 16 = 1008 wide. The floor of 100 keeps
    // the room positive on a very small screen.
    const QSize room(std::max(screen.width() - 2 * kFrameWidth, 100),
                     std::max(screen.height() - kWelcomeButtonPanelHeight - kRecentRoomHeight - 80, 100));
    // Pictures are only ever scaled down, with their proportions kept; one that fits is shown at
    // its own size.
    if (!picture.isNull() && (picture.width() > room.width() || picture.height() > room.height()))
        picture = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_splash = picture;
    m_splashLabel->setPixmap(m_splash);
}

void WelcomeWindow::RenderStatus()
{
    m_status->Render(m_session.Display().welcomeStatus);
}

// Runs the engine action for a position in kButtons, with the last one, Continue, as the default
// case. A press that arrives while another is still being handled returns at once and is not
// queued.
void WelcomeWindow::Press(int index)
{
    // A button's work may show windows and run a game; a second press meanwhile waits its turn.
    if (m_pressing || m_session.Ending())
        return;
    m_pressing = true;
    switch (index) {
    case 0:
        WelcomeInstall(m_session);
        break;
    case 1:
        WelcomeNew(m_session);
        break;
    case 2:
        WelcomeLoad(m_session);
        break;
    default:
        WelcomeContinue(m_session);
        break;
    }
    m_pressing = false;
}

// Sees the events of the four buttons, on which the constructor installed it. F1 or a What's This
// request on one opens its help number, and returning true stops Qt from showing its own text as
// well. Everything else passes on unchanged.
bool WelcomeWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool help = event->type() == QEvent::WhatsThis ||
                      (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1);
    if (help) {
        for (std::size_t i = 0; i < m_buttons.size(); ++i) {
            if (watched == m_buttons[i]) {
                m_session.GetPorts().modal.OpenHelp(kButtons[i].helpContext);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WelcomeWindow::closeEvent(QCloseEvent* event)
{
    // The engine ends the program when its close handling is through; Cancel keeps the screen.
    event->ignore();
    // Once the session is ending, a further close request is just ignored, so the close handling
    // is not started again.
    if (!m_session.Ending())
        CloseWelcome(m_session);
}

void WelcomeWindow::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptGameFileDrag(*event);
}

void WelcomeWindow::dropEvent(QDropEvent* event)
{
    DropGameFile(*event, *this, m_openFile);
}

} // namespace zolv::qt
