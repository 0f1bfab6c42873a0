// display_model.h: what the windows show, as plain data the front ends render.
#pragma once

#include "engine/world/game_screen.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zolv {

/** The platform's colours a game can leave in place. */
enum class SystemColour { None, Window, WindowText, ButtonFace };

/** A colour as stored (24-bit, red in the low byte) or a system colour. */
struct Colour {
    SystemColour system = SystemColour::None;
    std::int32_t rgb = 0;

    static Colour Rgb(std::int32_t value) { return {SystemColour::None, value}; }
    static Colour System(SystemColour which) { return {which, 0}; }
    bool operator==(const Colour&) const = default;
};

/** Fonts and colours of one display group. */
struct Appearance {
    int charset = 0;
    Colour fontColour = Colour::System(SystemColour::WindowText);
    int size = 8;
    std::string fontName = "MS Sans Serif";
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Colour background = Colour::System(SystemColour::Window);
    bool operator==(const Appearance&) const = default;
};

/** The five display groups that take their looks from the game. */
enum class DisplayGroup { Environment, Inventory, Description, Narration, Pages };
inline constexpr std::size_t kDisplayGroupCount = 5;

/** A status bar: three panel texts and the progress percentage (-1: none shown). */
struct StatusBarModel {
    std::array<std::string, 3> panels;
    int percentage = -1;
};

/** Zoom indexes of the map: 1 is x4, 2 is x2, 4 is x1. */
inline constexpr int kZoomX4 = 1;

/** Menu entries and tool-bar controls that the game logic shows, hides or checks. */
struct ControlsModel {
    bool actionMenuVisible = true;
    bool mapViewMenuVisible = false;
    bool layoutViewMenuVisible = true;
    bool actionButtonsVisible = true;
    bool zoomPanelVisible = false;
    int zoomIndex = kZoomX4;
    /** Right mouse menu: "Cycle Through" or "Default Action" checked; Set Default enabled with the latter. */
    bool cycleThroughChecked = false;
    bool defaultActionChecked = true;
    bool setDefaultEnabled = true;
    /** The Set Default entry checked (1 to 7). */
    int defaultActionCode = 2;
    bool hintControlsVisible = false;  // Hint button, Action menu and Set Default entries
    bool itemListMenuVisible = false;  // Tools menu
    bool testingHelpVisible = false;   // Help menu "Testing Utilities"
    bool gameHelpVisible = false;      // Help menu game help entry
    std::string gameHelpCaption = "[Game]";
};

/** The map page's state that game initialisation resets. */
struct MapPageModel {
    std::array<bool, 5> levelTabVisible{true, false, false, false, false};
    int levelShown = 1;
    bool lockDown = false;
    bool roomDescDown = false;
    bool roomNotesDown = false;
    /** Tag of the room description window: 1 when the game closed it. */
    int roomDescWindowTag = 0;
    bool roomDescWindowVisible = false;
    bool roomNotesWindowVisible = false;
    bool compassWindowVisible = false;
    /** The Compass button and menu entry (the compass window comes with the Map page while down). */
    bool compassDown = false;
    /** View Selected Room, and the description and notes buttons and entries: a room is selected. */
    bool centreSelectedEnabled = false;
    bool roomDescEnabled = false;
    bool roomNotesEnabled = false;
    /** The room description window's text and the notes window's note, as the engine's texts. */
    std::string descriptionText;
    /** MName of the room in the selected cell ("" when none), the map picture's description for a screen reader. */
    std::string selectedRoomName;
    std::string noteText;
    bool noteModified = false;
    /** The notes window's File menu and its Save, Reset and Clear All entries and buttons. */
    bool noteFileMenuEnabled = false;
    bool noteSaveEnabled = false;
    bool noteResetEnabled = false;
    bool noteClearAllEnabled = false;
};

/** Height of the Welcome screen's button panel and status bar, in pixels. */
inline constexpr int kWelcomeButtonPanelHeight = 41;
inline constexpr int kWelcomeStatusBarHeight = 19;
inline constexpr int kWelcomeButtonWidth = 75;

/** The Welcome screen. */
struct WelcomeModel {
    std::string caption = "Welcome to [Game Name]";
    /** The splash picture's bytes (PNG, BMP, GIF or JPEG) and size. */
    std::vector<std::uint8_t> splash;
    bool builtInSplash = true;
    int pictureWidth = 0;
    int pictureHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    /** Width of status panel 0. */
    int statusPanelWidth = 200;
    /** Left positions of Install, New, Load and Continue. */
    std::array<int, 4> buttonLeft{};
    bool installEnabled = false;
    bool newEnabled = false;
    bool loadEnabled = false;
    bool continueEnabled = false;
};

struct DisplayModel {
    /** Heads the main window caption and the About-the-game box. */
    std::string applicationTitle = "ZOLV Player";
    WelcomeModel welcome;

    bool welcomeVisible = true;
    bool mainVisible = false;
    /** The Main Game page is showing (otherwise the Map page). */
    bool mainPageShown = true;
    std::string mainCaption;

    StatusBarModel welcomeStatus;
    StatusBarModel mainStatus;

    ControlsModel controls;
    MapPageModel mapPage;
    std::array<Appearance, kDisplayGroupCount> appearance{};

    GameScreenModel screen;

    Appearance& Group(DisplayGroup g) { return appearance[static_cast<std::size_t>(g)]; }
    const Appearance& Group(DisplayGroup g) const { return appearance[static_cast<std::size_t>(g)]; }
};

} // namespace zolv
