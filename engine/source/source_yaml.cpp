// source_yaml.cpp: helpers for reading YAML nodes.
#include "engine/source/source_yaml.h"

namespace zolv::source {

// Answers small questions about YAML nodes for the readers of the source: where a node stands, and
// what integer, boolean or text it holds. The Read functions give none for a node that doesn't fit
// and report nothing themselves, leaving the error to the caller, who can build its wording with
// Describe or NotATextMessage. Base64 is handled in both directions here, and ReadText uses the
// decoder for texts tagged as bytes.
SourceMark MarkOf(const Node& node)
{
    return node.Mark();
}

SourceMark MarkOr(const Node& node, SourceMark fallback)
{
    if (!node || node.IsNull())
        return fallback;
    const SourceMark mark = MarkOf(node);
    return mark.Known() ? mark : fallback;
}

bool IsPlain(const Node& node)
{
    return node.IsScalar() && node.Tag() == "?";
}

// The tag is not looked at, so a quoted "12" is read as 12 just like a plain one. Callers that
// must tell them apart need IsPlain.
std::optional<std::int64_t> ReadInteger(const Node& node)
{
    if (!node.IsScalar())
        return std::nullopt;
    std::int64_t value = 0;
    if (!ParseInteger(node.Scalar(), value))
        return std::nullopt;
    return value;
}

// Accepts three spellings of each word and the digits 1 and 0; "yes" or "tRUE" gives none. Quotes
// make no difference.
std::optional<bool> ReadBoolean(const Node& node)
{
    if (!node.IsScalar())
        return std::nullopt;
    const std::string& text = node.Scalar();
    if (text == "true" || text == "True" || text == "TRUE" || text == "1")
        return true;
    if (text == "false" || text == "False" || text == "FALSE" || text == "0")
        return false;
    return std::nullopt;
}

// An empty value is tested before the scalar check, so it counts as an empty text and not as an
// error. Apart from the bytes tag, tags are ignored here, and a caller that cares about the raw
// tag must look at it itself.
std::optional<std::string> ReadText(const Node& node)
{
    if (!node || node.IsNull())
        return std::string();
    if (!node.IsScalar())
        return std::nullopt;
    if (node.Tag() == kBytesTag)
        return DecodeBase64(node.Scalar());
    return node.Scalar();
}

// Meant for a node that ReadText has just refused: its two cases match the two ways ReadText gives
// none.
std::string NotATextMessage(const Node& node)
{
    if (node && node.IsScalar() && node.Tag() == kBytesTag)
        return "the !bytes data is not valid base64";
    return "must be a text, not " + Describe(node);
}

std::optional<std::string> DecodeBase64(std::string_view text)
{
    // Decoded here rather than by the YAML library, whose decoder fails on bytes outside ASCII.
    auto digit = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    std::string out;
    out.reserve(text.size() / 4 * 3);
    // Holds up to four digits of 6 bits, 24 bits in all, so the shift by 16 leaves exactly one
    // byte.
    std::uint32_t group = 0;
    int count = 0;   // characters of the current group of four
    int padding = 0; // '=' seen; only whole groups may end with them
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        if (c == '=') {
            // Padding can't come before the third place of a group, since a single digit has too
            // few bits for a byte. This also turns away a further "=" after a finished group.
            if (count < 2 || ++padding > 2)
                return std::nullopt;
            // Padding shifts in zero bits, so the bytes stand in the same place as in a full
            // group. "QQ==" gives 16 and 16, then two empty shifts, and the top byte is 65, "A".
            // One "=" leaves two bytes and two leave one.
            group <<= 6;
            if (++count == 4) {
                out.push_back(static_cast<char>(group >> 16));
                if (padding == 1)
                    out.push_back(static_cast<char>((group >> 8) & 0xFF));
                group = 0;
                count = 0;
            }
            continue;
        }
        const int value = digit(c);
        // Once padding has been seen no digit may follow, so two padded texts joined together are
        // refused.
        if (value < 0 || padding > 0)
            return std::nullopt;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            out.push_back(static_cast<char>(group >> 16));
            out.push_back(static_cast<char>((group >> 8) & 0xFF));
            out.push_back(static_cast<char>(group & 0xFF));
            group = 0;
            count = 0;
        }
    }
    // An unfinished group is refused: "QQ" without its padding gives none, while an empty text
    // gives an empty result.
    if (count != 0)
        return std::nullopt;
    return out;
}

std::string EncodeBase64(std::string_view bytes)
{
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The cast to unsigned char comes before widening; where char is signed, a byte such as
        // 0xFF would otherwise spread ones over the whole group.
        const std::uint32_t group = (std::uint32_t{static_cast<unsigned char>(bytes[i])} << 16) |
            (std::uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8) | static_cast<unsigned char>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            out += kDigits[(group >> shift) & 0x3F];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes remain, placed at the top of the group with zeros below. "A" is 65,
        // which gives the digits 16 and 16 and so "QQ==".
        std::uint32_t group = std::uint32_t{static_cast<unsigned char>(bytes[i])} << 16;
        if (rest == 2)
            group |= std::uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8;
        out += kDigits[(group >> 18) & 0x3F];
        out += kDigits[(group >> 12) & 0x3F];
        out += rest == 2 ? kDigits[(group >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::string Describe(const Node& node)
{
    if (!node || node.IsNull())
        return "nothing";
    if (node.IsSequence())
        return "a list";
    if (node.IsMap())
        return "a map";
    std::string text = node.Scalar();
    // A text of 41 bytes or more is cut to 37 plus three dots, 40 in all, so a long value can't
    // swamp the message.
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return "'" + text + "'";
}

} // namespace zolv::source
