// compass_rose.h: where the compass buttons and their letters sit, shared by the panel and the floating window.
#pragma once

#include <QGridLayout>
#include <QLabel>

#include <array>

namespace zolv::qt {

struct CompassPlace {
    const char* name;
    const char* arrow;
    int row;
    int column;
};

// North 1 ... Down 10; the eight directions as a rose, Up and Down beside it.
inline constexpr std::array<CompassPlace, 10> kCompassPlaces{{
    {"SpeedN", "\u2191", 1, 2},
    {"SpeedNE", "\u2197", 1, 3},
    {"SpeedE", "\u2192", 2, 3},
    {"SpeedSE", "\u2198", 3, 3},
    {"SpeedS", "\u2193", 3, 2},
    {"SpeedSW", "\u2199", 3, 1},
    {"SpeedW", "\u2190", 2, 1},
    {"SpeedNW", "\u2196", 1, 1},
    {"SpeedU", "\u25b2", 1, 5},
    {"SpeedD", "\u25bc", 3, 5},
}};

struct CompassLetter {
    const char* text;
    int row;
    int column;
};

inline constexpr std::array<CompassLetter, 6> kCompassLetters{
    {{"N", 0, 2}, {"E", 2, 4}, {"S", 4, 2}, {"W", 2, 0}, {"U", 0, 5}, {"D", 4, 5}}};

/** Puts the letters round the buttons in grid; clicks go through them to what lies below. */
inline void AddCompassLetters(QGridLayout& grid, QWidget* parent)
{
    for (const CompassLetter& letter : kCompassLetters) {
        auto* label = new QLabel(letter.text, parent);
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        grid.addWidget(label, letter.row, letter.column, Qt::AlignCenter);
    }
}

} // namespace zolv::qt
