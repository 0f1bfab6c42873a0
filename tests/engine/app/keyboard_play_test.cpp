// keyboard_play_test.cpp: the key that cycles the action mode.
#include "engine/app/keyboard_play.h"
#include "engine/app/action_modes.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// Steps the action mode once from a given start and checks which mode follows. Each case seeds a
// fresh session with the mode, the hints option and a fixed right button setting, makes one call,
// then reads the state and the status bar.
struct CycleCase {
    int mode;
    bool hints;
    int next;
};

class CycleActionModeTest : public ::testing::TestWithParam<CycleCase> {
protected:
    test::TempDir dir;
    test::RecordingPorts ports;
    Session session{dir.Path(), ports.AsPorts()};
};

TEST_P(CycleActionModeTest, StepsAsCycleThroughDoesWhateverTheRightButtonDoes)
{
    session.State().rightMouse = RightMouseMode::DefaultAction;
    session.State().options.hintsMode = GetParam().hints;
    session.State().actionMode = GetParam().mode;
    // Old text goes in first, so an empty panel afterwards shows it was cleared.
    session.Display().mainStatus.panels[0] = "old";
    CycleActionMode(session);
    EXPECT_EQ(session.State().actionMode, GetParam().next);
    EXPECT_EQ(session.Display().mainStatus.panels[0], "") << "a new mode clears the first panel";
    EXPECT_EQ(session.State().rightMouse, RightMouseMode::DefaultAction);
}

// Hints decide whether 7 takes part: 6 steps to 1 without them and to 7 with them.
INSTANTIATE_TEST_SUITE_P(Modes, CycleActionModeTest,
                         ::testing::Values(CycleCase{1, false, 2}, CycleCase{5, false, 6}, CycleCase{6, false, 1},
                                           CycleCase{6, true, 7}, CycleCase{7, true, 1}, CycleCase{8, false, 1},
                                           CycleCase{8, true, 1}));

} // namespace
} // namespace zolv
