// synthetic_game.cpp: the generator of large synthetic games.
#include "synthetic_game.h"

namespace zolv::bench {

// Fills a GameFixture by arithmetic alone, with no randomness, so equal sizes give equal games.
// Rooms are numbered from 3 and laid out twenty to a grid row. Objects and people are then spread
// over them by remainders of their numbers, so size.rooms must be at least 1.
test::GameFixture SyntheticGame(const SyntheticSize& size)
{
    test::GameFixture game;
    constexpr int kColumns = 20;
    const int perLevel = (size.rooms + 4) / 5;
    game.Title("Synthetic").MapGrid(2 * (perLevel / kColumns) + 3, 2 * kColumns + 3);
    for (int level = 1; level <= 5; ++level)
        game.Level(level);
    for (int i = 0; i < size.rooms; ++i) {
        const int room = i + 3;
        const int level = i / perLevel + 1;
        const int cell = i % perLevel;
        game.Message({.MsgNum = room, .MsgText = "Room " + std::to_string(room) + " is a plain room."});
        game.Room({.RNum = room, .MLevel = level, .MCol = 2 * (cell % kColumns) + 1,
                   .MRow = 2 * (cell / kColumns) + 1, .RDescMsg = room, .MName = "Room " + std::to_string(room)});
        // Rooms join only within one grid row and level. With 250 rooms a level holds 50, so i =
        // 19 stops at the row end and i = 49 stops because room 53 starts level 2.
        if (cell % kColumns != kColumns - 1 && i + 1 < size.rooms && (i + 1) / perLevel + 1 == level) {
            game.Exit({.RNum = room, .XNum = 3, .XDest = room + 1});
            game.Exit({.RNum = room + 1, .XNum = 7, .XDest = room});
        }
    }
    for (int o = 1; o <= size.objects; ++o)
        game.Object(o, "object " + std::to_string(o), 3 + o % size.rooms);
    game.Person(1, "You", 3);
    for (int p = 2; p <= 50; ++p)
        game.Person(p, "person " + std::to_string(p), 3 + (p * 37) % size.rooms);
    constexpr int kRowsPerProcedure = 20;
    // Only full procedures are made: 50 rows give two and leave ten out, and 0 gives none.
    for (int proc = 1; proc * kRowsPerProcedure <= size.procedureRows; ++proc) {
        std::vector<test::ProcRow> rows;
        for (int seq = 0; seq < kRowsPerProcedure; ++seq)
            rows.push_back({.GSeq = seq, .GType = 5, .GLevel = 0, .GFunc = 0});
        game.Procedure(proc, rows, "Procedure " + std::to_string(proc));
    }
    return game;
}

} // namespace zolv::bench
