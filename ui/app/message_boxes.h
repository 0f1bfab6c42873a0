// message_boxes.h: the engine's message boxes as QMessageBox dialogs.
#pragma once

#include "engine/ports/dialogs.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace zolv::qt {

/** A text of the engine ("\r" between lines) as Qt text. */
QString EngineText(const std::string& text);

/** Each box is modal over the window the player is looking at, captioned with the application title. */
class MessageBoxes : public Dialogs {
public:
    /** parent gives the window the boxes belong to (null: none), title the caption. */
    MessageBoxes(std::function<QWidget*()> parent, std::function<QString()> title)
        : m_parent(std::move(parent)), m_title(std::move(title))
    {
    }

    void Warning(const std::string& text) override;
    void Error(const std::string& text) override;
    void Information(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;

private:
    std::function<QWidget*()> m_parent;
    std::function<QString()> m_title;
};

} // namespace zolv::qt
