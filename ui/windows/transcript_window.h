// transcript_window.h: the Transcript window: the turns' narration to read, search and export.
#pragma once

#include "engine/app/session.h"

#include <QDialog>

#include <cstdint>
#include <filesystem>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace zolv::qt {

/**
 * Shows the session's transcript, read-only: a heading "Turn N - Location"
 * per turn and its narration. Enter in the window finds the next turn that
 * holds the search text (every place it stands is highlighted); Export
 * writes the transcript as a web page (.html, .htm) or as plain text.
 */
class TranscriptWindow : public QDialog {
public:
    explicit TranscriptWindow(Session& session, QWidget* parent = nullptr);

    /** Shows the transcript as it is now; turns added since the last look are appended. */
    void Refresh();
    /** Goes to the next turn (after the one found last, round to the first) holding the search text. */
    bool FindNext();
    /** Asks for a file and exports to it. */
    void Export();
    /** Writes the transcript to path: HTML when the name ends in .html or .htm, else plain text. */
    bool ExportTo(const std::filesystem::path& path);

    QTextBrowser& View() const { return *m_view; }
    QLineEdit& SearchField() const { return *m_search; }
    /** What the last search or export said. */
    QString Result() const;
    /** The transcript entry found last; -1 before a search finds one. */
    int FoundEntry() const { return m_found; }

private:
    void Rebuild();
    void Append(std::size_t from);
    void Highlight();

    Session& m_session;
    QTextBrowser* m_view;
    QLineEdit* m_search;
    QPushButton* m_findNext;
    QPushButton* m_export;
    QPushButton* m_close;
    QLabel* m_result;
    /** The document position of each shown entry's heading. */
    std::vector<int> m_starts;
    /** The sequence numbers of the first and last entry shown (0 when none). */
    std::uint64_t m_firstShown = 0;
    std::uint64_t m_lastShown = 0;
    int m_found = -1;
};

} // namespace zolv::qt
