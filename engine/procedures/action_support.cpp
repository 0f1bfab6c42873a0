// action_support.cpp: operators, source values, system GV rows, table lookups and the line builder of action texts.
#include "engine/procedures/action_support.h"

#include "engine/app/game_settings.h"
#include "engine/tools/name_lists.h"
#include "engine/world/messages.h"
#include "engine/world/world_codes.h"

#include <climits>
#include <random>

namespace zolv {

// Supplies the small tools that action code shares: arithmetic, number sources, system GV access,
// table lookups, message text and the ActionLine builder. Operate combines base and value and
// reports through its return value; on division by zero or an unknown operator, result is left as
// it was. Lookups report a missing entry as an empty optional. ActionLine collects text piece by
// piece, and its first failure replaces the line and makes later pieces have no effect, so a
// caller can chain calls and test Failed once at the end.
OperateResult Operate(int oper, std::int32_t base, std::int32_t value, std::int32_t& result)
{
    // Worked out in 64 bits so that no operator overflows, not even the lowest int divided by -1.
    // 2147483647 + 1 is exact here and becomes -2147483648 when narrowed.
    std::int64_t r = 0;
    switch (oper) {
    case 0:
        r = value;
        break;
    case 1:
        r = static_cast<std::int64_t>(base) + value;
        break;
    case 2:
        r = static_cast<std::int64_t>(base) - value;
        break;
    case 3:
        r = static_cast<std::int64_t>(base) * value;
        break;
    case 4:
        if (value == 0)
            return OperateResult::DivisionByZero;
        // Integer division truncates toward zero, as the real quotient truncated does.
        r = static_cast<std::int64_t>(base) / value;
        break;
    default:
        return OperateResult::UnknownOperator;
    }
    // 32-bit arithmetic wraps; the caller's range test then drops what wrapped.
    result = static_cast<std::int32_t>(static_cast<std::uint32_t>(r));
    return OperateResult::Done;
}

std::optional<int> RandomNumber(Session& session, int top)
{
    if (top < 1)
        return std::nullopt;
    std::uniform_int_distribution<int> pick(1, top);
    return pick(session.Random());
}

// Source 1 is the number itself, 2 a random number from 1 to it, 3 the GV it numbers. The result
// is empty only for a random draw with a top below 1; an unknown source gives 0.
std::optional<int> NumberSource(Session& session, int source, int number)
{
    switch (source) {
    case 1:
        return number;
    case 2:
        return RandomNumber(session, number);
    case 3:
        return GetGV(session, number);
    default:
        return 0;
    }
}

void TestingWarning(Session& session, const std::string& text)
{
    if (session.State().options.testingMode)
        session.GetPorts().dialogs.Warning(text);
}

int SystemGV(Session& session, int n)
{
    return GVValue(session.Db(), n);
}

void WriteSystemGV(Session& session, int n, std::int64_t v)
{
    session.Db().Get(TableId::GV).SetKeptValue(n, Value(v));
}

// A parameter that is no direction becomes 0. The context direction is returned unchecked, so
// callers still test the result with IsDirection.
int ResolveDirection(Session& session, int parameter)
{
    if (parameter == kContextDirection)
        return session.Runner().context.direction;
    return IsDirection(parameter) ? parameter : 0;
}

bool MessageExists(Session& session, int n)
{
    return session.Db().Get(TableId::M).Find("MsgNum", {n}).has_value();
}

std::optional<std::string> AttributeName(Session& session, int aNum, int aClass, int aType, int aValue)
{
    const auto row = session.Db().Get(TableId::A).Find("ANum;AClass;AType;AValue", {aNum, aClass, aType, aValue});
    if (!row)
        return std::nullopt;
    return row->Text("ADesc");
}

std::string ComposedMessage(Session& session, int n, int appearance)
{
    // MessageText builds its text in the session's shared message state. The state is copied first
    // and put back afterwards, so composing a text here does not disturb a message already in
    // progress.
    MessageState& messages = session.World().messages;
    MessageState kept = messages;
    MessageText(session, true, n, appearance, "");
    std::string text = std::move(messages.buffer);
    messages = std::move(kept);
    return text;
}

bool NameListEmpty(Session& session, int list)
{
    const NameEntries* entries = NameList(session, list);
    return entries == nullptr || entries->empty();
}

ActionLine& ActionLine::operator<<(std::string_view text)
{
    if (!m_failed)
        m_text += text;
    return *this;
}

ActionLine& ActionLine::operator<<(int number)
{
    if (!m_failed)
        m_text += std::to_string(number);
    return *this;
}

// A number without a name in the list fails the whole line, with the missing kind named in the
// error.
ActionLine& ActionLine::Listed(int list, int number, std::string_view missing)
{
    if (m_failed)
        return *this;
    if (const auto name = ListedName(m_session, list, number))
        m_text += *name;
    else
        Fail(kInvalidActionMissing + std::string(missing));
    return *this;
}

ActionLine& ActionLine::Item(int number, int type)
{
    return Listed(type, number, ItemTypeName(ToItemType(type)));
}

ActionLine& ActionLine::Room(int number)
{
    return Listed(Code(ItemType::Room), number, "Room");
}

ActionLine& ActionLine::Append(const ActionLine& part)
{
    // The part's error text becomes this line's error, unless this line had already failed, in
    // which case its own error stays.
    if (part.Failed())
        return Fail(part.Text());
    return *this << part.Text();
}

ActionLine& ActionLine::Fail(std::string text)
{
    if (!m_failed) {
        m_text = std::move(text);
        m_failed = true;
    }
    return *this;
}

std::string_view ContextName(int slot)
{
    return Choose(slot, {"Context Subject", "Context Object", "Context Action Room", "Context Person Room"});
}

// Counts from 1: index 2 gives the second text, while 0 or an index past the end gives an empty
// view. The view points at the caller's characters, which must outlive it.
std::string_view Choose(int index, std::initializer_list<std::string_view> texts)
{
    if (index < 1 || static_cast<std::size_t>(index) > texts.size())
        return {};
    return *(texts.begin() + (index - 1));
}

} // namespace zolv
