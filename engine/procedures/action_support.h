// action_support.h: what the action families share: operators, sources, system GV rows, lookups, text lines.
#pragma once

#include "engine/app/session.h"
#include "engine/procedures/procedure_values.h"
#include "engine/procedures/runner_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zolv {

enum class OperateResult { Done, UnknownOperator, DivisionByZero };

// base combined with value by oper (0 set, 1 add, 2 subtract, 3 multiply, 4 divide) in 32-bit integers,
// wrapping as they do; the division truncates toward zero.
OperateResult Operate(int oper, std::int32_t base, std::int32_t value, std::int32_t& result);

// A number from 1 to top with equal chances from the session's generator; none when top is below 1.
std::optional<int> RandomNumber(Session& session, int top);

// The value of the sources shared by codes 7, 27 and 36: 1 the number, 2 a random number from 1 to the
// number, 3 the global variable; any other source gives 0. None when a random range is below 1.
std::optional<int> NumberSource(Session& session, int source, int number);

// A warning shown only in testing mode.
void TestingWarning(Session& session, const std::string& text);

// GVVal of any GV row, the system rows below 1 included; 0 when the row is missing.
int SystemGV(Session& session, int n);
// Stores v in GV row n when that row exists; no range test.
void WriteSystemGV(Session& session, int n, std::int64_t v);

// Direction parameter: 1 to 10 as given, 11 the context Direction; 0 for anything else.
int ResolveDirection(Session& session, int parameter);

bool MessageExists(Session& session, int n);
// ADesc of the A row (aNum, aClass, aType, aValue); none when there is no row.
std::optional<std::string> AttributeName(Session& session, int aNum, int aClass, int aType, int aValue);

// Composes message n into a fresh message buffer and gives the text; the buffer is left as it was.
std::string ComposedMessage(Session& session, int n, int appearance = 0);

// True when name list 1 to 10 has no entries (the lists are built only in testing mode).
bool NameListEmpty(Session& session, int list);

/**
 * One line of an action's text, built from left to right. A name that cannot
 * be listed replaces the whole line by "Invalid Action : Missing " and what
 * is missing; the first such failure wins and later parts are dropped.
 */
class ActionLine {
public:
    explicit ActionLine(Session& session) : m_session(session) {}

    ActionLine& operator<<(std::string_view text);
    ActionLine& operator<<(int number);
    // The listed name of number in list; missing: "Invalid Action : Missing " + missing.
    ActionLine& Listed(int list, int number, std::string_view missing);
    // An item named by number and type: its list is its type, and the type name says what is missing.
    ActionLine& Item(int number, int type);
    // A room named alone (list 4).
    ActionLine& Room(int number);
    // Adds a part built on its own line; a part that failed makes this line fail with its text.
    ActionLine& Append(const ActionLine& part);
    // Replaces the whole line unless it has already failed.
    ActionLine& Fail(std::string text);

    bool Failed() const { return m_failed; }
    const std::string& Text() const { return m_text; }

private:
    Session& m_session;
    std::string m_text;
    bool m_failed = false;
};

inline constexpr const char* kInvalidActionMissing = "Invalid Action : Missing ";

// "Context Subject", "Context Object", "Context Action Room", "Context Person Room" for slots 1 to 4; "" otherwise.
std::string_view ContextName(int slot);
// Picks the text of a 1-based choice; "" outside the list.
std::string_view Choose(int index, std::initializer_list<std::string_view> texts);

} // namespace zolv
