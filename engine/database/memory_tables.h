// memory_tables.h: mtObj, mtScen and mtPpl, the in-memory positions of objects, scenery and people.
#pragma once

#include "engine/database/row_filter.h"
#include "engine/database/value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zolv {

/** Field kinds of the memory tables. */
enum class MemFieldKind { SmallInt, Text50, Boolean };

template <class RowT>
struct MemFieldDef {
    std::string_view name;
    std::variant<std::int16_t RowT::*, std::string RowT::*, bool RowT::*> member;
};

struct ObjRow {
    std::int16_t ONum = 0;
    std::string ODesc{};
    std::int16_t ORm = 0;
    std::int16_t OListMsg = 0;
    std::int16_t OClass = 0;
    bool OCUse = false;

    using Key = std::int16_t;
    Key KeyOf() const { return ONum; }
    static const std::vector<MemFieldDef<ObjRow>>& Fields();
    static constexpr std::string_view kTableName = "mtObj";
};

struct ScenRow {
    std::int16_t SNum = 0;
    std::int16_t SRm = 0;
    std::string SDesc{};
    std::int16_t SListMsg = 0;
    std::int16_t SClass = 0;
    bool SCUse = false;

    using Key = std::pair<std::int16_t, std::int16_t>;
    Key KeyOf() const { return {SNum, SRm}; }
    static const std::vector<MemFieldDef<ScenRow>>& Fields();
    static constexpr std::string_view kTableName = "mtScen";
};

struct PplRow {
    std::int16_t PNum = 0;
    std::string PDesc{};
    std::int16_t PRm = 0;
    std::int16_t PListMsg = 0;
    std::int16_t PPreRm = 0;
    std::int16_t PPrevRm = 0;
    std::int16_t PLastDir = 0;
    std::int16_t PClass = 0;
    bool PCUse = false;

    using Key = std::int16_t;
    Key KeyOf() const { return PNum; }
    static const std::vector<MemFieldDef<PplRow>>& Fields();
    static constexpr std::string_view kTableName = "mtPpl";
};

/** Longest text a memory-table text field keeps, in characters. */
inline constexpr std::size_t kMemTextLength = 50;

/**
 * One memory table: rows kept in key order under a unique primary key, with
 * access by field name, row filters, and conversion to and from table rows by
 * position. Small integers are signed 16-bit; a value that does not fit is refused.
 */
template <class RowT>
class MemoryTable {
public:
    using Key = typename RowT::Key;

    const RowT* Find(const Key& key) const
    {
        auto it = m_rows.find(key);
        return it == m_rows.end() ? nullptr : &it->second;
    }
    /**
     * The row for change (its key fields stay as they are: use Replace for
     * those); null when there is none. Every change goes through here or the
     * other writers below, so a recording table knows each row as it was.
     */
    RowT* Edit(const Key& key)
    {
        auto it = m_rows.find(key);
        if (it == m_rows.end())
            return nullptr;
        Touch(key);
        return &it->second;
    }
    /** Adds a row; false when its key is taken. */
    bool Append(RowT row)
    {
        const Key key = row.KeyOf();
        Touch(key);
        return m_rows.emplace(key, std::move(row)).second;
    }
    /** Replaces the row stored under oldKey, moving it when its key fields changed; false on a clash. */
    bool Replace(const Key& oldKey, RowT row)
    {
        auto it = m_rows.find(oldKey);
        if (it == m_rows.end())
            return false;
        const Key newKey = row.KeyOf();
        Touch(oldKey);
        Touch(newKey);
        if (newKey == oldKey) {
            it->second = std::move(row);
            return true;
        }
        if (m_rows.count(newKey) != 0)
            return false;
        m_rows.erase(it);
        m_rows.emplace(newKey, std::move(row));
        return true;
    }
    bool Delete(const Key& key)
    {
        Touch(key);
        return m_rows.erase(key) != 0;
    }
    void Empty()
    {
        for (const auto& [key, row] : m_rows)
            Touch(key);
        m_rows.clear();
    }
    std::size_t Count() const { return m_rows.size(); }

    /** Visits every row in key order. */
    template <class F>
    void ForEach(F&& visit) const
    {
        Walked();
        for (const auto& [key, row] : m_rows)
            visit(row);
    }
    /** Visits every row for change; the visitor must leave the key fields as they are (use Replace for those). */
    template <class F>
    void ForEachMutable(F&& visit)
    {
        Walked();
        for (auto& [key, row] : m_rows) {
            Touch(key);
            visit(row);
        }
    }

    /** The rows as they were before their first change since the last take; kept only while recording. */
    using BeforeImages = std::map<Key, std::optional<RowT>>;
    /** While on, each row's first change keeps the row as it was (none for a row not there yet). */
    void SetRecording(bool on)
    {
        m_recording = on;
        if (!on)
            m_before.clear();
    }
    bool Recording() const { return m_recording; }
    /** What was kept since the last take, and a fresh start. */
    BeforeImages TakeBeforeImages() { return std::exchange(m_before, {}); }
    /** Puts a row back as it was, or removes it (none); not recorded. */
    void RestoreRow(const Key& key, const std::optional<RowT>& row)
    {
        m_rows.erase(key);
        if (row)
            m_rows.emplace(key, *row);
    }
    /** Adds one unit of work per row walked to counter (see Table::CountWorkIn). */
    void CountWorkIn(std::uint64_t& counter) { m_work = &counter; }
    /** Copies of the rows that pass the filter, in key order; a filter naming an unknown or text field passes nothing. */
    std::vector<RowT> Filtered(const RowFilter& filter) const;
    /** Filtered with a filter text such as "PNum>1 and PRm=5"; a malformed text passes nothing. */
    std::vector<RowT> Filtered(std::string_view filterText) const
    {
        const auto filter = RowFilter::Parse(filterText);
        return filter ? Filtered(*filter) : std::vector<RowT>{};
    }

    /** A field by name; null for an unknown name. */
    static Value Get(const RowT& row, std::string_view field);
    /** Sets a field by name; false for an unknown name or a value out of range (keys are not changed here). */
    static bool Set(RowT& row, std::string_view field, const Value& value);
    /** A row from the leading values of a table row; none when a value does not fit its field. */
    static std::optional<RowT> FromValues(const std::vector<Value>& values);
    /** The row's values in field order. */
    static std::vector<Value> ToValues(const RowT& row);

private:
    void Touch(const Key& key)
    {
        if (!m_recording || m_before.count(key) != 0)
            return;
        auto it = m_rows.find(key);
        m_before.emplace(key, it == m_rows.end() ? std::nullopt : std::optional<RowT>(it->second));
    }
    void Walked() const
    {
        if (m_work != nullptr)
            *m_work += m_rows.size();
    }

    std::map<Key, RowT> m_rows;
    std::uint64_t* m_work = nullptr;
    bool m_recording = false;
    BeforeImages m_before;
};

using MtObj = MemoryTable<ObjRow>;
using MtScen = MemoryTable<ScenRow>;
using MtPpl = MemoryTable<PplRow>;

/** The three memory tables, owned by the data module. */
struct MemoryTables {
    MtObj mtObj;
    MtScen mtScen;
    MtPpl mtPpl;

    /** "Select SRm from MEMORY mtScen where SNum=": the rooms a scenery item stands in, in key order. */
    std::vector<std::int16_t> SceneryRooms(std::int16_t sNum) const;
    /** "Update MEMORY mtPpl Set PPreRm=PRm": every person's start-of-turn room becomes the current one. */
    void SetPreRoomsToCurrent();
};

/** True when v fits a small integer field. */
inline bool FitsSmallInt(std::int64_t v)
{
    return v >= -32768 && v <= 32767;
}

/** Cuts text to the memory tables' text length, keeping whole UTF-8 characters. */
std::string CutMemText(const std::string& text);

template <class RowT>
std::vector<RowT> MemoryTable<RowT>::Filtered(const RowFilter& filter) const
{
    // Resolve each term to its member once, then walk the rows.
    std::vector<std::pair<std::int16_t RowT::*, const FilterTerm*>> terms;
    for (const FilterTerm& term : filter.terms) {
        std::int16_t RowT::*member = nullptr;
        for (const auto& field : RowT::Fields()) {
            if (field.name == term.field) {
                if (const auto* small = std::get_if<std::int16_t RowT::*>(&field.member))
                    member = *small;
            }
        }
        if (member == nullptr)
            return {};
        terms.emplace_back(member, &term);
    }
    std::vector<RowT> rows;
    Walked();
    for (const auto& [key, row] : m_rows) {
        bool pass = true;
        for (const auto& [member, term] : terms) {
            if (!term->Matches(row.*member)) {
                pass = false;
                break;
            }
        }
        if (pass)
            rows.push_back(row);
    }
    return rows;
}

template <class RowT>
Value MemoryTable<RowT>::Get(const RowT& row, std::string_view field)
{
    for (const auto& def : RowT::Fields()) {
        if (def.name != field)
            continue;
        if (const auto* small = std::get_if<std::int16_t RowT::*>(&def.member))
            return Value(static_cast<int>(row.**small));
        if (const auto* text = std::get_if<std::string RowT::*>(&def.member))
            return Value(row.**text);
        return Value(row.*std::get<bool RowT::*>(def.member));
    }
    return Value();
}

template <class RowT>
bool MemoryTable<RowT>::Set(RowT& row, std::string_view field, const Value& value)
{
    for (const auto& def : RowT::Fields()) {
        if (def.name != field)
            continue;
        if (const auto* small = std::get_if<std::int16_t RowT::*>(&def.member)) {
            if (!FitsSmallInt(value.AsInt()))
                return false;
            row.**small = static_cast<std::int16_t>(value.AsInt());
        } else if (const auto* text = std::get_if<std::string RowT::*>(&def.member)) {
            row.**text = CutMemText(value.AsText());
        } else {
            row.*std::get<bool RowT::*>(def.member) = value.AsBool();
        }
        return true;
    }
    return false;
}

template <class RowT>
std::optional<RowT> MemoryTable<RowT>::FromValues(const std::vector<Value>& values)
{
    RowT row;
    const auto& fields = RowT::Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Value& v = i < values.size() ? values[i] : Value();
        if (std::holds_alternative<std::int16_t RowT::*>(fields[i].member) && !v.IsNull() && !v.IsInt()) {
            std::int64_t parsed = 0;
            if (!v.IsText() || !ParseInteger(v.AsText(), parsed))
                return std::nullopt;
        }
        if (!Set(row, fields[i].name, v))
            return std::nullopt;
    }
    return row;
}

template <class RowT>
std::vector<Value> MemoryTable<RowT>::ToValues(const RowT& row)
{
    std::vector<Value> values;
    for (const auto& def : RowT::Fields())
        values.push_back(Get(row, def.name));
    return values;
}

} // namespace zolv
