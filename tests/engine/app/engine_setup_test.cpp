// engine_setup_test.cpp: a connected session starts a game with its description, lists and compass filled.
#include "engine/app/engine_setup.h"
#include "engine/app/game_init.h"
#include "engine/app/packages.h"
#include "engine/app/program_start.h"
#include "tests/support/game_fixture.h"
#include "tests/support/package_maker.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

TEST(EngineSetupTest, StartOfGameRefreshesTheScreen)
{
    test::TempDir dir;
    test::RecordingPorts ports;
    Session session(dir.Path(), ports.AsPorts());
    // Connected before the program starts, so the real engine fills the screen model and the test
    // installs no hooks of its own.
    ConnectEngine(session);
    test::GameFixture game;
    // Room 3 takes its description from message 5 and has one exit, number 3, leading to room 4.
    // The person and the lamp are both in room 3.
    game.Title("Cave").Level(1).Message({.MsgNum = 5, .MsgText = "A damp hall."})
        .Room({.RNum = 3, .RDescMsg = 5, .MName = "Hall"}).Room({.RNum = 4, .MCol = 3})
        .Exit({.RNum = 3, .XNum = 3, .XDest = 4}).Person(1, "You", 3).Object(1, "lamp", 3);
    ASSERT_TRUE(test::MakePackage(game, dir / "INITIAL.ZLV"));
    StartProgram(session);
    session.FinishPauseMs() = 0;
    session.UserSettings().Set(SettingPos::GettingStarted, 0);
    // The position must be loaded first, because the start sequence works on the game already in
    // memory.
    ASSERT_TRUE(LoadPosition(session, dir / "INITIAL.ZLV", StatusBarId::Welcome));
    RunStartOfGameSequence(session);
    const GameScreenModel& screen = session.Display().screen;
    EXPECT_NE(screen.descriptionText.find("A damp hall."), std::string::npos) << screen.descriptionText;
    // The entry is matched by number and type, so the check does not depend on how the list words
    // the lamp.
    const auto lamp = std::find_if(screen.environment.begin(), screen.environment.end(),
                                   [](const ListEntry& e) { return e.thing == TThing{1, ItemType::Object}; });
    EXPECT_NE(lamp, screen.environment.end());
    // Button numbers match exit numbers: exit 3 exists, exit 1 does not.
    EXPECT_TRUE(screen.Button(3).enabled);
    EXPECT_FALSE(screen.Button(1).enabled);
}

} // namespace
} // namespace zolv
