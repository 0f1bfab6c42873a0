// source_procedures.cpp: procedures in tree form.
#include "engine/source/source_procedures.h"

#include "engine/procedures/procedure_catalogue.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace zolv::source {

namespace {

// The places of the parts read, to tell a part met again through an alias: a set of a few words per
// part, as every statement and check is put in.
class PlaceSet {
public:
    // False when the place, not 0, was there already.
    bool Insert(std::uint64_t place)
    {
        // Growing first keeps the table at most half full, so the probing below always meets a
        // free slot and ends. It also gives the first call a table to probe: with no slots, (0 +
        // 1) * 2 > 0 holds. With 1024 slots, 512 places fit, and the next call grows it since 513
        // * 2 > 1024.
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        // The size starts at 1024 and only doubles, so it stays a power of two and the mask does
        // the work of a remainder.
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = Hash(place) & mask;; i = (i + 1) & mask) {
            if (m_slots[i] == place)
                return false;
            // 0 marks a free slot, which is why 0 itself can't be stored as a place.
            if (m_slots[i] == 0) {
                m_slots[i] = place;
                ++m_count;
                return true;
            }
        }
    }

private:
    // A place has its line in the high half and its column in the low half, while the mask in
    // Insert keeps only low bits. Unmixed, parts written at the same column would all start
    // probing at the same slot; the shifts and the multiplication let the line count too.
    static std::size_t Hash(std::uint64_t key)
    {
        key ^= key >> 33;
        key *= 0xFF51AFD7ED558CCDull;
        key ^= key >> 33;
        return static_cast<std::size_t>(key);
    }

    // Slots depend on the mask, so each place is put in anew rather than copied across. Insert
    // doesn't grow again meanwhile: the old table was at most half full and the new one is twice
    // its size.
    void Grow()
    {
        std::vector<std::uint64_t> old = std::move(m_slots);
        m_slots.assign(old.empty() ? 1024 : old.size() * 2, 0);
        // Insert counts the places again as they go back in.
        m_count = 0;
        for (const std::uint64_t place : old) {
            if (place != 0)
                Insert(place);
        }
    }

    std::vector<std::uint64_t> m_slots;
    std::size_t m_count = 0;
};

// Reads procedures by recursive descent, recording errors and reading on where it can, so one pass
// finds many of them. The counts of parts and repeats run on from one procedure to the next, while
// the place and the stop flag start afresh with each.
class TreeReader {
public:
    explicit TreeReader(ReadErrors& errors) : m_errors(errors) {}

    // Gives a tree only when reading it added no error; index is the procedure's position in its
    // list and goes into the place of its errors.
    std::optional<ProcedureTree> Procedure(const Node& node, int index)
    {
        m_place = RowPlace{"procedures", index, {}};
        // A stop ends only the procedure it happened in. The node count isn't reset, though, so
        // once that limit is passed the next procedures stop at their first statement too.
        m_stopped = false;
        const SourceMark mark = MarkOf(node);
        if (!node.IsMap()) {
            Error(mark, "a procedure is a map {GNum: n, title: text, body: [statements]}, not " + Describe(node));
            return std::nullopt;
        }
        // Helpers report errors without returning a failure, so the growth of this count is how
        // the end of the method learns of them.
        const std::size_t before = m_errors.Count();
        OnlyKeys(node, {"GNum", "title", "body"}, "a procedure");
        ProcedureTree tree;
        tree.mark = mark;
        const Node number = node["GNum"];
        if (!number) {
            Error(mark, "a procedure needs its GNum");
        } else if (const auto gNum = ReadInteger(number)) {
            tree.gNum = *gNum;
            // Errors from here on carry the GNum in their place; earlier ones have only the index.
            m_place.key = "GNum " + std::to_string(tree.gNum);
        } else {
            Error(MarkOr(number, mark), "GNum must be a whole number, not " + Describe(number));
        }
        if (const Node title = node["title"]) {
            if (const auto text = ReadText(title))
                tree.title = *text;
            else
                Error(MarkOr(title, mark), "title: " + NotATextMessage(title));
        }
        // A body that is left out or null gives an empty list without an error.
        tree.body = Statements(node["body"], mark, "body");
        if (m_errors.Count() != before)
            return std::nullopt;
        return tree;
    }

    // The statements and checks read so far.
    std::size_t Nodes() const { return m_nodes; }

private:
    // Adds an error at the current procedure's place, or nothing once that procedure has been
    // stopped.
    void Error(SourceMark mark, const std::string& message)
    {
        if (!m_stopped)
            m_errors.Add(mark, m_place, {}, message);
    }

    // A key that isn't a scalar is compared as an empty name, so it is reported as unknown as
    // well. Reading goes on after each report.
    void OnlyKeys(const Node& map, std::initializer_list<std::string_view> keys, const std::string& what)
    {
        for (const NodePair& pair : map.Pairs()) {
            const std::string name = pair.first.IsScalar() ? pair.first.Scalar() : std::string();
            bool known = false;
            for (std::string_view key : keys)
                known = known || name == key;
            if (!known)
                Error(MarkOf(pair.first), "unknown key " + Describe(pair.first) + " in " + what);
        }
    }

    // One of and|or; kOperUnset when the key is left out.
    std::int64_t Operator(const Node& node, SourceMark fallback)
    {
        if (!node)
            return kOperUnset;
        // Only the all-lower and all-upper spellings are accepted; "And" is an error. A value that
        // isn't a scalar becomes an empty word and ends there too.
        const std::string word = node.IsScalar() ? node.Scalar() : std::string();
        if (word == "and" || word == "AND")
            return kOperAnd;
        if (word == "or" || word == "OR")
            return kOperOr;
        Error(MarkOr(node, fallback), "an operator is 'and' or 'or', not " + Describe(node));
        return kOperAnd;
    }

    // A code by its number or by its name in the reference of checks and actions.
    std::int64_t Code(const Node& node, SourceMark fallback, bool action)
    {
        const char* what = action ? "action" : "check";
        // A number is taken as it is, without a look in the reference; only names are looked up,
        // and they must match exactly.
        if (const auto code = ReadInteger(node))
            return *code;
        if (node.IsScalar() && !node.Scalar().empty()) {
            for (const ProcedureCode& c : action ? ActionCodes() : CheckCodes()) {
                if (c.name == node.Scalar())
                    return c.code;
            }
            Error(MarkOr(node, fallback), std::string("unknown ") + what + " name " + Describe(node) +
                                              " (the names are those of docs/procedure-reference.md)");
            return 0;
        }
        Error(MarkOr(node, fallback),
              std::string("an ") + what + " code must be a whole number or a name, not " + Describe(node));
        return 0;
    }

    // The parameters of a check or action: a list under p, or each by its name in the reference.
    // Keys other than the code's own, p and the ones the caller allows are errors.
    Parameters CodeParams(const Node& node, std::int64_t code, bool action, SourceMark mark,
                          std::initializer_list<std::string_view> keys)
    {
        // Null for a code the reference doesn't describe. Such a code can take its parameters only
        // through p, as no name can match.
        const ProcedureCode* described = action ? FindActionCode(code) : FindCheckCode(code);
        const auto what = [&] {
            return described ? std::string(action ? "action " : "check ") + std::string(described->name)
                             : std::string(action ? "an action" : "a check");
        };
        Parameters p{};
        bool named = false;
        for (const NodePair& pair : node.Pairs()) {
            const std::string key = pair.first.IsScalar() ? pair.first.Scalar() : std::string();
            bool known = key == "p";
            for (std::string_view k : keys)
                known = known || key == k;
            if (known)
                continue;
            // Finds the parameter's position by its name. If a code's second parameter were named
            // item, "item: 5" would give {0, 5, 0, 0, 0, 0}: parameters not named stay 0.
            int index = -1;
            // Parameters without a name have an empty one in the reference, and a key that isn't a
            // scalar is read as empty; the test for an empty key keeps the two from matching.
            for (int i = 0; described && i < 6 && !key.empty(); ++i) {
                if (described->parameters[static_cast<std::size_t>(i)].name == key)
                    index = i;
            }
            if (index < 0) {
                Error(MarkOf(pair.first),
                      "unknown key " + Describe(pair.first) + " in " + what() + ParameterNames(described));
                continue;
            }
            // Set even when the value turns out to be wrong, so that p next to a named parameter
            // is still reported.
            named = true;
            if (const auto v = ReadInteger(pair.second))
                p[static_cast<std::size_t>(index)] = *v;
            else
                Error(MarkOr(pair.second, mark), key + " must be a whole number, not " + Describe(pair.second));
        }
        if (named && node["p"]) {
            Error(MarkOr(node["p"], mark), "give the parameters of " + what() + " either as p or by name, not both");
            return p;
        }
        return named ? p : Params(node["p"], mark);
    }

    // "; its parameters are item, item-type, ..." for a code of the reference.
    static std::string ParameterNames(const ProcedureCode* described)
    {
        if (described == nullptr)
            return {};
        std::string names;
        for (const ParameterEntry& parameter : described->parameters) {
            if (!parameter.name.empty())
                names += (names.empty() ? "" : ", ") + std::string(parameter.name);
        }
        return names.empty() ? "; it has no parameters" : "; its parameters are " + names;
    }

    // A part that is none of its forms; a map is named by its first key that belongs to no form, so a
    // misspelt key shows where it is.
    void NotOneOf(const Node& node, SourceMark mark, const std::string& forms,
                  std::initializer_list<std::string_view> others)
    {
        // The keys in others belong to some form but don't tell which. For the statement {p: [1],
        // acton: 3}, p is passed over and acton is reported; {p: [1]} has no such key and gets the
        // general message below.
        if (node.IsMap()) {
            for (const NodePair& pair : node.Pairs()) {
                const std::string key = pair.first.IsScalar() ? pair.first.Scalar() : std::string();
                bool other = false;
                for (std::string_view k : others)
                    other = other || key == k;
                if (!other) {
                    Error(MarkOf(pair.first), "unknown key " + Describe(pair.first) + ": " + forms);
                    return;
                }
            }
        }
        Error(mark, forms + ", not " + Describe(node));
    }

    // A short list leaves the rest at 0: [4, 7] gives {4, 7, 0, 0, 0, 0}. A missing or null p
    // gives six zeros, and a list of more than six is refused whole rather than cut.
    Parameters Params(const Node& node, SourceMark fallback)
    {
        Parameters p{};
        if (!node || node.IsNull())
            return p;
        if (!node.IsSequence() || node.size() > 6) {
            Error(MarkOr(node, fallback), "p is a list of at most six whole numbers");
            return p;
        }
        // A wrong entry stays 0 and the loop goes on, so each wrong entry gets its own error.
        for (std::size_t i = 0; i < node.size(); ++i) {
            if (const auto v = ReadInteger(node[i]))
                p[i] = *v;
            else
                Error(MarkOr(node[i], fallback), "a parameter must be a whole number, not " + Describe(node[i]));
        }
        return p;
    }

    // Null means nothing to read, either because the part is left out, which is no error here, or
    // because it isn't a list, which is reported. Otherwise the result points at the caller's own
    // node and is valid only as long as that node lives.
    const Node* Sequence(const Node& node, SourceMark fallback, const std::string& what)
    {
        if (!node || node.IsNull())
            return nullptr;
        if (!node.IsSequence()) {
            Error(MarkOr(node, fallback), what + " must be a list, not " + Describe(node));
            return nullptr;
        }
        return &node;
    }

    // Statements that can't be read are left out of the list; their errors have been recorded by
    // then.
    std::vector<StatementNode> Statements(const Node& node, SourceMark fallback, const std::string& what)
    {
        std::vector<StatementNode> list;
        if (const Node* seq = Sequence(node, fallback, what)) {
            for (const Node& item : seq->Items()) {
                if (auto statement = Statement(item))
                    list.push_back(std::move(*statement));
            }
        }
        return list;
    }

    // Aliases can repeat one part many times over; a source that grows without end is refused.
    // A part met again has the place it was written at. Each repeat costs as much memory as a part
    // written out, yet a few lines of aliases ask for millions, so repeats are bounded far lower.
    bool TooMany(SourceMark mark)
    {
        if (++m_nodes > kMaxNodes) {
            Stop(mark, "more than " + std::to_string(kMaxNodes) + " statements and checks in the procedures");
            return true;
        }
        const std::uint64_t place = (std::uint64_t{static_cast<std::uint32_t>(mark.line)} << 32) |
            static_cast<std::uint32_t>(mark.column);
        // The order of the tests matters: a part without a known place is never put in, so two of
        // them don't pass for repeats, and m_repeats rises only when the place was there before.
        if (mark.Known() && !m_places.Insert(place) && ++m_repeats > kMaxRepeats) {
            Stop(mark, "parts repeated through aliases more than " + std::to_string(kMaxRepeats) + " times");
            return true;
        }
        return false;
    }

    // The reader is recursive: an alias that makes a statement or check hold itself, or
    // nesting far deeper than any procedure needs, is refused before it can exhaust the stack.
    // The rest of that procedure is skipped, so the one error is not followed by its echoes.
    bool Enter(const Node& node, SourceMark mark)
    {
        if (m_stopped)
            return false;
        // Only the parts now open are compared, by identity and not by content, so a part aliased
        // twice side by side passes here and counts as a repeat instead.
        for (const Node& outer : m_open) {
            if (outer.is(node)) {
                Stop(mark, "this part holds itself (through an alias)");
                return false;
            }
        }
        if (m_open.size() >= kMaxDepth) {
            Stop(mark, "statements and checks are nested more than " + std::to_string(kMaxDepth) + " levels deep");
            return false;
        }
        // Each call that returns true must be matched by one pop_back in the caller; a refused
        // part is not pushed.
        m_open.push_back(node);
        return true;
    }

    void Stop(SourceMark mark, const std::string& message)
    {
        // Reported before the flag is set, since Error says nothing once it is.
        Error(mark, message);
        m_stopped = true;
    }

    std::optional<StatementNode> Statement(const Node& node)
    {
        const SourceMark mark = MarkOf(node);
        if (TooMany(mark) || !Enter(node, mark))
            return std::nullopt;
        // StatementParts returns from many points; keeping the push and the pop around this one
        // call closes the part on each of them.
        std::optional<StatementNode> s = StatementParts(node, mark);
        m_open.pop_back();
        return s;
    }

    // The first of action, condition and loop that is present decides the form. A second one in
    // the same map is then reported as an unknown key by OnlyKeys or CodeParams, unless it is the
    // name of one of the action's parameters.
    std::optional<StatementNode> StatementParts(const Node& node, SourceMark mark)
    {
        StatementNode s;
        s.mark = mark;
        if (node.IsMap() && node["action"]) {
            // The code comes first because the names CodeParams accepts depend on it.
            s.code = Code(node["action"], mark, true);
            s.p = CodeParams(node, s.code, true, mark, {"action"});
            return s;
        }
        if (node.IsMap() && node["condition"]) {
            OnlyKeys(node, {"condition"}, "a statement");
            const Node body = node["condition"];
            if (!body.IsMap()) {
                Error(MarkOr(body, mark), "a condition is a map {if: [checks], then: [...], else: [...]}");
                return std::nullopt;
            }
            OnlyKeys(body, {"if", "then", "else"}, "a condition");
            s.kind = StatementNode::Kind::Condition;
            // The checks are required, and Checks reports an empty list; then and else may be left
            // out and stay empty.
            s.checks = Checks(body["if"], mark, true, "if");
            s.first = Statements(body["then"], mark, "then");
            s.second = Statements(body["else"], mark, "else");
            return s;
        }
        if (node.IsMap() && node["loop"]) {
            OnlyKeys(node, {"loop"}, "a statement");
            const Node body = node["loop"];
            if (!body.IsMap()) {
                Error(MarkOr(body, mark), "a loop is a map {repeat: [...], until: [checks]}");
                return std::nullopt;
            }
            OnlyKeys(body, {"repeat", "until"}, "a loop");
            s.kind = StatementNode::Kind::Loop;
            s.first = Statements(body["repeat"], mark, "repeat");
            s.checks = Checks(body["until"], mark, true, "until");
            return s;
        }
        NotOneOf(node, mark, "a statement is {action: CODE, p: [...]}, {condition: ...} or {loop: ...}", {"p"});
        return std::nullopt;
    }

    // Reads the checks of an if, an until or a group; connectives is false for a group, which may
    // hold none. Operators are settled once the whole list is read, because a connective can come
    // after the check that takes its word.
    std::vector<CheckNode> Checks(const Node& node, SourceMark fallback, bool connectives,
                                  const std::string& what)
    {
        std::vector<CheckNode> list;
        if (const Node* seq = Sequence(node, fallback, what)) {
            for (const Node& item : seq->Items()) {
                // The list so far goes along so that a connective can see what stands before it.
                if (auto check = Check(item, connectives, list))
                    list.push_back(std::move(*check));
            }
        }
        // The runner joins checks by their own operators and only shows the connectives; a check or group
        // without an operator takes the word of the connectives between them, so what is shown is what runs.
        const std::int64_t joined = DefaultOperator(list);
        // For check A, connective or, check B, with no oper given, both checks get OR. An oper
        // written out is kept. A group inside settles its own children from its own list, which
        // has no connectives, so they default to AND.
        for (CheckNode& c : list) {
            if (c.oper == kOperUnset)
                c.oper = joined;
        }
        // Also reached when items were given but none could be read, so this error may follow
        // theirs.
        if (list.empty()) {
            Error(MarkOr(node, fallback), "'" + what + "' needs at least one check");
        } else if (list.back().kind == CheckNode::Kind::Connective) {
            // Only the end of the list shows that nothing follows; a leading or doubled connective
            // has been refused in CheckParts already.
            Error(list.back().mark, "a connective must be followed by a check or a group");
        }
        return list;
    }

    // The counterpart of Statement for checks, under the same limits and the same stack of open
    // parts, so depth adds up across statements and the checks inside them.
    std::optional<CheckNode> Check(const Node& node, bool connectives, const std::vector<CheckNode>& before)
    {
        const SourceMark mark = MarkOf(node);
        if (TooMany(mark) || !Enter(node, mark))
            return std::nullopt;
        std::optional<CheckNode> c = CheckParts(node, mark, connectives, before);
        m_open.pop_back();
        return c;
    }

    std::optional<CheckNode> CheckParts(const Node& node, SourceMark mark, bool connectives,
                                        const std::vector<CheckNode>& before)
    {
        CheckNode c;
        c.mark = mark;
        if (node.IsMap() && node["check"]) {
            c.code = Code(node["check"], mark, false);
            c.p = CodeParams(node, c.code, false, mark, {"check", "oper"});
            // May still be unset here; Checks fills it in after the list is complete.
            c.oper = Operator(node["oper"], mark);
            return c;
        }
        if (node.IsMap() && node["group"]) {
            OnlyKeys(node, {"group", "oper"}, "a group");
            c.kind = CheckNode::Kind::Group;
            c.oper = Operator(node["oper"], mark);
            c.children = Checks(node["group"], mark, false, "group");
            return c;
        }
        if (node.IsMap() && node["connective"]) {
            OnlyKeys(node, {"connective"}, "a connective");
            c.kind = CheckNode::Kind::Connective;
            c.oper = Operator(node["connective"], mark);
            if (c.oper == kOperUnset)
                c.oper = kOperAnd;
            if (!connectives) {
                Error(mark, "a connective may stand only between the checks of 'if' and 'until'");
                return std::nullopt;
            }
            // before holds only the items that were read, so a connective whose preceding check
            // failed can be refused here as well.
            if (before.empty() || before.back().kind == CheckNode::Kind::Connective) {
                Error(mark, "a connective must follow a check or a group");
                return std::nullopt;
            }
            return c;
        }
        NotOneOf(node, mark, "a check is {check: CODE, p: [...], oper: and|or}, {group: [...]} or {connective: and|or}",
                 {"p", "oper"});
        return std::nullopt;
    }

    // Read but not yet resolved: the operator left out.
    static constexpr std::int64_t kOperUnset = 0;

    static constexpr std::size_t kMaxNodes = ProcedureListReader::kMaxStatements;
    static constexpr std::size_t kMaxRepeats = 10000;
    // Far beyond any real procedure: a part lies at most two row levels below its statement,
    // and the check of the rows allows 400.
    static constexpr std::size_t kMaxDepth = 200;

    // Held by reference, so the error list must outlive the reader.
    ReadErrors& m_errors;
    RowPlace m_place;
    std::size_t m_nodes = 0;
    // Kept across procedures: a part written in one and aliased in another counts as a repeat.
    PlaceSet m_places;
    std::size_t m_repeats = 0;
    // The statements and checks being read, outermost first.
    std::vector<Node> m_open;
    // While set, errors are dropped and Enter refuses each part, so the recursion unwinds without
    // reading more.
    bool m_stopped = false;
};

} // namespace

// Keeps TreeReader, which is local to this source, out of the class's public definition.
struct ProcedureListReader::Impl {
    explicit Impl(ReadErrors& errors) : reader(errors) {}
    TreeReader reader;
    int index = 0;
};

ProcedureListReader::ProcedureListReader(ReadErrors& errors) : m_impl(std::make_unique<Impl>(errors)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
ProcedureListReader::~ProcedureListReader() = default;

std::optional<ProcedureTree> ProcedureListReader::Read(const Node& item)
{
    // Raised before use, so the first procedure has index 1. Refused procedures count too, which
    // keeps the index equal to the position in the list.
    return m_impl->reader.Procedure(item, ++m_impl->index);
}

// Counts checks as well as statements, over all procedures read so far, with each aliased repeat
// counted again.
std::size_t ProcedureListReader::Statements() const
{
    return m_impl->reader.Nodes();
}

// A procedure with errors is left out while the others are still returned, so only the error list
// tells whether the result is complete.
std::vector<ProcedureTree> ReadProcedureTrees(const Node& node, SourceMark keyMark, ReadErrors& errors)
{
    std::vector<ProcedureTree> trees;
    if (!node || node.IsNull())
        return trees;
    if (!node.IsSequence()) {
        errors.Add(MarkOr(node, keyMark), "'procedures' is a list of procedures, not " + Describe(node));
        return trees;
    }
    // One reader for the whole list, so that the limits on parts and repeats hold for all
    // procedures together and the indexes run on.
    ProcedureListReader reader(errors);
    for (const Node& item : node.Items()) {
        if (auto tree = reader.Read(item))
            trees.push_back(std::move(*tree));
    }
    return trees;
}

} // namespace zolv::source
