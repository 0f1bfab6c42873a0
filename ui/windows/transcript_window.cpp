// transcript_window.cpp: the Transcript window's text, search and export.
#include "ui/windows/transcript_window.h"

#include "engine/common/files.h"
#include "ui/app/message_boxes.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace zolv::qt {

namespace {

/** Highlighting stops after this many places, so a search for one letter in a long game stays quick. */
constexpr int kMostHighlights = 2000;

// An entry with an empty location gets the bare "Turn 3", without the dash.
QString HeadingOf(const TranscriptEntry& entry)
{
    QString heading = QString("Turn %1").arg(entry.turn);
    if (!entry.location.empty())
        heading += " - " + QString::fromStdString(entry.location);
    return heading;
}

// Only what follows the last dot counts, in any case: "a.HTM" is a web page, "a.html.txt" is plain
// text.
bool IsHtmlFile(const std::filesystem::path& path)
{
    const QString suffix = QFileInfo(QString::fromStdString(path.string())).suffix().toLower();
    return suffix == "html" || suffix == "htm";
}

// The accessible name is passed apart from the text because the text may carry a mnemonic
// ampersand or dots, as in "&Export...". The parent owns the button.
QPushButton* MakeButton(const QString& text, const QString& name, const QString& accessible, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(accessible);
    return button;
}

} // namespace

// Keeps a reference to the session, which must therefore outlive the window. The first Refresh
// comes last because it writes to the view and reads the search field.
TranscriptWindow::TranscriptWindow(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName("TranscriptForm");
    setModal(false);
    setSizeGripEnabled(true);
    resize(560, 440);

    auto* searchLabel = new QLabel("&Search:", this);
    m_search = new QLineEdit(this);
    m_search->setObjectName("edSearch");
    m_search->setAccessibleName("Search");
    m_search->setClearButtonEnabled(true);
    // The buddy makes the label's mnemonic, Alt+S, move the focus to the field.
    searchLabel->setBuddy(m_search);
    m_findNext = MakeButton("&Find Next", "btnFindNext", "Find Next", this);
    // Enter anywhere but on another button finds the next turn.
    m_findNext->setDefault(true);

    m_view = new QTextBrowser(this);
    m_view->setObjectName("tvTranscript");
    m_view->setAccessibleName("Transcript");
    m_view->setOpenLinks(false);
    // A caret the arrow keys move, so the text can be read and selected without a mouse.
    m_view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Text is only ever appended or rebuilt by the window itself, so an undo history would just
    // grow with the transcript.
    m_view->setUndoRedoEnabled(false);

    m_result = new QLabel(this);
    m_result->setObjectName("lblResult");
    m_result->setAccessibleName("Search result");
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_export = MakeButton("&Export...", "btnExport", "Export", this);
    m_close = MakeButton("Close", "btnClose", "Close", this);

    auto* top = new QHBoxLayout;
    top->addWidget(searchLabel);
    top->addWidget(m_search, 1);
    top->addWidget(m_findNext);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_result, 1);
    bottom->addWidget(m_export);
    bottom->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_view, 1);
    layout->addLayout(bottom);
    setTabOrder(m_search, m_findNext);
    setTabOrder(m_findNext, m_view);
    setTabOrder(m_view, m_export);
    setTabOrder(m_export, m_close);

    connect(m_findNext, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(m_export, &QPushButton::clicked, this, [this] { Export(); });
    // Escape closes the window as QDialog does; Close does the same.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // A changed query starts again from the first turn that matches, and the old message no longer
    // applies to it.
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        m_found = -1;
        m_result->clear();
        Highlight();
    });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        m_search->setFocus();
        m_search->selectAll();
    });
    Refresh();
}

// Picks the cheapest way to catch up: nothing, appending the new turns, or rebuilding. With
// sequences 5, 6, 7 shown and 5 to 8 now held, only 8 is appended; if 6 to 8 are held, the first
// number differs and everything is rebuilt.
void TranscriptWindow::Refresh()
{
    const std::string& title = m_session.Display().applicationTitle;
    setWindowTitle(title.empty() ? QString("Transcript") : "Transcript - " + QString::fromStdString(title));
    const auto& entries = m_session.GameTranscript().Entries();
    const std::size_t shown = m_starts.size();
    // m_starts has one element per shown entry, so its size is the count shown. The two size tests
    // must come first: they keep front() and entries[shown - 1] within the list.
    const bool prefix = shown > 0 && shown <= entries.size() && entries.front().sequence == m_firstShown &&
        entries[shown - 1].sequence == m_lastShown;
    // Returning here leaves the caret and scroll position alone, which matters because FindNext
    // calls Refresh on each search.
    if (prefix && shown == entries.size())
        return;
    if (shown == 0 && entries.empty())
        return;
    if (prefix) {
        Append(shown);
    } else {
        Rebuild();
    }
    // Recorded after the text is updated, since the next Refresh compares against these numbers to
    // tell whether the shown turns still begin the transcript.
    m_firstShown = entries.empty() ? 0 : entries.front().sequence;
    m_lastShown = entries.empty() ? 0 : entries.back().sequence;
    // The newest turn is where a reader looks first.
    QTextCursor end(m_view->document());
    end.movePosition(QTextCursor::End);
    m_view->setTextCursor(end);
    m_view->ensureCursorVisible();
    Highlight();
}

// Entry indices may have shifted, so the last found index is dropped. m_starts must be empty
// before Append, which takes that to mean no separator is needed before the first heading.
void TranscriptWindow::Rebuild()
{
    m_view->clear();
    m_starts.clear();
    m_found = -1;
    Append(0);
}

// Keeps m_starts[i] at the heading of entries[i], so from must equal the number of entries already
// shown.
void TranscriptWindow::Append(std::size_t from)
{
    const auto& entries = m_session.GameTranscript().Entries();
    QTextCursor cursor(m_view->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    // Passed explicitly with each block and line so that the heading's bold does not carry over
    // into the narration.
    const QTextCharFormat body;
    cursor.beginEditBlock();
    for (std::size_t i = from; i < entries.size(); ++i) {
        const TranscriptEntry& entry = entries[i];
        if (!m_starts.empty()) {
            // A blank line between turns, as in the plain text export.
            cursor.insertBlock(QTextBlockFormat(), body);
            cursor.insertBlock(QTextBlockFormat(), body);
        }
        // Taken before the heading is inserted, as insertText moves the cursor. If "Turn 1" is
        // followed by the single line "Hi", the first start is 0 and the second 11: 6 + 2
        // characters and three block breaks.
        m_starts.push_back(cursor.position());
        cursor.insertText(HeadingOf(entry), heading);
        for (const QString& line : EngineText(entry.text).split('\n')) {
            cursor.insertBlock(QTextBlockFormat(), body);
            cursor.insertText(line, body);
        }
    }
    cursor.endEditBlock();
}

// Extra selections are drawn over the text without changing the document, so positions in m_starts
// stay valid. An empty query passes an empty list, which removes the old marks.
void TranscriptWindow::Highlight()
{
    QList<QTextEdit::ExtraSelection> selections;
    const QString query = m_search->text();
    if (!query.isEmpty()) {
        QTextCharFormat marked;
        marked.setBackground(Qt::yellow);
        marked.setForeground(Qt::black);
        QTextCursor at = m_view->document()->find(query, 0);
        while (!at.isNull() && selections.size() < kMostHighlights) {
            selections.append({at, marked});
            // Continues from the end of the last match, so matches never overlap: "aa" in "aaaa"
            // is marked twice.
            at = m_view->document()->find(query, at);
        }
    }
    m_view->setExtraSelections(selections);
}

// Steps from turn to turn, not from match to match. Refresh runs first so that m_starts covers
// each index the search can return.
bool TranscriptWindow::FindNext()
{
    Refresh();
    const QString query = m_search->text();
    if (query.isEmpty()) {
        m_result->setText("Type the words to find.");
        return false;
    }
    const Transcript& transcript = m_session.GameTranscript();
    const std::vector<std::size_t> found = transcript.Search(query.toStdString());
    if (found.empty()) {
        m_found = -1;
        m_result->setText(QString("No turn holds \"%1\".").arg(query));
        return false;
    }
    // The indices must be ascending for upper_bound. With 2, 5 and 9 found and m_found at 5, next
    // is 9; the search after that reaches the end and wraps to 2.
    auto next = found.begin();
    if (m_found >= 0)
        next = std::upper_bound(found.begin(), found.end(), static_cast<std::size_t>(m_found));
    if (next == found.end())
        next = found.begin();
    const std::size_t index = *next;
    m_found = static_cast<int>(index);

    // The first place in the turn that holds the words, else its heading.
    const int start = m_starts[index];
    const int end = index + 1 < m_starts.size() ? m_starts[index + 1] : m_view->document()->characterCount();
    QTextCursor at = m_view->document()->find(query, start);
    // The document search runs on past this turn. For a turn from 0 to 11, a hit ending at 14
    // belongs to a later one, so the caret goes to the heading at 0 instead.
    if (at.isNull() || at.selectionEnd() > end) {
        at = QTextCursor(m_view->document());
        at.setPosition(start);
    }
    m_view->setTextCursor(at);
    m_view->ensureCursorVisible();
    const TranscriptEntry& entry = transcript.Entries()[index];
    // Shows the entry's own turn number, not its index, then its rank among the matches: index 5
    // in 2, 5, 9 gives "2 of 3".
    m_result->setText(QString("Turn %1: %2 of %3 turns found")
                          .arg(entry.turn)
                          .arg(next - found.begin() + 1)
                          .arg(found.size()));
    return true;
}

void TranscriptWindow::Export()
{
    QFileDialog dialog(this, "Export Transcript");
    dialog.setObjectName("dlgExport");
    // Qt's own dialog, as the player's other file dialogs.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QString text = "Plain text (*.txt)";
    const QString html = "Web page (*.html *.htm)";
    dialog.setNameFilters({text, html, "All files (*)"});
    dialog.setDefaultSuffix("txt");
    // The default suffix is added to a name typed without one, and ExportTo chooses the format by
    // suffix. "story" under the web page filter thus becomes "story.html" and is written as HTML.
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog, html](const QString& filter) { dialog.setDefaultSuffix(filter == html ? "html" : "txt"); });
    dialog.selectFile("Transcript.txt");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ExportTo(std::filesystem::path(dialog.selectedFiles().front().toStdString()));
}

// Reads the session's transcript rather than the view, so turns added since the last Refresh are
// exported too. On failure it returns false only after the player has dismissed the warning.
bool TranscriptWindow::ExportTo(const std::filesystem::path& path)
{
    const Transcript& transcript = m_session.GameTranscript();
    const std::string& title = m_session.Display().applicationTitle;
    const std::string text = IsHtmlFile(path) ? transcript.Html(title.empty() ? "Transcript" : title)
                                              : transcript.PlainText();
    const QString name = QString::fromStdString(path.string());
    if (!WriteFileAtomically(path, text)) {
        m_result->setText("The transcript was not written.");
        QMessageBox::warning(this, windowTitle(), QString("The transcript could not be written to %1.").arg(name));
        return false;
    }
    m_result->setText(QString("%1 turns written to %2").arg(transcript.Entries().size()).arg(name));
    return true;
}

// Searches and exports share this label, and it is empty again once the search text changes.
QString TranscriptWindow::Result() const
{
    return m_result->text();
}

} // namespace zolv::qt
