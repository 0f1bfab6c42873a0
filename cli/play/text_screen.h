// text_screen.h: the windows' contents in text: what changed is printed before the next line is read.
#pragma once

#include "engine/app/display_model.h"
#include "engine/ports/application.h"
#include "engine/ports/display.h"
#include "engine/ports/status.h"
#include "engine/ports/window_places.h"
#include "printed_text.h"

#include <functional>
#include <set>
#include <string>

namespace zolv::play {

// The display, status and application ports. Changes are collected and
// printed by Flush: the whole game screen after a turn changed any of its
// panes, lists or compass; the Welcome screen when it comes up or changes;
// the first status panel's text whenever it changes. A terminal has no
// window places: the settings file keeps the ones it was read with.
class TextScreen : public StatusPort, public DisplayPort, public Application, public WindowPlaces {
public:
    explicit TextScreen(PrintedText& out) : m_out(out) {}

    // The display model to render; set once the session exists.
    void Watch(const DisplayModel& display) { m_display = &display; }
    // Prints what changed since the last flush.
    void Flush();
    // Prints the screen that shows now, changed or not.
    void ShowAgain();
    bool Ended() const { return m_ended; }
    // Told the narration (as printed) each time the game screen is printed with one.
    void SetOnNarration(std::function<void(const std::string&)> onNarration)
    {
        m_onNarration = std::move(onNarration);
    }

    void StatusChanged(StatusBarId bar) override;
    void SetBusy(bool) override {}
    void Wait(int) override {}
    void ShowNoDropCursor(bool shown) override;
    void DisplayChanged(DisplayPart part) override { m_changed.insert(part); }
    void EndProgram() override { m_ended = true; }
    void StoreWindowPlaces(Settings&) override {}

private:
    void PrintStatus(StatusBarId bar);

    PrintedText& m_out;
    const DisplayModel* m_display = nullptr;
    std::set<DisplayPart> m_changed;
    bool m_mainShown = false;
    bool m_welcomeShown = false;
    std::string m_caption;
    std::string m_score;
    std::string m_welcomeText;
    std::string m_status[2];
    bool m_ended = false;
    std::function<void(const std::string&)> m_onNarration;
};

} // namespace zolv::play
