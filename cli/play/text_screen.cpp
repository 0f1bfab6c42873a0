// text_screen.cpp: printing the screens and status texts as they change.
#include "text_screen.h"

#include "screen_text.h"

namespace zolv::play {

namespace {

// These parts make Flush print the whole game screen again. A change to another part, such as the
// menus, does not repeat it.
bool ScreenPart(DisplayPart part)
{
    switch (part) {
    case DisplayPart::Description:
    case DisplayPart::Narration:
    case DisplayPart::Environment:
    case DisplayPart::Inventory:
    case DisplayPart::Compass:
        return true;
    default:
        return false;
    }
}

} // namespace

// Prints what differs from the previous call, and TextPorts runs it before every read, so several
// changes within one turn give one screen. Without a display it returns early and the noted
// changes stay pending.
void TextScreen::Flush()
{
    if (m_display == nullptr)
        return;
    const bool mainShows = m_display->mainVisible;
    // The main window takes precedence: while it shows, the Welcome screen counts as hidden and is
    // printed anew once it is back.
    const bool welcomeShows = m_display->welcomeVisible && !mainShows;
    bool screenChanged = false;
    for (DisplayPart part : m_changed)
        screenChanged = screenChanged || ScreenPart(part);
    // Cleared even when the main window is hidden; nothing is lost, as the window's first showing
    // prints everything.
    m_changed.clear();

    const std::string& score = m_display->mainStatus.panels[2];
    if (mainShows && (!m_mainShown || screenChanged)) {
        m_out.Write(GameScreenText(*m_display));
        // The callback gets the trimmed text, and only along with a full screen. An empty
        // narration is not passed on.
        if (const std::string narration = Trimmed(m_display->screen.narrationText); !narration.empty() && m_onNarration)
            m_onNarration(narration);
        // The full screen has just printed caption and score, so both are remembered here;
        // otherwise the next call would take them for changes and print them again.
        m_caption = m_display->mainCaption;
        m_score = score;
    } else if (mainShows) {
        // Saving renames the game and an action may change the score without a turn's refresh.
        if (m_caption != m_display->mainCaption) {
            m_caption = m_display->mainCaption;
            m_out.Write("== " + m_caption + " ==\n");
        }
        if (m_score != score) {
            m_score = score;
            m_out.Write(score + "\n");
        }
    }
    if (welcomeShows) {
        const std::string text = WelcomeText(*m_display);
        if (!m_welcomeShown || text != m_welcomeText) {
            m_out.Write(text);
            m_status[0].clear(); // the screen shows its status text again
        }
        m_welcomeText = text;
    }
    // The flags are updated only after the decisions above have used their old values. The status
    // texts come last so that they stand below the screen, and so that the slot cleared for the
    // Welcome screen takes effect in this same call.
    m_mainShown = mainShows;
    m_welcomeShown = welcomeShows;
    PrintStatus(StatusBarId::Welcome);
    PrintStatus(StatusBarId::Main);
}

// Makes Flush treat the visible window as newly opened. The narration callback therefore runs
// again too, while an unchanged main status text is not repeated.
void TextScreen::ShowAgain()
{
    if (m_display == nullptr)
        return;
    m_mainShown = m_welcomeShown = false;
    m_welcomeText.clear();
    Flush();
}

void TextScreen::StatusChanged(StatusBarId)
{
    // Progress steps come and go; the text left standing is printed before the next read.
}

// Needs a display; Flush has tested that before calling. A text that came and went between two
// calls is never printed, and an emptied bar is remembered so that the same text can be announced
// again later.
void TextScreen::PrintStatus(StatusBarId bar)
{
    const bool main = bar == StatusBarId::Main;
    const StatusBarModel& model = main ? m_display->mainStatus : m_display->welcomeStatus;
    std::string& last = m_status[main ? 1 : 0];
    if (model.panels[0] == last)
        return;
    last = model.panels[0];
    if (!last.empty())
        m_out.Write("(" + last + ")\n");
}

void TextScreen::ShowNoDropCursor(bool shown)
{
    // Only the cursor's appearance is told; its going away prints nothing.
    if (shown)
        m_out.Write("(That cannot be done here.)\n");
}

} // namespace zolv::play
