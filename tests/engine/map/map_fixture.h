// map_fixture.h: a session on a small game with the map attached to recording level pictures.
#pragma once

#include "engine/app/game_init.h"
#include "engine/app/program_start.h"
#include "engine/map/map_model.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace zolv::test {

class MapTest : public ::testing::Test {
protected:
    /** Writes the game, starts the program and initialises the game with the map attached; clears the logs. */
    void Start(const GameFixture& game)
    {
        ASSERT_TRUE(game.Write(dir / "PData"));
        StartProgram(session);
        session.FinishPauseMs() = 0;
        ASSERT_TRUE(session.Db().VerifyDatabase());
        AttachMap(session, map);
        InitialiseGame(session, StatusBarId::Welcome, 10);
        ClearLogs();
    }

    void ClearLogs()
    {
        ports.log.clear();
        images.changedLevels.clear();
        for (RecordingCanvas& level : images.levels)
            level.Clear();
    }

    /** Changes fields of the exit (room, direction). */
    void SetExit(int room, int direction, int type, int visibility, int status)
    {
        Table& exits = session.Db().Get(TableId::X);
        auto row = exits.Find("RNum;XNum", {room, direction});
        ASSERT_TRUE(row);
        row->Set("XType", type);
        row->Set("XVis", visibility);
        row->Set("XStatus", status);
        ASSERT_TRUE(exits.Post(*row));
    }

    /** Changes one field of a room's row. */
    void SetRoom(int room, const char* field, Value value)
    {
        Table& rooms = session.Db().Get(TableId::R);
        auto row = rooms.Find("RNum", {room});
        ASSERT_TRUE(row);
        row->Set(field, std::move(value));
        ASSERT_TRUE(rooms.Post(*row));
    }

    /** Lays level 1 out again at a zoom index. */
    void Zoom(int zoomIndex, int level = 1)
    {
        map.SetZoomIndex(level, zoomIndex);
        map.SizeLevelImage(level);
    }

    RecordingCanvas& Level(int level = 1) { return images.Level(level); }
    void ShowMapPage(bool shown) { session.Display().mainPageShown = !shown; }

    TempDir dir;
    RecordingPorts ports;
    RecordingMapImages images;
    Session session{dir.Path(), ports.AsPorts()};
    MapModel map{session, images};
};

} // namespace zolv::test
