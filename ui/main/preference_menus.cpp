// preference_menus.cpp: View > Theme, Use Game Colours and the text zoom; File > Recent Games.
#include "ui/main/preference_menus.h"

#include "engine/app/recent_games.h"
#include "engine/app/view_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

#include <iterator>

namespace zolv::qt {

// Builds the preference actions and the Recent Games menu once, then keeps them in step with the
// session's preferences. A triggered action calls an engine function on the session and changes no
// other action itself; Render later reads the preferences back and sets check marks and enabled
// states. Every action exists when the constructor ends, so Render and AddToViewMenu can come in
// either order. The recent entries are rebuilt from the preferences whenever their menu is about
// to open.
PreferenceMenus::PreferenceMenus(Session& session, QWidget& owner,
                                 std::function<void(const std::filesystem::path&)> openFile)
    : QObject(&owner), m_session(session), m_openFile(std::move(openFile))
{
    const auto make = [&](const QString& text, const QString& hint, std::function<void()> run) {
        auto* action = new QAction(text, &owner);
        action->setStatusTip(hint);
        action->setToolTip(hint);
        // run is moved into the connection, so each action owns its command after the constructor
        // returns. Once the session is ending, a key or click does nothing.
        connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
            if (!m_session.Ending())
                run();
        });
        owner.addAction(action);
        return action;
    };
    auto* group = new QActionGroup(this);
    const std::array<std::pair<zolv::Theme, const char*>, 3> themes{
        {{zolv::Theme::System, "&System"}, {zolv::Theme::Light, "&Light"}, {zolv::Theme::Dark, "&Dark"}}};
    for (const auto& [theme, caption] : themes) {
        // The hint reuses the caption without its mnemonic mark: "&Dark" gives "Dark colours for
        // the windows".
        QAction* action = make(caption, QString("%1 colours for the windows").arg(QString(caption).remove('&')),
                               [this, theme = theme] { SetTheme(m_session, theme); });
        action->setCheckable(true);
        group->addAction(action);
        // The slot is the enumerator's value, which Render and Theme also use as index, so the
        // three themes must keep the values 0 to 2.
        m_themes[static_cast<std::size_t>(theme)] = action;
    }
    m_useGameColours = make("Use &Game Colours", "The lists and texts in the colours the game chose",
                            [this] { SetUseGameColours(m_session, m_useGameColours->isChecked()); });
    m_useGameColours->setCheckable(true);
    m_zoomIn = make("Zoom &In", "Larger text", [this] { zolv::ZoomIn(m_session); });
    // Plus often shares a key with the equals sign, so the second shortcut lets that key work
    // without Shift.
    m_zoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_zoomOut = make("Zoom &Out", "Smaller text", [this] { zolv::ZoomOut(m_session); });
    m_zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    m_actualSize = make("&Actual Size", "The text at the size the game chose", [this] { ZoomActualSize(m_session); });
    m_actualSize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));

    m_recent = new QMenu("&Recent Games", &owner);
    m_recent->setObjectName("menuRecent");
    connect(m_recent, &QMenu::aboutToShow, this, [this] { FillRecent(); });
    FillRecent();
}

void PreferenceMenus::AddToViewMenu(QMenu& menu)
{
    menu.addSeparator();
    m_themeMenu = menu.addMenu("&Theme");
    m_themeMenu->setObjectName("menuTheme");
    for (QAction* action : m_themes)
        m_themeMenu->addAction(action);
    menu.addAction(m_useGameColours);
    menu.addSeparator();
    menu.addActions({m_zoomIn, m_zoomOut, m_actualSize});
}

void PreferenceMenus::Render()
{
    const Preferences& preferences = m_session.Prefs();
    // Checking one theme is enough: the exclusive action group unchecks the one before it.
    m_themes[static_cast<std::size_t>(preferences.theme)]->setChecked(true);
    m_useGameColours->setChecked(preferences.useGameColours);
    // Relies on kZoomSteps rising from first to last: at the last step Zoom In is disabled, at the
    // first step Zoom Out.
    m_zoomIn->setEnabled(preferences.zoomPercent < std::end(kZoomSteps)[-1]);
    m_zoomOut->setEnabled(preferences.zoomPercent > kZoomSteps[0]);
    m_actualSize->setEnabled(preferences.zoomPercent != kActualSize);
    m_recent->setEnabled(!preferences.recent.empty());
}

void PreferenceMenus::FillRecent()
{
    m_recent->clear();
    const std::vector<RecentGame>& recent = m_session.Prefs().recent;
    for (std::size_t i = 0; i < recent.size(); ++i) {
        // Numbered entries give keyboard users a mnemonic for the first nine.
        const QString number = i < 9 ? QString("&%1 ").arg(i + 1) : QString("%1 ").arg(i + 1);
        // Index 0 gives "&1 " before the caption, index 9 gives "10 " without a mnemonic.
        QAction* entry = m_recent->addAction(number + QString::fromStdString(RecentGameCaption(recent[i])));
        entry->setStatusTip(QString::fromStdString(recent[i].path.string()));
        entry->setToolTip(QString::fromStdString(recent[i].path.string()));
        // The entry remembers its position, not the path. That holds because the menu is filled
        // anew before it opens; an empty result from TakeRecentGame opens nothing.
        connect(entry, &QAction::triggered, this, [this, i] {
            if (m_session.Ending())
                return;
            if (const auto path = TakeRecentGame(m_session, i))
                m_openFile(*path);
        });
    }
    m_recent->setEnabled(!recent.empty());
}

} // namespace zolv::qt
