// map_page.cpp: the Map page's level tabs, its commands and its windows, rendered from the display model.
#include "ui/map/map_page.h"

#include "ui/app/tool_buttons.h"
#include "ui/app/window_places.h"
#include "ui/map/level_picture.h"
#include "ui/map/map_windows.h"
#include "ui/map/tab_guard.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zolv::qt {

namespace {

// Puts five level pictures into scrolling tabs, and connects them, the map commands and three tool
// windows to the MapView. User input goes through Run to the view; after a command or a tab
// choice, Render shows what the display model then holds. Picture changes arrive separately, from
// LevelImages through the listener to RenderLevel. Both directions share m_rendering, set while
// the page moves its own tabs and scroll bars so that those moves are not reported as the user's.
// The zoom arrays here and in CreateActions and RenderActions are matched by position.
constexpr std::array<int, 3> kZoomIndexes{kZoomIndexX4, kZoomIndexX2, kZoomIndexX1};

enum class Glyph { CentreCurrent, CentreSelected, Lock, Description, Notes, Compass, Zoom4, Zoom2, Zoom1 };

/** The map tools' own small pictures, drawn here. */
QIcon GlyphIcon(Glyph glyph)
{
    QPixmap pixmap(24, 24);
    // A new pixmap has undefined content; the transparent fill lets the button's own background
    // show around the drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(32, 48, 96);
    p.setPen(QPen(ink, 2));
    switch (glyph) {
    case Glyph::CentreCurrent:
        p.setBrush(QColor(0, 200, 0));
        p.drawRect(7, 7, 10, 10);
        p.drawLine(12, 1, 12, 5);
        p.drawLine(12, 19, 12, 23);
        p.drawLine(1, 12, 5, 12);
        p.drawLine(19, 12, 23, 12);
        break;
    case Glyph::CentreSelected:
        p.setBrush(Qt::white);
        p.drawRect(7, 7, 10, 10);
        p.setPen(QPen(QColor(128, 128, 128), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(4, 4, 16, 16);
        break;
    case Glyph::Lock:
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is the upper half of the
        // ellipse. Its ends lie at y 9, where the two short lines carry the shackle down to the
        // body at 11.
        p.drawArc(7, 3, 10, 12, 0, 180 * 16);
        p.drawLine(7, 9, 7, 11);
        p.drawLine(17, 9, 17, 11);
        p.setBrush(QColor(210, 170, 40));
        p.drawRect(5, 11, 14, 10);
        break;
    case Glyph::Description:
        p.setBrush(Qt::white);
        p.drawRect(5, 3, 14, 18);
        p.setPen(QPen(ink, 1));
        // Gives four text lines, at y 7, 10, 13 and 16.
        for (int y = 7; y <= 17; y += 3)
            p.drawLine(8, y, 16, y);
        break;
    case Glyph::Notes:
        p.setBrush(QColor(255, 240, 140));
        p.drawRect(4, 4, 16, 16);
        p.setPen(QPen(QColor(160, 40, 40), 2));
        p.drawLine(8, 17, 17, 8);
        break;
    // The case needs its own braces because later cases may not jump past the construction of
    // needle.
    case Glyph::Compass: {
        p.setBrush(Qt::white);
        p.drawEllipse(3, 3, 18, 18);
        QPainterPath needle;
        needle.moveTo(12, 4);
        needle.lineTo(15, 12);
        needle.lineTo(12, 20);
        needle.lineTo(9, 12);
        needle.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        p.drawPath(needle);
        break;
    }
    case Glyph::Zoom4:
    case Glyph::Zoom2:
    case Glyph::Zoom1: {
        p.setBrush(Qt::white);
        p.drawEllipse(2, 2, 15, 15);
        p.setPen(QPen(ink, 3));
        p.drawLine(15, 15, 22, 22);
        QFont font = p.font();
        // A size in pixels, not points, keeps the digit inside the 15 pixel lens whatever the
        // screen's resolution.
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        p.setPen(ink);
        const char* text = glyph == Glyph::Zoom4 ? "4" : glyph == Glyph::Zoom2 ? "2" : "1";
        p.drawText(QRect(2, 2, 15, 15), Qt::AlignCenter, text);
        break;
    }
    }
    return QIcon(pixmap);
}

QString LevelName(int level, const std::string& caption)
{
    return QString("Level %1 map: %2").arg(level).arg(QString::fromStdString(caption));
}

} // namespace

// The three tool windows get mainWindow, not this page, as the widget they belong to. Tabs,
// pictures and guard are all in place before the listener is registered, because RenderLevel uses
// them without checking for null.
MapPage::MapPage(Session& session, MapView& view, LevelImages& images, QWidget* mainWindow, QWidget* parent)
    : QWidget(parent),
      m_session(session),
      m_view(view),
      m_images(images),
      m_tabs(new QTabWidget(this)),
      m_description(new RoomDescriptionWindow(view, mainWindow)),
      m_notes(new RoomNotesWindow(view, mainWindow)),
      m_compass(new CompassWindow(session, view, mainWindow))
{
    setObjectName("tbsMap");
    m_tabs->setObjectName("pgctrlMap");
    m_tabs->setAccessibleName("Map levels");
    for (int level = 1; level <= 5; ++level) {
        auto* scroll = new QScrollArea(m_tabs);
        scroll->setObjectName(QString("scrollMap%1").arg(level));
        scroll->setProperty("tag", level);
        // The picture keeps its own fixed size; a box smaller than the picture scrolls instead of
        // squeezing it.
        scroll->setWidgetResizable(false);
        scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        scroll->setFocusPolicy(Qt::StrongFocus);
        auto* picture = new LevelPicture(level, images.Level(level), scroll);
        picture->OnPress([this, level](CanvasPoint at) { Run([this, level, at] { m_view.ClickLevelImage(level, at); }); });
        scroll->setWidget(picture);
        // The viewport paints its palette's Window colour around the picture; RenderLevel sets
        // that colour from the level's boxColour.
        scroll->viewport()->setAutoFillBackground(true);
        // Either bar reports both positions, as the view takes the scroll position as a pair.
        // Moves made by RenderLevel are kept back by m_rendering.
        for (QScrollBar* bar : {scroll->horizontalScrollBar(), scroll->verticalScrollBar()}) {
            connect(bar, &QScrollBar::valueChanged, this, [this, level, scroll] {
                if (!m_rendering)
                    m_view.Scrolled(level, {scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value()});
            });
        }
        m_tabs->addTab(scroll, QString("Level %1").arg(level));
        m_scrolls[static_cast<std::size_t>(level - 1)] = scroll;
        m_pictures[static_cast<std::size_t>(level - 1)] = picture;
    }
    // Tab indexes start at 0 and levels at 1, so index 2 chooses level 3. Render follows even if
    // Run dropped the command, which brings the tabs back to the level the model shows.
    m_guard = new TabGuard(*m_tabs, [this](int index) {
        Run([this, index] { m_view.ChooseLevelTab(index + 1); });
        Render();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);

    CreateActions();
    // From here on a notice for a level can redraw it at once, so this stays after everything
    // RenderLevel touches.
    images.Listen([this](int level) { RenderLevel(level); });
}

MapPage::~MapPage()
{
    // The listener holds a pointer to this page, while the images belong to someone else and could
    // still send notices after the page is gone.
    m_images.Listen(nullptr);
}

// The gate for presses, commands and tab choices: once the session is ending they are dropped
// without a message.
void MapPage::Run(const std::function<void()>& command)
{
    if (!m_session.Ending())
        command();
}

void MapPage::CreateActions()
{
    MapActions& a = m_actions;
    const auto make = [this](const char* name, const QString& text, const QString& hint, Glyph glyph,
                             std::function<void(bool)> command) {
        auto* action = new QAction(GlyphIcon(glyph), text, this);
        action->setObjectName(name);
        action->setToolTip(hint);
        action->setStatusTip(hint);
        // Qt has already flipped a toggle when this runs. Render then sets it from the model, so a
        // toggle the engine did not accept goes back to its former state.
        connect(action, &QAction::triggered, this, [this, command = std::move(command)](bool checked) {
            Run([&] { command(checked); });
            Render();
        });
        return action;
    };
    // The commands capture the MapView object itself through this reference, so they remain valid
    // after CreateActions returns.
    MapView& v = m_view;
    a.centreCurrent = make("menuCentreCur", "&Current Room", "View Current Room", Glyph::CentreCurrent,
                           [&v](bool) { v.CentreOnCurrentRoom(); });
    a.centreSelected = make("menuCentreSel", "&Selected Room", "View Selected Room", Glyph::CentreSelected,
                            [&v](bool) { v.CentreOnSelectedRoom(); });
    a.lock = make("menuLock", "&Lock Selected to Current", "Lock Selected to Current", Glyph::Lock,
                  [&v](bool down) { v.SetLockDown(down); });
    a.description = make("menuMapDesc", "&Description", "View Room Description", Glyph::Description,
                         [&v](bool down) { v.SetWindowDown(MapWindow::Description, down); });
    a.notes = make("menuMapNote", "&Notes", "View && Edit Room Notes", Glyph::Notes,
                   [&v](bool down) { v.SetWindowDown(MapWindow::Notes, down); });
    // A tool tip shows "&&" as "&"; the hint itself is "View & Edit Room Notes".
    a.notes->setToolTip("View & Edit Room Notes");
    a.notes->setStatusTip("View & Edit Room Notes");
    a.compass = make("menuMapCompass", "C&ompass", "Compass", Glyph::Compass,
                     [&v](bool down) { v.SetWindowDown(MapWindow::Compass, down); });
    // Only checkable actions deliver a meaningful down state; the two centring commands ignore the
    // argument.
    for (QAction* toggle : {a.lock, a.description, a.notes, a.compass})
        toggle->setCheckable(true);

    a.zoomGroup = new QActionGroup(this);
    // The digits in these names run opposite to the zoom factors: menuZoom1 is x4 and menuZoom4 is
    // x1. The same holds for the spdZoom names of the tool-bar buttons.
    constexpr std::array<const char*, 3> names{"menuZoom1", "menuZoom2", "menuZoom4"};
    constexpr std::array<const char*, 3> texts{"x &4", "x &2", "x &1"};
    constexpr std::array<const char*, 3> hints{"Zoom x4", "Zoom x2", "Zoom x1"};
    constexpr std::array<Glyph, 3> glyphs{Glyph::Zoom4, Glyph::Zoom2, Glyph::Zoom1};
    for (std::size_t i = 0; i < 3; ++i) {
        // A fresh constant in each round, captured by value, so each action keeps its own zoom
        // index.
        const int zoom = kZoomIndexes[i];
        QAction* action = make(names[i], texts[i], hints[i], glyphs[i], [&v, zoom](bool) { v.Zoom(zoom); });
        action->setCheckable(true);
        // Marks x4 until the first RenderActions sets the mark from the display model.
        action->setChecked(i == 0);
        a.zoomGroup->addAction(action);
        a.zoom[i] = action;
    }
}

void MapPage::AddToolBarButtons(QWidget& panel)
{
    const MapActions& a = m_actions;
    const std::array<std::pair<QAction*, const char*>, 9> buttons{{{a.centreCurrent, "spdCentreCur"},
                                                                   {a.centreSelected, "spdCentreSel"},
                                                                   {a.lock, "spdLock"},
                                                                   {a.description, "spdMapDesc"},
                                                                   {a.notes, "spdMapNote"},
                                                                   {a.compass, "spdMapCompass"},
                                                                   {a.zoom[0], "spdZoom1"},
                                                                   {a.zoom[1], "spdZoom2"},
                                                                   {a.zoom[2], "spdZoom4"}}};
    for (const auto& [action, name] : buttons) {
        QToolButton* button = MakeToolButton(action, name, &panel);
        // A panel without a layout still becomes the parent of the buttons, but they are not
        // placed.
        if (panel.layout() != nullptr)
            panel.layout()->addWidget(button);
        // Kept so that Button can find the button of an action; a second call would append another
        // nine.
        m_buttons.push_back(button);
    }
}

// The menu takes the same QAction objects as the tool bar, so one change of a check mark or
// enabled state shows in both. The menu goes in front of before, or at the end of the bar when
// that is null.
QMenu* MapPage::AddViewMenu(QMenuBar& menuBar, QAction* before)
{
    auto* menu = new QMenu("&View", &menuBar);
    // The Main Game page's layout menu keeps the name menuView.
    menu->setObjectName("menuMapView");
    menu->addActions({m_actions.description, m_actions.notes, m_actions.compass});
    menu->addSeparator();
    menu->addActions({m_actions.centreCurrent, m_actions.centreSelected, m_actions.lock});
    menu->addSeparator();
    QMenu* zoom = menu->addMenu("&Zoom");
    zoom->setObjectName("menuZoom");
    for (QAction* action : m_actions.zoom)
        zoom->addAction(action);
    menuBar.insertMenu(before, menu);
    // Hidden until RenderActions finds mapViewMenuVisible set in the display model.
    menu->menuAction()->setVisible(false);
    m_actions.viewMenu = menu;
    return menu;
}

QToolButton* MapPage::Button(const QAction* action) const
{
    return ButtonFor(m_buttons, action);
}

// Setting check marks from code emits toggled but not triggered, so bringing the actions up to
// date does not run their commands again. It also works before AddViewMenu has been called, as the
// menu is then null and is skipped.
void MapPage::RenderActions()
{
    const DisplayModel& display = m_session.Display();
    const MapPageModel& page = display.mapPage;
    MapActions& a = m_actions;
    a.lock->setChecked(page.lockDown);
    a.description->setChecked(page.roomDescDown);
    a.notes->setChecked(page.roomNotesDown);
    a.compass->setChecked(page.compassDown);
    a.centreSelected->setEnabled(page.centreSelectedEnabled);
    a.description->setEnabled(page.roomDescEnabled);
    a.notes->setEnabled(page.roomNotesEnabled);
    for (std::size_t i = 0; i < 3; ++i)
        a.zoom[i]->setChecked(display.controls.zoomIndex == kZoomIndexes[i]);
    if (a.viewMenu != nullptr)
        a.viewMenu->menuAction()->setVisible(display.controls.mapViewMenuVisible);
}

void MapPage::RenderWindows()
{
    const DisplayModel& display = m_session.Display();
    const MapPageModel& page = display.mapPage;
    // The two room windows get their content before they may be shown, so they do not open with
    // old text. The compass has its own RenderCompass.
    m_description->Render(page);
    m_notes->Render(page);
    // The tool windows belong to the Map page: with the main window hidden or the Main Game page
    // in front they are hidden too, though the model still marks them visible.
    const bool pageShown = display.mainVisible && !display.mainPageShown;
    const std::array<std::pair<QWidget*, bool>, 3> windows{{{m_description, page.roomDescWindowVisible},
                                                            {m_notes, page.roomNotesWindowVisible},
                                                            {m_compass, page.compassWindowVisible}}};
    for (const auto& [window, visible] : windows) {
        const bool wanted = visible && pageShown;
        // Compares first, so a render leaves alone any window that is already in the wanted state.
        if (wanted && !window->isVisible())
            window->show();
        else if (!wanted && window->isVisible())
            window->hide();
    }
}

// Brings tabs, actions and tool windows in line with the display model. The pictures themselves
// are left to RenderLevel. Both rendering flags must be set before the first tab changes and
// cleared after the last, or the page would take its own changes for the user's.
void MapPage::Render()
{
    m_rendering = true;
    m_guard->SetRendering(true);
    const MapPageModel& page = m_session.Display().mapPage;
    // Visibility comes before the choice of tab, because hiding the current tab makes Qt move to
    // another by itself.
    for (int level = 1; level <= 5; ++level)
        m_tabs->setTabVisible(level - 1, page.levelTabVisible[static_cast<std::size_t>(level - 1)]);
    // A levelShown outside 1 to 5 leaves the current tab as it is.
    if (page.levelShown >= 1 && page.levelShown <= 5)
        m_tabs->setCurrentIndex(page.levelShown - 1);
    m_guard->SetRendering(false);
    m_rendering = false;
    RenderActions();
    RenderWindows();
    // The picture names its selected room for a screen reader.
    const QString selected = page.selectedRoomName.empty()
                                 ? QString("No room selected")
                                 : "Selected room: " + QString::fromStdString(page.selectedRoomName);
    for (LevelPicture* picture : m_pictures)
        picture->setAccessibleDescription(selected);
}

void MapPage::RenderCompass()
{
    m_compass->Render();
}

// Redraws one level from the map's view: caption, picture, surrounding colour and scroll position.
// Any other level number is ignored, since the level is used as an array index.
void MapPage::RenderLevel(int level)
{
    if (!LevelImages::IsLevel(level))
        return;
    const LevelView& view = m_view.Map().View(level);
    const auto index = static_cast<std::size_t>(level - 1);
    m_rendering = true;
    m_tabs->setTabText(level - 1, QString::fromStdString(view.caption));
    LevelPicture& picture = *m_pictures[index];
    // Must come before the scroll values: the range of the bars depends on the picture's size, and
    // a value set against the old range could be cut short.
    picture.PictureChanged();
    picture.setAccessibleName(LevelName(level, view.caption));
    QScrollArea& scroll = *m_scrolls[index];
    // Changes a copy of the palette, so the viewport's other colours are kept.
    QPalette palette = scroll.viewport()->palette();
    palette.setColor(QPalette::Window, ToQColor(view.boxColour));
    scroll.viewport()->setPalette(palette);
    scroll.setAccessibleName(QString("Level %1: %2").arg(level).arg(QString::fromStdString(view.caption)));
    scroll.horizontalScrollBar()->setValue(view.scroll.x);
    scroll.verticalScrollBar()->setValue(view.scroll.y);
    m_rendering = false;
    // The bars clamp to their range; the engine hears where the box really is (a hidden box has no range yet).
    const ScrollPosition shown{scroll.horizontalScrollBar()->value(), scroll.verticalScrollBar()->value()};
    // If the view asks for x 300 but the bar ends at 200, the bar stands at 200 and the view is
    // told 200. When both agree nothing is sent.
    if (scroll.isVisible() && shown != view.scroll)
        m_view.Scrolled(level, shown);
}

void MapPage::ReportScrollBoxSizes()
{
    for (int level = 1; level <= 5; ++level) {
        // The outer size of the box, frame and scroll bars included. A size without width or
        // height is ignored by SetScrollBoxSize, so the last good one stays.
        const QSize size = m_scrolls[static_cast<std::size_t>(level - 1)]->size();
        m_images.SetScrollBoxSize(level, {size.width(), size.height()});
    }
}

void MapPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A hidden page may not have its final layout yet; its sizes are reported by showEvent
    // instead.
    if (isVisible())
        ReportScrollBoxSizes();
}

void MapPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ReportScrollBoxSizes();
    // Once laid out, the boxes take the positions the engine gave them while they were hidden.
    QTimer::singleShot(0, this, [this] {
        for (int level = 1; level <= 5; ++level)
            RenderLevel(level);
    });
}

void MapPage::ApplyPlaces(const Settings& settings)
{
    ApplyWindowPlace(*m_notes, settings, SettingPos::NotesHeight);
    ApplyWindowPlace(*m_description, settings, SettingPos::RoomDescHeight);
    // The compass keeps its own size; only its place is stored.
    const QSize size = m_compass->size();
    // Joins the stored corner to the compass's present size, so that the whole window is judged
    // against the available screen areas. Only left and top of the result are used.
    const WindowPlace saved{settings.Get(SettingPos::CompassLeft), settings.Get(SettingPos::CompassTop), size.width(),
                            size.height()};
    const WindowPlace place = UsablePlace(saved, AvailableScreenAreas(), {100, 100, size.width(), size.height()});
    m_compass->move(place.left, place.top);
}

void MapPage::StorePlaces(Settings& settings) const
{
    StoreWindowPlace(*m_notes, settings, SettingPos::NotesHeight);
    StoreWindowPlace(*m_description, settings, SettingPos::RoomDescHeight);
    // For a window, x() and y() include the frame, just as move() in ApplyPlaces expects, so the
    // compass does not drift by the frame's width each time it is stored and restored.
    settings.Set(SettingPos::CompassTop, m_compass->y());
    settings.Set(SettingPos::CompassLeft, m_compass->x());
}

} // namespace zolv::qt
