// file_drop.cpp: recognising a dropped game file and opening it after the drop.
#include "ui/app/file_drop.h"

#include "engine/app/named_file.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

namespace zolv::qt {

// Urls that are not local, and local files KindOfNamedFile calls Other, are skipped rather than
// ending the search, so a game file in third place is still found. An empty list gives nullopt.
std::optional<std::filesystem::path> GameFileOf(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const std::filesystem::path path(url.toLocalFile().toStdString());
        if (KindOfNamedFile(path) != NamedFileKind::Other)
            return path;
    }
    return std::nullopt;
}

void AcceptGameFileDrag(QDragEnterEvent& event)
{
    // The same test as in DropGameFile, so the drag is accepted for the urls whose drop would open
    // something.
    if (event.mimeData() != nullptr && GameFileOf(event.mimeData()->urls()))
        event.acceptProposedAction();
}

void DropGameFile(QDropEvent& event, QObject& context,
                  const std::function<void(const std::filesystem::path&)>& open)
{
    if (event.mimeData() == nullptr)
        return;
    const auto path = GameFileOf(event.mimeData()->urls());
    if (!path)
        return;
    event.acceptProposedAction();
    // The zero timer fires from the event loop, after this handler has returned. open and the path
    // are captured by copy because the references may be dangling by then.
    QTimer::singleShot(0, &context, [open, file = *path] { open(file); });
}

} // namespace zolv::qt
