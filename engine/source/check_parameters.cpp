// check_parameters.cpp: parameters of checks and actions that name what does not exist, or lie outside their range.
#include "engine/source/check_context.h"

#include <initializer_list>

namespace zolv::check {

namespace {

using K = ParameterKind;

const char* TypeWord(std::int64_t type)
{
    static constexpr const char* words[] = {"object", "scenery", "person", "room"};
    // Called with types that were not range-checked, so the fallback word keeps the index within
    // the array.
    return type >= 1 && type <= 4 ? words[type - 1] : "item";
}

const char* TypePlural(std::int64_t type)
{
    static constexpr const char* words[] = {"objects", "scenery", "people", "rooms"};
    return type >= 1 && type <= 4 ? words[type - 1] : "items";
}

std::string ItemText(std::int64_t number, std::int64_t type)
{
    return std::string(TypeWord(type)) + " " + std::to_string(number);
}

std::string RowText(std::initializer_list<std::int64_t> fields)
{
    std::string text = "(";
    // The text is longer than its opening bracket from the second number on, which is when a comma
    // is due: {7, 3, 12} gives "(7, 3, 12)".
    for (std::int64_t v : fields)
        text += (text.size() > 1 ? ", " : "") + std::to_string(v);
    return text + ")";
}

// Names what a V row holds when its VerbNum is used as a value slot, for the end of a message
// about a missing row.
std::string ValueRowWhat(int verbNum)
{
    switch (verbNum) {
    case 12:
        return "its appearance";
    case 13:
        return "its state";
    case 14:
        return "its properties";
    case 15:
        return "its knowledge";
    case 16:
        return "its attitude";
    case 17:
        return "its Active Message";
    default:
        return "the value";
    }
}

// Judges the six parameters of one check or action row, giving at most one problem for each, in
// parameter order. What a parameter means comes from the catalogue and can depend on the other
// values, so all of them are kept at hand. The object holds references, and Run moves its result
// out, so make one for each row and run it once.
class ParameterCheck {
public:
    ParameterCheck(const CheckContext& context, const ProcedureCode& code, const ParameterValues& values)
        : m_context(context), m_code(code), m_values(values)
    {
    }

    std::vector<ParameterProblem> Run()
    {
        for (int i = 0; i < 6; ++i) {
            const std::string range = ParameterRangeProblem(m_code, i, m_values);
            if (!range.empty()) {
                m_problems.push_back({i, range});
                // A value outside its range is not looked up as well, or one mistake would be
                // reported twice.
                continue;
            }
            const std::string missing = Missing(i, MeaningOf(m_code, i, m_values));
            if (!missing.empty())
                m_problems.push_back({i, missing});
        }
        return std::move(m_problems);
    }

private:
    std::int64_t V(int i) const { return m_values[static_cast<std::size_t>(i)]; }

    // The type of the item parameter i names: fixed, or the next parameter's when that one is a type.
    std::int64_t ItemTypeOf(int i, const ParameterMeaning& meaning) const
    {
        if (meaning.itemType != 0)
            return meaning.itemType;
        // Parameter 5 is the last and has no next one to hold a type.
        if (i >= 5)
            return 0;
        const ParameterMeaning& type = MeaningOf(m_code, i + 1, m_values);
        // The allowed types are a bit mask with bit t standing for type t: a mask of 10 (2 + 8)
        // allows objects and people. A result of 0 means the type is unknown, and callers then
        // report nothing.
        const std::int64_t t = V(i + 1);
        // A type the type parameter does not allow is reported there.
        if (type.kind != K::ItemType || t < 1 || t > 4 || (type.types & (1 << t)) == 0)
            return 0;
        return t;
    }

    std::string Names(const std::string& what, const std::string& why) const { return "names " + what + ", " + why; }

    // Returns the problem with a value that names something absent, or an empty string. Kinds
    // without a case have nothing to look up and fall to the default.
    std::string Missing(int i, const ParameterMeaning& meaning) const
    {
        const std::int64_t v = V(i);
        const std::string n = std::to_string(v);
        switch (meaning.kind) {
        case K::Item: {
            const std::int64_t type = ItemTypeOf(i, meaning);
            if (type == 0)
                return {};
            if (!m_context.HasItem(v, type))
                return Names(ItemText(v, type), "which does not exist");
            // An item can exist and still lack the V row that the code reads or changes. For
            // person 5 and value row 15 the row sought is (5, 3, 15), its knowledge.
            if (meaning.valueRow != 0 && !m_context.HasValueRow(v, type, meaning.valueRow))
                return ItemText(v, type) + " has no V row " + RowText({v, type, meaning.valueRow}) + " for " +
                    ValueRowWhat(meaning.valueRow) + ", so the " + (m_code.action ? "action changes nothing" : "check is always false");
            return {};
        }
        case K::Place:
            if (v == 1 || v == 2 || m_context.HasRoom(v))
                return {};
            return Names("room " + n, "which does not exist (1 is the Inventory, 2 Limbo, rooms are 3 and up)");
        case K::SceneryPlace:
            if (v == 2 || m_context.HasRoom(v))
                return {};
            return Names("room " + n, "which does not exist (2 is Limbo, rooms are 3 and up; scenery never stands in "
                                      "the Inventory)");
        case K::Room:
            return m_context.HasRoom(v) ? std::string() : Names("room " + n, "which does not exist");
        case K::Message:
            // Unless the catalogue allows it, 0 is looked up like any number and reported if
            // absent.
            if ((meaning.zeroAllowed && v == 0) || m_context.HasMessage(v))
                return {};
            return Names("message " + n, "which does not exist");
        case K::Procedure:
            // A header in Ph is not enough here: the procedure must have rows in P. This is
            // stricter than HasProcedure, which the links use.
            if ((meaning.zeroAllowed && v == 0) || m_context.HasProcedureRows(v))
                return {};
            return Names("procedure " + n, "which has no rows");
        case K::Response:
            if ((meaning.zeroAllowed && v == 0) || m_context.HasResponse(v))
                return {};
            return Names("response " + n, "which does not exist");
        case K::GlobalVariable:
            return m_context.HasGlobal(v) ? std::string() : Names("global variable " + n, "which has no GV row");
        case K::Appearance:
        case K::State: {
            // The owner is the index of the parameter that names the item, not the item's number.
            // Without a known, existing item there is no attribute row to look for, so nothing is
            // said here.
            const std::int64_t number = V(meaning.owner);
            const std::int64_t type = ItemTypeOf(meaning.owner, MeaningOf(m_code, meaning.owner, m_values));
            const std::int64_t aType = meaning.kind == K::Appearance ? 1 : 2;
            if (type == 0 || !m_context.HasItem(number, type) || m_context.HasAttribute(number, type, aType, v))
                return {};
            return Names(std::string(aType == 1 ? "appearance " : "state ") + n + " of " + ItemText(number, type),
                         "which has no A row " + RowText({number, type, aType, v}));
        }
        case K::Property: {
            const std::int64_t type = ItemTypeOf(meaning.owner, MeaningOf(m_code, meaning.owner, m_values));
            // Properties are defined for a whole type of item, hence the 0 in place of an item
            // number: property 4 of people is row (0, 3, 3, 4).
            if (type == 0 || m_context.HasAttribute(0, type, 3, v))
                return {};
            return Names("property " + n + " of " + TypePlural(type), "which has no A row " + RowText({0, type, 3, v}));
        }
        case K::Knowledge:
            if (m_context.HasAttribute(0, 3, 4, v))
                return {};
            return Names("knowledge " + n, "which has no A row " + RowText({0, 3, 4, v}));
        case K::Conversation:
            return m_context.HasLayer(v, 0) ? std::string() : Names("conversation " + n, "which has no layer 0 in VH");
        case K::Layer: {
            const std::int64_t conversation = V(meaning.owner);
            // When the conversation itself is missing, its layers are not reported too.
            if (!m_context.HasLayer(conversation, 0) || m_context.HasLayer(conversation, v))
                return {};
            return Names("layer " + n + " of conversation " + std::to_string(conversation), "which has no VH row");
        }
        case K::ConversationChoice: {
            const std::int64_t conversation = V(meaning.owner);
            // The layer is read two parameters after the conversation. If that layer does not
            // exist, the choice is passed over.
            const std::int64_t layer = V(meaning.owner + 2);
            if (!m_context.HasLayer(conversation, layer) || m_context.HasChoice(conversation, layer, v))
                return {};
            return Names("choice " + n + " of layer " + std::to_string(layer) + " of conversation " +
                             std::to_string(conversation),
                         "which has no Vc row");
        }
        case K::Level:
            // Level 2 is described by the row with RNum -2. HasRoom refuses numbers below 3, so
            // the lookup must go through HasRRow.
            if (v < 1 || m_context.HasRRow(-v))
                return {};
            return Names("map level " + n, "which has no row in R (RNum " + std::to_string(-v) + ")");
        default:
            return {};
        }
    }

    const CheckContext& m_context;
    const ProcedureCode& m_code;
    const ParameterValues& m_values;
    std::vector<ParameterProblem> m_problems;
};

} // namespace

std::vector<ParameterProblem> CheckParameters(const CheckContext& context, const ProcedureCode& code,
                                              const ParameterValues& values)
{
    return ParameterCheck(context, code, values).Run();
}

} // namespace zolv::check
