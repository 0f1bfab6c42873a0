// file_drop.h: game files dropped onto a window of the player.
#pragma once

#include <QList>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <optional>

class QDragEnterEvent;
class QDropEvent;
class QObject;

namespace zolv::qt {

/** The first local master file or position among the dropped urls. */
std::optional<std::filesystem::path> GameFileOf(const QList<QUrl>& urls);

/** Accepts a drag that carries a game file. */
void AcceptGameFileDrag(QDragEnterEvent& event);

/**
 * Accepts the drop of a game file and opens it once the drop has finished
 * (its questions must not run inside the drag and drop), unless context is gone by then.
 */
void DropGameFile(QDropEvent& event, QObject& context,
                  const std::function<void(const std::filesystem::path&)>& open);

} // namespace zolv::qt
