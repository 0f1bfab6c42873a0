// message_boxes.cpp: warning, error, information and question boxes.
#include "ui/app/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace zolv::qt {

namespace {

/** The box's answer; closing it with its close box or Escape counts as its escape button. */
QMessageBox::StandardButton Run(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton escape)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setObjectName("messageBox");
    box.setEscapeButton(escape);
    box.setDefaultButton(escape == QMessageBox::Cancel ? QMessageBox::Yes : escape);
    // The engine waits for the answer; a busy cursor must not hide that a question is asked.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    QApplication::restoreOverrideCursor();
    return answer;
}

} // namespace

QString EngineText(const std::string& text)
{
    QString result = QString::fromStdString(text);
    result.replace("\r\n", "\n");
    result.replace('\r', '\n');
    return result;
}

void MessageBoxes::Warning(const std::string& text)
{
    Run(m_parent(), QMessageBox::Warning, m_title(), EngineText(text), QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxes::Error(const std::string& text)
{
    Run(m_parent(), QMessageBox::Critical, m_title(), EngineText(text), QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxes::Information(const std::string& text)
{
    Run(m_parent(), QMessageBox::Information, m_title(), EngineText(text), QMessageBox::Ok, QMessageBox::Ok);
}

bool MessageBoxes::AskYesNo(const std::string& text)
{
    return Run(m_parent(), QMessageBox::Question, m_title(), EngineText(text), QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No) == QMessageBox::Yes;
}

Answer MessageBoxes::AskYesNoCancel(const std::string& text)
{
    switch (Run(m_parent(), QMessageBox::Question, m_title(), EngineText(text),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

} // namespace zolv::qt
