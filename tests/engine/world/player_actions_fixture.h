// player_actions_fixture.h: a session with the real checks and actions, a tracing action, and rows for the play tests.
#pragma once

#include "engine/procedures/catalogue_dispatcher.h"
#include "engine/world/turn_cycle.h"
#include "tests/engine/procedures/runner_test_support.h"
#include "tests/engine/world/world_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace zolv::test {

/** An action code the catalogue leaves unused: it traces its label and the context. */
inline constexpr int kActTrace = 100;

/** The game's own actions, and kActTrace writing "label: subject,type,object,type,action room,person room,direction". */
class PlayDispatcher : public CatalogueDispatcher {
public:
    int ExecuteAction(Session& session, const TEvalObj& row) override
    {
        if (row.Func() != kActTrace)
            return CatalogueDispatcher::ExecuteAction(session, row);
        const ProcedureContext& c = session.Runner().context;
        trace.push_back(std::to_string(row.Parm(0)) + ": " + std::to_string(c.subjectNum) + "," +
                        std::to_string(c.subjectType) + "," + std::to_string(c.objectNum) + "," +
                        std::to_string(c.objectType) + "," + std::to_string(c.actionRoom) + "," +
                        std::to_string(c.personRoom) + "," + std::to_string(c.direction));
        if (onTrace)
            onTrace(row.Parm(0));
        return kActionDone;
    }

    std::vector<std::string> trace;
    /** Runs at every trace row with its label, so a test can look at the world mid-turn. */
    std::function<void(int label)> onTrace;
};

// Rows of the real catalogue, all at the top level of a procedure.
inline ProcRow TraceRow(int label) { return Act(0, kActTrace, {label}); }
/** "Show message" n: the message goes into the turn's narration. */
inline ProcRow NarrateRow(int message) { return Act(0, 1, {message}); }
/** Move, look (28) or throw (37) decision: P0 0 allows, 1 prevents; P1 1 reported, 2 silent. */
inline ProcRow DecisionRow(int code, Decision decision)
{
    const int d = Code(decision);
    return Act(0, code, {(d - 1) / 2, (d - 1) % 2 + 1});
}
inline ProcRow AllowMoveRow(Decision decision) { return DecisionRow(6, decision); }
inline ProcRow EndGameRow() { return Act(0, 32); }
/** Moves person p in direction d, obeying the path's procedure when obey. */
inline ProcRow MovePersonRow(int p, int d, bool obey) { return Act(0, 39, {p, 3, d, 0, obey ? 2 : 1}); }
/** Plain move of item (n, type) to room. */
inline ProcRow MoveItemRow(int n, int type, int room) { return Act(0, 5, {n, type, room}); }

/** A procedure of rows that all stand at the top level. */
inline std::vector<ProcRow> Steps(std::vector<ProcRow> rows) { return Proc(std::move(rows)); }

class PlayTest : public WorldTest {
protected:
    /** Starts the game with the turn cycle attached and the real catalogue (plus tracing) as dispatcher. */
    void Play(const GameFixture& game)
    {
        Start(game);
        AttachPlay(session);
        session.Runner().dispatcher = &dispatcher;
        session.Display().welcomeVisible = false;
        session.Display().mainVisible = true;
    }

    int Turn() { return session.State().turnCounter; }
    const std::string& Narration() { return Screen().narrationText; }
    int CursorShown() { return static_cast<int>(ports.Lines("no-drop cursor").size()); }
    const PplRow* PersonRow(int p) { return session.Db().Memory().mtPpl.Find(static_cast<std::int16_t>(p)); }
    const ObjRow* ObjectRow(int o) { return session.Db().Memory().mtObj.Find(static_cast<std::int16_t>(o)); }
    Row ExitRow(int room, int direction)
    {
        return session.Db().Get(TableId::X).Find("RNum;XNum", {room, direction}).value_or(Row());
    }
    int GV(int n) { return session.Db().Get(TableId::GV).Lookup("GVNum", {n}, "GVVal").AsInt32(); }

    PlayDispatcher dispatcher;
};

} // namespace zolv::test
