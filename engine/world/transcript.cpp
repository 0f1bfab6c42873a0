// transcript.cpp: keeping, searching and exporting the turns' narration.
#include "engine/world/transcript.h"

#include <algorithm>

namespace zolv {

namespace {

// Keeps narrated turns in order of their sequence numbers, with the oldest at the front, and turns
// them into search results, plain text or an HTML page. Add and DropFrom keep a running byte total
// by adding and subtracting the size of an entry, so an entry's strings must not change while it
// is stored. Both exports use the same headings and line splitting; the HTML one escapes the text
// before putting its own tags around it.
std::size_t EntryBytes(const TranscriptEntry& entry)
{
    return sizeof(TranscriptEntry) + entry.location.size() + entry.text.size();
}

// Folds only the ASCII letters, whatever the locale. Bytes of UTF-8 characters pass unchanged, so
// "É" and "é" do not match in a search.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Holds(std::string_view text, std::string_view query)
{
    const auto it = std::search(text.begin(), text.end(), query.begin(), query.end(),
                                [](char a, char b) { return Lower(a) == Lower(b); });
    return it != text.end();
}

/** The narration's lines, "\r\n" and lone "\r" or "\n" all ending a line. */
std::vector<std::string> Lines(std::string_view text)
{
    // Starting with one line means that empty text gives one empty line, and "a\r\n\r\nb" gives
    // "a", "" and "b".
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

std::string Heading(const TranscriptEntry& entry)
{
    std::string heading = "Turn " + std::to_string(entry.turn);
    if (!entry.location.empty())
        heading += " - " + entry.location;
    return heading;
}

} // namespace

void Transcript::Add(int turn, int room, std::string location, std::string text)
{
    if (text.empty())
        return;
    // The number is drawn only for text that is kept, and it rises with each entry, which lets
    // DropFrom stop at the first smaller one.
    TranscriptEntry entry{m_next++, turn, room, std::move(location), std::move(text)};
    m_bytes += EntryBytes(entry);
    m_entries.push_back(std::move(entry));
    // The newest entry stays even if it alone exceeds the byte limit.
    while (m_entries.size() > 1 && (m_entries.size() > kTranscriptTurns || m_bytes > kTranscriptBytes)) {
        m_bytes -= EntryBytes(m_entries.front());
        m_entries.pop_front();
    }
}

void Transcript::DropFrom(std::uint64_t sequence)
{
    // With entries 4, 5 and 6, a sequence of 5 removes 6 and 5 and leaves 4.
    while (!m_entries.empty() && m_entries.back().sequence >= sequence) {
        m_bytes -= EntryBytes(m_entries.back());
        m_entries.pop_back();
    }
}

std::vector<std::size_t> Transcript::Search(std::string_view query) const
{
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // The results are positions, not sequence numbers, so they stop fitting once Add or
        // DropFrom removes entries.
        if (query.empty() || Holds(m_entries[i].text, query) || Holds(m_entries[i].location, query))
            found.push_back(i);
    }
    return found;
}

std::string Transcript::PlainText() const
{
    std::string out;
    for (const TranscriptEntry& entry : m_entries) {
        out += Heading(entry) + "\n";
        for (const std::string& line : Lines(entry.text))
            out += line + "\n";
        out += "\n";
    }
    return out;
}

std::string Transcript::Html(std::string_view title) const
{
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + HtmlEscaped(title) +
        "</title>\n</head>\n<body>\n<h1>" + HtmlEscaped(title) + "</h1>\n";
    for (const TranscriptEntry& entry : m_entries) {
        out += "<h2>" + HtmlEscaped(Heading(entry)) + "</h2>\n";
        // A blank line ends a paragraph; other line ends become line breaks inside it.
        std::string paragraph;
        const auto flush = [&] {
            // Skipping empty paragraphs lets leading or repeated blank lines pass without leaving
            // empty tags.
            if (!paragraph.empty())
                out += "<p>" + paragraph + "</p>\n";
            paragraph.clear();
        };
        for (const std::string& line : Lines(entry.text)) {
            if (line.empty()) {
                flush();
                continue;
            }
            if (!paragraph.empty())
                paragraph += "<br>\n";
            // Escaped line by line, so the break tags added between lines remain markup.
            paragraph += HtmlEscaped(line);
        }
        flush();
    }
    return out + "</body>\n</html>\n";
}

std::string HtmlEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Each character is replaced in a single pass, so the ampersand of a new "&lt;" is not
        // escaped again.
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

} // namespace zolv
