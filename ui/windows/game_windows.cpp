// game_windows.cpp: opening the modal windows of play over the window the player is looking at.
#include "ui/windows/game_windows.h"

#include "ui/app/window_places.h"
#include "ui/help/help_window.h"
#include "ui/windows/conversation_window.h"
#include "ui/windows/game_over_dialog.h"
#include "ui/windows/getting_started_dialog.h"
#include "ui/windows/report_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

namespace zolv::qt {

namespace {

/** The engine waits for the window; the busy cursor must not hide that it is waiting for the player. */
class ArrowWhileOpen {
public:
    ArrowWhileOpen() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowWhileOpen() { QApplication::restoreOverrideCursor(); }
    ArrowWhileOpen(const ArrowWhileOpen&) = delete;
    ArrowWhileOpen& operator=(const ArrowWhileOpen&) = delete;
};

/** Centred over the window the player is looking at. */
void CentreOver(QWidget& dialog, QWidget* over)
{
    dialog.adjustSize();
    const QRect area = over != nullptr && over->isVisible() ? over->frameGeometry() : AvailableScreenAreas().value(0);
    dialog.move(area.center() - dialog.rect().center());
}

} // namespace

QtGameWindows::QtGameWindows(std::function<QWidget*()> parent) : m_parent(std::move(parent)) {}

QtGameWindows::~QtGameWindows() = default;

void QtGameWindows::Create(const ConversationWindowModel& conversation, ConversationCalls calls)
{
    // Top-level windows of their own: they are modal to the whole player, whichever window shows.
    m_report = std::make_unique<ReportWindow>();
    m_report->SetShown(calls.shown);
    m_conversation = std::make_unique<ConversationWindow>(conversation, std::move(calls));
    m_gameOver = std::make_unique<GameOverDialog>();
    m_gettingStarted = std::make_unique<GettingStartedDialog>();
    for (QWidget* window : {static_cast<QWidget*>(m_report.get()), static_cast<QWidget*>(m_conversation.get()),
                            static_cast<QWidget*>(m_gameOver.get()), static_cast<QWidget*>(m_gettingStarted.get())})
        window->setWindowModality(Qt::ApplicationModal);
}

void QtGameWindows::ApplyPlaces(const Settings& settings)
{
    if (m_report)
        ApplyWindowPlace(*m_report, settings, SettingPos::ReportHeight);
    if (m_conversation)
        ApplyWindowPlace(*m_conversation, settings, SettingPos::ConvHeight);
}

void QtGameWindows::StorePlaces(Settings& settings) const
{
    if (m_report)
        StoreWindowPlace(*m_report, settings, SettingPos::ReportHeight);
    if (m_conversation)
        StoreWindowPlace(*m_conversation, settings, SettingPos::ConvHeight);
}

void QtGameWindows::ShowReport(const ReportContent& report)
{
    if (!m_report)
        return;
    ArrowWhileOpen arrow;
    m_report->ShowReport(report);
}

bool QtGameWindows::ShowGameOver()
{
    if (!m_gameOver)
        return false;
    ArrowWhileOpen arrow;
    CentreOver(*m_gameOver, m_parent());
    return m_gameOver->Ask();
}

bool QtGameWindows::ShowConversation()
{
    if (!m_conversation)
        return true;
    ArrowWhileOpen arrow;
    m_conversationShowing = true;
    const bool ok = m_conversation->Run();
    m_conversationShowing = false;
    return ok;
}

void QtGameWindows::ConversationChanged(ConversationPart part)
{
    // Also while hidden: a new conversation clears the text before it shows, so none of the last is read again.
    if (m_conversation)
        m_conversation->Render(part);
}

void QtGameWindows::CloseConversation()
{
    if (m_conversation && m_conversationShowing)
        m_conversation->CloseWithOk();
}

GettingStartedAnswer QtGameWindows::ShowGettingStarted()
{
    if (!m_gettingStarted)
        return {};
    ArrowWhileOpen arrow;
    CentreOver(*m_gettingStarted, m_parent());
    return m_gettingStarted->Ask();
}

bool QtGameWindows::OpenDocument(const std::filesystem::path& file)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

void QtGameWindows::OpenHelp(int context)
{
    HelpWindow::Shared().OpenContext(context);
}

} // namespace zolv::qt
