// checks_test_support.h: one small game that every check code can be asked about, and a session started on it.
#pragma once

#include "engine/procedures/checks.h"
#include "engine/procedures/runner.h"
#include "engine/tools/name_lists.h"
#include "tests/engine/world/world_fixture.h"

#include <array>
#include <string>

namespace zolv::test {

/**
 * Rooms 3 Hall (visited), 4 Kitchen (looked into), 5 Garden (both), on level 1.
 * Objects: 1 lamp (room 3, gives light), 2 key (carried), 3 box (Limbo), 4 coin (room 3).
 * Scenery: 1 tree in rooms 3, 4 and 5; 2 rock in room 4.
 * People: 1 You (room 3); 2 Guard (room 4, pre-room 5, previous room 3, last moved East, friendly);
 * 3 Ghost (room 5, never moved, no attitude).
 * Exits: Hall North to Kitchen (Normal, compass only, travelled); Hall North-East with XDest 0; Kitchen South
 * to Hall (One-Way, invisible, looked along); no other exit rows.
 * Conversation 1 "Chat with guard" with layers 0, 1, 2 and choices in layer 1; conversation 2 has
 * no header row of layer 0; conversation 3 has no title row.
 */
inline GameFixture CheckGame()
{
    GameFixture game;
    game.Title("Checks").MapGrid(20, 20).Level(1).AutofillExits(false);
    game.Room({.RNum = 3, .RStatus = 1, .MName = "Hall"})
        .Room({.RNum = 4, .MCol = 2, .RStatus = 2, .MName = "Kitchen"})
        .Room({.RNum = 5, .MCol = 3, .RStatus = 3, .MName = "Garden"});
    game.Object(1, "lamp", 3).Object(2, "key", 1).Object(3, "box", 2).Object(4, "coin", 3);
    game.Scenery(1, 3, "tree").Scenery(1, 4, "tree").Scenery(1, 5, "tree").Scenery(2, 4, "rock");
    game.Person(1, "You", 3);
    game.Add(TableId::Pp, {2, "Guard", 4, 0, 5, 3, 3, 0, false});
    game.Add(TableId::Pp, {3, "Ghost", 5, 0, 5, 5, 0, 0, false});
    game.Exit({.RNum = 3, .XNum = 1, .XDest = 4, .XType = 1, .XVis = 1, .XStatus = 2})
        .Exit({.RNum = 3, .XNum = 2, .XDest = 0, .XType = 2})
        .Exit({.RNum = 4, .XNum = 5, .XDest = 3, .XType = 2, .XVis = 3, .XStatus = 1});
    // The lamp: appearance 2 'lit', state 1 'new', properties 0 and 1, Active Task 20.
    game.Verb(1, 1, 12, 2).Verb(1, 1, 13, 1).Verb(1, 1, 14, 3).Verb(1, 1, 11, 20);
    // An Active Message row on an object, which only people may have.
    game.Verb(1, 1, 17, 7);
    // The guard: knowledge 2, friendly, Active Message 7.
    game.Verb(2, 3, 15, 4).Verb(2, 3, 16, 1).Verb(2, 3, 17, 7);
    game.Attribute(1, 1, 1, 2, "lit").Attribute(1, 1, 2, 1, "new").Attribute(0, 1, 3, 1, "Light");
    game.Attribute(0, 3, 4, 2, "Password");
    game.GV(1, 3).GV(2, 4).GV(3, 2).GV(4, 3).GV(7, 2).GV(8, 1).GV(9, 10).GV(10, 5);
    // Turn 12, score 10 (shown), hints on, pre-process procedure 30, day 2 at 09:05:00.
    game.GV(-1, 12).GV(-9, 1).GV(-11, 10).GV(-8, 1).GV(-4, 30);
    game.GV(-19, 2).GV(-16, 9).GV(-17, 5).GV(-18, 0);
    game.Add(TableId::VH, {1, 0, 50}).Add(TableId::VH, {1, 1, 0}).Add(TableId::VH, {1, 2, 0});
    game.Comment(50, 6, "Chat with guard");
    game.Message({.MsgNum = 10, .MsgText = "Hello there, how are you today my friend?"});
    game.Message({.MsgNum = 11, .MsgText = "Goodbye.", .ForcePara = true});
    game.Message({.MsgNum = 12, .MsgText = "What?"});
    // VNum, VLayer, VChoice, VSeq, VCMsg, VCActive, VCDisplay, VCFreq, then zeros.
    game.Add(TableId::Vc, {1, 1, 1, 2, 10, true, 0, 0, 0, 0});
    game.Add(TableId::Vc, {1, 1, 2, 1, 11, false, 0, 2, 0, 0});
    game.Add(TableId::Vc, {1, 3, 1, 1, 12, true, 0, 0, 0, 0});
    game.Add(TableId::VH, {2, 1, 0}).Add(TableId::Vc, {2, 1, 1, 1, 12, true, 0, 0, 0, 0});
    game.Add(TableId::VH, {3, 0, 77}).Add(TableId::Vc, {3, 0, 1, 1, 12, true, 0, 0, 0, 0});
    return game;
}

/** A session started on CheckGame, with the context Subject the Guard, Object the lamp, rooms 4 and 3, North. */
class ChecksTest : public WorldTest {
protected:
    void SetUp() override
    {
        Start(CheckGame());
        SetContext(session, 2, 3, 1, 1, 4, 3, 1);
    }

    bool Eval(int code, std::array<int, 6> p) { return EvaluateCheck(session, TEvalObj(0, 3, 0, code, p)); }
    std::string Text(int code, std::array<int, 6> p) { return CheckText(session, code, p); }
};

} // namespace zolv::test
