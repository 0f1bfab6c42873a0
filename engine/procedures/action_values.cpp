// action_values.cpp: actions on global variables, the score, the game turn and clock, and the context.
#include "engine/procedures/action_families.h"
#include "engine/procedures/action_support.h"
#include "engine/procedures/actions.h"
#include "engine/procedures/procedure_dispatcher.h"

#include "engine/app/game_init.h"
#include "engine/world/item_values.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cstdint>

namespace zolv {

namespace {

// System rows of table GV.
constexpr int kGVDays = -19;
// Rows of the clock, days included, must be read and changed through ClockValue and SetClockValue,
// because the table can lag behind while the clock is held.
constexpr int kGVHours = -16;
constexpr int kGVMinutes = -17;
constexpr int kGVSeconds = -18;
// The turn and the score also live in the session state, so a change has to update both the state
// and its row.
constexpr int kGVTurn = -1;
constexpr int kGVScoreMode = -9;
constexpr int kGVScoreMaximum = -10;
constexpr int kGVScore = -11;
constexpr int kGVPreProcess = -4;
constexpr int kGVPostProcess = -5;

// Upper limit for the game days as well as the turn when code 27 sets them; a higher result is
// dropped, not cut down to it.
constexpr int kTurnMax = 32767;
// Days counted up to this start again from 0.
constexpr int kDaysWrap = 32767;

void WarnUnchanged(Session& session, const std::string& why, const std::string& target)
{
    // Only reports; the caller itself must skip the write for the message to be true.
    TestingWarning(session, why + " : \r" + target + " is left unchanged.");
}

void WarnEmptyRange(Session& session, int top, const std::string& target)
{
    WarnUnchanged(session, "Random number range (1 to " + std::to_string(top) + ") is empty", target);
}

// base combined with value; none (with a warning for a division by zero) when nothing is to change.
std::optional<std::int32_t> Combined(Session& session, int oper, std::int32_t base, std::int32_t value,
                                     const std::string& target)
{
    std::int32_t result = 0;
    switch (Operate(oper, base, value, result)) {
    case OperateResult::Done:
        return result;
    case OperateResult::DivisionByZero:
        WarnUnchanged(session, "Division by zero", target);
        return std::nullopt;
    // An unknown operator also changes nothing, but without a warning.
    default:
        return std::nullopt;
    }
}

void GlobalArithmetic(Session& session, const TEvalObj& row)
{
    const int variable = row.Parm(0);
    // This is the end of a random range only for source 2; for source 1 it is the number itself
    // and for 3 the number of a global variable.
    const int top = row.Parm(4);
    const std::string target = "GV" + std::to_string(variable);
    std::optional<int> value;
    switch (row.Parm(2)) {
    case 4:
    case 5: {
        const ResolvedItem item = ResolveItem(session, row, 5, 0);
        // A type below 1 means there is no item to read, so the variable keeps its value and no
        // warning is shown.
        if (item.type < 1)
            return;
        const ItemType type = ToItemType(item.type);
        value = row.Parm(2) == 4 ? GetAppearance(session, item.number, type) : GetState(session, item.number, type);
        break;
    }
    default:
        value = NumberSource(session, row.Parm(2), top);
        if (!value) {
            WarnEmptyRange(session, top, target);
            return;
        }
        break;
    }
    // The variable's present value is the left operand: with GV3 at 10, operator 2 and number 4 it
    // becomes 6. Nothing is stored when Combined gives none.
    if (const auto result = Combined(session, row.Parm(1), GetGV(session, variable), *value, target))
        SetGV(session, variable, *result);
}

void SetTimeOfDay(Session& session, int hours, int minutesSeconds)
{
    // Minutes and seconds are packed in one number: 1530 gives 15 and 30. Each part is tested and
    // set on its own, so 1575 sets the minutes to 15 and leaves the seconds as they were.
    const int minutes = minutesSeconds / 100;
    const int seconds = minutesSeconds % 100;
    if (hours >= 0 && hours <= 23)
        SetClockValue(session, kGVHours, hours);
    if (minutes >= 0 && minutes <= 59)
        SetClockValue(session, kGVMinutes, minutes);
    if (seconds >= 0 && seconds <= 59)
        SetClockValue(session, kGVSeconds, seconds);
}

void ChangeTurnDaysOrTime(Session& session, const TEvalObj& row)
{
    const int oper = row.Parm(0);
    const int what = row.Parm(1);
    const int source = row.Parm(2);
    const int p4 = row.Parm(4);
    const int p5 = row.Parm(5);
    if (what == 2) {
        if (oper == 0) {
            SetTimeOfDay(session, p4, p5);
            return;
        }
        const bool add = oper == 1;
        // A global variable gives the whole amount in seconds and ChangeGameTime spreads it: 3700
        // adds 1 hour, 1 minute and 40 seconds.
        if (source == 2)
            ChangeGameTime(session, 0, 0, 0, GetGV(session, p4), add);
        else
            ChangeGameTime(session, 0, p4, p5 / 100, p5 % 100, add);
        return;
    }
    if (what != 0 && what != 1)
        return;
    const bool turn = what == 0;
    const std::string target = turn ? "Game Turn" : "Game Days";
    const std::optional<int> value = NumberSource(session, source, p4);
    if (!value) {
        WarnEmptyRange(session, p4, target);
        return;
    }
    const std::int32_t base =
        turn ? session.State().turnCounter : static_cast<std::int32_t>(ClockValue(session, kGVDays));
    // The turn must stay within 1 to 32767 and the days within 0 to 32767. A result outside is
    // dropped without a warning and the old value stays.
    const auto result = Combined(session, oper, base, *value, target);
    if (!result || *result > kTurnMax || *result < (turn ? 1 : 0))
        return;
    if (turn) {
        session.State().turnCounter = *result;
        WriteSystemGV(session, kGVTurn, *result);
    } else {
        SetClockValue(session, kGVDays, *result);
    }
}

void ChangeScore(Session& session, const TEvalObj& row)
{
    const int top = row.Parm(4);
    // A reference, so the assignment below changes the session's own score.
    int& score = session.State().score;
    if (const std::optional<int> value = NumberSource(session, row.Parm(2), top)) {
        const auto result = Combined(session, row.Parm(0), score, *value, "Score");
        if (result && InValueRange(*result)) {
            score = *result;
            WriteSystemGV(session, kGVScore, score);
        }
    } else {
        WarnEmptyRange(session, top, "Score");
    }
    // Runs even when the score was not changed, so the panel is also redrawn after a rejected
    // result.
    ShowScore(session);
}

void StoreScoreOrClock(Session& session, const TEvalObj& row)
{
    const int variable = row.Parm(2);
    if (row.Parm(0) == 2) {
        SetGV(session, variable, session.State().score);
        return;
    }
    int value = 0;
    switch (row.Parm(1)) {
    case 0:
        value = session.State().turnCounter;
        break;
    case 1:
        value = static_cast<int>(ClockValue(session, kGVDays));
        break;
    case 2:
        value = static_cast<int>(ClockValue(session, kGVHours));
        break;
    case 3:
        value = static_cast<int>(ClockValue(session, kGVMinutes));
        break;
    case 4:
        value = static_cast<int>(ClockValue(session, kGVSeconds));
        break;
    default:
        // Leaves before the store, so an unknown choice does not overwrite the variable with 0.
        return;
    }
    SetGV(session, variable, value);
}

void SetContextSlot(Session& session, const TEvalObj& row)
{
    ProcedureContext& context = session.Runner().context;
    const int p4 = row.Parm(4);
    switch (row.Parm(1)) {
    case 1: {
        const ResolvedItem item = ResolveItem(session, row, 5, 0);
        context.subjectNum = item.number;
        context.subjectType = item.type;
        break;
    }
    case 2: {
        const ResolvedItem item = ResolveItem(session, row, 5, 0);
        context.objectNum = item.number;
        context.objectType = item.type;
        break;
    }
    case 3:
    case 4: {
        // p[3] 1 takes the room from the resolved item, anything else from global variable p[4].
        // The conditional below yields the field itself, so the assignment writes to whichever of
        // the two rooms was chosen.
        const int room = row.Parm(3) == 1 ? ResolveItem(session, row, 5, 2).number : GetGV(session, p4);
        (row.Parm(1) == 3 ? context.actionRoom : context.personRoom) = room;
        break;
    }
    case 5:
        context.direction = p4;
        break;
    default:
        break;
    }
}

void SetProcessProcedure(Session& session, const TEvalObj& row)
{
    const int p3 = row.Parm(3);
    // Stays 0 for a source other than 1 or 2, and that 0 is then written.
    int value = 0;
    if (row.Parm(2) == 1)
        value = p3;
    else if (row.Parm(2) == 2)
        value = GetGV(session, p3);
    WriteSystemGV(session, row.Parm(0) == 1 ? kGVPreProcess : kGVPostProcess, value);
}

// Carries whole units of base out of part into the next larger part (adding).
void CarryUp(std::int64_t& part, std::int64_t& next, std::int64_t base)
{
    // With base 60, a part of 130 becomes 10 and next grows by 2. A part below base is left alone.
    if (part >= base) {
        next += part / base;
        part %= base;
    }
}

// Borrows whole units of base for a negative part from the next larger part (subtracting).
void BorrowDown(std::int64_t& part, std::int64_t& next, std::int64_t base)
{
    if (part < 0) {
        // Rounds up, so that the part ends at 0 or more: -70 with base 60 needs (70 + 59) / 60 = 2
        // units and becomes 50. The units are added to next because next is an amount still to be
        // subtracted.
        const std::int64_t units = (-part + base - 1) / base;
        part += units * base;
        next += units;
    }
}

/** The clock's GV rows in the order HeldClock keeps them. */
constexpr std::array<int, 4> kClockRows = {kGVDays, kGVHours, kGVMinutes, kGVSeconds};

std::optional<std::size_t> ClockPart(int gvRow)
{
    for (std::size_t part = 0; part < kClockRows.size(); ++part) {
        if (kClockRows[part] == gvRow)
            return part;
    }
    // None marks a row outside the clock; ClockValue and SetClockValue then go straight to the
    // table.
    return std::nullopt;
}

/** The held clock, its rows read afresh when they have not been read in this action and this database. */
HeldClock& LoadedClock(Session& session)
{
    HeldClock& clock = session.Runner().actions.clock;
    GameDatabase& db = session.Db();
    // A different generation means the values were read before the database changed, so they must
    // not be used again.
    if (clock.loaded && clock.generation == db.Generation())
        return clock;
    Table& gv = db.Get(TableId::GV);
    for (std::size_t part = 0; part < kClockRows.size(); ++part) {
        // Kept apart from the value, because SystemGV gives 0 both for a missing row and for a row
        // that holds 0.
        clock.exists[part] = gv.Find("GVNum", {kClockRows[part]}).has_value();
        // stored keeps what the table held, while values takes the changes; WriteHeldClock
        // compares the two.
        clock.stored[part] = clock.values[part] = SystemGV(session, kClockRows[part]);
    }
    clock.loaded = true;
    clock.generation = db.Generation();
    return clock;
}

} // namespace

std::int64_t ClockValue(Session& session, int gvRow)
{
    const std::optional<std::size_t> part = ClockPart(gvRow);
    // While the clock is held, this returns changes that have not reached the table yet, so later
    // steps see them.
    if (part && session.Runner().actions.clock.holding)
        return LoadedClock(session).values[*part];
    return SystemGV(session, gvRow);
}

void SetClockValue(Session& session, int gvRow, std::int64_t value)
{
    const std::optional<std::size_t> part = ClockPart(gvRow);
    if (!part || !session.Runner().actions.clock.holding) {
        WriteSystemGV(session, gvRow, value);
        return;
    }
    HeldClock& clock = LoadedClock(session);
    // A missing row takes no value, just as WriteSystemGV would store none.
    if (clock.exists[*part])
        clock.values[*part] = value;
}

void HoldClock(Session& session)
{
    HeldClock& clock = session.Runner().actions.clock;
    // Holding must end with WriteHeldClock, or the changes never reach the table. Nothing is read
    // yet: the first access loads the rows, so an action that leaves the clock alone costs no
    // look-up. Calling this again before writing discards the held changes.
    clock.holding = true;
    clock.loaded = false;
}

void WriteHeldClock(Session& session)
{
    HeldClock& clock = session.Runner().actions.clock;
    // Rows read before the database was closed belong to a game that is no longer there.
    if (clock.holding && clock.loaded && clock.generation == session.Db().Generation()) {
        for (std::size_t part = 0; part < kClockRows.size(); ++part) {
            // Writes only rows that differ from what was read: adding 5 seconds to 10:00:00 writes
            // the seconds row alone, and a value changed and changed back writes nothing.
            if (clock.exists[part] && clock.values[part] != clock.stored[part])
                WriteSystemGV(session, kClockRows[part], clock.values[part]);
        }
    }
    clock.holding = false;
    clock.loaded = false;
}

void ChangeGameTime(Session& session, int days, int hours, int minutes, int seconds, bool add)
{
    std::int64_t d = ClockValue(session, kGVDays);
    std::int64_t h = ClockValue(session, kGVHours);
    std::int64_t m = ClockValue(session, kGVMinutes);
    std::int64_t s = ClockValue(session, kGVSeconds);
    // These amounts collect the carries, in 64 bits so that the sums cannot overflow. Adding 15
    // seconds to day 2, 23:59:50 makes 65 seconds, so 5 stay and the carry runs through minutes
    // and hours to give day 3, 00:00:05.
    std::int64_t dd = days;
    std::int64_t dh = hours;
    std::int64_t dm = minutes;
    // Each carry goes into the amount still to apply to the next part, as the clock's own loops do.
    if (add) {
        s += seconds;
        CarryUp(s, dm, 60);
        m += dm;
        CarryUp(m, dh, 60);
        h += dh;
        CarryUp(h, dd, 24);
        d += dd;
        // Reaching 32767 days starts the count again at 0, so adding leaves 32766 as the highest
        // day.
        if (d >= kDaysWrap)
            d = 0;
    } else {
        s -= seconds;
        BorrowDown(s, dm, 60);
        m -= dm;
        BorrowDown(m, dh, 60);
        h -= dh;
        BorrowDown(h, dd, 24);
        d -= dd;
        // The day count stops at 0 while the time of day still wraps: 10 seconds taken from
        // 00:00:05 on day 0 give 23:59:55 on day 0.
        if (d < 0)
            d = 0;
    }
    // Missing rows are not written (SetClockValue leaves them alone).
    // Global variables are small integers; a clock pushed past their range stops at its end.
    const auto clampSmall = [](std::int64_t v) { return std::clamp<std::int64_t>(v, -32768, 32767); };
    SetClockValue(session, kGVDays, clampSmall(d));
    SetClockValue(session, kGVHours, clampSmall(h));
    SetClockValue(session, kGVMinutes, clampSmall(m));
    SetClockValue(session, kGVSeconds, clampSmall(s));
}

void ShowScore(Session& session)
{
    std::string& panel = session.Display().mainStatus.panels[2];
    const int maximum = SystemGV(session, kGVScoreMaximum);
    // The score comes from the session state, its mode and maximum from their rows. The panel's
    // present text is passed in too and then replaced.
    panel = ScoreText(SystemGV(session, kGVScoreMode), session.State().score, maximum, panel);
    // Comes after the new text is in place, so whoever reads the panel on this call finds the new
    // score.
    session.GetPorts().status.StatusChanged(StatusBarId::Main);
    session.Changed(DisplayPart::Status);
}

int ValueAction(Session& session, const TEvalObj& row)
{
    switch (row.Func()) {
    case 7:
        GlobalArithmetic(session, row);
        break;
    case 27:
        ChangeTurnDaysOrTime(session, row);
        break;
    case 36:
        ChangeScore(session, row);
        break;
    case 38:
        StoreScoreOrClock(session, row);
        break;
    case 42:
        SetContextSlot(session, row);
        break;
    case 44:
        SetProcessProcedure(session, row);
        break;
    default:
        break;
    }
    // The result is the same for a rejected value, a division by zero or an unknown code; the
    // caller cannot tell from it whether anything changed.
    return kActionDone;
}

} // namespace zolv
