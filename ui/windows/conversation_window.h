// conversation_window.h: the conversation window (TChoiceForm): the partner, the text so far and the choices.
#pragma once

#include "engine/ports/game_windows.h"
#include "engine/world/conversation_model.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QSplitter;
class QTextEdit;
class QWidget;

namespace zolv::qt {

/** What the conversation window tells the engine. */
struct ConversationCalls {
    /** The player took entry index of the choice list (a click, or Enter on the selected entry). */
    std::function<void(int index)> choose;
    /** The height in pixels one entry of the choice list takes in the font it is drawn with. */
    std::function<void(int pixels)> entryHeight;
    /** How a font and colours of the game are shown (the player's text zoom and colour choice); none: as they are. */
    std::function<Appearance(const Appearance&)> shown;
};

/**
 * Renders the conversation engine's model: the caption, the partner's name
 * and attitude picture, the conversation text (the player's lines red, the
 * newest chosen one bold, the end kept in view) and the owner-drawn choice
 * list, whose entry under the mouse is selected. New text is added to what
 * the text shows, so a screen reader hears only what is new.
 */
class ConversationWindow : public QDialog {
public:
    ConversationWindow(const ConversationWindowModel& model, ConversationCalls calls, QWidget* parent = nullptr);

    /** Runs the window; true when the engine closed it with OK. */
    bool Run();
    /** The engine changed part of the model; rendered also while the window is hidden. */
    void Render(ConversationPart part);
    /** Ends the shown window with OK. */
    void CloseWithOk();

    QListWidget& Choices() const { return *m_choices; }
    QTextEdit& Text() const { return *m_text; }
    QLabel& NameLabel() const { return *m_name; }
    QLabel& AttitudePicture() const { return *m_attitude; }
    QSplitter& Splitter() const { return *m_split; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RenderFrame();
    void RenderAttitude();
    void RenderText();
    void RebuildText();
    void AppendRun(const ConversationRun& run);
    void RenderChoices();
    void Choose(int index);
    /** The entry the mouse at viewport height y is over, as the engine counts it; -1 when none. */
    int EntryAtMouse(int y) const;

    const ConversationWindowModel& m_model;
    ConversationCalls m_calls;
    QWidget* m_top;
    QLabel* m_name;
    QLabel* m_attitude;
    QTextEdit* m_text;
    QListWidget* m_choices;
    QSplitter* m_split;
    /** The runs the text shows and where each starts in the document. */
    std::vector<ConversationRun> m_shown;
    std::vector<int> m_starts;
    bool m_choosing = false;
};

} // namespace zolv::qt
