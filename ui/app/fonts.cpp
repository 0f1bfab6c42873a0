// fonts.cpp: display-group looks to Qt fonts and palettes.
#include "ui/app/fonts.h"

#include <QGuiApplication>
#include <QWidget>

namespace zolv::qt {

QFont FontOf(const zolv::Appearance& looks)
{
    QFont font = QGuiApplication::font();
    if (looks.size >= 6 && looks.size <= 72)
        font.setPointSize(looks.size);
    font.setBold(looks.bold);
    font.setItalic(looks.italic);
    font.setUnderline(looks.underline);
    font.setStrikeOut(looks.strikeOut);
    return font;
}

QColor ColourOf(const zolv::Colour& colour, const QPalette& palette, QPalette::ColorRole role)
{
    if (colour.system != zolv::SystemColour::None || colour.rgb < 0 || colour.rgb > 0xFFFFFF)
        return palette.color(role);
    return QColor(colour.rgb & 0xFF, (colour.rgb >> 8) & 0xFF, (colour.rgb >> 16) & 0xFF);
}

void ApplyAppearance(QWidget& widget, const zolv::Appearance& looks)
{
    widget.setFont(FontOf(looks));
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Text, ColourOf(looks.fontColour, palette, QPalette::Text));
    palette.setColor(QPalette::Base, ColourOf(looks.background, palette, QPalette::Base));
    widget.setPalette(palette);
}

} // namespace zolv::qt
