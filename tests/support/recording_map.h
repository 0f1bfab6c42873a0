// recording_map.h: a stand-in for the map that records the calls the world makes into it.
#pragma once

#include "engine/map/map_updates.h"

#include <functional>
#include <string>
#include <vector>

namespace zolv::test {

/**
 * Records each call as a short line ("draw room 4", "redraw level 2",
 * "show tab 2", "toggle selection", "lock selected"). The selection is a flag
 * the test sets; onCall, when set, runs at every call so a test can look at
 * the tables as the map would see them.
 */
class RecordingMap : public MapUpdates {
public:
    void DrawRoom(int room) override { Record("draw room " + std::to_string(room)); }
    void RedrawLevel(int level) override { Record("redraw level " + std::to_string(level)); }
    void ShowLevelTab(int level) override { Record("show tab " + std::to_string(level)); }
    bool RoomSelected() const override { return selected; }
    void ToggleSelectionMarker() override { Record("toggle selection"); }
    void LockSelectedToCurrent() override { Record("lock selected"); }

    std::vector<std::string> calls;
    bool selected = false;
    std::function<void(const std::string&)> onCall;

private:
    void Record(std::string line);
};

} // namespace zolv::test
