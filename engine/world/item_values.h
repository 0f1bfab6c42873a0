// item_values.h: the values an item keeps in table V: appearance, state, properties and knowledge.
#pragma once

#include "engine/app/session.h"
#include "engine/world/world_codes.h"

namespace zolv {

/** ProgNum of the V row (n, type, kind); 0 when there is no row. */
int TaskValue(Session& session, int n, ItemType type, TaskKind kind);

/** The appearance (VerbNum 12); 0 when missing or outside -32767 ... 32767. */
int GetAppearance(Session& session, int n, ItemType type);
/**
 * Stores an appearance that table A defines for the item (AType 1) and marks
 * the lists or the description that show the item for refresh, also when the
 * item has no V row to store it in.
 */
void SetAppearance(Session& session, int n, ItemType type, int value);
/** The state (VerbNum 13); 0 when missing or outside -32767 ... 32767. */
int GetState(Session& session, int n, ItemType type);
/** Stores a state that table A defines for the item (AType 2); marks nothing. */
void SetState(Session& session, int n, ItemType type, int value);

/** Bit p of the item's properties (VerbNum 14); false without a row or for p outside 0 to 30. */
bool HasProperty(Session& session, int n, ItemType type, int property);
/**
 * Sets or clears a property that table A defines for the item's type (AType 3).
 * The light property marks what shows the item for refresh.
 */
void SetProperty(Session& session, int n, ItemType type, int property, bool on);
/** Bit k of a person's knowledge (VerbNum 15). */
bool HasKnowledge(Session& session, int person, int knowledge);
/** Sets or clears a knowledge that table A defines for people (AType 4); marks nothing. */
void SetKnowledge(Session& session, int person, int knowledge, bool on);

/** Bit p of x as ((x div 2^p) mod 2), dividing toward zero; a negative x can give -1. */
long long BitOf(long long x, int p);

} // namespace zolv
