// progress.h: the progress display in a status bar (begin, step, finish).
#pragma once

#include "engine/app/display_model.h"
#include "engine/ports/status.h"

#include <string>

namespace zolv {

/** Default pause after "Finished!" is shown, in milliseconds. */
inline constexpr int kFinishPauseMs = 500;

/**
 * Progress shown in one status bar: the first panel's text and a percentage
 * that never exceeds 100. The bar is repainted after every change.
 */
class Progress {
public:
    /** The pause is read at every finish, so callers may set it to 0 around a redraw. */
    Progress(StatusBarModel& bar, StatusBarId id, StatusPort& port, const int& finishPauseMs);

    void Begin(const std::string& text);
    void Step(const std::string& text, int percent);
    void Finish();
    /** Sets the first panel's text and repaints. */
    void SetText(const std::string& text);

private:
    StatusBarModel& m_bar;
    StatusBarId m_id;
    StatusPort& m_port;
    const int& m_finishPauseMs;
};

} // namespace zolv
