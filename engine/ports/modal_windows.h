// modal_windows.h: modal windows other than message boxes, and the help engine.
#pragma once

#include <filesystem>

namespace zolv {

/** What the user chose in the Getting Started prompt. */
struct GettingStartedAnswer {
    bool showNow = false;      // "Show Me Now!" rather than "Maybe Later..."
    bool dontAskAgain = false; // "Don't ask me again" ticked
};

class ModalWindows {
public:
    virtual ~ModalWindows() = default;
    /** Shows the Getting Started prompt and returns when it closes. */
    virtual GettingStartedAnswer ShowGettingStarted() = 0;
    /** Opens the application help at a context (1 Getting Started, 12 to 15 the Welcome buttons). */
    virtual void OpenHelp(int context) = 0;
    /**
     * Opens a document file with the desktop's viewer for its kind; false when
     * it could not be opened. The engine has already checked the file; the
     * front end never runs it as a program.
     */
    virtual bool OpenDocument(const std::filesystem::path& file) = 0;
};

} // namespace zolv
