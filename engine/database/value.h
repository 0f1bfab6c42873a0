// value.h: one field value as the game tables hold it (null, integer, text or bytes).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace zolv {

using Blob = std::vector<std::uint8_t>;

/**
 * A field value. Null stands for "no row" or an empty field; booleans are
 * integers 0 and 1 as the table files store them.
 */
class Value {
public:
    Value() = default;
    Value(std::int64_t v) : m_data(v) {}
    Value(int v) : m_data(static_cast<std::int64_t>(v)) {}
    Value(bool v) : m_data(static_cast<std::int64_t>(v ? 1 : 0)) {}
    Value(std::string v) : m_data(std::move(v)) {}
    Value(const char* v) : m_data(std::string(v)) {}
    Value(Blob v) : m_data(std::move(v)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_data); }
    bool IsInt() const { return std::holds_alternative<std::int64_t>(m_data); }
    bool IsText() const { return std::holds_alternative<std::string>(m_data); }
    bool IsBlob() const { return std::holds_alternative<Blob>(m_data); }

    /** The integer; text is read as a decimal integer (as colour rows are); else 0. */
    std::int64_t AsInt() const;
    /** Integer clamped into 32 bits, the width the game logic computes in. */
    std::int32_t AsInt32() const;
    bool AsBool() const { return AsInt() != 0; }
    /** The text; integers in decimal; null and bytes give "". */
    std::string AsText() const;
    const Blob& AsBlob() const;

    bool operator==(const Value& other) const = default;

private:
    std::variant<std::monostate, std::int64_t, std::string, Blob> m_data;
};

/** Reads a whole decimal integer with optional sign and surrounding blanks. */
bool ParseInteger(const std::string& text, std::int64_t& out);

} // namespace zolv
