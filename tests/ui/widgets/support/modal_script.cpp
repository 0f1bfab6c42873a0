// modal_script.cpp: polling for the modal window on top and answering it.
#include "modal_script.h"

#include "ui/windows/conversation_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>

namespace zolv::qt::test {

namespace {

// Answers modal windows from a timer, which keeps firing in the nested event loop of an open
// dialog while the test's own call is blocked. The builder methods queue steps, and each poll
// offers the top modal window to the front step. A step that returns an action is removed and its
// action runs from the event loop; an empty result leaves it waiting for a later window. Windows
// that stay unanswered are recorded as problems and dismissed.
constexpr int kPollMs = 5;
/** About two seconds of a modal window nobody answers. */
constexpr int kPatiencePolls = 400;

QString Describe(QWidget& modal)
{
    if (auto* box = qobject_cast<QMessageBox*>(&modal))
        return "message box: " + box->text();
    return "window " + modal.objectName() + " \"" + modal.windowTitle() + "\"";
}

} // namespace

ModalScript::ModalScript()
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
    m_timer.start();
}

ModalScript::~ModalScript() = default;

// Steps are used strictly in the order they were added; returning the script lets calls be
// chained.
ModalScript& ModalScript::Then(Step step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

ModalScript& ModalScript::Answer(const QString& text, const QString& button)
{
    return Then([this, text, button](QWidget& modal) -> std::function<void()> {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (box == nullptr)
            return {};
        // A wrong text is recorded, but the button is still looked up, so the test can go on and
        // report the problem at its end.
        if (!box->text().contains(text))
            m_problems << "expected a box saying \"" + text + "\", got: " + box->text();
        for (QAbstractButton* candidate : box->buttons()) {
            // Captions may carry a mnemonic mark: "&Yes" has to match "Yes".
            if (candidate->text().remove('&') == button)
                return [candidate] { candidate->click(); };
        }
        m_problems << "no button " + button + " on: " + box->text();
        return {};
    });
}

ModalScript& ModalScript::ChooseFile(const QString& path)
{
    return Then([path](QWidget& modal) -> std::function<void()> {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        if (dialog == nullptr)
            return {};
        return [dialog, path] {
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(path);
            if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
                name->setText(path);
            // As the player's Enter in the file name box.
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        };
    });
}

ModalScript& ModalScript::Press(const QString& windowName, const QString& buttonName)
{
    return Then([windowName, buttonName](QWidget& modal) -> std::function<void()> {
        if (modal.objectName() != windowName)
            return {};
        auto* button = modal.findChild<QAbstractButton*>(buttonName);
        if (button == nullptr)
            return {};
        return [button] { button->click(); };
    });
}

ModalScript& ModalScript::Choose(const QString& text)
{
    return Then([this, text](QWidget& modal) -> std::function<void()> {
        auto* window = qobject_cast<QDialog*>(&modal);
        // The object name is what justifies the static_cast below, so it has to be checked first.
        if (window == nullptr || modal.objectName() != "ChoiceForm")
            return {};
        QListWidget& choices = static_cast<ConversationWindow*>(window)->Choices();
        for (int row = 0; row < choices.count(); ++row) {
            if (choices.item(row)->text().contains(text)) {
                return [&choices, row] {
                    choices.setCurrentRow(row);
                    // Sent straight to the list, so the choice does not depend on which widget has
                    // the keyboard focus.
                    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QApplication::sendEvent(&choices, &enter);
                };
            }
        }
        return {};
    });
}

void ModalScript::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    // While an answer is queued its window is still on top, and polling on would offer that window
    // to the next step.
    if (m_answering)
        return;
    if (modal == nullptr || !modal->isVisible()) {
        m_waitedPolls = 0;
        return;
    }
    // A new window gets the full patience, and a message box's text is noted once, not at each
    // poll.
    if (modal != m_waitingOn) {
        m_waitingOn = modal;
        m_waitedPolls = 0;
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            m_seen << box->text();
    }
    if (!m_steps.empty()) {
        if (std::function<void()> answer = m_steps.front()(*modal)) {
            m_steps.pop_front();
            m_waitingOn = nullptr;
            // Given from the event loop, so the poll never waits inside a window the answer opens.
            m_answering = true;
            QTimer::singleShot(0, this, [this, alive = QPointer<QWidget>(modal), answer = std::move(answer)] {
                // Cleared before the answer runs, because the answer may open another modal window
                // and block there, and polls must go on to answer it. The guarded pointer drops
                // the answer if its window is gone by then.
                m_answering = false;
                if (alive)
                    answer();
            });
            return;
        }
    }
    // 400 polls of 5 ms make about two seconds.
    if (++m_waitedPolls < kPatiencePolls)
        return;
    m_problems << "unexpected " + Describe(*modal);
    m_waitingOn = nullptr;
    m_waitedPolls = 0;
    // Rejecting ends the dialog's nested event loop, so the blocked test continues and can report
    // the problem.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

} // namespace zolv::qt::test
