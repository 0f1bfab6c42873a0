// procedure_values.h: item parameters resolved against the context, and global variables.
#pragma once

#include "engine/procedures/runner_state.h"

#include <array>

namespace zolv {

class Session;

/** An item named by number and item type; (-1, -1) when a parameter pair names nothing. */
struct ResolvedItem {
    int number = -1;
    int type = -1;
    bool operator==(const ResolvedItem&) const = default;
};

/** The parameter type that takes a context slot. */
inline constexpr int kFromContext = 5;

/**
 * The item a parameter pair names: typeIndex is the index of the pair's type
 * parameter (1, 3 or 5). Type 5 takes context slot P[typeIndex - 1] + offset
 * (1 Subject, 2 Object, 3 Action Room, 4 Person Room, 5 Direction); rooms-only
 * pairs use offset 2. Any other index or slot gives (-1, -1).
 */
ResolvedItem ResolveItem(const ProcedureContext& context, const std::array<int, 6>& parms, int typeIndex,
                         int offset);
ResolvedItem ResolveItem(Session& session, const TEvalObj& row, int typeIndex, int offset);

/** Global variable n of the game's logic; 0 for n below 1 or without a GV row. */
int GetGV(Session& session, int n);

/** Stores v in global variable n when n is 1 or more, v lies in -32767 to 32767 and the row exists. */
void SetGV(Session& session, int n, int v);

} // namespace zolv
