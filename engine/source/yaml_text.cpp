// yaml_text.cpp: quoting and block scalars.
#include "engine/source/yaml_text.h"

#include "engine/source/source_yaml.h"
#include "engine/source/yaml_stream.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace zolv::source {

namespace {

// Sequences YAML may read as line breaks or a byte order mark.
constexpr std::array<std::string_view, 4> kSpecialUnicode{"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9",
                                                          "\xEF\xBB\xBF"};

bool HasSpecialUnicode(const std::string& text)
{
    for (std::string_view s : kSpecialUnicode) {
        if (text.find(s) != std::string::npos)
            return true;
    }
    return false;
}

// Letters are folded by hand for ASCII alone and the whole text is compared, so "YES" and "Null"
// count as reserved while "yesterday" does not. Left unquoted, such words may be read as a boolean
// or a null instead of as text.
bool IsReservedWord(const std::string& text)
{
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const char* word : {"true", "false", "yes", "no", "on", "off", "y", "n", "null"}) {
        if (lower == word)
            return true;
    }
    return false;
}

} // namespace

// Walks the text one sequence at a time: the lead byte gives the number of continuation bytes and
// the top bits of the code, and each continuation byte adds six bits. C0 and C1 could only begin
// overlong forms and F5 upward would pass U+10FFFF, so they are refused as lead bytes. An empty
// text is valid.
bool IsValidUtf8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        unsigned int code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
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
            return false;
        }
        // i + extra is the index of the last byte the sequence needs. A lone C3 at the end of a
        // one-byte text gives 0 + 1 >= 1 and is refused before the loop can read past the end.
        if (i + extra >= text.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0u) != 0x80u)
                return false;
            code = (code << 6) | (cc & 0x3Fu);
        }
        // The lead byte alone does not rule out these cases: E0 80 80 decodes to 0, an overlong
        // form, ED A0 80 to the surrogate D800, and F4 90 80 80 to 110000, past the last code
        // point. Two-byte forms need no test, as C2 already starts at 80.
        if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

bool IsPlainSafe(const std::string& text)
{
    if (text.empty() || IsReservedWord(text) || HasSpecialUnicode(text) || !IsValidUtf8(text))
        return false;
    // The first byte must be an ASCII letter or part of a non-ASCII character. That one test keeps
    // out numbers such as "12", a leading space, "-", "~", "!", "&" and quotes, each of which YAML
    // could read as something other than this text.
    const auto first = static_cast<unsigned char>(text.front());
    const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') || first >= 0x80;
    // YAML drops blanks after a plain scalar, so a trailing space would be lost on reading back.
    if (!letter || text.back() == ' ')
        return false;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F)
            return false;
        switch (c) {
        // These are refused at any position, even where YAML would allow them, so "a:b" is quoted
        // too. An apostrophe is allowed because the text cannot begin with one here.
        case ':':
        case '#':
        case ',':
        case '[':
        case ']':
        case '{':
        case '}':
        case '"':
        case '\\':
        case '`':
        // The YAML reader stumbles on a '?' in a flow map ("{MsgText: Why?}").
        case '?':
            return false;
        default:
            break;
        }
    }
    return true;
}

std::string DoubleQuoted(const std::string& text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        bool special = false;
        // The multi-byte sequences are tried before the switch, which sees one byte at a time and
        // would copy them raw through its default case.
        for (std::string_view s : kSpecialUnicode) {
            if (text.compare(i, s.size(), s) == 0) {
                const char* escape = s == kSpecialUnicode[0]   ? "\\u0085"
                                     : s == kSpecialUnicode[1] ? "\\u2028"
                                     : s == kSpecialUnicode[2] ? "\\u2029"
                                                               : "\\uFEFF";
                out += escape;
                // The loop's own ++i takes the last byte: for the two-byte U+0085, i moves by 1
                // here and by 1 there.
                i += s.size() - 1;
                special = true;
                break;
            }
        }
        if (special)
            continue;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // Byte 07 becomes \x07. Bytes from 80 up are copied unchanged, so the output is valid
            // UTF-8 only if the text was.
            if (c < 0x20 || c == 0x7F) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string Scalar(const std::string& text)
{
    return IsPlainSafe(text) ? text : DoubleQuoted(text);
}

std::string TextScalar(const std::string& text)
{
    if (IsValidUtf8(text))
        return Scalar(text);
    // A text with a lone byte FF comes this way, because DoubleQuoted would pass that byte through
    // raw.
    return "!bytes \"" + EncodeBase64(text) + "\"";
}

// Builds a header for the indentation and the final line feeds, then the indented lines. The
// result has no line feed at its end; the caller must end the line, as the check below does. A
// text without a line feed, or with a control character other than tab and line feed, gives
// nullopt.
std::optional<std::string> BlockLiteral(const std::string& text, int indent)
{
    if (text.find('\n') == std::string::npos || !IsValidUtf8(text) || HasSpecialUnicode(text))
        return std::nullopt;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F)
            return std::nullopt;
    }
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == '\n')
        --end;
    // For "a\nb\n\n" the size is 5, end is 3 and trailing is 2.
    const std::size_t trailing = text.size() - end;
    // A text of line feeds alone has no content line; leaving here also guarantees that
    // firstContent below is a real position.
    if (end == 0)
        return std::nullopt;
    std::string header = "|";
    const std::size_t firstContent = text.find_first_not_of('\n');
    // A reader takes the indentation from the first line that is not empty, so a blank at its
    // start would be counted as indentation. The "2" fixes the content at two columns deeper than
    // the parent, so indent must be exactly that for such a text.
    if (text[firstContent] == ' ' || text[firstContent] == '\t')
        header += "2";
    // "-" drops the final line break, no sign keeps one, and "+" keeps all of them.
    header += trailing == 0 ? "-" : trailing == 1 ? "" : "+";

    const auto body = [&](int width) {
        std::string out;
        std::size_t start = 0;
        const std::string pad(static_cast<std::size_t>(width), ' ');
        // With "+" the last line feed is left out because the line end written after the block
        // supplies it: "a\n\n" is split as "a\n", giving the line "a" and one empty line.
        const std::string_view content(text.data(), trailing > 1 ? text.size() - 1 : end);
        // The <= lets a content that ends in a line feed yield its last, empty line: for "a\n" the
        // second round starts at 2, equal to the size.
        while (start <= content.size()) {
            std::size_t nl = content.find('\n', start);
            if (nl == std::string_view::npos)
                nl = content.size();
            const std::string_view line = content.substr(start, nl - start);
            out += "\n";
            if (!line.empty())
                out += pad + std::string(line);
            start = nl + 1;
        }
        return out;
    };
    // Read a copy back with the same shape to be sure the block says exactly this text.
    try {
        const YamlDocument check("k: " + header + body(2) + "\n");
        if (!check.Root()["k"].IsScalar() || check.Root()["k"].Scalar() != text)
            return std::nullopt;
    } catch (const YamlError&) {
        return std::nullopt;
    }
    return header + body(indent);
}

} // namespace zolv::source
