// main_window.cpp: the main window's commands, menus, tool bar and status bar.
#include "ui/main/main_window.h"

#include "engine/app/action_modes.h"
#include "engine/app/file_menu.h"
#include "engine/app/help_menu.h"
#include "engine/app/keyboard_play.h"
#include "engine/app/packages.h"
#include "engine/app/turn_records.h"
#include "engine/app/view_menu.h"
#include "engine/world/turn_cycle.h"
#include "ui/app/file_drop.h"
#include "ui/app/accessibility.h"
#include "ui/app/cursors.h"
#include "ui/app/fonts.h"
#include "ui/app/message_boxes.h"
#include "ui/app/status_bar.h"
#include "ui/app/tool_buttons.h"
#include "ui/main/compass_panel.h"
#include "ui/main/game_page.h"
#include "ui/main/item_list_view.h"
#include "ui/windows/about_dialogs.h"
#include "ui/windows/transcript_window.h"
#include "ui/map/map_page.h"
#include "ui/map/tab_guard.h"
#include "ui/main/preference_menus.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindowStateChangeEvent>

namespace zolv::qt {

namespace {

constexpr int kToolBarHeight = 35;
// The third status panel keeps this width whatever the size of the window; the first two share
// what is left.
constexpr int kScorePanelWidth = 150;
/** How often Undo Turn looks again while an action waits on a window of its own. */
constexpr int kFollowRetryMs = 100;

// One row of the verb table. The captions carry their & mnemonics for the menus, the hint becomes
// the action's tool tip, and the button name goes to the tool bar button.
struct Verb {
    const char* menuCaption;
    const char* hint;
    const char* buttonName;
};

// The order is fixed: the verb of action mode n stands at index n - 1, and the default action
// codes use the same numbering. Mode 4 is Talk at index 3; Hint is mode 7, and RenderMenus reaches
// it by the bare index 6.
constexpr std::array<Verb, 7> kVerbs{{{"&Examine", "Examine", "spdExamine"},
                                      {"&Take/Drop", "Take/Drop", "spdTakeDrop"},
                                      {"&Listen", "Listen", "spdListen"},
                                      {"Tal&k", "Talk", "spdTalk"},
                                      {"&Use", "Use", "spdUse"},
                                      {"Look in &Direction", "Look in Direction", "spdLookDir"},
                                      {"&Hint", "Hint", "spdHint"}}};

/** Keys of the compass: the number pad as a compass rose, and Ctrl with the arrows and page keys. */
QList<QKeySequence> DirectionKeys(int direction)
{
    // Indexed by direction - 1, so the direction must be from 1 to 10; a 0 would wrap to a huge
    // index. Directions 1 to 8 run clockwise from the top of the pad, and 9 and 10 are plus and
    // minus. Direction 3, for example, takes the 6 key and, from the switch below, Ctrl+Right.
    constexpr std::array<Qt::Key, 10> pad{Qt::Key_8, Qt::Key_9, Qt::Key_6, Qt::Key_3, Qt::Key_2,
                                          Qt::Key_1, Qt::Key_4, Qt::Key_7, Qt::Key_Plus, Qt::Key_Minus};
    // The keypad modifier ties the shortcut to the number pad, so the digits of the top row stay
    // free for typing.
    QList<QKeySequence> keys{QKeySequence(Qt::KeypadModifier | pad[static_cast<std::size_t>(direction - 1)])};
    switch (direction) {
    case 1:
        keys << QKeySequence(Qt::CTRL | Qt::Key_Up);
        break;
    case 3:
        keys << QKeySequence(Qt::CTRL | Qt::Key_Right);
        break;
    case 5:
        keys << QKeySequence(Qt::CTRL | Qt::Key_Down);
        break;
    case 7:
        keys << QKeySequence(Qt::CTRL | Qt::Key_Left);
        break;
    case 9:
        keys << QKeySequence(Qt::CTRL | Qt::Key_PageUp);
        break;
    case 10:
        keys << QKeySequence(Qt::CTRL | Qt::Key_PageDown);
        break;
    // The diagonals 2, 4, 6 and 8 have no arrow key of their own and keep just the pad key.
    default:
        break;
    }
    return keys;
}

} // namespace

// Builds the window in an order its parts depend on: the pages come first because the menus and
// the tool bar take entries from the map page, the actions come before the menus and buttons that
// show them, and the status bar comes before its panels are measured.
MainWindow::MainWindow(Session& session, MapView& mapView, LevelImages& mapImages,
                       std::function<void(const std::filesystem::path&)> openFile)
    : m_session(session), m_openFile(std::move(openFile)), m_mapView(mapView)
{
    setObjectName("MainForm");
    setAcceptDrops(true);
    resize(640, 480);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName("pgctrlMain");
    m_page = new GamePage(session, m_pages);
    m_mapPage = new MapPage(session, mapView, mapImages, this, m_pages);
    // The order of these two calls gives the tab numbers used elsewhere: 0 is the game, 1 is the
    // map. The guard below and RenderMenus both rely on it.
    m_pages->addTab(m_page, "Main Game");
    m_pages->addTab(m_mapPage, "Map");
    // Leaving or entering the Map page is dealt with before the page changes.
    m_pageGuard = new TabGuard(*m_pages, [this](int index) {
        Run([this, index] { m_mapView.ChooseMainPage(index == 1); });
        // Runs outside Run, so the tabs and menus are set from the display model again whether or
        // not the choice was carried out.
        RenderMenus();
    });
    setCentralWidget(m_pages);

    m_status = new PanelStatusBar(3, 1, this);
    m_status->setObjectName("statusMain");
    if (QLabel* score = m_status->TextPanel(2))
        score->setAccessibleName("Score");
    if (QLabel* message = m_status->TextPanel(0))
        message->setAccessibleName("Messages");
    setStatusBar(m_status);

    m_followTurns = new QTimer(this);
    // Single shot: each start leads to one FollowTurns, which starts the timer again itself if a
    // turn is still under way.
    m_followTurns->setSingleShot(true);
    connect(m_followTurns, &QTimer::timeout, this, [this] { FollowTurns(); });

    CreateActions();
    CreateMenus();
    CreateToolBar();
    LayOutStatusPanels();
    // The player brought back from the task bar shows the main window in its normal state.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // The application also becomes active on an ordinary switch between programs, so a window
        // that is not minimised is left as it is; otherwise a maximised one would shrink.
        if (state == Qt::ApplicationActive && isVisible() && isMinimized())
            showNormal();
    });
}

// The gate for commands from the actions, the page guard, the verb buttons and the close button:
// once the session is ending they are dropped without a word. The test is made before the command
// starts, so one already running is not cut short.
void MainWindow::Run(const std::function<void()>& command)
{
    if (!m_session.Ending())
        command();
}

// Makes the actions that the menus and the tool bar later share, so that a check mark, caption or
// enabled state set on an action has one source. Check marks and visibility are not settled here;
// RenderMenus sets them from the model.
void MainWindow::CreateActions()
{
    MainActions& a = m_actions;
    // The window owns the action. The command is moved into the connection, which outlives this
    // method, and is started through Run.
    const auto make = [this](const QString& text, const QString& hint, std::function<void()> command) {
        auto* action = new QAction(text, this);
        action->setToolTip(hint);
        connect(action, &QAction::triggered, this, [this, command = std::move(command)] { Run(command); });
        return action;
    };
    // The lambdas below capture this reference, and so refer to the session itself rather than to
    // a local; they stay valid after the method returns for as long as the session lives.
    Session& s = m_session;
    a.fileNew = make("&New", "New", [&s] { MainWindowNew(s); });
    a.fileNew->setShortcut(QKeySequence::New);
    a.fileNew->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    a.fileOpen = make("&Open...", "Open", [&s] { MainWindowOpen(s); });
    a.fileOpen->setShortcut(QKeySequence::Open);
    a.fileOpen->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    a.fileSave = make("&Save", "Save", [&s] { SaveFromMenu(s); });
    a.fileSave->setShortcut(QKeySequence::Save);
    a.fileSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    a.fileSaveAs = make("Save &As...", "Save As", [&s] { SaveAs(s); });
    a.fileSaveAs->setShortcut(QKeySequence::SaveAs);
    a.fileSaveAs->setIcon(style()->standardIcon(QStyle::SP_DriveFDIcon));
    a.fileWelcome = make("&Welcome", "Welcome", [&s] { ShowWelcomeScreen(s); });
    a.fileQuickInstall = make("&Quick Install", "Quick Install", [&s] { QuickInstall(s); });
    a.fileTranscript = make("&Transcript...", "Transcript", [this] { ShowTranscript(); });
    a.fileExit = make("E&xit", "Exit", [&s] { s.CloseMainWindow(); });
    a.fileExit->setShortcut(QKeySequence::Quit);
    // Follows up at once instead of waiting for the timer, so the command is greyed as soon as no
    // further turn can be undone.
    a.editUndo = make("&Undo Turn", "Undo Turn", [this] {
        UndoTurn(m_session);
        FollowTurns();
    });
    a.editUndo->setShortcut(QKeySequence::Undo);
    // Stays disabled until FollowTurns first finds a turn to undo.
    a.editUndo->setEnabled(false);

    a.verbGroup = new QActionGroup(this);
    // Use-with presses no button, so the group must allow none.
    a.verbGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // Modes count from 1 and the arrays from 0, hence the mode - 1 throughout. The button icon is
    // the cursor's own picture, so the two match.
    for (int mode = 1; mode <= 7; ++mode) {
        const Verb& verb = kVerbs[static_cast<std::size_t>(mode - 1)];
        QAction* action = make(verb.menuCaption, verb.hint, [&s, mode] { SetActionMode(s, mode); });
        action->setCheckable(true);
        action->setData(mode);
        action->setIcon(QIcon(ActionCursor(mode).pixmap()));
        a.verbGroup->addAction(action);
        a.verbs[static_cast<std::size_t>(mode - 1)] = action;
    }
    // An action group is exclusive by default, so checking one of the two right button modes
    // unchecks the other.
    auto* rightGroup = new QActionGroup(this);
    a.cycleThrough = make("&Cycle Through", "Cycle Through",
                          [&s] { SetRightMouseMode(s, RightMouseMode::CycleThrough); });
    a.defaultAction = make("&Default Action", "Default Action",
                           [&s] { SetRightMouseMode(s, RightMouseMode::DefaultAction); });
    for (QAction* action : {a.cycleThrough, a.defaultAction}) {
        action->setCheckable(true);
        rightGroup->addAction(action);
    }
    auto* defaultGroup = new QActionGroup(this);
    // A second set of actions with the same captions, because a verb can be the default without
    // being the mode in force and each needs its own check mark.
    for (int code = 1; code <= 7; ++code) {
        const Verb& verb = kVerbs[static_cast<std::size_t>(code - 1)];
        QAction* action = make(verb.menuCaption, verb.hint, [&s, code] { SetDefaultAction(s, code); });
        action->setCheckable(true);
        action->setData(code);
        defaultGroup->addAction(action);
        a.setDefault[static_cast<std::size_t>(code - 1)] = action;
    }

    a.switchLayout = make("&Switch Layout", "Switch Layout", [this] { m_page->SwitchLayout(); });
    // Must exist before CreateMenus, which takes the recent files menu and the View entries from
    // it.
    m_preferences = new PreferenceMenus(s, *this, m_openFile);
    // The opener can be unset, and then the command does nothing.
    a.itemList = make("&Item List...", "Item List", [this] {
        if (m_openItemList)
            m_openItemList();
    });
    // Qt flips a checkable action before it emits triggered, so isChecked already gives the new
    // choice. It is stored in the runner, from which RenderMenus reads it back.
    a.viewProcedures = make("&View Procedures", "View Procedures",
                            [this] { m_session.Runner().viewProcedures = m_actions.viewProcedures->isChecked(); });
    a.viewProcedures->setCheckable(true);
    // Only procedures holding a breakpoint open in the viewer, so play goes on normally up to one.
    a.viewBreakpointsOnly = make("At &Breakpoints Only", "View procedures at breakpoints only", [this] {
        m_session.Runner().viewBreakpointsOnly = m_actions.viewBreakpointsOnly->isChecked();
    });
    a.viewBreakpointsOnly->setCheckable(true);

    a.gettingStarted = make("&Getting Started", "Getting Started", [&s] { HelpGettingStarted(s); });
    a.gettingStarted->setShortcut(QKeySequence(Qt::Key_F1));
    a.testingHelp = make("&Testing Utilities", "Testing Utilities", [&s] { HelpTestingUtilities(s); });
    a.gameHelp = make("[Game]", "Game help", [&s] { HelpGameHelp(s); });
    a.aboutZolv = make("&About ZOLV...", "About ZOLV", [this] { ShowAboutZolv(); });
    a.aboutGame = make("A&bout the Game...", "About the Game", [this] { ShowAboutGame(); });

    a.cycleMode = make("Next Action Mode", "Next Action Mode", [&s] { CycleActionMode(s); });
    a.cycleMode->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    // This action is in no menu, so it has to be added to the window itself or its shortcut would
    // not work. The same goes for the compass actions below.
    addAction(a.cycleMode);
    for (int d = 1; d <= 10; ++d) {
        // A key press is passed on as a left click on the compass of the game page, so keys and
        // pointer take one path to the engine.
        QAction* action = make(QString("Go %1").arg(d), QString(), [this, d] {
            m_page->Compass().Click(d, Qt::LeftButton);
        });
        action->setShortcuts(DirectionKeys(d));
        addAction(action);
        a.directions[static_cast<std::size_t>(d - 1)] = action;
    }
}

// Arranges the actions in menus and keeps pointers to the menus that RenderMenus later shows,
// hides or disables as a whole.
void MainWindow::CreateMenus()
{
    MainActions& a = m_actions;
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("menuFile");
    file->addActions({a.fileNew, a.fileOpen, a.fileSave, a.fileSaveAs});
    file->addSeparator();
    file->addMenu(&m_preferences->RecentMenu());
    file->addAction(a.fileTranscript);
    file->addSeparator();
    file->addAction(a.fileWelcome);
    file->addSeparator();
    file->addAction(a.fileQuickInstall);
    file->addSeparator();
    file->addAction(a.fileExit);

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->setObjectName("menuEdit");
    edit->addAction(a.editUndo);
    // Brings Undo Turn up to date just before it is seen, in case the timer has not fired yet.
    connect(edit, &QMenu::aboutToShow, this, [this] { FollowTurns(); });

    QMenu* action = menuBar()->addMenu("&Action");
    a.actionMenu = action;
    action->setObjectName("menuAction");
    for (QAction* verb : a.verbs)
        action->addAction(verb);
    action->addSeparator();
    QMenu* right = action->addMenu("&Right Mouse");
    right->setObjectName("menuRightMouse");
    right->addActions({a.cycleThrough, a.defaultAction});
    action->addSeparator();
    a.setDefaultMenu = action->addMenu("&Set Default");
    a.setDefaultMenu->setObjectName("menuSetDefault");
    for (QAction* entry : a.setDefault)
        a.setDefaultMenu->addAction(entry);

    QMenu* view = menuBar()->addMenu("&View");
    a.layoutViewMenu = view;
    view->setObjectName("menuView");
    view->addAction(a.switchLayout);
    m_preferences->AddToViewMenu(*view);

    m_mapPage->AddViewMenu(*menuBar(), nullptr);

    QMenu* tools = menuBar()->addMenu("&Tools");
    tools->setObjectName("menuTools");
    tools->addAction(a.itemList);
    tools->addSeparator();
    tools->addAction(a.viewProcedures);
    tools->addAction(a.viewBreakpointsOnly);
    a.toolsMenu = tools;

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("menuHelp");
    help->addActions({a.gettingStarted, a.testingHelp, a.gameHelp});
    help->addSeparator();
    help->addActions({a.aboutZolv, a.aboutGame});
}

// Lays out three groups: the file buttons, which stay, and the verbs and the map tools, which are
// shown or hidden as the model says.
void MainWindow::CreateToolBar()
{
    QToolBar* bar = addToolBar("Tools");
    bar->setObjectName("tbMain");
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setFixedHeight(kToolBarHeight);
    // Without this a right click on the bar would bring up the main window's own menu, from which
    // the bar could be hidden.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);

    const auto panel = [bar](const char* name) {
        auto* widget = new QWidget(bar);
        widget->setObjectName(name);
        auto* layout = new QHBoxLayout(widget);
        layout->setContentsMargins(2, 0, 2, 0);
        layout->setSpacing(1);
        return widget;
    };
    QWidget* files = panel("pnlLoadSave");
    const std::array<std::pair<QAction*, const char*>, 4> fileButtons{{{m_actions.fileNew, "spdNew"},
                                                                       {m_actions.fileOpen, "spdOpen"},
                                                                       {m_actions.fileSave, "spdSave"},
                                                                       {m_actions.fileSaveAs, "spdSaveAs"}}};
    for (const auto& [action, name] : fileButtons) {
        QToolButton* button = MakeToolButton(action, name, files);
        files->layout()->addWidget(button);
        // Kept so that ToolButton can find the button that belongs to an action.
        m_toolButtons.push_back(button);
    }
    bar->addWidget(files);
    bar->addSeparator();
    QWidget* verbs = panel("pnlCursorIcons");
    for (int mode = 1; mode <= 7; ++mode) {
        QAction* action = m_actions.verbs[static_cast<std::size_t>(mode - 1)];
        QToolButton* button = MakeToolButton(action, kVerbs[static_cast<std::size_t>(mode - 1)].buttonName, verbs);
        // A screen reader toggles a button rather than clicking it: that chooses the mode as a click does,
        // and the button of the mode in force stays pressed.
        connect(button, &QToolButton::toggled, this, [this, mode](bool on) {
            Run([this, mode, on] {
                // Toggles also come from RenderMenus, so both branches compare with the mode in
                // force. If the mode goes from 1 to 3, button 1 goes off while the mode is already
                // 3 and nothing happens. If button 3 is switched off while mode 3 is in force, the
                // menus are reported as changed, so that rendering can press it again.
                if (on && m_session.State().actionMode != mode)
                    SetActionMode(m_session, mode);
                else if (!on && m_session.State().actionMode == mode)
                    m_session.Changed(DisplayPart::Menus);
            });
        });
        verbs->layout()->addWidget(button);
        m_toolButtons.push_back(button);
    }
    // A widget in a tool bar is shown and hidden through the action that addWidget returns, not
    // through the widget, so it is the action that is kept.
    m_actions.verbPanel = bar->addWidget(verbs);
    // The map tools take the verbs' place on the map page.
    QWidget* zoom = panel("pnlZoom");
    m_mapPage->AddToolBarButtons(*zoom);
    m_actions.zoomPanel = bar->addWidget(zoom);
    // The window starts on the game page; RenderMenus decides from then on.
    m_actions.zoomPanel->setVisible(false);
}

QToolButton* MainWindow::ToolButton(const QAction* action) const
{
    return ButtonFor(m_toolButtons, action);
}

// Copies the controls model onto the actions, menus and panels, then has the map page, the
// preference menus and the cursors follow. Setting a check mark here emits toggled but not
// triggered, so no menu command is run by rendering.
void MainWindow::RenderMenus()
{
    const ControlsModel& controls = m_session.Display().controls;
    // The button to press can differ from the mode. When the result matches none of 1 to 7, the
    // loop leaves all the verbs unchecked.
    const int pressed = PressedActionButton(m_session.State().actionMode);
    for (int mode = 1; mode <= 7; ++mode)
        m_actions.verbs[static_cast<std::size_t>(mode - 1)]->setChecked(mode == pressed);
    // Index 6 is Hint. It is hidden in the Action menu, under Set Default and on the tool bar
    // alike; the tool button is handled separately because it is a widget of its own beside the
    // action.
    m_actions.verbs[6]->setVisible(controls.hintControlsVisible);
    m_actions.setDefault[6]->setVisible(controls.hintControlsVisible);
    if (QToolButton* hint = ToolButton(m_actions.verbs[6]))
        hint->setVisible(controls.hintControlsVisible);
    m_actions.cycleThrough->setChecked(controls.cycleThroughChecked);
    m_actions.defaultAction->setChecked(controls.defaultActionChecked);
    m_actions.setDefaultMenu->setEnabled(controls.setDefaultEnabled);
    for (int code = 1; code <= 7; ++code)
        m_actions.setDefault[static_cast<std::size_t>(code - 1)]->setChecked(code == controls.defaultActionCode);
    // The Tools menu belongs to testing mode.
    m_actions.toolsMenu->menuAction()->setVisible(controls.itemListMenuVisible);
    m_actions.itemList->setVisible(controls.itemListMenuVisible);
    m_actions.viewProcedures->setChecked(m_session.Runner().viewProcedures);
    m_actions.viewBreakpointsOnly->setChecked(m_session.Runner().viewBreakpointsOnly);
    m_actions.testingHelp->setVisible(controls.testingHelpVisible);
    m_actions.gameHelp->setVisible(controls.gameHelpVisible);
    m_actions.gameHelp->setText(QString::fromStdString(controls.gameHelpCaption));
    m_actions.actionMenu->menuAction()->setVisible(controls.actionMenuVisible);
    m_actions.layoutViewMenu->menuAction()->setVisible(controls.layoutViewMenuVisible);
    m_actions.verbPanel->setVisible(controls.actionButtonsVisible);
    m_actions.zoomPanel->setVisible(controls.zoomPanelVisible);
    // The flag surrounds the page change because this one comes from the model and not from the
    // player. The guard's callback itself ends in RenderMenus, so treating it as a choice would
    // lead straight back here.
    m_pageGuard->SetRendering(true);
    m_pages->setCurrentIndex(m_session.Display().mainPageShown ? 0 : 1);
    m_pageGuard->SetRendering(false);
    m_mapPage->Render();
    m_preferences->Render();
    m_page->RenderCursors();
}

// Sends one changed part of the display to the widgets that show it. Parts shown on both pages,
// such as the compass, are passed to both.
void MainWindow::Render(DisplayPart part)
{
    // A zero timer fires when control is back in the event loop, so the many parts one turn
    // changes lead to a single FollowTurns. A retry that is already waiting is left to run its
    // time.
    if (!m_followTurns->isActive())
        m_followTurns->start(0);
    switch (part) {
    case DisplayPart::Windows:
        setWindowTitle(QString::fromStdString(m_session.Display().mainCaption));
        // The transcript belongs to the game shown; it goes with the main window.
        if (m_transcript != nullptr && !m_session.Display().mainVisible)
            m_transcript->hide();
        // The map's small windows go with the main window.
        m_mapPage->Render();
        break;
    case DisplayPart::Menus:
        RenderMenus();
        break;
    case DisplayPart::Appearance: {
        m_page->RenderAppearance();
        // The tab widget has a display group of its own for its font, apart from what the game
        // page sets for its contents.
        m_pages->setFont(FontOf(ShownGroup(m_session, DisplayGroup::Pages)));
        break;
    }
    case DisplayPart::Description:
        m_page->RenderDescription();
        break;
    case DisplayPart::Narration:
        m_page->RenderNarration();
        break;
    case DisplayPart::Environment:
        m_page->RenderList(ItemListId::Environment);
        break;
    case DisplayPart::Inventory:
        m_page->RenderList(ItemListId::Inventory);
        break;
    case DisplayPart::Compass:
        m_page->RenderCompass();
        m_mapPage->RenderCompass();
        break;
    case DisplayPart::Status:
        RenderStatus();
        break;
    case DisplayPart::MapPage:
        m_mapPage->Render();
        break;
    }
}

void MainWindow::RenderAll()
{
    // The map page needs no entry here, since both Windows and Menus render it.
    for (DisplayPart part : {DisplayPart::Windows, DisplayPart::Menus, DisplayPart::Appearance,
                             DisplayPart::Description, DisplayPart::Environment, DisplayPart::Inventory,
                             DisplayPart::Compass, DisplayPart::Status})
        Render(part);
    // Left out of the loop because Render would present the narration as new; with false, a text
    // already on show is not announced a second time.
    m_page->RenderNarration(false);
}

void MainWindow::RenderStatus()
{
    m_status->Render(m_session.Display().mainStatus);
}

void MainWindow::LayOutStatusPanels()
{
    // In a window 640 wide the panels get 245, 245 and 150. An odd remainder loses one pixel to
    // the integer division, and below 150 the difference turns negative and is held at 0.
    const int half = std::max((width() - kScorePanelWidth) / 2, 0);
    m_status->SetPanelWidth(0, half);
    m_status->SetPanelWidth(1, half);
    m_status->SetPanelWidth(2, kScorePanelWidth);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    LayOutStatusPanels();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The engine ends the program when the close handling is through; Cancel keeps the window.
    event->ignore();
    // If the session is already ending, Run drops the request, so closing again does not start the
    // close handling twice.
    Run([this] { m_session.CloseMainWindow(); });
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Many kinds of change arrive here; the rest of the method concerns just the window state.
    if (event->type() != QEvent::WindowStateChange)
        return;
    // Minimising the main window minimises the whole player.
    if (isMinimized()) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Hidden windows must be skipped: showMinimized would make them visible, and they
            // would turn up in the task bar.
            if (window != this && window->isVisible() && !window->isMinimized())
                window->showMinimized();
        }
    }
}

// Reached because the constructor turned on setAcceptDrops. The helper looks at the drag, and
// dropEvent then hands the file to the callback the window was built with.
void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptGameFileDrag(*event);
}

void MainWindow::dropEvent(QDropEvent* event)
{
    DropGameFile(*event, *this, m_openFile);
}

// Brings Undo Turn and an open transcript in line with the turns played. It is called by the
// timer, after an undo and when the Edit menu opens.
void MainWindow::FollowTurns()
{
    // An action waiting on a window of its own (a message, a conversation) has not finished its turn.
    if (m_session.Runner().scopes.depth > 0) {
        // Looks again after 100 ms rather than at once, so a message left open does not keep the
        // event loop spinning.
        m_followTurns->start(kFollowRetryMs);
        return;
    }
    // After a direct call a timer may still be pending; its work is done here, so it is cancelled.
    m_followTurns->stop();
    m_actions.editUndo->setEnabled(CanUndo(m_session));
    // A hidden transcript is not kept up to date; ShowTranscript refreshes it before it appears.
    if (m_transcript != nullptr && m_transcript->isVisible())
        m_transcript->Refresh();
}

// The transcript is created on first use and then kept, with the main window as its owner, so
// closing and opening it again finds the same window.
void MainWindow::ShowTranscript()
{
    if (m_transcript == nullptr) {
        m_transcript = new TranscriptWindow(m_session, this);
        // Done once, at creation; later openings leave the focus inside the window where it was.
        m_transcript->View().setFocus();
    }
    m_transcript->Refresh();
    m_transcript->show();
    // Needed when the transcript is already open behind another window, where show alone changes
    // nothing.
    m_transcript->raise();
    m_transcript->activateWindow();
}

void MainWindow::ShowAboutZolv()
{
    // The dialog lives on the stack and exec returns when it is closed, so the callback's use of
    // this window cannot outlast it.
    AboutSystemDialog box([this] { HelpGettingStarted(m_session); }, this);
    box.exec();
}

void MainWindow::ShowAboutGame()
{
    AboutGameDialog box(this);
    box.ShowAbout(QString::fromStdString(m_session.Display().applicationTitle),
                  EngineText(m_session.State().aboutText));
}

} // namespace zolv::qt
