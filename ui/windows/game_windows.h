// game_windows.h: the modal windows of play and the help entry points, as Qt windows.
#pragma once

#include "engine/app/settings_file.h"
#include "engine/ports/game_windows.h"
#include "engine/ports/modal_windows.h"
#include "engine/world/conversation_model.h"
#include "ui/windows/conversation_window.h"

#include <functional>
#include <memory>

class QWidget;

namespace zolv::qt {

class GameOverDialog;
class GettingStartedDialog;
class ReportWindow;

/**
 * The report window, the Game Over dialog, the conversation window and the
 * Getting Started prompt. The windows are made once by Create, before the
 * first game, and live as long as this object.
 */
class QtGameWindows : public GameWindows, public ModalWindows {
public:
    explicit QtGameWindows(std::function<QWidget*()> parent);
    ~QtGameWindows() override;

    /** Makes the windows; calls take the player's choices and the choice list's entry height to the engine. */
    void Create(const ConversationWindowModel& conversation, ConversationCalls calls);
    /** The report and conversation windows take their saved places. */
    void ApplyPlaces(const Settings& settings);
    /** Stores the places of the windows that have one. */
    void StorePlaces(Settings& settings) const;

    void ShowReport(const ReportContent& report) override;
    bool ShowGameOver() override;
    bool ShowConversation() override;
    void ConversationChanged(ConversationPart part) override;
    void CloseConversation() override;

    GettingStartedAnswer ShowGettingStarted() override;
    void OpenHelp(int context) override;
    /** The desktop's viewer for the document; the engine has checked it is one. */
    bool OpenDocument(const std::filesystem::path& file) override;

    ReportWindow& Report() const { return *m_report; }
    ConversationWindow& Conversation() const { return *m_conversation; }
    GameOverDialog& GameOver() const { return *m_gameOver; }
    GettingStartedDialog& GettingStarted() const { return *m_gettingStarted; }

private:
    std::function<QWidget*()> m_parent;
    std::unique_ptr<ReportWindow> m_report;
    std::unique_ptr<ConversationWindow> m_conversation;
    std::unique_ptr<GameOverDialog> m_gameOver;
    std::unique_ptr<GettingStartedDialog> m_gettingStarted;
    bool m_conversationShowing = false;
};

} // namespace zolv::qt
