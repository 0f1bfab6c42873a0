// checks_eval_test.cpp: the truth of every check code, in both senses, against one small game.
#include "tests/engine/procedures/checks_test_support.h"

#include "engine/world/world_ops.h"

#include <limits>
#include <vector>

namespace zolv::test {
namespace {

// Lists check calls with the answer each must give and runs them against one small game. A case's
// code and parameters go through Eval, which looks at the fixture's world, its global variables
// and the current context and returns true or false. One test walks the whole table in the
// standing context; others replace the context, change the world or feed extreme numbers, and the
// last one runs the table again to show that evaluating leaves no trace. The expected answers
// depend on the fixture's data, such as GV1 = 3 or the lamp being in the Hall, so a change to that
// game means going through the table again.
struct EvalCase {
    const char* what;
    // Codes outside 1 to 27 are part of the table on purpose: 0, -1 and 28 must answer false
    // whatever the parameters are.
    int code;
    // The meaning of each place depends on the code, and places left out of a row are 0. Items are
    // a number and a type: 1 object, 2 scenery, 3 person, 4 room, 5 a reference into the context.
    // In {1, 1, 1, 2, 4, 1} for code 1, the lamp (1, 1) is tested with sense 1 against the room of
    // the coin (4, 1). With a context item, codes 2 to 4 read the value from a variable: {2, 5, 1,
    // 0, 3} compares the Object's appearance, 2, with GV3, also 2.
    std::array<int, 6> p;
    // The negated sense is not simply the opposite answer. Where the thing asked about is missing,
    // many codes answer false both ways: the status of an exit without a row is false for sense 1
    // and for sense 2. Code 1 with an unknown kind of place does flip, from false to true.
    // Replacing the negated branch by a plain "not" would therefore change results.
    bool expected;
};

// The context throughout: Subject (2, 3) the Guard, Object (1, 1) the lamp, Action Room 4, Person Room 3, North.
const std::vector<EvalCase> kCases = {
    {"no check", 0, {1, 1, 1, 1, 3, 4}, false},
    {"code above 27", 28, {1, 1, 1, 1, 3, 4}, false},
    {"negative code", -1, {}, false},

    // 1: item (P0, P1), sense P2, where P3, P4.
    {"lamp in Hall", 1, {1, 1, 1, 1, 3, 4}, true},
    {"lamp not in Hall", 1, {1, 1, 2, 1, 3, 4}, false},
    {"lamp in Kitchen", 1, {1, 1, 1, 1, 4, 4}, false},
    {"lamp not in Kitchen", 1, {1, 1, 2, 1, 4, 4}, true},
    {"any sense but 1 negates", 1, {1, 1, 7, 1, 4, 4}, true},
    {"lamp in room of coin", 1, {1, 1, 1, 2, 4, 1}, true},
    {"lamp not in room of coin", 1, {1, 1, 2, 2, 4, 1}, false},
    {"room of a missing object is 0", 1, {1, 1, 2, 2, 99, 1}, true},
    {"Guard in a room of the tree", 1, {2, 3, 1, 3, 1, 2}, true},
    {"Guard not in any room of the tree", 1, {2, 3, 2, 3, 1, 2}, false},
    {"Ghost in a room of the tree", 1, {3, 3, 1, 3, 1, 2}, true},
    {"key in no room of the tree", 1, {2, 1, 1, 3, 1, 2}, false},
    {"key not in any room of the tree", 1, {2, 1, 2, 3, 1, 2}, true},
    {"lamp in room of the player", 1, {1, 1, 1, 4, 1, 3}, true},
    {"lamp in room of the Guard", 1, {1, 1, 1, 4, 2, 3}, false},
    {"Guard in Context Action Room", 1, {2, 3, 1, 5, 3, 0}, true},
    {"lamp in Context Person Room", 1, {1, 1, 1, 5, 4, 0}, true},
    {"rock in room of Context Subject", 1, {2, 2, 1, 5, 1, 0}, true},
    {"other P4 is the Subject", 1, {2, 2, 1, 5, 9, 0}, true},
    {"You in room of Context Object", 1, {1, 3, 1, 5, 2, 0}, true},
    {"Guard not in room of Context Object", 1, {2, 3, 2, 5, 2, 0}, true},
    {"Guard in room GV2", 1, {2, 3, 1, 6, 2, 0}, true},
    {"lamp in room GV2", 1, {1, 1, 1, 6, 2, 0}, false},
    {"unknown where: never in", 1, {1, 1, 1, 7, 3, 4}, false},
    {"unknown where: negation true", 1, {1, 1, 2, 7, 3, 4}, true},
    {"Context Subject in Kitchen", 1, {1, 5, 1, 1, 4, 4}, true},
    {"Context Object in Hall", 1, {2, 5, 1, 1, 3, 4}, true},
    {"a room is never in a room", 1, {4, 4, 1, 1, 4, 4}, false},

    // 2 and 3: item (P0, P1), sense P2, value P4 (GV P4 for a context item).
    {"lamp appearance 2", 2, {1, 1, 1, 0, 2}, true},
    {"lamp appearance 1", 2, {1, 1, 1, 0, 1}, false},
    {"lamp appearance not 2", 2, {1, 1, 2, 0, 2}, false},
    {"lamp appearance not 1", 2, {1, 1, 2, 0, 1}, true},
    {"Context Object appearance GV3 (2)", 2, {2, 5, 1, 0, 3}, true},
    {"Context Object appearance GV1 (3)", 2, {2, 5, 1, 0, 1}, false},
    {"no V row reads appearance 0", 2, {4, 1, 1, 0, 0}, true},
    {"item 0 has no appearance", 2, {0, 1, 1, 0, 0}, false},
    {"lamp state 1", 3, {1, 1, 1, 0, 1}, true},
    {"lamp state 2", 3, {1, 1, 1, 0, 2}, false},
    {"lamp state not 1", 3, {1, 1, 2, 0, 1}, false},
    {"lamp state not 2", 3, {1, 1, 2, 0, 2}, true},

    // 4: item, sense P2, property P4.
    {"lamp has property 1", 4, {1, 1, 1, 0, 1}, true},
    {"lamp has property 2", 4, {1, 1, 1, 0, 2}, false},
    {"lamp doesn't have property 1", 4, {1, 1, 2, 0, 1}, false},
    {"lamp doesn't have property 2", 4, {1, 1, 2, 0, 2}, true},
    {"Context Object property GV8 (1)", 4, {2, 5, 1, 0, 8}, true},
    {"Context Object property GV7 (2)", 4, {2, 5, 1, 0, 7}, false},
    {"coin without a properties row", 4, {4, 1, 2, 0, 1}, true},

    // 5: GV P0, comparator P1, source P2, P4, P5. GV1 = 3.
    {"GV1 = 3", 5, {1, 0, 1, 0, 3}, true},
    {"GV1 <> 3", 5, {1, 1, 1, 0, 3}, false},
    {"GV1 > 3", 5, {1, 2, 1, 0, 3}, false},
    {"GV1 > 2", 5, {1, 2, 1, 0, 2}, true},
    {"GV1 < 4", 5, {1, 3, 1, 0, 4}, true},
    {"GV1 >= 3", 5, {1, 4, 1, 0, 3}, true},
    {"GV1 <= 2", 5, {1, 5, 1, 0, 2}, false},
    {"comparator 6 is false", 5, {1, 6, 1, 0, 3}, false},
    {"comparator -1 is false", 5, {1, -1, 1, 0, 4}, false},
    {"GV1 = GV4", 5, {1, 0, 2, 0, 4}, true},
    {"GV1 = GV2", 5, {1, 0, 2, 0, 2}, false},
    {"GV3 = appearance of lamp", 5, {3, 0, 3, 0, 1, 1}, true},
    {"GV1 > state of lamp", 5, {1, 2, 4, 0, 1, 1}, true},
    {"GV3 = appearance of Context Object", 5, {3, 0, 3, 0, 2, 5}, true},
    {"appearance of item 0: false", 5, {1, 1, 3, 0, 0, 1}, false},
    {"state of item 0: false", 5, {1, 1, 4, 0, 0, 1}, false},
    {"unknown source compares with 0", 5, {1, 2, 9, 0, 50}, true},
    {"missing GV5 > 3 compares 0", 5, {5, 2, 1, 0, 3}, false},
    {"missing GV5 = 0", 5, {5, 0, 1, 0, 0}, true},

    // 6, 7, 21: direction P0, room (P2, P3), sense P4, value P5.
    {"Hall North travelled", 6, {1, 0, 3, 0, 1, 3}, true},
    {"Hall North unused", 6, {1, 0, 3, 0, 1, 1}, false},
    {"Hall North not travelled", 6, {1, 0, 3, 0, 2, 3}, false},
    {"Hall North not unused", 6, {1, 0, 3, 0, 2, 1}, true},
    {"Context Direction from Hall travelled", 6, {11, 0, 3, 0, 1, 3}, true},
    {"Context Action Room South looked along", 6, {5, 0, 1, 5, 1, 2}, true},
    {"Context Person Room North travelled", 6, {1, 0, 2, 5, 1, 3}, true},
    {"XDest 0: status false", 6, {2, 0, 3, 0, 1, 1}, false},
    {"XDest 0: negated status false", 6, {2, 0, 3, 0, 2, 1}, false},
    {"missing exit row: status false", 6, {1, 0, 4, 0, 1, 1}, false},
    {"missing exit row: negated status false", 6, {1, 0, 4, 0, 2, 1}, false},
    {"room 0: negated status false", 6, {1, 0, 0, 0, 2, 1}, false},
    {"Hall North compass only", 7, {1, 0, 3, 0, 1, 2}, true},
    {"Hall North not compass only", 7, {1, 0, 3, 0, 2, 2}, false},
    {"Hall North not invisible", 7, {1, 0, 3, 0, 2, 4}, true},
    {"Kitchen South invisible", 7, {5, 0, 4, 0, 1, 4}, true},
    {"missing exit row: visibility false", 7, {3, 0, 3, 0, 2, 1}, false},
    {"Hall North normal", 21, {1, 0, 3, 0, 1, 1}, true},
    {"Hall North not one-way", 21, {1, 0, 3, 0, 2, 2}, true},
    {"Kitchen South one-way", 21, {5, 0, 4, 0, 1, 2}, true},
    {"Kitchen South not one-way", 21, {5, 0, 4, 0, 2, 2}, false},
    {"XDest 0: type false", 21, {2, 0, 3, 0, 1, 2}, false},
    {"XDest 0: negated type false", 21, {2, 0, 3, 0, 2, 1}, false},

    // 8 and 13: item, comparator P2, source P4, P5.
    {"lamp Active Task = 20", 8, {1, 1, 0, 0, 1, 20}, true},
    {"lamp Active Task > 20", 8, {1, 1, 2, 0, 1, 20}, false},
    {"lamp Active Task > GV9 (10)", 8, {1, 1, 2, 0, 2, 9}, true},
    {"Context Object Active Task = 20", 8, {2, 5, 0, 0, 1, 20}, true},
    {"unknown source compares with 0", 8, {1, 1, 2, 0, 7, 99}, true},
    {"no Active Task row: false", 8, {2, 1, 1, 0, 1, 20}, false},
    {"Guard Active Message = 7", 13, {2, 3, 0, 0, 1, 7}, true},
    {"Guard Active Message <> 7", 13, {2, 3, 1, 0, 1, 7}, false},
    {"Context Subject Active Message < GV1 ... 7 < 3", 13, {1, 5, 3, 0, 2, 1}, false},
    {"an object has no Active Message", 13, {1, 1, 0, 0, 1, 7}, false},
    {"Ghost has no Active Message row", 13, {3, 3, 1, 0, 1, 7}, false},

    // 9: slot P0, sense P2, type P4.
    {"Subject is a person", 9, {1, 0, 1, 0, 3}, true},
    {"Subject isn't a person", 9, {1, 0, 2, 0, 3}, false},
    {"Subject isn't an object", 9, {1, 0, 2, 0, 1}, true},
    {"Object is an object", 9, {2, 0, 1, 0, 1}, true},
    {"other slot is the Object", 9, {6, 0, 1, 0, 1}, true},

    // 10: slot P0, P1 = 5, sense P2, P3, value P4, type P5.
    {"Subject is the Guard", 10, {1, 5, 1, 0, 2, 3}, true},
    {"Subject is not object 2", 10, {1, 5, 1, 0, 2, 1}, false},
    {"Subject isn't object 2", 10, {1, 5, 2, 0, 2, 1}, true},
    {"Object is the lamp", 10, {2, 5, 1, 0, 1, 1}, true},
    {"Action Room is 4", 10, {3, 5, 1, 1, 4, 4}, true},
    {"Action Room is room GV2", 10, {3, 5, 1, 2, 2, 4}, true},
    {"Action Room isn't room GV2", 10, {3, 5, 2, 2, 2, 4}, false},
    {"Person Room is 3", 10, {4, 5, 1, 1, 3, 4}, true},
    {"Person Room is 4", 10, {4, 5, 1, 1, 4, 4}, false},
    {"Direction is North", 10, {5, 5, 1, 0, 1, 0}, true},
    {"Direction isn't North", 10, {5, 5, 2, 0, 1, 0}, false},
    {"Direction isn't Up", 10, {5, 5, 2, 0, 9, 0}, true},
    {"slot 6: false", 10, {6, 5, 1, 0, 0, 0}, false},
    {"slot 6: negation false too", 10, {6, 5, 2, 0, 0, 0}, false},

    // 11: person, sense P2, knowledge P4.
    {"Guard knows 2", 11, {2, 3, 1, 0, 2}, true},
    {"Guard knows 1", 11, {2, 3, 1, 0, 1}, false},
    {"Guard doesn't know 2", 11, {2, 3, 2, 0, 2}, false},
    {"Guard doesn't know 1", 11, {2, 3, 2, 0, 1}, true},
    {"Context Subject knows 2", 11, {1, 5, 1, 0, 2}, true},
    {"lamp: not a person, false", 11, {1, 1, 1, 0, 1}, false},
    {"lamp: not a person, negation false too", 11, {1, 1, 2, 0, 1}, false},

    // 12: person, sense P2, attitude P4 (1 hostile, 2 neutral, 3 friendly).
    {"Guard friendly", 12, {2, 3, 1, 0, 3}, true},
    {"Guard neutral", 12, {2, 3, 1, 0, 2}, false},
    {"Guard not friendly", 12, {2, 3, 2, 0, 3}, false},
    {"Guard not hostile", 12, {2, 3, 2, 0, 1}, true},
    {"Ghost without attitude: neutral false", 12, {3, 3, 1, 0, 2}, false},
    {"Ghost without attitude: negation false too", 12, {3, 3, 2, 0, 2}, false},
    {"an object has no attitude", 12, {1, 1, 2, 0, 2}, false},

    // 14: room (P0, P1), sense P2, what P4 (1 looked into, 2 visited).
    {"Kitchen looked into", 14, {4, 0, 1, 0, 1}, true},
    {"Kitchen visited", 14, {4, 0, 1, 0, 2}, false},
    {"Kitchen not visited", 14, {4, 0, 2, 0, 2}, true},
    {"Hall visited", 14, {3, 0, 1, 0, 2}, true},
    {"Hall not looked into", 14, {3, 0, 2, 0, 1}, true},
    {"Garden looked into", 14, {5, 0, 1, 0, 1}, true},
    {"Garden visited", 14, {5, 0, 1, 0, 2}, true},
    {"Context Action Room looked into", 14, {1, 5, 1, 0, 1}, true},
    {"Context Person Room visited", 14, {2, 5, 1, 0, 2}, true},
    {"what 3: false", 14, {4, 0, 1, 0, 3}, false},
    {"what 3: negation false too", 14, {4, 0, 2, 0, 3}, false},
    {"missing room: negation false", 14, {99, 0, 2, 0, 1}, false},
    {"room 0 has a row but is no room", 14, {0, 0, 2, 0, 1}, false},

    // 15: comparator P0, source P1, P2. Score 10.
    {"score = 10", 15, {0, 1, 10}, true},
    {"score > 10", 15, {2, 1, 10}, false},
    {"score = GV9 (10)", 15, {0, 2, 9}, true},
    {"unknown source compares with 0", 15, {2, 3, 50}, true},

    // 16: comparator P0, source P1, P2, P3, what P4. Turn 12, day 2, 09:05:00.
    {"turn = 12", 16, {0, 1, 12, 0, 0}, true},
    {"turn < 12", 16, {3, 1, 12, 0, 0}, false},
    {"turn > GV9 (10)", 16, {2, 2, 9, 0, 0}, true},
    {"days = 2", 16, {0, 1, 2, 0, 1}, true},
    {"other what is days", 16, {0, 1, 2, 0, 7}, true},
    {"days = GV1 (3)", 16, {0, 2, 1, 0, 1}, false},
    {"time > 09:00:00", 16, {2, 0, 9, 0, 2}, true},
    {"time = 09:05:00", 16, {0, 0, 9, 500, 2}, true},
    {"time < 09:05:01", 16, {3, 0, 9, 501, 2}, true},
    {"time < 09:04:59", 16, {3, 0, 9, 459, 2}, false},
    {"time >= 10:00:00", 16, {4, 0, 10, 0, 2}, false},
    {"time against hour 24", 16, {3, 0, 24, 0, 2}, false},
    {"time against minute 60", 16, {1, 0, 9, 6000, 2}, false},
    {"time against negative seconds", 16, {1, 0, 9, -1, 2}, false},

    // 17 and 18: person, sense P2, source P3, P4.
    {"Guard pre-room Garden", 17, {2, 3, 1, 1, 5}, true},
    {"Guard pre-room Kitchen", 17, {2, 3, 1, 1, 4}, false},
    {"Guard pre-room not Kitchen", 17, {2, 3, 2, 1, 4}, true},
    {"Guard pre-room Context Action Room", 17, {2, 3, 1, 2, 1}, false},
    {"Guard pre-room GV10 (5)", 17, {2, 3, 1, 3, 10}, true},
    {"unknown source compares with 0", 17, {2, 3, 2, 4, 5}, true},
    {"lamp: not a person", 17, {1, 1, 2, 1, 5}, false},
    {"missing person", 17, {9, 3, 2, 1, 5}, false},
    {"Guard previous room Context Person Room", 18, {2, 3, 1, 2, 2}, true},
    {"Context Subject previous room Hall", 18, {1, 5, 1, 1, 3}, true},
    {"Context Subject previous room not Hall", 18, {1, 5, 2, 1, 3}, false},

    // 19: person, how P2, direction P4.
    {"Guard last moved East", 19, {2, 3, 1, 0, 3}, true},
    {"Guard last moved North", 19, {2, 3, 1, 0, 1}, false},
    {"Guard didn't last move East", 19, {2, 3, 2, 0, 3}, false},
    {"Guard didn't last move in Context Direction", 19, {2, 3, 2, 0, 11}, true},
    {"Guard has never moved", 19, {2, 3, 3, 0, 0}, false},
    {"Ghost has never moved", 19, {3, 3, 3, 0, 0}, true},
    {"how 4: false", 19, {3, 3, 4, 0, 0}, false},
    {"lamp: not a person", 19, {1, 1, 2, 0, 3}, false},

    // 20: direction P0, room (P2, P3), sense P4.
    {"Hall North exists", 20, {1, 0, 3, 0, 1}, true},
    {"Hall North doesn't exist", 20, {1, 0, 3, 0, 2}, false},
    {"Hall North-East (XDest 0) exists", 20, {2, 0, 3, 0, 1}, false},
    {"Hall North-East (XDest 0) doesn't exist", 20, {2, 0, 3, 0, 2}, true},
    {"missing row: exists false", 20, {3, 0, 3, 0, 1}, false},
    {"missing row: doesn't exist false", 20, {3, 0, 3, 0, 2}, false},
    {"Context Action Room South exists", 20, {5, 0, 1, 5, 1}, true},

    // 22: direction P0, source P1, room (P2, P3), P4.
    {"Hall North leads to Kitchen", 22, {1, 1, 3, 0, 4}, true},
    {"Hall North leads to Hall", 22, {1, 1, 3, 0, 3}, false},
    {"Hall North leads to Context Action Room", 22, {1, 2, 3, 0, 1}, true},
    {"Hall North leads to Context Person Room", 22, {1, 2, 3, 0, 2}, false},
    {"Hall North leads to room GV2", 22, {1, 3, 3, 0, 2}, true},
    {"Context Direction from Context Person Room to Kitchen", 22, {11, 1, 2, 5, 4}, true},
    {"unknown source: room 0", 22, {1, 4, 3, 0, 4}, false},
    {"XDest 0 never leads to room 0", 22, {2, 4, 3, 0, 0}, false},
    {"missing row", 22, {3, 1, 3, 0, 0}, false},

    // 23: room (P0, P1), sense P2.
    {"Hall has a light source", 23, {3, 0, 1}, true},
    {"Hall doesn't", 23, {3, 0, 2}, false},
    {"Kitchen has none", 23, {4, 0, 1}, false},
    {"Kitchen doesn't", 23, {4, 0, 2}, true},
    {"Context Person Room has one", 23, {2, 5, 1}, true},
    {"Context Action Room doesn't", 23, {1, 5, 2}, true},

    // 24: which P0, comparator P2, source P4, P5. Pre-process 30, no post-process row.
    {"pre-process = 30", 24, {1, 0, 0, 0, 1, 30}, true},
    {"pre-process > 30", 24, {1, 0, 2, 0, 1, 30}, false},
    {"pre-process > GV9 (10)", 24, {1, 0, 2, 0, 2, 9}, true},
    {"unknown source compares with 0", 24, {1, 0, 2, 0, 3, 99}, true},
    {"missing post-process row: = 0 false", 24, {2, 0, 0, 0, 1, 0}, false},
    {"missing post-process row: <> 30 false", 24, {2, 0, 1, 0, 1, 30}, false},

    // 25: option P0, sense P2, state P4. Hints on, the others off.
    {"hints is enabled", 25, {4, 0, 1, 0, 1}, true},
    {"hints is disabled", 25, {4, 0, 1, 0, 2}, false},
    {"hints isn't enabled", 25, {4, 0, 2, 0, 1}, false},
    {"hints isn't disabled", 25, {4, 0, 2, 0, 2}, true},
    {"testing mode is enabled", 25, {1, 0, 1, 0, 1}, false},
    {"testing mode is disabled", 25, {1, 0, 1, 0, 2}, true},
    {"testing mode isn't disabled", 25, {1, 0, 2, 0, 2}, false},
    {"option 7 counts as off", 25, {7, 0, 1, 0, 2}, true},

    // 26 and 27: conversation P0, layer P2, choice P4, value P5.
    {"choice 1 active", 26, {1, 0, 1, 0, 1, 1}, true},
    {"choice 1 inactive", 26, {1, 0, 1, 0, 1, 2}, false},
    {"choice 2 inactive", 26, {1, 0, 1, 0, 2, 0}, true},
    {"choice 2 active", 26, {1, 0, 1, 0, 2, 1}, false},
    {"missing choice: active false", 26, {1, 0, 1, 0, 9, 1}, false},
    {"missing choice: inactive false", 26, {1, 0, 1, 0, 9, 2}, false},
    {"choice never taken", 27, {1, 0, 1, 0, 1, 1}, true},
    {"choice 1 taken once", 27, {1, 0, 1, 0, 1, 2}, false},
    {"choice 2 taken twice", 27, {1, 0, 1, 0, 2, 3}, true},
    {"missing choice: frequency false", 27, {1, 0, 1, 0, 9, 1}, false},
};

// Comparators are numbered 0 equal, 1 not equal, 2 greater, 3 less, 4 at least, 5 at most, and
// other numbers are false. With GV1 = 3, {1, 4, 1, 0, 3} is 3 >= 3, true, and {1, 5, 1, 0, 2} is 3
// <= 2, false. Times in code 16 pack minutes and seconds as in 459 for 04:59, so 09:05:00 <
// 09:04:59 is false. A time that can't exist, such as hour 24 or minute 60, makes the check false
// even where the plain comparison would hold.
TEST_F(ChecksTest, EveryCodeInBothSenses)
{
    // The game is not restarted between cases, so they stay independent only as long as evaluating
    // a check changes nothing. A case that needs another context or a changed world belongs in a
    // test of its own, like those further down.
    for (const EvalCase& c : kCases) {
        // Names the case in the failure message, since all cases share one expectation.
        SCOPED_TRACE(std::string(c.what) + " (code " + std::to_string(c.code) + ")");
        EXPECT_EQ(Eval(c.code, c.p), c.expected);
    }
}

TEST_F(ChecksTest, ContextRoomOfARoomIsNeverAnItemsRoom)
{
    // The Subject is a room: the item counts as not in the room.
    SetContext(session, 3, 4, 0, 0, 4, 3, 1);
    // The lamp does stand in room 3, and the Subject is that very room, yet the answer is false:
    // asking for "the room of" a room finds none. Naming the Hall directly, as {1, 1, 1, 1, 3, 4}
    // does in the table, is true.
    EXPECT_FALSE(Eval(1, {1, 1, 1, 5, 1, 0}));
    // The Subject has a type here, so the negated sense holds. That differs from an empty Subject,
    // which makes both senses false.
    EXPECT_TRUE(Eval(1, {1, 1, 2, 5, 1, 0}));
}

TEST_F(ChecksTest, ContextRoomWithoutTypeOrRoomIsFalseInBothSenses)
{
    // Every slot is emptied: Subject and Object lose their type, and Action Room and Person Room
    // become 0.
    SetContext(session, 0, 0, 0, 0, 0, 0, 0);
    // P4 walks through the four context places of code 1: 1 the Subject's room, 2 the Object's
    // room, 3 the Action Room, 4 the Person Room. The first two fail for want of a type, the last
    // two for want of a room.
    for (int p4 : {1, 2, 3, 4}) {
        SCOPED_TRACE(p4);
        EXPECT_FALSE(Eval(1, {1, 1, 1, 5, p4, 0}));
        // "Not in" must be false as well: without a place to compare with, the check can't hold in
        // either sense, although the lamp is certainly not in room 0.
        EXPECT_FALSE(Eval(1, {1, 1, 2, 5, p4, 0}));
    }
}

TEST_F(ChecksTest, ContextSceneryStandsInAllItsRooms)
{
    // The Subject becomes the tree, scenery that stands in more than one room. The item counts as
    // in its room when it is in any of them, and the negated sense holds only when it is in none.
    SetContext(session, 1, 2, 0, 0, 4, 3, 1);
    EXPECT_TRUE(Eval(1, {3, 3, 1, 5, 1, 0}));  // the Ghost in the Garden, one of the tree's rooms
    EXPECT_FALSE(Eval(1, {2, 1, 1, 5, 1, 0})); // the key is carried
    // A carried item is in no room at all, so "not in" holds. This is the negation at work on a
    // valid Subject, unlike the empty context above.
    EXPECT_TRUE(Eval(1, {2, 1, 2, 5, 1, 0}));
}

TEST_F(ChecksTest, ContextDirectionZeroFindsNoPath)
{
    // Same context as the table uses, except that the direction is 0 instead of 1 for North.
    SetContext(session, 2, 3, 1, 1, 4, 3, 0);
    // Direction 11 stands for the context's direction, which resolves to 0 here and matches no
    // exit of the Hall.
    EXPECT_FALSE(Eval(20, {11, 0, 3, 0, 1}));
    // "Doesn't exist" is false too, just as for an exit without a row. Only an exit row whose
    // destination is 0, like Hall North-East in the table, makes this sense true.
    EXPECT_FALSE(Eval(20, {11, 0, 3, 0, 2}));
}

TEST_F(ChecksTest, ChecksSeeTheWorldAsItIsNow)
{
    // Confirms the starting point, the Guard in the Kitchen, so that the answers after the move
    // prove a change.
    EXPECT_TRUE(Eval(1, {2, 3, 1, 1, 4, 4}));
    // Moving the Guard to the Garden must do two things: replace the current room and turn the old
    // one into the previous room. Before the move the previous room was the Hall, so the check of
    // code 18 below would have been false.
    MoveItem(session, 2, ItemType::Person, 5);
    EXPECT_FALSE(Eval(1, {2, 3, 1, 1, 4, 4}));
    EXPECT_TRUE(Eval(1, {2, 3, 1, 1, 5, 4}));
    EXPECT_TRUE(Eval(18, {2, 3, 1, 1, 4})); // previous room now the Kitchen

    // From here on the session state is changed directly, and each change turns an answer of the
    // table round: testing mode was off, the score was 10, and turn 12 was not greater than 12. An
    // evaluation that kept earlier values would fail here.
    session.State().options.testingMode = true;
    EXPECT_TRUE(Eval(25, {1, 0, 1, 0, 1}));
    session.State().score = 11;
    EXPECT_FALSE(Eval(15, {0, 1, 10}));
    session.State().turnCounter = 13;
    EXPECT_TRUE(Eval(16, {2, 1, 12, 0, 0}));
}

TEST_F(ChecksTest, ExtremeParametersFinishCleanly)
{
    // Signed overflow is undefined behaviour in C++, so a check that adds to, multiplies or
    // negates such a parameter without a range test can go wrong in any way. A sanitizer build
    // makes this test far more telling than a plain one.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Starts at 0 and runs one past the last code, so the paths for unknown codes meet the extreme
    // numbers too.
    for (int code = 0; code <= kLastCheckCode + 1; ++code) {
        // The two uniform sets push every place to a limit. The two mixed sets put 5 in the
        // second, fourth and sixth places, where many codes expect an item type, so that context
        // references are looked up with numbers no slot has.
        for (const std::array<int, 6>& p :
             {std::array<int, 6>{kMax, kMax, kMax, kMax, kMax, kMax},
              std::array<int, 6>{kMin, kMin, kMin, kMin, kMin, kMin}, std::array<int, 6>{kMin, 5, kMin, 5, kMin, 5},
              std::array<int, 6>{-1, 5, -1, 5, -1, 5}}) {
            SCOPED_TRACE(code);
            // Any answer is acceptable; the evaluation and the text must simply finish cleanly.
            (void)Eval(code, p);
            // A description must come back even for codes that name no check, so callers can count
            // on text being there.
            EXPECT_FALSE(Text(code, p).empty());
        }
    }
}

TEST_F(ChecksTest, EvaluationChangesNothing)
{
    // Takes the rows of the persons with numbers above 0 as they are before the first evaluation,
    // to be matched with the same selection afterwards.
    const auto before = session.Db().Memory().mtPpl.Filtered("PNum>0");
    // The table holds each code from 0 to 27 as well as invalid ones, so a new check code is
    // covered here once it has a case there. The answers themselves are left to the test that
    // walks the table with expectations.
    for (const EvalCase& c : kCases)
        (void)Eval(c.code, c.p);
    const auto after = session.Db().Memory().mtPpl.Filtered("PNum>0");
    // Stops the test when the counts differ, because the loop below indexes both lists by the size
    // of the first and would read past the end of a shorter second one.
    ASSERT_EQ(before.size(), after.size());
    // Rows are compared value by value and in order, so a check that moved a person or rewrote a
    // field would show up here.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(MtPpl::ToValues(before[i]), MtPpl::ToValues(after[i]));
    EXPECT_EQ(FlagText(Flags()), "-");
    // Nothing clears the log in this test, so it must have stayed empty from the start: checks
    // answer silently and send no warning, text or status through the ports.
    EXPECT_TRUE(ports.log.empty());
}

} // namespace
} // namespace zolv::test
