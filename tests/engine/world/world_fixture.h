// world_fixture.h: a session on a small game, with a recording map, for the world tests.
#pragma once

#include "engine/app/game_init.h"
#include "engine/app/program_start.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_map.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace zolv::test {

/** Records the invalid-action cursor as well as the other port calls. */
class CursorPorts : public RecordingPorts {
public:
    void ShowNoDropCursor(bool shown) override { log.push_back(shown ? "no-drop cursor" : "normal cursor"); }
};

class WorldTest : public ::testing::Test {
protected:
    /** Writes the game into PData, starts the program, initialises the game and clears the logs. */
    void Start(const GameFixture& game)
    {
        ASSERT_TRUE(game.Write(dir / "PData"));
        StartProgram(session);
        session.FinishPauseMs() = 0;
        ASSERT_TRUE(session.Db().VerifyDatabase());
        InitialiseGame(session, StatusBarId::Welcome, 10);
        session.SetMap(&map);
        ports.log.clear();
        ports.changes.clear();
        map.calls.clear();
    }

    Row RoomRow(int room) { return session.Db().Get(TableId::R).Find("RNum", {room}).value_or(Row()); }
    int Verb(int n, int type, int verb)
    {
        return session.Db().Get(TableId::V).Lookup("INum;IType;VerbNum", {n, type, verb}, "ProgNum").AsInt32();
    }
    RefreshFlags& Flags() { return session.World().refresh; }
    GameScreenModel& Screen() { return session.Display().screen; }
    void SetTesting(bool on) { session.State().options.testingMode = on; }

    TempDir dir;
    CursorPorts ports;
    RecordingMap map;
    Session session{dir.Path(), ports.AsPorts()};
};

/** Flags as a short text ("DEIC" for all four, "-" for none) so a table of cases reads easily. */
inline std::string FlagText(const RefreshFlags& f)
{
    std::string s;
    if (f.description)
        s += 'D';
    if (f.environment)
        s += 'E';
    if (f.inventory)
        s += 'I';
    if (f.compass)
        s += 'C';
    return s.empty() ? "-" : s;
}

} // namespace zolv::test
