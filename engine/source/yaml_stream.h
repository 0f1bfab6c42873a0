// yaml_stream.h: a YAML text read event by event (libyaml), its parts built into small nodes one at a time.
#pragma once

#include "engine/source/problem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zolv::source {

struct NodeData;
struct NodePair;

/**
 * A part of the YAML text: null, a scalar, a list or a map. A handle into the nodes its stream
 * built; an empty handle (false) stands for a part that is not there, such as a missing key.
 * Tags follow the usual reading of YAML: "?" for a plain scalar, "!" for a quoted one, "" for null.
 */
class Node {
public:
    Node() = default;
    explicit Node(const NodeData* data) : m_data(data) {}

    explicit operator bool() const { return m_data != nullptr; }
    bool IsNull() const;
    bool IsScalar() const;
    bool IsSequence() const;
    bool IsMap() const;
    /** The text of a scalar; empty for anything else. */
    const std::string& Scalar() const;
    const std::string& Tag() const;
    /** Where the part was written (1-based); unknown for an empty handle. */
    SourceMark Mark() const;
    /** Items of a list or pairs of a map; 0 otherwise. */
    std::size_t size() const;
    /** The value of the first pair of a map whose key is a scalar of that text; empty if none. */
    Node operator[](std::string_view key) const;
    /** An item of a list; empty if there is none. */
    Node operator[](std::size_t index) const;
    /** The items of a list; none for anything else. */
    const std::vector<Node>& Items() const;
    /** The pairs of a map in the order written; none for anything else. */
    const std::vector<NodePair>& Pairs() const;
    /** The same part: an alias gives the part its anchor names. */
    bool is(const Node& other) const { return m_data == other.m_data; }

private:
    const NodeData* m_data = nullptr;
};

struct NodePair {
    Node first;
    Node second;
};

/** A text that is not YAML, or YAML the reader refuses; message is the cause without "not valid YAML". */
struct YamlError {
    SourceMark mark;
    std::string message;
};

/**
 * Reads the first document of a YAML text. The caller walks its top levels by events and builds each
 * part it wants whole (a row, a procedure) with Build; EndPart lets go of the parts built since the last
 * call, unless one of them defined an anchor that a later alias may name. Throws YamlError.
 * Marks count lines and columns as a person reads them in an editor showing bytes: columns are bytes
 * from the start of the line, and only line feeds end lines.
 */
class YamlStream {
public:
    enum class Event { StreamEnd, DocumentEnd, SequenceStart, SequenceEnd, MapStart, MapEnd, Scalar, Alias };

    /** Reads text; firstLine lines came before it (a part of a longer text that begins at a line). */
    explicit YamlStream(std::string_view text, int firstLine = 0);
    ~YamlStream();
    YamlStream(const YamlStream&) = delete;
    YamlStream& operator=(const YamlStream&) = delete;

    /** Moves to the first document's top part; false when the text holds no document. */
    bool StartDocument();
    /** The kind of the next event, which stays next. */
    Event Peek();
    /** Whether the next event (a list, map or scalar) defines an anchor. */
    bool PeekAnchored();
    /** Takes the next event, the start or end of a list or map whose parts are then read one by one. */
    void Next();
    /** Builds the next part whole; depth is the number of lists and maps around it. */
    Node Build(int depth);
    void EndPart();
    /** Reads to the end of the document, so that faults after its last part are found too. */
    void FinishDocument();
    /** Reads to the end of the document; false when the text goes on after it (another document, or more). */
    bool FinishText();
    /** Whether a part read so far defined an anchor. */
    bool SawAnchor() const;

    /** How deep a part may lie, the top part at depth 1: far beyond any game, short of exhausting memory. */
    static constexpr int kMaxDepth = 499;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

/** The first document of a text built whole (small texts only); an empty handle when there is none. */
class YamlDocument {
public:
    explicit YamlDocument(std::string_view text);
    const Node& Root() const { return m_root; }

private:
    YamlStream m_stream;
    Node m_root;
};

} // namespace zolv::source
