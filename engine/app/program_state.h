// program_state.h: the program-wide state of a running player that is not world or display state.
#pragma once

#include <filesystem>
#include <string>

namespace zolv {

/** The six game options, cached from GV rows at game initialisation. */
struct GameOptions {
    bool testingMode = false;
    bool lookDir = false;
    bool throwDir = false;
    bool hintsMode = false;
    bool flagNewChoices = false;
    bool mapUpdateMode = false;

    bool operator==(const GameOptions&) const = default;
};

inline constexpr const char* kUntitled = "Untitled";

/** The current game position file. */
struct CurrentGame {
    /** File name without directory; "Untitled" while never saved. */
    std::string name = kUntitled;
    std::filesystem::path directory;
    /** A turn was played since the last load or save. */
    bool modified = false;
};

/** Right mouse button modes. */
enum class RightMouseMode { CycleThrough = 1, DefaultAction = 2 };

struct ProgramState {
    GameOptions options;
    /** 0 none, 1 score and maximum, 2 percentage. */
    int scoreMode = 0;
    int score = 0;
    int turnCounter = 0;
    int introProcedure = 0;

    RightMouseMode rightMouse = RightMouseMode::DefaultAction;
    /** Action code 1 to 7 the right mouse button applies in Default Action mode. */
    int defaultAction = 2;
    /** The memory tables were loaded from a game in this run; until then they hold nothing to write back. */
    bool gameLoaded = false;
    /** The Welcome screen was reopened from a running game (never cleared). */
    bool returnedFromGame = false;

    /** The action mode of the pointer: 1 Examine ... 7 Hint, 8 Use-with. */
    int actionMode = 1;
    /** The hints of lbEnv and lbInv; Use on an entry shows the entry's text on its own list. */
    std::string environmentHint = "Environment";
    std::string inventoryHint = "Inventory";

    CurrentGame current;
    /** The about-the-game text, settings row (3, 99). */
    std::string aboutText;
};

} // namespace zolv
