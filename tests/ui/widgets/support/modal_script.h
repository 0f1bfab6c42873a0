// modal_script.h: answers the modal windows a test opens, one step at a time, as a player would.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;

namespace zolv::qt::test {

/**
 * A queue of answers for the modal windows that open while a test drives the
 * player. Each step looks at the modal window on top and gives the answer,
 * which is given once the poll has returned (an answer may open other modal
 * windows, which later steps answer). A modal window that no step answers within the patience is
 * recorded as unexpected and closed, so a test fails instead of hanging.
 */
class ModalScript : public QObject {
public:
    /** Looks at the modal window; the answer to give it, or an empty one when the step is not for this window. */
    using Step = std::function<std::function<void()>(QWidget& modal)>;

    ModalScript();
    ~ModalScript() override;

    ModalScript& Then(Step step);
    /** A message box: checks that its text contains text, then presses the button with the caption. */
    ModalScript& Answer(const QString& text, const QString& button);
    /** A file dialog: types the path and accepts it; an empty path cancels. */
    ModalScript& ChooseFile(const QString& path);
    /** A dialog of the player: presses its button objectName. */
    ModalScript& Press(const QString& windowName, const QString& buttonName);
    /** The conversation window: takes the choice whose text contains text. */
    ModalScript& Choose(const QString& text);

    /** Steps not yet taken. */
    int Pending() const { return static_cast<int>(m_steps.size()); }
    /** What the modal windows said that no step expected, and steps that failed their checks. */
    const QStringList& Problems() const { return m_problems; }
    /** Every message box text seen, in order. */
    const QStringList& Seen() const { return m_seen; }

private:
    void Poll();

    std::deque<Step> m_steps;
    QStringList m_problems;
    QStringList m_seen;
    QTimer m_timer;
    QWidget* m_waitingOn = nullptr;
    int m_waitedPolls = 0;
    /** An answer is on its way; the window it answers may still show until it is given. */
    bool m_answering = false;
};

} // namespace zolv::qt::test
