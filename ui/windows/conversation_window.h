// conversation_window.h: the conversation window (TChoiceForm): the partner, the text so far and the choices.
#pragma once

#include "engine/ports/game_windows.h"
#include "engine/world/conversation_model.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QTextEdit;
class QWidget;

namespace zolv::qt {

/** Renders the conversation engine's model; a click or Enter on a choice goes to choose. */
class ConversationWindow : public QDialog {
public:
    ConversationWindow(const ConversationWindowModel& model, std::function<void(int index)> choose,
                       QWidget* parent = nullptr);

    /** Runs the window; true when the engine closed it with OK. */
    bool Run();
    void Render(ConversationPart part);
    /** Ends the shown window with OK. */
    void CloseWithOk();

    QListWidget& Choices() const { return *m_choices; }
    QTextEdit& Text() const { return *m_text; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RenderFrame();
    void RenderText();
    void RenderChoices();
    void Choose(int index);

    const ConversationWindowModel& m_model;
    std::function<void(int)> m_choose;
    QWidget* m_top;
    QLabel* m_name;
    QLabel* m_attitude;
    QTextEdit* m_text;
    QListWidget* m_choices;
    bool m_choosing = false;
};

} // namespace zolv::qt
