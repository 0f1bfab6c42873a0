// file_dialogs.cpp: the open dialog (dlgOpen) and the save dialog (dlgSave).
#include "ui/app/file_dialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace zolv::qt {

QString NameFilterOf(const std::string& filter)
{
    const QString text = QString::fromStdString(filter);
    const qsizetype bar = text.indexOf('|');
    if (bar < 0)
        return text;
    const QString name = text.left(bar);
    QStringList patterns = text.mid(bar + 1).split(';', Qt::SkipEmptyParts);
    const QStringList given = patterns;
    // The loop runs over a copy, because appending to the list being walked could invalidate its
    // iterators.
    for (const QString& pattern : given) {
        if (pattern.toLower() != pattern)
            patterns << pattern.toLower();
    }
    return name + " (" + patterns.join(' ') + ")";
}

std::optional<std::filesystem::path> QtFileDialogs::AskForPath(const FileDialogRequest& request)
{
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    QFileDialog dialog(m_parent(), QString::fromStdString(request.title));
    dialog.setObjectName(save ? "dlgSave" : "dlgOpen");
    // Qt's own dialog: the same on every desktop, and reachable by tests and screen readers alike.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt asks before overwriting unless told not to, so the question is left on only for a save
    // that requests it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && request.confirm));
    if (!request.filter.empty())
        dialog.setNameFilters({NameFilterOf(request.filter), "All files (*)"});
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (!request.initialFolder.empty())
        dialog.setDirectory(QString::fromStdString(request.initialFolder.string()));
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromStdString(request.fileName));
    // An override cursor holds for the whole application, so the arrow replaces it while the
    // dialog runs. Overrides are stacked, so each set needs its restore.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    QApplication::restoreOverrideCursor();
    if (!accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

} // namespace zolv::qt
