#!/usr/bin/env python3
"""Writes a large synthetic game source (YAML, the format zolv-pack reads) for benchmarks.

At scale 1 the game has 5 map levels, 2,000 rooms (1,000 on level 1), 5,000 objects, 500 people,
1,000 Active Tasks of 25 rows each (conditions, a loop, global-variable arithmetic), 50,000
procedure rows in all, 20,000 messages and 100 conversations: about 4.9 MB. Other scales multiply
every count but the Active Tasks, which stay at 1,000 at most (the runner refuses more than 1,000
procedure runs in a turn). The output is the same for the same scale.

The rooms of a level lie on a grid joined east-west and north-south; the first room of each level
leads up to the first room of the next. Room descriptions name the level, column and row
("Hall 1.2.1" is level 1, column 2, row 1), so the rooms near the start read alike at every scale
and synthetic.play plays at any of them. The player starts in Hall 1.1.1 with "lamp 1" and
"person 2", who talks.

Usage: make_synthetic_source.py [--scale S] [--out DIR]   (writes DIR/synthetic.yaml)
"""

import argparse
import json
import math
import os
import sys

WORDS = ("quiet", "dusty", "narrow", "bright", "damp", "tall", "low", "cold", "warm", "worn", "plain", "long")
THINGS = ("lamp", "coin", "book", "rope", "jar", "key", "cup", "box", "map", "bell", "pipe", "shell")


def text(value):
    """A YAML double-quoted scalar (JSON's form of an ASCII text is one)."""
    return json.dumps(value)


class Counts:
    def __init__(self, scale):
        def n(base, least=1):
            return max(least, round(base * scale))

        self.rooms = n(2000, 10)
        self.objects = n(5000, 2)
        self.people = n(500, 3)
        # The runner refuses more than 1,000 procedure runs in a turn, so the Active Tasks stop there.
        self.tasks = min(1000, n(1000, 2))
        self.procedure_rows = n(50000)
        self.messages = n(20000)
        self.conversations = n(100)
        self.variables = n(400, 8)


def level_sizes(rooms):
    """Half the rooms on level 1, the rest shared by levels 2 to 5."""
    first = rooms // 2
    rest = rooms - first
    return [first] + [rest // 4 + (1 if k < rest % 4 else 0) for k in range(4)]


class Source:
    def __init__(self, counts):
        self.c = counts
        self.out = []
        self.next_message = 1
        self.messages = []  # (number, text)

    def message(self, value):
        number = self.next_message
        self.next_message += 1
        self.messages.append((number, value))
        return number

    def line(self, value):
        self.out.append(value)


def task_body(first_gv, variables):
    """An Active Task of 25 rows: counters, a loop and conditions over global variables."""
    a = first_gv
    b = (first_gv + 1) % variables + 1
    c = (first_gv + 2) % variables + 1
    d = (first_gv + 3) % variables + 1
    return [
        f"- {{action: change-variable, variable: {a}, operator: 1, source: 1, value: 1}}",
        "- condition:",
        "    if:",
        f"      - {{check: global-variable, variable: {a}, comparator: 2, source: 1, value: 100}}",
        "    then:",
        f"      - {{action: change-variable, variable: {a}, source: 1, value: 0}}",
        "    else:",
        f"      - {{action: change-variable, variable: {b}, operator: 1, source: 3, value: {a}}}",
        "- loop:",
        "    repeat:",
        f"      - {{action: change-variable, variable: {c}, operator: 1, source: 1, value: 1}}",
        f"      - {{action: change-variable, variable: {d}, operator: 1, source: 3, value: {c}}}",
        "    until:",
        f"      - {{check: global-variable, variable: {c}, comparator: 4, source: 1, value: 3}}",
        f"- {{action: change-variable, variable: {c}, source: 1, value: 0}}",
        "- condition:",
        "    if:",
        f"      - {{check: global-variable, variable: {b}, comparator: 2, source: 1, value: 20000}}",
        "      - {connective: or}",
        f"      - {{check: global-variable, variable: {d}, comparator: 2, source: 1, value: 20000}}",
        "    then:",
        f"      - {{action: change-variable, variable: {b}, source: 1, value: 0}}",
        f"      - {{action: change-variable, variable: {d}, source: 1, value: 0}}",
        "    else:",
        "      - {action: no-action}",
    ]


TASK_ROWS = 25


def examine_body(message, other, variable):
    """An examine procedure of 12 rows: a message, and a second one while a counter is low."""
    return [
        f"- {{action: show-message, message: {message}}}",
        f"- {{action: change-variable, variable: {variable}, operator: 1, source: 1, value: 1}}",
        "- condition:",
        "    if:",
        f"      - {{check: global-variable, variable: {variable}, comparator: 5, source: 1, value: 3}}",
        "    then:",
        f"      - {{action: show-message, message: {other}}}",
        f"      - {{action: change-variable, variable: {variable}, operator: 3, source: 1, value: 2}}",
        "    else:",
        f"      - {{action: change-variable, variable: {variable}, source: 1, value: 0}}",
        "      - {action: no-action}",
        "- {action: no-action}",
    ]


EXAMINE_ROWS = 12


def build(scale):
    c = Counts(scale)
    s = Source(c)
    sizes = level_sizes(c.rooms)

    # Rooms: number, level, column (1-based cell), row.
    rooms = []
    grids = []
    room = 3
    for level, size in enumerate(sizes, start=1):
        columns = max(1, math.ceil(math.sqrt(size * 1.6)))
        lines = max(1, math.ceil(size / columns))
        grids.append((2 * columns + 1, 2 * lines + 1))
        for cell in range(size):
            rooms.append((room, level, cell % columns + 1, cell // columns + 1, columns))
            room += 1
    by_place = {(lv, col, row): number for number, lv, col, row, _ in rooms}
    first_of_level = {}
    for number, level, col, row, _ in rooms:
        first_of_level.setdefault(level, number)

    lines = s.line
    lines("# A synthetic game written by bench/make_synthetic_source.py at scale " + repr(scale) + ".")
    lines("C:")
    lines("  - {CNum: 1, CType: 99, CText: Synthetic}")
    lines('  - {CNum: 2, CType: 99, CText: ""}')
    lines(f"  - {{CNum: 3, CType: 99, CText: {text('Synthetic. A large generated game for benchmarks.')}}}")
    for k in range(c.conversations):
        lines(f"  - {{CNum: {20 + k}, CType: 6, CText: {text(f'Talking with person {k + 2}')}}}")

    # List messages come first: the fields of objects and people that name them hold 16 bits.
    names = {o: f"{THINGS[o % len(THINGS)] if o > 1 else 'lamp'} {o}" for o in range(1, c.objects + 1)}
    object_list = {o: s.message(name) for o, name in names.items()}
    person_list = {p: s.message(f"person {p}") for p in range(2, c.people + 1)}
    intro = s.message("A synthetic game begins.")

    lines("R:")
    lines(f"  - {{RNum: 0, MCol: {max(g[0] for g in grids)}, MRow: {max(g[1] for g in grids)}}}")
    for level, (cols, rows_) in enumerate(grids, start=1):
        lines(f"  - {{RNum: {-level}, MCol: {cols}, MRow: {rows_}, RDrawType: 2, MName: {text(f'Level {level}')}}}")
    for number, level, col, row, _ in rooms:
        name = f"Hall {level}.{col}.{row}"
        adjective = WORDS[(number * 7) % len(WORDS)]
        desc = s.message(f"{name}, a {adjective} hall. Paths lead on.")
        lines(f"  - {{RNum: {number}, MLevel: {level}, MCol: {2 * col - 1}, MRow: {2 * row - 1}, "
              f"RDescMsg: {desc}, RDrawType: 2, MName: {text(name)}, MDesc1: {text(name)}}}")

    lines("X:")
    for number, level, col, row, _ in rooms:
        for direction, (dc, dr) in ((3, (1, 0)), (7, (-1, 0)), (5, (0, 1)), (1, (0, -1))):
            other = by_place.get((level, col + dc, row + dr))
            if other:
                lines(f"  - {{RNum: {number}, XNum: {direction}, XDest: {other}, XType: 1}}")
        if number == first_of_level[level] and level < 5 and (level + 1) in first_of_level:
            lines(f"  - {{RNum: {number}, XNum: 9, XDest: {first_of_level[level + 1]}, XType: 1}}")
        if number == first_of_level[level] and level > 1:
            lines(f"  - {{RNum: {number}, XNum: 10, XDest: {first_of_level[level - 1]}, XType: 1}}")

    room_numbers = [r[0] for r in rooms]

    # Objects, each with its list message and a message to examine.
    lines("O:")
    object_examine = {}
    for o in range(1, c.objects + 1):
        name = names[o]
        where = room_numbers[(o - 1) * 37 % len(room_numbers)] if o > 1 else 3
        listed = object_list[o]
        object_examine[o] = s.message(f"The {name} is {WORDS[o % len(WORDS)]}.")
        lines(f"  - {{ONum: {o}, ODesc: {text(name)}, ORm: {where}, OListMsg: {listed}}}")

    lines("Pp:")
    lines("  - {PNum: 1, PDesc: yourself, PRm: 3, PPreRm: 3, PPrevRm: 3}")
    for p in range(2, c.people + 1):
        where = 3 if p == 2 else room_numbers[(p * 53) % len(room_numbers)]
        listed = person_list[p]
        lines(f"  - {{PNum: {p}, PDesc: {text(f'person {p}')}, PRm: {where}, PPreRm: {where}, "
              f"PPrevRm: {where}, PListMsg: {listed}}}")

    # Conversations: a greeting layer and a layer with a question and a goodbye.
    vh, vc, t = [], [], []
    for k in range(c.conversations):
        v = k + 1
        greet, hello, ask, answer, again, bye, farewell = (
            s.message(f"(You greet person {k + 2}.)"), s.message(f'"Hello," says person {k + 2}.'),
            s.message("What is this place?"), s.message('"A synthetic game."'),
            s.message('"Still a synthetic game."'), s.message("Goodbye."), s.message('"Farewell."'))
        vh.append(f"  - {{VNum: {v}, VLayer: 0, VParm: {20 + k}}}")
        vh.append(f"  - {{VNum: {v}, VLayer: 1, VParm: 0}}")
        r = 4 * k
        vc.append(f"  - {{VNum: {v}, VLayer: 0, VChoice: 1, VSeq: 1, VCMsg: {greet}, VCActive: true, "
                  f"VCDisplay: -1, VCParm1: {r + 1}}}")
        vc.append(f"  - {{VNum: {v}, VLayer: 1, VChoice: 1, VSeq: 1, VCMsg: {ask}, VCActive: true, "
                  f"VCDisplay: -1, VCType: 1, VCParm1: {r + 2}, VCParm4: {r + 3}, VCParm7: {r + 3}}}")
        vc.append(f"  - {{VNum: {v}, VLayer: 1, VChoice: 2, VSeq: 2, VCMsg: {bye}, VCActive: true, "
                  f"VCDisplay: -1, VCParm1: {r + 4}}}")
        t.append(f"  - {{TNum: {r + 1}, TFollow: 1, TMsg: {hello}}}")
        t.append(f"  - {{TNum: {r + 2}, TFollow: 0, TMsg: {answer}}}")
        t.append(f"  - {{TNum: {r + 3}, TFollow: 0, TMsg: {again}}}")
        t.append(f"  - {{TNum: {r + 4}, TFollow: -1, TMsg: {farewell}}}")
    lines("VH:")
    s.out += vh
    lines("Vc:")
    s.out += vc
    lines("T:")
    s.out += t

    # Procedures: 1 the introduction, then the talks, the Active Tasks and the examine procedures.
    procedures = []  # (number, title, body lines)
    procedures.append((1, "Introduction", [f"- {{action: show-message, message: {intro}}}"]))
    rows = 1
    talk_of = {}
    for k in range(c.conversations):
        number = len(procedures) + 1
        talk_of[k + 2] = number
        procedures.append((number, f"Talk to person {k + 2}",
                           [f"- {{action: open-conversation, conversation: {k + 1}, attitude: 1}}"]))
        rows += 1
    task_of = []  # (item, type, procedure)
    people_tasks = min(c.tasks // 10, c.people - 1)
    for i in range(c.tasks):
        number = len(procedures) + 1
        item, kind = (i + 2, 3) if i < people_tasks else ((i - people_tasks) % c.objects + 1, 1)
        task_of.append((item, kind, number))
        procedures.append((number, f"Active Task {i + 1}", task_body((4 * i) % c.variables + 1, c.variables)))
        rows += TASK_ROWS
    examine_of = {}
    o = 1
    while rows + EXAMINE_ROWS <= c.procedure_rows and o <= c.objects:
        number = len(procedures) + 1
        examine_of[o] = number
        other = object_examine[o % c.objects + 1]
        procedures.append((number, f"Examine object {o}", examine_body(object_examine[o], other,
                                                                         (o * 3) % c.variables + 1)))
        rows += EXAMINE_ROWS
        o += 1

    lines("V:")
    tasks_by_item = {(item, kind): proc for item, kind, proc in task_of}
    for o in range(1, c.objects + 1):
        if o in examine_of:
            lines(f"  - {{INum: {o}, IType: 1, VerbNum: 1, ProgNum: {examine_of[o]}}}")
        if (o, 1) in tasks_by_item:
            lines(f"  - {{INum: {o}, IType: 1, VerbNum: 11, ProgNum: {tasks_by_item[(o, 1)]}}}")
    for p in range(2, c.people + 1):
        if p in talk_of:
            lines(f"  - {{INum: {p}, IType: 3, VerbNum: 4, ProgNum: {talk_of[p]}}}")
        if (p, 3) in tasks_by_item:
            lines(f"  - {{INum: {p}, IType: 3, VerbNum: 11, ProgNum: {tasks_by_item[(p, 3)]}}}")
        lines(f"  - {{INum: {p}, IType: 3, VerbNum: 16, ProgNum: 0}}")

    lines("GV:")
    for number, value in ((0, 1), (-1, 0), (-2, 1), (-3, 1), (-6, 0), (-8, 1), (-9, 1), (-10, 100), (-11, 0),
                          (-12, 1)):
        lines(f"  - {{GVNum: {number}, GVVal: {value}}}")
    for g in range(1, c.variables + 1):
        lines(f"  - {{GVNum: {g}, GVVal: 0, GVDesc: {text(f'counter {g}')}}}")

    # The rest of the messages: notes of the halls, so the table has its full size.
    while s.next_message <= c.messages:
        n = s.next_message
        s.message(f"Note {n}, {WORDS[n % len(WORDS)]} and faded.")
    lines("M:")
    for number, value in s.messages:
        lines(f"  - {{MsgNum: {number}, MsgText: {text(value)}}}")

    lines("procedures:")
    for number, title, body in procedures:
        lines(f"  - GNum: {number}")
        lines(f"    title: {text(title)}")
        lines("    body:")
        for line in body:
            lines("      " + line)
    return "\n".join(s.out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scale", type=float, default=1.0, help="multiplies every count (default 1)")
    parser.add_argument("--out", default=".", help="folder of synthetic.yaml (default: the current folder)")
    args = parser.parse_args()
    if not args.scale > 0:
        parser.error("the scale must be greater than 0")
    os.makedirs(args.out, exist_ok=True)
    path = os.path.join(args.out, "synthetic.yaml")
    with open(path, "w", encoding="utf-8") as f:
        f.write(build(args.scale))
    print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
