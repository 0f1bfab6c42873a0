// list_entry.cpp: the sort order of the item lists.
#include "engine/world/list_entry.h"

#include <algorithm>

namespace zolv {

namespace {

// Orders list entries by name, folding only A to Z, so "apple", "Bell" and "cave" come in that
// order. Bytes compare as unsigned values, which puts those above 127 after the ASCII letters on
// every platform.
unsigned char Folded(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

} // namespace

bool LessIgnoringCase(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Folded(x) < Folded(y); });
}

void SortEntries(ItemList& entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ListEntry& x, const ListEntry& y) { return LessIgnoringCase(x.name, y.name); });
}

} // namespace zolv
