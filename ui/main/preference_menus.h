// preference_menus.h: View > Theme, Use Game Colours and the text zoom; File > Recent Games.
#pragma once

#include "engine/app/session.h"

#include <QObject>

#include <array>
#include <filesystem>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace zolv::qt {

class PreferenceMenus : public QObject {
public:
    /** owner gets the actions, so their keys work wherever its menus are; openFile opens a recent game's file. */
    PreferenceMenus(Session& session, QWidget& owner, std::function<void(const std::filesystem::path&)> openFile);

    /** Theme, Use Game Colours and the zoom entries, added at the end of menu. */
    void AddToViewMenu(QMenu& menu);
    /** "Recent Games", filled from the preferences each time it opens. */
    QMenu& RecentMenu() const { return *m_recent; }
    /** The checked theme and Use Game Colours, the zoom entries enabled while a step remains. */
    void Render();

    QAction& Theme(zolv::Theme theme) const { return *m_themes[static_cast<std::size_t>(theme)]; }
    QAction& UseGameColours() const { return *m_useGameColours; }
    QAction& ZoomIn() const { return *m_zoomIn; }
    QAction& ZoomOut() const { return *m_zoomOut; }
    QAction& ActualSize() const { return *m_actualSize; }

private:
    void FillRecent();

    Session& m_session;
    std::function<void(const std::filesystem::path&)> m_openFile;
    std::array<QAction*, 3> m_themes{};
    QMenu* m_themeMenu = nullptr;
    QAction* m_useGameColours = nullptr;
    QAction* m_zoomIn = nullptr;
    QAction* m_zoomOut = nullptr;
    QAction* m_actualSize = nullptr;
    QMenu* m_recent = nullptr;
};

} // namespace zolv::qt
