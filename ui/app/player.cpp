// player.cpp: wiring a session to the Qt windows, as zolv-play wires it to the terminal.
#include "ui/app/player.h"

#include "engine/app/engine_setup.h"
#include "engine/app/preferences.h"
#include "engine/app/program_start.h"
#include "engine/app/welcome.h"
#include "engine/world/conversation.h"
#include "ui/app/status_bar.h"
#include "ui/app/themes.h"
#include "ui/app/window_places.h"
#include "ui/main/game_page.h"
#include "ui/main/main_window.h"
#include "ui/tools/item_list_window.h"
#include "ui/tools/procedure_viewer_window.h"
#include "ui/map/map_page.h"
#include "ui/welcome/welcome_window.h"

#include <QApplication>

namespace zolv::qt {

// Members are built in the order the header declares them, not the order written here: m_session
// must come after the dialogs, status and windows that MakePorts hands to it. The callbacks
// capture only this and look up the session or a window when they are called, so they can be made
// before either exists.
Player::Player(PlayerOptions options)
    : m_options(std::move(options)),
      m_dialogs([this] { return ActiveWindow(); },
                [this] { return QString::fromStdString(m_session.Display().applicationTitle); }),
      m_fileDialogs([this] { return ActiveWindow(); }),
      m_namedFiles(m_fileDialogs),
      m_status([this](StatusBarId bar) { RepaintStatus(bar); }),
      m_windows([this] { return ActiveWindow(); }),
      m_session(m_options.programDir, MakePorts()),
      m_tool(m_session),
      m_map(m_session, m_mapImages),
      m_mapView(m_session, m_map)
{
    m_status.SetInstantPauses(m_options.instantPauses);
    ConnectEngine(m_session);
    AttachItemListTool(m_session, m_tool);
    AttachMap(m_session, m_map);
    AttachMapView(m_session, m_mapView);

    // Both windows get the same callback, so a file opened from either passes the ended check in
    // OpenFile.
    const auto open = [this](const std::filesystem::path& path) { OpenFile(path); };
    // The start-up order: the main window, the Welcome screen inside its creation, then the windows of play.
    m_main = std::make_unique<MainWindow>(m_session, m_mapView, m_mapImages, open);
    m_welcome = std::make_unique<WelcomeWindow>(m_session, open);
    m_windows.Create(m_session.World().conversation,
                     {[this](int index) { ClickChoice(m_session, index); },
                      [this](int pixels) { SetChoiceItemHeight(m_session, pixels); },
                      [this](const Appearance& game) { return ShownAppearance(game, m_session.Prefs()); }});
    // The Item List and the viewer both take the main window's pointer, so m_main has to exist
    // before them.
    m_itemList = std::make_unique<ItemListWindow>(m_tool, m_main.get());
    // m_tool was built before its window, so the window is joined to it here through two
    // callbacks. The destructor replaces them with an empty set.
    m_tool.SetWindow({[this] { m_itemList->Render(); }, [this] { m_itemList->hide(); }});
    m_main->SetItemListOpener([this] { m_itemList->ShowWindow(); });
    m_viewer = std::make_unique<ProcedureViewerWindow>(m_session, m_main.get());
    AttachProcedureStepper(m_session, m_viewer->Stepper());
}

// This body runs before any member is destroyed. Members then go in reverse order of declaration,
// the windows first and m_session later, so for a while the session outlives the windows, and its
// links to them have to be cut here.
Player::~Player()
{
    // Nothing the engine does while the windows go may reach them.
    m_session.SetMap(nullptr);
    m_session.Runner().viewer = nullptr;
    m_tool.SetWindow({});
}

// The ports go by position. This object fills three places, as display, application and window
// places, and m_windows fills two. Session receives the members themselves, so each one named here
// must already be constructed when the initialiser list calls this.
Ports Player::MakePorts()
{
    return Ports{m_dialogs, m_status, *this, m_windows, *this, m_namedFiles, m_windows, *this};
}

// StartProgram comes first because the theme and the places are read from the session's
// preferences and settings. Both are applied before ShowWindows, so the windows first appear with
// them. The file comes last, when a window is there to own its questions.
void Player::Start(const std::optional<std::filesystem::path>& file)
{
    StartProgram(m_session);
    ApplyThemeOfPreferences();
    ApplyPlaces();
    BuildWelcome(m_session);
    ShowWindows();
    if (file)
        OpenFile(*file);
}

void Player::OpenFile(const std::filesystem::path& path)
{
    if (!m_ended)
        OpenNamedFile(m_session, m_namedFiles, path);
}

// The counterpart of StoreWindowPlaces: a setting added to one must be added to the other.
// SetSizes takes its values by position: environment list height, left panel width, description
// height.
void Player::ApplyPlaces()
{
    const Settings& settings = m_session.UserSettings();
    ApplyWindowPlace(*m_main, settings, SettingPos::MainHeight);
    m_main->Page().SetSizes({settings.Get(SettingPos::EnvListHeight), settings.Get(SettingPos::LeftPanelWidth),
                             settings.Get(SettingPos::DescMemoHeight)});
    m_windows.ApplyPlaces(settings);
    ApplyWindowPlace(*m_itemList, settings, SettingPos::ItemListHeight);
    ApplyWindowPlace(*m_viewer, settings, SettingPos::ViewerHeight);
    m_main->MapPageWidget().ApplyPlaces(settings);
}

// The null tests cover calls made while the constructor is still creating the windows. A null
// result is valid and gives a box without a parent. If both windows are visible, the main window
// wins.
QWidget* Player::ActiveWindow() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (m_main && m_main->isVisible())
        return m_main.get();
    if (m_welcome && m_welcome->isVisible())
        return m_welcome.get();
    return nullptr;
}

// Changes reported before m_main is assigned or after the end are dropped. Otherwise the main
// window is rendered even while hidden, so its parts stay current for the next time it is shown.
void Player::DisplayChanged(DisplayPart part)
{
    if (m_ended || !m_main)
        return;
    if (part == DisplayPart::Windows) {
        ShowWindows();
        return;
    }
    // The palette has to change before the render, since ApplyAppearance takes system colours from
    // the application's palette.
    if (part == DisplayPart::Appearance)
        ApplyThemeOfPreferences();
    m_main->Render(part);
}

void Player::ApplyThemeOfPreferences()
{
    // A new palette repolishes every widget; only a change of theme is worth that.
    const Theme theme = m_session.Prefs().theme;
    // An empty m_theme equals no theme, so the first call applies one in any case.
    if (m_theme == theme)
        return;
    ApplyTheme(theme);
    m_theme = theme;
}

// Windows are shown, raised or hidden only when their visibility differs from the model, so
// repeated calls do not take the focus again. The main window has precedence: with both flags set,
// the Welcome screen is hidden.
void Player::ShowWindows()
{
    const DisplayModel& display = m_session.Display();
    m_welcome->Render();
    m_main->Render(DisplayPart::Windows);
    if (display.mainVisible && !m_main->isVisible()) {
        // The first showing draws every part; later ones rely on the renders DisplayChanged has
        // made meanwhile.
        if (!m_mainShownBefore) {
            m_main->RenderAll();
            m_mainShownBefore = true;
        }
        m_main->show();
        m_main->raise();
        m_main->activateWindow();
    } else if (!display.mainVisible && m_main->isVisible()) {
        m_main->hide();
    }
    if (display.welcomeVisible && !display.mainVisible && !m_welcome->isVisible()) {
        m_welcome->show();
        m_welcome->raise();
        m_welcome->activateWindow();
    } else if ((!display.welcomeVisible || display.mainVisible) && m_welcome->isVisible()) {
        m_welcome->hide();
    }
}

// m_status calls this whenever a bar's model changes. Any bar other than Welcome goes to the main
// window.
void Player::RepaintStatus(StatusBarId bar)
{
    if (m_ended || !m_main)
        return;
    if (bar == StatusBarId::Welcome)
        m_welcome->RenderStatus();
    else
        m_main->RenderStatus();
}

void Player::StoreWindowPlaces(Settings& settings)
{
    StoreWindowPlace(*m_main, settings, SettingPos::MainHeight);
    const PageSizes sizes = m_main->Page().Sizes();
    settings.Set(SettingPos::EnvListHeight, sizes.environmentHeight);
    settings.Set(SettingPos::LeftPanelWidth, sizes.leftPanelWidth);
    settings.Set(SettingPos::DescMemoHeight, sizes.descriptionHeight);
    m_windows.StorePlaces(settings);
    StoreWindowPlace(*m_itemList, settings, SettingPos::ItemListHeight);
    StoreWindowPlace(*m_viewer, settings, SettingPos::ViewerHeight);
    m_main->MapPageWidget().StorePlaces(settings);
}

void Player::EndProgram()
{
    if (m_ended)
        return;
    // Set before the steps below, so that whatever the engine reports while they run is dropped by
    // DisplayChanged, RepaintStatus and OpenFile. It also keeps onEnd from running twice.
    m_ended = true;
    // The override cursor belongs to the whole application and is restored only once both states
    // are off.
    m_status.SetBusy(false);
    m_status.ShowNoDropCursor(false);
    if (m_viewer->isVisible())
        m_viewer->Stepper().Abort();
    // The windows are only hidden here; they are destroyed with the Player.
    m_itemList->hide();
    m_main->hide();
    m_welcome->hide();
    if (m_options.onEnd)
        m_options.onEnd();
}

} // namespace zolv::qt
