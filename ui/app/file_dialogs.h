// file_dialogs.h: the engine's open and save dialogs as QFileDialog.
#pragma once

#include "engine/ports/file_dialogs.h"

#include <QString>

#include <functional>

class QWidget;

namespace zolv::qt {

/** "ZOLV Saved Games|*.ZVG" as a Qt name filter that finds the extension in either letter case. */
QString NameFilterOf(const std::string& filter);

class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(std::function<QWidget*()> parent) : m_parent(std::move(parent)) {}

    std::optional<std::filesystem::path> AskForPath(const FileDialogRequest& request) override;

private:
    std::function<QWidget*()> m_parent;
};

} // namespace zolv::qt
