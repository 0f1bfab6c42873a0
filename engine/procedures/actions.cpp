// actions.cpp: ExecuteAction hands each action code to its family.
#include "engine/procedures/actions.h"

#include "engine/procedures/action_families.h"
#include "engine/procedures/procedure_dispatcher.h"

namespace zolv {

// Sorts a procedure row by its action code alone and hands it, untouched, to one of five handler
// families, whose result code goes back to the caller as it is. Codes 1 to 44 stand in exactly one
// list each, so code 14 goes to PathAction. Code 45, 0 or a negative one reaches the default and
// counts as done.
int ExecuteAction(Session& session, const TEvalObj& row)
{
    switch (row.Func()) {
    case 1:
    case 13:
    case 24:
        return MessageAction(session, row);
    case 7:
    case 27:
    case 36:
    case 38:
    case 42:
    case 44:
        return ValueAction(session, row);
    case 10:
    case 11:
    case 12:
    case 15:
    case 22:
    case 23:
    case 25:
    case 29:
    case 32:
    case 35:
    case 41:
        return FlowAction(session, row);
    case 14:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 40:
        return PathAction(session, row);
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 21:
    case 26:
    case 28:
    case 30:
    case 31:
    case 33:
    case 34:
    case 37:
    case 39:
    case 43:
        return ItemAction(session, row);
    default:
        return kActionDone;
    }
}

} // namespace zolv
