// procedure_values.cpp: item parameters resolved against the context, and global variables.
#include "engine/procedures/procedure_values.h"

#include "engine/app/session.h"

namespace zolv {

namespace {

// Reads the operands of checks and actions. ResolveItem turns a number and type pair into an item,
// going to the runner's context for type 5, while GetGV and SetGV reach global variables through
// the kept values of table GV. Bad input gives a neutral result and no error: (-1, -1), 0 or no
// store.
constexpr int kGVMin = -32767;
constexpr int kGVMax = 32767;

} // namespace

ResolvedItem ResolveItem(const ProcedureContext& context, const std::array<int, 6>& parms, int typeIndex,
                         int offset)
{
    if (typeIndex < 1 || typeIndex > 5)
        return {};
    const int number = parms[static_cast<std::size_t>(typeIndex - 1)];
    const int type = parms[static_cast<std::size_t>(typeIndex)];
    if (type != kFromContext)
        return {number, type};
    // Compared in 64 bits: a slot number near the integer limit must not wrap into a valid slot.
    const long long slot = static_cast<long long>(number) + offset;
    // With offset 2, number 1 becomes slot 3, the Action Room.
    switch (slot) {
    case 1:
        return {context.subjectNum, context.subjectType};
    case 2:
        return {context.objectNum, context.objectType};
    case 3:
        return {context.actionRoom, 4};
    case 4:
        return {context.personRoom, 4};
    case 5:
        // A direction is no item, hence type 0.
        return {context.direction, 0};
    default:
        return {};
    }
}

ResolvedItem ResolveItem(Session& session, const TEvalObj& row, int typeIndex, int offset)
{
    return ResolveItem(session.Runner().context, row.Parms(), typeIndex, offset);
}

int GetGV(Session& session, int n)
{
    if (n < 1)
        return 0;
    const Value value = session.Db().Get(TableId::GV).KeptValue(n);
    return value.IsNull() ? 0 : value.AsInt32();
}

void SetGV(Session& session, int n, int v)
{
    // Values out of range are dropped, not clamped: storing 32768 leaves the variable as it was.
    if (n < 1 || v < kGVMin || v > kGVMax)
        return;
    session.Db().Get(TableId::GV).SetKeptValue(n, Value(v));
}

} // namespace zolv
