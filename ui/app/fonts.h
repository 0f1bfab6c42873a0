// fonts.h: the fonts and colours of the display groups as Qt fonts, colours and palettes.
#pragma once

#include "engine/app/display_model.h"

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace zolv::qt {

/**
 * The font a display group asks for: a face games name resolves to an
 * installed twin, an unknown face to the application's font, and a size
 * outside what can be read to a readable one.
 */
QFont FontOf(const zolv::Appearance& looks);

/**
 * A stored colour (24-bit, red in the low byte) as a QColor. A system colour
 * is palette's colour for it (window: Base, window text: Text, button face:
 * Button); a value out of range gives palette's colour of role.
 */
QColor ColourOf(const zolv::Colour& colour, const QPalette& palette, QPalette::ColorRole role);

/**
 * Gives widget the font, the text colour (Text and WindowText) and the
 * background (Base, where text views paint, and Window, where panels and
 * splitters paint) of looks; system colours come from the application palette.
 */
void ApplyAppearance(QWidget& widget, const zolv::Appearance& looks);

} // namespace zolv::qt
