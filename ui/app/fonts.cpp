// fonts.cpp: display-group looks to Qt fonts and palettes.
#include "ui/app/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <array>

namespace zolv::qt {

namespace {

constexpr int kDefaultPointSize = 8;
constexpr int kSmallestPointSize = 6;
constexpr int kLargestPointSize = 72;

struct Twin {
    const char* face;
    const char* installed;
};

// Faces of the other desktop that games name, and the metric twins installed here.
constexpr std::array<Twin, 19> kTwins{{
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"MS Shell Dlg 2", "Liberation Sans"},
    {"System", "Liberation Sans"},
    {"Small Fonts", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Verdana", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Fixedsys", "Liberation Mono"},
    {"Terminal", "Liberation Mono"},
    {"Lucida Console", "Liberation Mono"},
}};

bool Installed(const QStringList& families, const QString& family)
{
    return families.contains(family, Qt::CaseInsensitive);
}

QString FamilyFor(const std::string& fontName)
{
    const QString face = QString::fromStdString(fontName).trimmed();
    const QStringList families = QFontDatabase::families();
    for (const Twin& twin : kTwins) {
        if (face.compare(QLatin1String(twin.face), Qt::CaseInsensitive) == 0) {
            const QString installed = QLatin1String(twin.installed);
            if (Installed(families, installed))
                return installed;
            break;
        }
    }
    if (!face.isEmpty() && Installed(families, face))
        return face;
    return QGuiApplication::font().family();
}

int PointSizeFor(int stored)
{
    if (stored <= 0)
        return kDefaultPointSize;
    return std::clamp(stored, kSmallestPointSize, kLargestPointSize);
}

QPalette::ColorRole RoleOf(zolv::SystemColour colour, QPalette::ColorRole fallback)
{
    switch (colour) {
    case zolv::SystemColour::Window:
        return QPalette::Base;
    case zolv::SystemColour::WindowText:
        return QPalette::Text;
    case zolv::SystemColour::ButtonFace:
        return QPalette::Button;
    case zolv::SystemColour::None:
        break;
    }
    return fallback;
}

// Games made on the other desktop may store its system colours: the high
// byte 0xFF with the colour's index in the low byte.
QPalette::ColorRole RoleOfStoredSystemColour(std::int32_t index, QPalette::ColorRole fallback)
{
    switch (index) {
    case 4: // menu
        return QPalette::Window;
    case 5: // window
        return QPalette::Base;
    case 7: // menu text
    case 9: // caption text
        return QPalette::WindowText;
    case 8: // window text
        return QPalette::Text;
    case 13: // highlight
        return QPalette::Highlight;
    case 14: // highlight text
        return QPalette::HighlightedText;
    case 15: // button face
        return QPalette::Button;
    case 16: // button shadow
        return QPalette::Dark;
    case 18: // button text
        return QPalette::ButtonText;
    case 20: // button highlight
        return QPalette::Light;
    case 23: // tool tip text
        return QPalette::ToolTipText;
    case 24: // tool tip background
        return QPalette::ToolTipBase;
    default:
        return fallback;
    }
}

} // namespace

QFont FontOf(const zolv::Appearance& looks)
{
    QFont font = QGuiApplication::font();
    font.setFamilies({FamilyFor(looks.fontName)});
    font.setPointSize(PointSizeFor(looks.size));
    font.setBold(looks.bold);
    font.setItalic(looks.italic);
    font.setUnderline(looks.underline);
    font.setStrikeOut(looks.strikeOut);
    return font;
}

QColor ColourOf(const zolv::Colour& colour, const QPalette& palette, QPalette::ColorRole role)
{
    if (colour.system != zolv::SystemColour::None)
        return palette.color(RoleOf(colour.system, role));
    const std::uint32_t value = static_cast<std::uint32_t>(colour.rgb);
    if (value <= 0xFFFFFFu)
        return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                      static_cast<int>((value >> 16) & 0xFF));
    if ((value & 0xFFFFFF00u) == 0xFF000000u)
        return palette.color(RoleOfStoredSystemColour(static_cast<std::int32_t>(value & 0xFF), role));
    return palette.color(role);
}

void ApplyAppearance(QWidget& widget, const zolv::Appearance& looks)
{
    widget.setFont(FontOf(looks));
    // System colours come from the application's palette, so that the looks of
    // one game never leak into those of the next. Text views paint on Base,
    // panels and splitters on Window.
    const QPalette base = QGuiApplication::palette();
    const QColor text = ColourOf(looks.fontColour, base, QPalette::Text);
    const QColor background = ColourOf(looks.background, base, QPalette::Base);
    QPalette palette = widget.palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        palette.setColor(role, text);
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
        palette.setColor(role, background);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace zolv::qt
