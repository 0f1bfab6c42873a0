// progress_test.cpp: the progress display caps at 100 and finishes with "Finished!".
#include "engine/app/progress.h"
#include "tests/support/recording_ports.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// Runs a Progress over recording ports and checks both ends of its life: Begin sets the bar to 0,
// Step adds to it and relabels it, Finish shows the end and clears the status.
TEST(ProgressTest, StepsAddUpToAtMostOneHundred)
{
    test::RecordingPorts ports;
    StatusBarModel bar;
    int pause = 0;
    Progress progress(bar, StatusBarId::Main, ports, pause);
    progress.Begin("Loading");
    EXPECT_EQ(bar.percentage, 0);
    progress.Step("a", 50);
    // 50 and 60 would make 110; the bar stops at 100, yet the label still changes to the newest
    // step.
    progress.Step("b", 60);
    EXPECT_EQ(bar.percentage, 100);
    EXPECT_EQ(bar.panels[0], "b");
}

TEST(ProgressTest, FinishShowsFinishedPausesThenClears)
{
    test::RecordingPorts ports;
    DisplayModel display;
    ports.display = &display;
    int pause = 500;
    Progress progress(display.welcomeStatus, StatusBarId::Welcome, ports, pause);
    progress.Begin("x");
    progress.Finish();
    EXPECT_EQ(ports.log, (std::vector<std::string>{"busy", "status: welcome 0 x", "status: welcome 100 Finished!",
                                                   "wait 500", "status: welcome -1 ", "normal cursor"}));
    ports.log.clear();
    pause = 0; // callers switch the pause off around map redraws
    // The same Progress goes on being used, so it has to notice that the caller's variable changed
    // from 500 to 0.
    progress.Begin("y");
    progress.Finish();
    EXPECT_TRUE(ports.Lines("wait").empty());
}

} // namespace
} // namespace zolv
