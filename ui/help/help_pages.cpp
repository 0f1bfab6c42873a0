// help_pages.cpp: the help pages live under qrc:/help/, one HTML file each.
#include "ui/help/help_pages.h"

#include <QDir>
#include <QFile>

#include <array>
#include <utility>

// The pages live in a static library, whose resources are registered by hand.
static void RegisterHelpPages()
{
    Q_INIT_RESOURCE(help);
}

namespace zolv::qt {

namespace {

constexpr const char* kFolder = "/help/";
constexpr const char* kContents = "contents.html";

// The Welcome screen's buttons carry the contexts 12 to 15.
constexpr std::array<std::pair<int, const char*>, 5> kContextPages{{{1, "getting-started.html"},
                                                                    {12, "welcome-install.html"},
                                                                    {13, "welcome-new.html"},
                                                                    {14, "welcome-load.html"},
                                                                    {15, "welcome-continue.html"}}};

QUrl PageUrl(const QString& file)
{
    static const bool registered = [] {
        RegisterHelpPages();
        return true;
    }();
    (void)registered;
    QUrl url;
    url.setScheme("qrc");
    url.setPath(kFolder + file);
    return url;
}

} // namespace

QUrl HelpContentsPage()
{
    return PageUrl(kContents);
}

QUrl HelpPageForContext(int context)
{
    for (const auto& [number, file] : kContextPages) {
        if (number == context)
            return PageUrl(file);
    }
    return HelpContentsPage();
}

QList<QUrl> HelpPages()
{
    QList<QUrl> pages{HelpContentsPage()};
    PageUrl(kContents); // registers the resources before the folder is listed
    for (const QString& file : QDir(QString(":") + kFolder).entryList({"*.html"}, QDir::Files, QDir::Name)) {
        if (file != kContents)
            pages << PageUrl(file);
    }
    return pages;
}

bool IsHelpPage(const QUrl& url)
{
    const QString path = url.path();
    if (url.scheme() != "qrc" || !path.startsWith(kFolder) || !path.endsWith(".html") || path.contains(".."))
        return false;
    PageUrl(kContents);
    return QFile::exists(":" + path);
}

} // namespace zolv::qt
