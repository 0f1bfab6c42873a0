// transcript.h: the narration of every turn since the game started or was loaded, with its turn and location.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace zolv {

/** At most this many turns are kept; the oldest go first. */
inline constexpr std::size_t kTranscriptTurns = 10'000;
/** At most about this many bytes of narration are kept; the oldest turns go first. */
inline constexpr std::size_t kTranscriptBytes = 16u * 1024 * 1024;

/** One turn's narration as the narration pane showed it. */
struct TranscriptEntry {
    /** Counts every entry ever added in this session, so an entry is known after older ones dropped. */
    std::uint64_t sequence = 0;
    /** The turn counter while the turn was played (0 for the introduction). */
    int turn = 0;
    /** The player's room when the narration was shown, and its name without the angle brackets. */
    int room = 0;
    std::string location;
    /** Paragraphs separated by "\r\n\r\n", lines by "\r\n", as the pane shows them. */
    std::string text;
};

/**
 * The transcript of the game in memory: kept by the session, emptied when a
 * game is started, opened or loaded, and cut back by an undo to the turn it
 * returns to. Bounded by kTranscriptTurns and kTranscriptBytes.
 */
class Transcript {
public:
    /** Adds a turn's narration (an empty one is not kept); drops the oldest turns beyond the bounds. */
    void Add(int turn, int room, std::string location, std::string text);
    void Clear() { m_entries.clear(); m_bytes = 0; }
    /** The sequence number the next entry will get: entries from it on are later than now. */
    std::uint64_t NextSequence() const { return m_next; }
    /** Drops the entries numbered sequence and later (the turns an undo took back). */
    void DropFrom(std::uint64_t sequence);

    const std::deque<TranscriptEntry>& Entries() const { return m_entries; }
    std::size_t Bytes() const { return m_bytes; }

    /** Positions in Entries() of the turns whose location or text holds query, ASCII letters in any case; all for "". */
    std::vector<std::size_t> Search(std::string_view query) const;

    /** Plain text: per turn a line "Turn N - Location", the narration, a blank line; lines end in "\n". */
    std::string PlainText() const;
    /** A whole HTML page titled title: per turn a heading and a paragraph per narration paragraph, all escaped. */
    std::string Html(std::string_view title) const;

private:
    std::deque<TranscriptEntry> m_entries;
    std::size_t m_bytes = 0;
    std::uint64_t m_next = 1;
};

/** Text for HTML: &, <, >, " and ' escaped. */
std::string HtmlEscaped(std::string_view text);

} // namespace zolv
