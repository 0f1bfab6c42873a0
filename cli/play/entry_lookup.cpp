// entry_lookup.cpp: matching numbers and names to list entries and tree nodes.
#include "entry_lookup.h"

#include "command_parser.h"
#include "prompts.h"

namespace zolv::play {

namespace {

// The name as it is matched: lower case, without the angle brackets around a location's name.
std::string Key(std::string_view name)
{
    // Tokens and names both pass through here, so the brackets may be left out on either side:
    // "<Cellar>" and "cellar" give the same key.
    std::string key = Lower(std::string(name));
    if (key.size() >= 2 && key.front() == '<' && key.back() == '>')
        key = key.substr(1, key.size() - 2);
    return key;
}

// The indexes count from 0 but are printed from 1, so a number read here can be typed back to
// MatchName: indexes 0 and 2 are listed as 1 and 3.
std::string Candidates(const std::vector<std::string>& names, const std::vector<int>& indexes)
{
    std::string text;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += std::to_string(indexes[i] + 1) + ". " + names[static_cast<std::size_t>(indexes[i])];
    }
    return text;
}

} // namespace

NameMatch MatchName(const std::vector<std::string>& names, std::string_view token)
{
    if (token.empty())
        return {-1, "Name one by its number or its name."};
    // A token that parses as a number is never tried as a name. With five names, "5" gives index 4
    // and "6" gives the explanation.
    if (const std::optional<int> number = ParseNumber(token)) {
        if (*number >= 1 && *number <= static_cast<int>(names.size()))
            return {*number - 1, {}};
        return {-1, "There is no number " + std::string(token) + " here."};
    }
    const std::string key = Key(token);
    std::vector<int> equal;
    std::vector<int> starting;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = Key(names[i]);
        const std::string plain = Lower(names[i]);
        // The second comparison keeps the brackets, for a name typed only in part: "<cel" has no
        // closing bracket to strip, so it cannot begin "cellar", but it does begin "<cellar>".
        if (name == key || plain == Lower(std::string(token)))
            equal.push_back(static_cast<int>(i));
        else if (name.starts_with(key) || plain.starts_with(Lower(std::string(token))))
            starting.push_back(static_cast<int>(i));
    }
    // Equal names shut out those that merely begin with the token, so "lamp" picks "lamp" even
    // when "lamp oil" is also there. Two equal names remain ambiguous and are listed with their
    // numbers.
    const std::vector<int>& found = !equal.empty() ? equal : starting;
    if (found.size() == 1)
        return {found.front(), {}};
    if (found.empty())
        return {-1, "Nothing here is called \"" + std::string(token) + "\"."};
    return {-1, "\"" + std::string(token) + "\" could be " + Candidates(names, found) + "; say which by its number."};
}

std::vector<EntryRef> NumberedEntries(const GameScreenModel& screen)
{
    // The position in this vector plus 1 is the number on the screen, while index restarts at 0
    // for each list. With three environment entries, the first inventory entry is number 4 with
    // index 0.
    std::vector<EntryRef> entries;
    for (std::size_t i = 0; i < screen.environment.size(); ++i)
        entries.push_back({ItemListId::Environment, static_cast<int>(i), screen.environment[i].name});
    for (std::size_t i = 0; i < screen.inventory.size(); ++i)
        entries.push_back({ItemListId::Inventory, static_cast<int>(i), screen.inventory[i].name});
    return entries;
}

std::vector<NodeRef> NumberedNodes(const ItemTree& tree)
{
    std::vector<NodeRef> nodes;
    ForEachTreeNode(tree, [&nodes](const ItemTreeNode& node, int depth) {
        // The size is read before the node is added, so the first node gets number 1. Only a
        // pointer to the node is kept, so the result must not outlive the tree.
        nodes.push_back({&node, static_cast<int>(nodes.size()) + 1, depth});
    });
    return nodes;
}

} // namespace zolv::play
