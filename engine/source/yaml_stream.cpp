// yaml_stream.cpp: the YAML reader over libyaml's events.
#include "engine/source/yaml_stream.h"

#include <yaml.h>

#include <deque>
#include <unordered_map>

namespace zolv::source {

// Reads YAML text as a stream of libyaml events and, on request, builds trees of nodes from them.
// Text that libyaml would refuse or break into other lines is rewritten first, and values and
// positions are translated back to the original. One event is held at a time: Fetch fills it and
// Take frees it. Build turns events into NodeData owned by the stream; a Node is only a pointer to
// one, so it must not outlive the stream. Callers begin with StartDocument, then peek, step or
// build, calling EndPart once a part's nodes are no longer needed.
struct NodeData {
    enum class Kind : std::uint8_t { Null, Scalar, Sequence, Map };
    Kind kind = Kind::Null;
    SourceMark mark;
    std::string tag;
    std::string scalar;
    std::vector<Node> items;
    std::vector<NodePair> pairs;
};

namespace {

// The accessors return references, so a node of another kind needs something lasting to refer to.
// These empty values serve for that, and asking a node for the wrong kind gives an empty result
// instead of an error.
const std::string kEmpty;
const std::vector<Node> kNoItems;
const std::vector<NodePair> kNoPairs;

// The length of the valid UTF-8 sequence at pos and its code point; 0 when the bytes there are none.
std::size_t Utf8At(std::string_view text, std::size_t pos, char32_t& code)
{
    // pos must be inside the text. For the bytes C3 A9 the lead gives 0x03 and the second byte
    // gives 0x29, so code becomes 0xE9 and the result is 2. When the result is 0, code may hold a
    // partial value and means nothing.
    const auto c = static_cast<unsigned char>(text[pos]);
    std::size_t extra = 0;
    if (c < 0x80) {
        code = c;
        return 1;
    }
    // C0 and C1 are left out because they could only begin an overlong form of an ASCII character.
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        code = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        code = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        code = c & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is no sequence; its bytes are then handled one by
    // one.
    if (pos + extra >= text.size())
        return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto cc = static_cast<unsigned char>(text[pos + k]);
        if ((cc & 0xC0u) != 0x80u)
            return 0;
        code = (code << 6) | (cc & 0x3Fu);
    }
    // Refuses overlong forms, surrogates and values past Unicode's end. E0 80 80 decodes to 0,
    // below 0x800, and F4 90 80 80 to 0x110000; both give 0.
    if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
        return 0;
    return extra + 1;
}

void AppendUtf8(std::string& out, char32_t code)
{
    // The code point is not checked here. U+F00E9, for example, comes out as F3 B0 83 A9.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// libyaml takes only valid UTF-8 without control characters, and reads a few characters as line breaks
// that this format keeps as text. Such bytes and characters are handed to it as characters of a private
// range that the text does not use, one character for each, and changed back in the values it gives.
// Slots in the range: a byte that is no UTF-8 (0x80 to 0xFF) at its own value, an ASCII control character
// at 0x100 plus its code, a C1 control at 0x200 plus its offset from 0x80, and a few single characters.
constexpr char32_t kPageSize = 0x1000;
constexpr char32_t kFirstPage = 0xF0000;
constexpr int kPages = 32; // up to U+10FFFF

// The slot for the unit at pos (of length bytes, code point code, or 0 bytes when no UTF-8); -1 if it passes.
int EscapeSlot(std::string_view text, std::size_t pos, std::size_t length, char32_t code)
{
    // Tested first, since code means nothing for a length of 0. Such a byte is at least 0x80,
    // because ASCII bytes decode with length 1.
    if (length == 0)
        return static_cast<unsigned char>(text[pos]);
    if (length == 1) {
        if (code == '\t' || code == '\n' || (code >= 0x20 && code < 0x7F))
            return -1;
        // A carriage return ends a line only before a line feed.
        if (code == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
            return -1;
        return 0x100 + static_cast<int>(code);
    }
    if (code >= 0x80 && code <= 0x9F)
        return 0x200 + static_cast<int>(code - 0x80);
    switch (code) {
    case 0x2028:
        return 0x300;
    case 0x2029:
        return 0x301;
    case 0xFEFF:
        // At the very start it is the byte order mark, which libyaml skips itself; anywhere else
        // it is text and has to be kept.
        return pos == 0 ? -1 : 0x302;
    case 0xFFFE:
        return 0x303;
    case 0xFFFF:
        return 0x304;
    default:
        return -1;
    }
}

void AppendSlot(std::string& out, int slot)
{
    // The inverse of EscapeSlot. Slot 0xE9 gives back the lone byte E9, slot 0x101 the control
    // character 0x01, and slot 0x205 the character U+0085 as UTF-8.
    if (slot < 0x100) {
        out += static_cast<char>(slot);
    } else if (slot < 0x200) {
        out += static_cast<char>(slot - 0x100);
    } else if (slot < 0x300) {
        AppendUtf8(out, static_cast<char32_t>(0x80 + slot - 0x200));
    } else {
        // The order must match the slots from 0x300 up in EscapeSlot: slot 0x302 is index 2,
        // U+FEFF.
        static constexpr char32_t kSingles[] = {0x2028, 0x2029, 0xFEFF, 0xFFFE, 0xFFFF};
        AppendUtf8(out, kSingles[slot - 0x300]);
    }
}

} // namespace

// ---- Node

bool Node::IsNull() const
{
    // A default Node and a null written in the text both count as null, so a missing key and a key
    // with a null value look alike here. Only the written one has a position of its own.
    return m_data == nullptr || m_data->kind == NodeData::Kind::Null;
}

bool Node::IsScalar() const
{
    return m_data != nullptr && m_data->kind == NodeData::Kind::Scalar;
}

bool Node::IsSequence() const
{
    return m_data != nullptr && m_data->kind == NodeData::Kind::Sequence;
}

bool Node::IsMap() const
{
    return m_data != nullptr && m_data->kind == NodeData::Kind::Map;
}

const std::string& Node::Scalar() const
{
    return IsScalar() ? m_data->scalar : kEmpty;
}

const std::string& Node::Tag() const
{
    return m_data != nullptr ? m_data->tag : kEmpty;
}

SourceMark Node::Mark() const
{
    return m_data != nullptr ? m_data->mark : SourceMark{};
}

std::size_t Node::size() const
{
    if (IsSequence())
        return m_data->items.size();
    if (IsMap())
        return m_data->pairs.size();
    return 0;
}

Node Node::operator[](std::string_view key) const
{
    // A linear search in text order, so of two equal keys the first wins, though Pairs still holds
    // both. Keys that are lists, maps or nulls are passed over; an unquoted null used as a key is
    // therefore not found under "null".
    for (const NodePair& pair : Pairs()) {
        if (pair.first.IsScalar() && pair.first.Scalar() == key)
            return pair.second;
    }
    return Node();
}

Node Node::operator[](std::size_t index) const
{
    const std::vector<Node>& items = Items();
    // An index past the end, or a node that is no sequence, gives a null node.
    return index < items.size() ? items[index] : Node();
}

const std::vector<Node>& Node::Items() const
{
    return IsSequence() ? m_data->items : kNoItems;
}

const std::vector<NodePair>& Node::Pairs() const
{
    return IsMap() ? m_data->pairs : kNoPairs;
}

// ---- YamlStream

struct YamlStream::Impl {
    // Only a view: the caller's text must stay alive and unchanged as long as the stream, since
    // both the parser and MarkAt go on reading it.
    std::string_view original;
    std::string escaped; // the text libyaml reads when original needs escaping
    bool escaping = false;
    // First code point of the private page chosen by Prepare; a slot is written as base plus its
    // number. It has a meaning only while escaping is true.
    char32_t base = 0;
    // Only ASCII: libyaml's columns are byte columns.
    bool ascii = true;

    yaml_parser_t parser{};
    yaml_event_t event{};
    // True while event holds a parsed event that has not been freed.
    bool have = false;

    // Nodes of the part being built; kept ones hold anchors that later aliases may name.
    using Arena = std::deque<NodeData>;
    // A deque, because growing it at the end leaves existing elements where they are. Nodes and
    // the anchor map point straight at them.
    std::unique_ptr<Arena> arena = std::make_unique<Arena>();
    // How many nodes of the arena the current part uses. Those beyond are left from earlier parts
    // and are reused, buffers included.
    std::size_t used = 0;
    // Concerns the current part only and is reset by EndPart, whereas sawAnchor stays set once any
    // anchor was met.
    bool anchored = false;
    std::vector<std::unique_ptr<Arena>> kept;
    std::unordered_map<std::string, const NodeData*> anchors;
    bool sawAnchor = false;

    // A list or map whose end event has not come yet. For a map, key waits here until its value is
    // complete.
    struct Open {
        NodeData* node;
        bool haveKey;
        Node key;
    };
    std::vector<Open> open;

    // Where libyaml's character count stands in the original text.
    struct Cursor {
        std::size_t index = 0; // characters (units) passed
        std::size_t byte = 0;
        int line = 0;
        std::size_t lineStart = 0;
    };
    Cursor start;
    // The last position MarkAt worked out. Marks mostly move forward, so continuing from here
    // avoids counting from the start of the text each time.
    Cursor cursor;
    int firstLine = 0;

    Impl(std::string_view text, int lines) : original(text), firstLine(lines)
    {
        // Must come before the parser is set up. Prepare may throw, and the destructor does not
        // run for a constructor that throws, so an initialized parser would leak.
        Prepare();
        yaml_parser_initialize(&parser);
        const std::string_view input = escaping ? std::string_view(escaped) : original;
        yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(input.data()), input.size());
        // A byte order mark is skipped, not counted.
        if (original.substr(0, 3) == "\xEF\xBB\xBF")
            start.byte = start.lineStart = 3;
        cursor = start;
    }

    ~Impl()
    {
        if (have)
            yaml_event_delete(&event);
        yaml_parser_delete(&parser);
    }

    void Prepare()
    {
        // The first pass finds out whether escaping is needed and which private pages the text
        // itself uses. The second pass writes the escaped copy, and is skipped for text that
        // libyaml can read as it is.
        bool needed = false;
        std::uint32_t pagesUsed = 0;
        ascii = true;
        for (std::size_t pos = 0; pos < original.size();) {
            // Most of a source is printable ASCII.
            const auto c = static_cast<unsigned char>(original[pos]);
            if ((c >= 0x20 && c < 0x7F) || c == '\n') {
                ++pos;
                continue;
            }
            if (c >= 0x80)
                ascii = false;
            char32_t code = 0;
            const std::size_t length = Utf8At(original, pos, code);
            if (EscapeSlot(original, pos, length, code) >= 0)
                needed = true;
            // One bit for each page: U+F1234 is 0x1234 past the first page and sets bit 1. The
            // last code point, U+10FFFF, sets bit 31.
            if (length == 4 && code >= kFirstPage)
                pagesUsed |= 1u << ((code - kFirstPage) / kPageSize);
            pos += length == 0 ? 1 : length;
        }
        if (!needed)
            return;
        int page = 0;
        // Takes the lowest page without a character of the text in it, so that Restore cannot
        // mistake the text's own characters for escaped ones.
        while (page < kPages && (pagesUsed & (1u << page)) != 0)
            ++page;
        if (page == kPages)
            throw YamlError{{1, 1}, "the text holds characters of every private range the reader needs"};
        escaping = true;
        base = kFirstPage + static_cast<char32_t>(page) * kPageSize;
        escaped.reserve(original.size() + 64);
        for (std::size_t pos = 0; pos < original.size();) {
            char32_t code = 0;
            const std::size_t length = Utf8At(original, pos, code);
            const int slot = EscapeSlot(original, pos, length, code);
            // Each unit becomes exactly one character. libyaml's character index therefore means
            // the same in the escaped and the original text, which MarkAt relies on.
            if (slot >= 0)
                AppendUtf8(escaped, base + static_cast<char32_t>(slot));
            else
                escaped.append(original.substr(pos, length));
            pos += length == 0 ? 1 : length;
        }
    }

    // A value from libyaml with escaped units changed back.
    std::string Restore(const unsigned char* value, std::size_t size) const
    {
        const std::string_view text(reinterpret_cast<const char*>(value), size);
        if (!escaping)
            return std::string(text);
        std::string out;
        out.reserve(size);
        for (std::size_t pos = 0; pos < size;) {
            const auto c = static_cast<unsigned char>(text[pos]);
            // Code points from U+F0000 up begin with F3 or F4 in UTF-8, so smaller bytes can be
            // copied without decoding.
            if (c >= 0xF3) {
                char32_t code = 0;
                const std::size_t length = Utf8At(text, pos, code);
                if (length == 4 && code >= base && code < base + kPageSize) {
                    AppendSlot(out, static_cast<int>(code - base));
                    pos += 4;
                    continue;
                }
            }
            out += static_cast<char>(c);
            ++pos;
        }
        return out;
    }

    SourceMark MarkAt(const yaml_mark_t& mark)
    {
        // Lone carriage returns and the other characters libyaml would take for line breaks are escaped,
        // so its lines are those of the text; its columns count characters.
        if (ascii && !escaping)
            return {firstLine + static_cast<int>(mark.line) + 1, static_cast<int>(mark.column) + 1};
        return MarkAt(mark.index);
    }

    SourceMark MarkAt(std::size_t index)
    {
        // The cursor moves only forward, so an earlier position is counted again from the start.
        if (index < cursor.index)
            cursor = start;
        while (cursor.index < index && cursor.byte < original.size()) {
            char32_t code = 0;
            // Steps by the same units as Prepare; an invalid byte counts as one character, just as
            // its escaped form does.
            const std::size_t length = Utf8At(original, cursor.byte, code);
            if (original[cursor.byte] == '\n') {
                ++cursor.line;
                cursor.lineStart = cursor.byte + 1;
            }
            cursor.byte += length == 0 ? 1 : length;
            ++cursor.index;
        }
        // Columns are counted in bytes of the original. In "é: 1" the digit has character index 3
        // but byte offset 4, so its column is 5.
        const std::size_t column = cursor.byte > cursor.lineStart ? cursor.byte - cursor.lineStart : 0;
        return {firstLine + cursor.line + 1, static_cast<int>(column) + 1};
    }

    [[noreturn]] void ParserError()
    {
        // libyaml may leave the problem text null, so there is a general message to fall back on.
        std::string message = parser.problem != nullptr ? parser.problem : "the text cannot be read";
        if (parser.context != nullptr)
            message += std::string(" ") + parser.context;
        SourceMark mark{1, 1};
        // A reader error is found while decoding the input, before there is a token to take a
        // position from.
        if (parser.error == YAML_READER_ERROR) {
            // Only the byte is known; count the characters before it.
            std::size_t index = 0;
            for (std::size_t pos = 0; pos < parser.problem_offset && pos < original.size(); ++index) {
                char32_t code = 0;
                const std::size_t length = Utf8At(original, pos, code);
                pos += length == 0 ? 1 : length;
            }
            mark = MarkAt(index);
        } else {
            mark = MarkAt(parser.problem_mark);
        }
        throw YamlError{mark, message};
    }

    void Fetch()
    {
        if (have)
            return;
        // When parsing fails, ParserError throws and have stays false, so neither Take nor the
        // destructor frees an event that was never produced.
        if (!yaml_parser_parse(&parser, &event))
            ParserError();
        have = true;
    }

    void Take()
    {
        if (have) {
            // This frees the strings of the event. Whatever is needed from it, such as value, tag
            // or anchor, must be copied before.
            yaml_event_delete(&event);
            have = false;
        }
    }

    NodeData* Allocate(NodeData::Kind kind, SourceMark mark)
    {
        NodeData* node = nullptr;
        if (used < arena->size()) {
            // A reused node still has its old tag and scalar. Callers must set or clear both; only
            // the child lists are emptied here.
            node = &(*arena)[used];
            node->items.clear();
            node->pairs.clear();
        } else {
            node = &arena->emplace_back();
        }
        ++used;
        node->kind = kind;
        node->mark = mark;
        return node;
    }

    void Anchor(const yaml_char_t* name, const NodeData* node)
    {
        if (name == nullptr)
            return;
        // A name that is defined again refers to the later node from then on. Entries are not
        // removed, so an alias in a later part can still find them.
        anchors[reinterpret_cast<const char*>(name)] = node;
        anchored = true;
        sawAnchor = true;
    }

    std::string TagOf(const yaml_char_t* tag, bool plain) const
    {
        // Untagged values show whether they were quoted: plain 12 gets "?", while '12' gets "!".
        // Readers can use this to tell a number from text that looks like one.
        if (tag == nullptr)
            return std::string(1, plain ? '?' : '!');
        const auto* text = reinterpret_cast<const unsigned char*>(tag);
        // libyaml gives tags as null-terminated strings without a length, and Restore needs one.
        std::size_t size = 0;
        while (text[size] != 0)
            ++size;
        return Restore(text, size);
    }

    Node Scalar()
    {
        const auto& s = event.data.scalar;
        const SourceMark mark = MarkAt(event.start_mark);
        const bool plain = s.style == YAML_PLAIN_SCALAR_STYLE;
        const std::string_view value(reinterpret_cast<const char*>(s.value), s.length);
        NodeData* node = nullptr;
        // Only an untagged plain scalar can be null. The value left out after "a:" arrives as an
        // empty plain scalar and becomes null; a quoted "null" or a tagged ~ stays a scalar.
        if (plain && s.tag == nullptr &&
            (value.empty() || value == "~" || value == "null" || value == "Null" || value == "NULL")) {
            node = Allocate(NodeData::Kind::Null, mark);
            node->tag.clear();
            node->scalar.clear();
        } else {
            node = Allocate(NodeData::Kind::Scalar, mark);
            if (s.tag == nullptr)
                node->tag.assign(1, plain ? '?' : '!');
            else
                node->tag = TagOf(s.tag, plain);
            if (escaping)
                node->scalar = Restore(s.value, s.length);
            else
                node->scalar.assign(value);
        }
        Anchor(s.anchor, node);
        return Node(node);
    }

    Node Build(int depth)
    {
        // An explicit stack replaces recursion, so deep nesting does not use up the call stack. It
        // is cleared because a build that threw may have left entries behind. The next event must
        // begin a part, not end a list or map.
        open.clear();
        for (;;) {
            Fetch();
            Node made;
            // The level the next node would have: with depth 0 and two open lists it is 3. Scalars
            // are counted as well as lists and maps; aliases are not.
            const int level = depth + static_cast<int>(open.size()) + 1;
            switch (event.type) {
            case YAML_SCALAR_EVENT:
            case YAML_SEQUENCE_START_EVENT:
            case YAML_MAPPING_START_EVENT:
                if (level > kMaxDepth)
                    throw YamlError{MarkAt(event.start_mark), "lists and maps are nested too deeply"};
                break;
            default:
                break;
            }
            switch (event.type) {
            case YAML_SCALAR_EVENT:
                made = Scalar();
                Take();
                break;
            case YAML_ALIAS_EVENT: {
                const auto found = anchors.find(reinterpret_cast<const char*>(event.data.alias.anchor));
                if (found == anchors.end())
                    throw YamlError{MarkAt(event.start_mark), "the referenced anchor is not defined"};
                // The alias shares the anchored node; nothing is copied.
                made = Node(found->second);
                Take();
                break;
            }
            case YAML_SEQUENCE_START_EVENT:
            case YAML_MAPPING_START_EVENT: {
                const bool map = event.type == YAML_MAPPING_START_EVENT;
                NodeData* node = Allocate(map ? NodeData::Kind::Map : NodeData::Kind::Sequence,
                                          MarkAt(event.start_mark));
                const yaml_char_t* tag = map ? event.data.mapping_start.tag : event.data.sequence_start.tag;
                node->tag = TagOf(tag, true);
                node->scalar.clear();
                // Registered before the children are read, and before Take frees the name.
                Anchor(map ? event.data.mapping_start.anchor : event.data.sequence_start.anchor, node);
                Take();
                open.push_back({node, false, Node()});
                // Nothing to attach yet: the list or map joins its parent when its end event
                // arrives.
                continue;
            }
            case YAML_SEQUENCE_END_EVENT:
            case YAML_MAPPING_END_EVENT:
                Take();
                // The node is complete now and goes on to its parent below like any scalar.
                made = Node(open.back().node);
                open.pop_back();
                break;
            default:
                throw YamlError{MarkAt(event.start_mark), "a part was expected"};
            }
            // Nothing is open, so this was the outermost node and the part is done. The event
            // after it has not been fetched.
            if (open.empty())
                return made;
            Open& top = open.back();
            if (top.node->kind == NodeData::Kind::Sequence) {
                top.node->items.push_back(made);
            } else if (!top.haveKey) {
                // Inside a map, nodes arrive in turns as key and value. libyaml sends an empty
                // scalar for a value left out, so the turns stay in step.
                top.key = made;
                top.haveKey = true;
            } else {
                top.node->pairs.push_back({top.key, made});
                top.haveKey = false;
            }
        }
    }

    void EndPart()
    {
        // A part with an anchor keeps its whole arena, since a later alias may point at any
        // anchored node in it. Without one the arena is reused, and nodes handed out for the part
        // must no longer be read: the next Build overwrites them.
        if (anchored) {
            kept.push_back(std::move(arena));
            arena = std::make_unique<Arena>();
            anchored = false;
        }
        used = 0;
    }
};

YamlStream::YamlStream(std::string_view text, int firstLine) : m_impl(std::make_unique<Impl>(text, firstLine)) {}

YamlStream::~YamlStream() = default;

bool YamlStream::StartDocument()
{
    for (;;) {
        m_impl->Fetch();
        switch (m_impl->event.type) {
        case YAML_STREAM_START_EVENT:
            m_impl->Take();
            break;
        case YAML_DOCUMENT_START_EVENT:
            m_impl->Take();
            return true;
        default:
            // The event that stopped the search is left in place. After a finished document that
            // is its end event, which has to be passed with Next before another document can
            // start.
            return false;
        }
    }
}

YamlStream::Event YamlStream::Peek()
{
    m_impl->Fetch();
    switch (m_impl->event.type) {
    case YAML_DOCUMENT_END_EVENT:
        return Event::DocumentEnd;
    case YAML_SEQUENCE_START_EVENT:
        return Event::SequenceStart;
    case YAML_SEQUENCE_END_EVENT:
        return Event::SequenceEnd;
    case YAML_MAPPING_START_EVENT:
        return Event::MapStart;
    case YAML_MAPPING_END_EVENT:
        return Event::MapEnd;
    case YAML_SCALAR_EVENT:
        return Event::Scalar;
    case YAML_ALIAS_EVENT:
        return Event::Alias;
    default:
        // Also reached for the start of a stream or document, not only for the end of the stream;
        // FinishText allows for this.
        return Event::StreamEnd;
    }
}

bool YamlStream::PeekAnchored()
{
    m_impl->Fetch();
    const yaml_event_t& e = m_impl->event;
    switch (e.type) {
    case YAML_SEQUENCE_START_EVENT:
        return e.data.sequence_start.anchor != nullptr;
    case YAML_MAPPING_START_EVENT:
        return e.data.mapping_start.anchor != nullptr;
    case YAML_SCALAR_EVENT:
        return e.data.scalar.anchor != nullptr;
    default:
        // An alias gives false: it names an anchor but does not define one.
        return false;
    }
}

void YamlStream::Next()
{
    // Passes a single event, not a whole part: on the start of a list it steps inside, to the
    // first item.
    m_impl->Fetch();
    m_impl->Take();
}

Node YamlStream::Build(int depth)
{
    // depth is added to the nesting counted in Build, so a caller that has stepped into lists or
    // maps with Next can have them count towards the limit.
    return m_impl->Build(depth);
}

void YamlStream::EndPart()
{
    m_impl->EndPart();
}

void YamlStream::FinishDocument()
{
    // Stops in front of the document's end without taking it, so a second call does nothing. The
    // skipped events are still parsed, and errors among them are thrown.
    while (Peek() != Event::DocumentEnd && Peek() != Event::StreamEnd)
        Next();
}

bool YamlStream::FinishText()
{
    FinishDocument();
    if (Peek() != Event::DocumentEnd)
        return false;
    Next();
    m_impl->Fetch();
    // Looks at the raw event because Peek reports the start of another document as StreamEnd too.
    // True therefore means that nothing follows this document.
    return m_impl->event.type == YAML_STREAM_END_EVENT;
}

bool YamlStream::SawAnchor() const
{
    return m_impl->sawAnchor;
}

YamlDocument::YamlDocument(std::string_view text) : m_stream(text)
{
    // A text without a document leaves the root null.
    if (m_stream.StartDocument() && m_stream.Peek() != YamlStream::Event::DocumentEnd) {
        // EndPart is not called afterwards, so the tree stays valid as long as m_stream does.
        m_root = m_stream.Build(0);
        // Reads on to the document's end, so errors met on the way are thrown here. Further
        // documents in the text are not looked at.
        m_stream.FinishDocument();
    }
}

} // namespace zolv::source
