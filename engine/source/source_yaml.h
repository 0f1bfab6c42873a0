// source_yaml.h: helpers shared by the readers of the game source: marks, scalars and error collection.
#pragma once

#include "engine/database/value.h"
#include "engine/source/problem.h"
#include "engine/source/yaml_stream.h"


#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolv::source {

// Where a node was written (1-based); unknown for nodes without a place.
SourceMark MarkOf(const Node& node);
// The node's mark, or fallback's when the node has none (an empty value).
SourceMark MarkOr(const Node& node, SourceMark fallback);

// Where a problem is reported: the table, row and key being read.
struct RowPlace {
    std::string table;
    int row = 0;
    std::string key;
};

// Collects the errors of one read.
class ReadErrors {
public:
    void Add(SourceMark mark, const RowPlace& place, const std::string& field, const std::string& message)
    {
        m_problems.push_back({mark, place.table, place.row, place.key, field, message});
    }
    void Add(SourceMark mark, const std::string& message) { m_problems.push_back({mark, {}, 0, {}, {}, message}); }
    std::vector<Problem>& Problems() { return m_problems; }
    std::size_t Count() const { return m_problems.size(); }

private:
    std::vector<Problem> m_problems;
};

// True when node is a plain (unquoted, untagged) scalar.
bool IsPlain(const Node& node);
// A whole decimal integer; none for anything else.
std::optional<std::int64_t> ReadInteger(const Node& node);
// true/false (or 1/0); none for anything else.
std::optional<bool> ReadBoolean(const Node& node);
// The text of a scalar ("" for an empty value); none for lists and maps, and for a !bytes
// node (which holds base64) whose data is not valid base64.
std::optional<std::string> ReadText(const Node& node);
// Why ReadText gave nothing: "must be a text, not ..." or that the !bytes data is not base64.
std::string NotATextMessage(const Node& node);
// Standard base64 (A-Z a-z 0-9 + /, padded with = to whole groups of four); spaces and line
// breaks between characters are skipped. None for anything else.
std::optional<std::string> DecodeBase64(std::string_view text);
// Standard base64 of bytes, padded with =, without line breaks.
std::string EncodeBase64(std::string_view bytes);
// A short description of a node for messages: its text, or "a list" / "a map".
std::string Describe(const Node& node);

// The tag that marks a text kept exactly, line breaks included.
inline constexpr const char* kRawTag = "!raw";
// The tag of a text that is not UTF-8, written as base64.
inline constexpr const char* kBytesTag = "!bytes";
inline constexpr const char* kBinaryTag = "tag:yaml.org,2002:binary";

} // namespace zolv::source
