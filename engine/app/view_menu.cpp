// view_menu.cpp: the View menu's preferences of the player.
#include "engine/app/view_menu.h"

namespace zolv {

namespace {

void Store(Session& session)
{
    // A preference is kept even when the program is killed later; a failed write only loses the preference.
    WritePreferences(session.PreferencesPath(), session.Prefs());
    session.Changed(DisplayPart::Appearance);
    session.Changed(DisplayPart::Menus);
}

} // namespace

void SetTheme(Session& session, Theme theme)
{
    session.Prefs().theme = theme;
    Store(session);
}

void SetUseGameColours(Session& session, bool use)
{
    session.Prefs().useGameColours = use;
    Store(session);
}

void ZoomIn(Session& session)
{
    session.Prefs().zoomPercent = ZoomedIn(session.Prefs().zoomPercent);
    Store(session);
}

void ZoomOut(Session& session)
{
    session.Prefs().zoomPercent = ZoomedOut(session.Prefs().zoomPercent);
    Store(session);
}

void ZoomActualSize(Session& session)
{
    session.Prefs().zoomPercent = kActualSize;
    Store(session);
}

Appearance ShownGroup(Session& session, DisplayGroup group)
{
    return ShownAppearance(session.Display().Group(group), session.Prefs());
}

} // namespace zolv
