// map_windows.h: the Map page's small windows: room description, room notes and the floating compass.
#pragma once

#include "engine/map/map_view.h"

#include <QWidget>

#include <array>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zolv::qt {

/** A small window that stays on top of the main window and has only a close box; closing it tells the view. */
class MapToolWindow : public QWidget {
public:
    MapToolWindow(MapView& view, MapWindow which, QWidget* mainWindow);

protected:
    void closeEvent(QCloseEvent* event) override;
    MapView& m_view;

private:
    MapWindow m_which;
};

/** TMapDescForm: the selected room's description, read only. */
class RoomDescriptionWindow : public MapToolWindow {
public:
    RoomDescriptionWindow(MapView& view, QWidget* mainWindow);
    void Render(const MapPageModel& page);
    QPlainTextEdit& Memo() const { return *m_memo; }

private:
    QPlainTextEdit* m_memo;
};

/** TMapNoteForm: the note on the selected room, its File menu and buttons. */
class RoomNotesWindow : public MapToolWindow {
public:
    RoomNotesWindow(MapView& view, QWidget* mainWindow);
    void Render(const MapPageModel& page);
    QPlainTextEdit& Memo() const { return *m_memo; }

private:
    QPlainTextEdit* m_memo;
    QMenu* m_file;
    QAction* m_save;
    QAction* m_reset;
    QAction* m_clearAll;
    QPushButton* m_saveButton;
    QPushButton* m_resetButton;
    QPushButton* m_clearAllButton;
    bool m_rendering = false;
};

/** TCompassForm: ten direction buttons that move the player while the map is in view. */
class CompassWindow : public MapToolWindow {
public:
    CompassWindow(Session& session, MapView& view, QWidget* mainWindow);
    /** Enabled buttons and hints, as the main window's compass shows them. */
    void Render();
    QToolButton& Button(int direction) const { return *m_buttons[static_cast<std::size_t>(direction - 1)]; }

private:
    Session& m_session;
    std::array<QToolButton*, 10> m_buttons{};
};

} // namespace zolv::qt
