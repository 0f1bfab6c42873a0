// help_pages.h: the player's own help pages in the resources, and which page answers a help context.
#pragma once

#include <QList>
#include <QUrl>

namespace zolv::qt {

/** The contents page: every other help page is reached from it. */
QUrl HelpContentsPage();

/**
 * The page of a help context: 1 Getting Started, 12 to 15 the Welcome
 * screen's Install, New, Load and Continue; the contents for any other.
 */
QUrl HelpPageForContext(int context);

/** Every help page shipped in the resources, the contents first. */
QList<QUrl> HelpPages();

/** Whether url names a help page of the resources (a fragment may follow); nothing else is shown. */
bool IsHelpPage(const QUrl& url);

} // namespace zolv::qt
