// map_windows.cpp: the room description, room notes and compass windows of the Map page.
#include "ui/map/map_windows.h"

#include "engine/world/world_codes.h"
#include "ui/main/compass_rose.h"
#include "ui/app/cursors.h"
#include "ui/app/message_boxes.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace zolv::qt {

namespace {

// Three small tool windows show parts of the engine's display model and pass what the user does in
// them to the MapView. The constructors build widgets and connections once; later Render calls
// only refresh texts, hints and enabled states. Text for the editors goes through EngineText on
// the way in, and the note comes back through FromEditor, which restores the engine's line ends.
// In the notes window m_rendering separates text set by Render from text typed by the user.
constexpr int kCompassButtonSide = 26;
constexpr int kMoveCursor = 5;


/** The engine keeps line breaks as carriage return and line feed. */
std::string FromEditor(const QString& text)
{
    // The editor separates lines with a bare line feed, so "a\nb" leaves here as "a\r\nb". Text
    // that already held "\r\n" would come out as "\r\r\n", so pass only text taken from an editor.
    QString engine = text;
    engine.replace('\n', "\r\n");
    return engine.toStdString();
}

/** Sets the text unless it is there already, so the caret and the screen reader are left alone. */
void ShowText(QPlainTextEdit& memo, const std::string& text)
{
    // The comparison uses the converted text, the same form that is put into the editor. Setting
    // equal text again would also throw away the editor's undo history.
    const QString shown = EngineText(text);
    if (memo.toPlainText() != shown)
        memo.setPlainText(shown);
}

QString DirectionText(int direction)
{
    const auto name = DirectionName(direction);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

// CustomizeWindowHint drops the default title bar decorations, so only the title and close box
// listed here remain. The main window is the Qt parent and deletes this window with itself.
MapToolWindow::MapToolWindow(MapView& view, MapWindow which, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_view(view),
      m_which(which)
{
}

void MapToolWindow::closeEvent(QCloseEvent* event)
{
    // The close box; the program itself only ever hides the window.
    QWidget::closeEvent(event);
    // Hiding a window sends no close event, so the view hears only of real closes here, with
    // m_which telling it which window it was.
    m_view.WindowClosedByUser(m_which);
}

RoomDescriptionWindow::RoomDescriptionWindow(MapView& view, QWidget* mainWindow)
    : MapToolWindow(view, MapWindow::Description, mainWindow), m_memo(new QPlainTextEdit(this))
{
    setObjectName("MapDescForm");
    setWindowTitle("Description of Selected Location");
    setAccessibleName(windowTitle());
    resize(300, 200);
    m_memo->setObjectName("memoMapDesc");
    m_memo->setAccessibleName("Description of Selected Location");
    m_memo->setReadOnly(true);
    // With the bar always present, the wrapping width is the same for short and long texts.
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_memo);
}

void RoomDescriptionWindow::Render(const MapPageModel& page)
{
    ShowText(*m_memo, page.descriptionText);
}

// Save, Reset and Clear All each exist twice, as a menu action and as a push button. Both call the
// same MapView operation, and Render must set the enabled state of both.
RoomNotesWindow::RoomNotesWindow(MapView& view, QWidget* mainWindow)
    : MapToolWindow(view, MapWindow::Notes, mainWindow), m_memo(new QPlainTextEdit(this))
{
    setObjectName("MapNoteForm");
    setWindowTitle("Notes on Selected Location");
    setAccessibleName(windowTitle());
    resize(300, 200);
    auto* menuBar = new QMenuBar(this);
    m_file = menuBar->addMenu("File");
    m_file->setObjectName("menuNoteFile");
    const auto entry = [this](const char* name, const char* text, std::function<void(MapView&)> operation) {
        auto* action = new QAction(text, this);
        action->setObjectName(name);
        // The operation is moved into the connection because the local std::function is gone once
        // the constructor has finished.
        connect(action, &QAction::triggered, this, [this, operation = std::move(operation)] { operation(m_view); });
        m_file->addAction(action);
        return action;
    };
    m_save = entry("menuSaveNote", "&Save", [](MapView& view) { view.SaveNote(); });
    m_reset = entry("menuResetNote", "&Reset", [](MapView& view) { view.ResetNote(); });
    m_clearAll = entry("menuClearAll", "&Clear All", [](MapView& view) { view.ClearAllNote(); });

    m_memo->setObjectName("memoMapNote");
    m_memo->setAccessibleName("Notes on Selected Location");
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without this, Tab would type a tab character into the note instead of moving on to the
    // buttons.
    m_memo->setTabChangesFocus(true);
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires for text set from code; without the flag, Render would send the
        // model's own note back as an edit.
        if (!m_rendering)
            m_view.EditNote(FromEditor(m_memo->toPlainText()));
    });

    const auto button = [this](const char* name, const char* text, std::function<void(MapView&)> operation) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAccessibleName(QString(text).remove('&'));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, operation = std::move(operation)] { operation(m_view); });
        return b;
    };
    m_saveButton = button("SpeedSaveNote", "Save", [](MapView& view) { view.SaveNote(); });
    m_resetButton = button("SpeedResetNote", "Reset", [](MapView& view) { view.ResetNote(); });
    m_clearAllButton = button("SpeedClearAllNote", "Clear All", [](MapView& view) { view.ClearAllNote(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_resetButton);
    buttons->addWidget(m_clearAllButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 2);
    // A plain QWidget has no menu bar of its own, so the layout holds it at the top, outside the
    // margins set above.
    layout->setMenuBar(menuBar);
    layout->addWidget(m_memo, 1);
    layout->addLayout(buttons);
}

void RoomNotesWindow::Render(const MapPageModel& page)
{
    // The signal arrives inside setPlainText, so the flag needs to cover just this one call;
    // whatever is typed later counts as an edit again.
    m_rendering = true;
    ShowText(*m_memo, page.noteText);
    m_rendering = false;
    m_file->setEnabled(page.noteFileMenuEnabled);
    m_file->menuAction()->setEnabled(page.noteFileMenuEnabled);
    m_save->setEnabled(page.noteSaveEnabled);
    m_reset->setEnabled(page.noteResetEnabled);
    m_clearAll->setEnabled(page.noteClearAllEnabled);
    m_saveButton->setEnabled(page.noteSaveEnabled);
    m_resetButton->setEnabled(page.noteResetEnabled);
    m_clearAllButton->setEnabled(page.noteClearAllEnabled);
}

CompassWindow::CompassWindow(Session& session, MapView& view, QWidget* mainWindow)
    : MapToolWindow(view, MapWindow::Compass, mainWindow), m_session(session)
{
    setObjectName("CompassForm");
    setWindowTitle("Compass");
    setAccessibleName("Compass");
    const QCursor move = ActionCursor(kMoveCursor);
    setCursor(move);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(1);
    grid->setContentsMargins(6, 4, 6, 4);
    // Directions count from 1 and the arrays from 0: direction 3 uses kCompassPlaces[2] and
    // m_buttons[2]. m_buttons has ten places, so kDirectionCount must not exceed 10.
    for (int d = 1; d <= kDirectionCount; ++d) {
        const CompassPlace& place = kCompassPlaces[static_cast<std::size_t>(d - 1)];
        auto* button = new QToolButton(this);
        button->setObjectName(place.name);
        button->setProperty("tag", d);
        button->setText(QString::fromUtf8(place.arrow));
        button->setAccessibleName(DirectionText(d));
        button->setFixedSize(kCompassButtonSide, kCompassButtonSide);
        button->setAutoRaise(true);
        button->setCursor(move);
        grid->addWidget(button, place.row, place.column, Qt::AlignCenter);
        connect(button, &QToolButton::clicked, this, [this, d] { m_view.CompassMove(d); });
        m_buttons[static_cast<std::size_t>(d - 1)] = button;
    }
    AddCompassLetters(*grid, this);
    grid->setColumnMinimumWidth(4, 14);
    // The size hint is complete only when the buttons and letters are in the grid, so this comes
    // last; afterwards the user cannot resize the window.
    setFixedSize(sizeHint());
}

void CompassWindow::Render()
{
    // The state comes from the session's screen model, not from the MapPageModel that the other
    // two windows receive.
    const GameScreenModel& screen = m_session.Display().screen;
    for (int d = 1; d <= kDirectionCount; ++d) {
        const zolv::CompassButton& model = screen.Button(d);
        QToolButton& button = Button(d);
        button.setEnabled(model.enabled);
        // A button without a hint is still named for a screen reader.
        button.setToolTip(QString::fromStdString(model.hint));
    }
}

} // namespace zolv::qt
