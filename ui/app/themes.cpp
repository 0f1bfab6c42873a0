// themes.cpp: the window's own colours for View > Theme.
#include "ui/app/themes.h"

#include <QApplication>
#include <QWidget>

namespace zolv::qt {

namespace {

// What one theme has to choose; Build works out the remaining palette roles from these.
// ThemePalette fills it with designated initialisers, which must follow the order of the fields
// here, and a field left out would be an invalid QColor.
struct Colours {
    QColor window, windowText, base, alternateBase, text, button, buttonText, highlight, highlightedText, link,
        toolTipBase, toolTipText, placeholder, disabledText, mid, dark, light, shadow;
};

// Turns a theme's short list into a full palette. setColor without a group sets Active, Inactive
// and Disabled alike, so the three groups start out equal.
QPalette Build(const Colours& c)
{
    QPalette palette;
    palette.setColor(QPalette::Window, c.window);
    palette.setColor(QPalette::WindowText, c.windowText);
    palette.setColor(QPalette::Base, c.base);
    palette.setColor(QPalette::AlternateBase, c.alternateBase);
    palette.setColor(QPalette::Text, c.text);
    palette.setColor(QPalette::Button, c.button);
    palette.setColor(QPalette::ButtonText, c.buttonText);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Highlight, c.highlight);
    palette.setColor(QPalette::HighlightedText, c.highlightedText);
    palette.setColor(QPalette::Link, c.link);
    // darker(120) divides the colour's brightness by 1.2: the light theme's link has a highest
    // channel of 0xb4, 180, and its visited link comes out at 150.
    palette.setColor(QPalette::LinkVisited, c.link.darker(120));
    palette.setColor(QPalette::ToolTipBase, c.toolTipBase);
    palette.setColor(QPalette::ToolTipText, c.toolTipText);
    palette.setColor(QPalette::PlaceholderText, c.placeholder);
    palette.setColor(QPalette::Light, c.light);
    palette.setColor(QPalette::Midlight, c.light.darker(110));
    palette.setColor(QPalette::Mid, c.mid);
    palette.setColor(QPalette::Dark, c.dark);
    palette.setColor(QPalette::Shadow, c.shadow);
    // The Disabled colours must come after the calls above, which write every group and would
    // otherwise put the normal text colour back.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, c.disabledText);
    // A selection in a disabled widget is drawn in the neutral mid tone, so it does not look
    // active.
    palette.setColor(QPalette::Disabled, QPalette::Highlight, c.mid);
    return palette;
}

} // namespace

QPalette ThemePalette(Theme theme, const QPalette& systemPalette)
{
    switch (theme) {
    case Theme::Light:
        return Build({.window = QColor(0xef, 0xef, 0xef), .windowText = QColor(0x1e, 0x1e, 0x1e),
                      .base = Qt::white, .alternateBase = QColor(0xf5, 0xf5, 0xf5), .text = QColor(0x1e, 0x1e, 0x1e),
                      .button = QColor(0xe6, 0xe6, 0xe6), .buttonText = QColor(0x1e, 0x1e, 0x1e),
                      .highlight = QColor(0x30, 0x8c, 0xc6), .highlightedText = Qt::white,
                      .link = QColor(0x1a, 0x5f, 0xb4), .toolTipBase = QColor(0xff, 0xff, 0xdc),
                      .toolTipText = Qt::black, .placeholder = QColor(0x80, 0x80, 0x80),
                      .disabledText = QColor(0x9a, 0x9a, 0x9a), .mid = QColor(0xb8, 0xb8, 0xb8),
                      .dark = QColor(0x9f, 0x9f, 0x9f), .light = Qt::white, .shadow = QColor(0x76, 0x76, 0x76)});
    case Theme::Dark:
        // Text at least 7:1 against its background, so the dark theme reads as well as the light one.
        return Build({.window = QColor(0x2b, 0x2d, 0x30), .windowText = QColor(0xe8, 0xe8, 0xe8),
                      .base = QColor(0x1e, 0x1f, 0x22), .alternateBase = QColor(0x26, 0x28, 0x2b),
                      .text = QColor(0xe8, 0xe8, 0xe8), .button = QColor(0x3a, 0x3d, 0x41),
                      .buttonText = QColor(0xe8, 0xe8, 0xe8), .highlight = QColor(0x3d, 0x8e, 0xd0),
                      .highlightedText = Qt::white, .link = QColor(0x7c, 0xb7, 0xff),
                      .toolTipBase = QColor(0x3a, 0x3d, 0x41), .toolTipText = QColor(0xe8, 0xe8, 0xe8),
                      .placeholder = QColor(0x8c, 0x8c, 0x8c), .disabledText = QColor(0x7a, 0x7a, 0x7a),
                      .mid = QColor(0x55, 0x58, 0x5c), .dark = QColor(0x18, 0x19, 0x1b),
                      .light = QColor(0x4a, 0x4d, 0x52), .shadow = QColor(0x0c, 0x0c, 0x0d)});
    // System shares the return below the switch, so a value that matches no case also ends up with
    // the platform's palette.
    case Theme::System:
        break;
    }
    return systemPalette;
}

void ApplyTheme(Theme theme)
{
    // The platform's palette is process-wide; the first call sees it before any theme replaced it.
    static const QPalette systemPalette = QApplication::palette();
    // Going back to System hands over the saved copy; asking QApplication for its palette here
    // would return the last theme applied.
    QApplication::setPalette(ThemePalette(theme, systemPalette));
}

// Copies the Active selection colours into the Inactive group of this one view; the application's
// palette is left alone. The colours are those at the time of the call, so a view has to be passed
// in again after a theme change to follow it.
void KeepSelectionShown(QWidget& view)
{
    QPalette palette = view.palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    view.setPalette(palette);
}

} // namespace zolv::qt
