#!/usr/bin/env python3
"""Draws the splash picture of Tidewatch (tidewatch-splash.png): a bell tower on a rock, fog, and a boat's light."""
import math
import struct
import sys
import zlib

W, H = 320, 200
HORIZON = 132

GLYPHS = {
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
}


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def sky(x, y):
    t = y / HORIZON
    base = mix((70, 82, 96), (150, 160, 165), t)
    band = 0.5 + 0.5 * math.sin(y / 9.0 + x / 60.0)
    return mix(base, (185, 190, 192), 0.18 * band)


def sea(x, y):
    t = (y - HORIZON) / (H - HORIZON)
    base = mix((88, 100, 108), (28, 40, 52), t)
    if (x * 7 + y * 13) % 97 < 3 and (y - HORIZON) % 6 == 0:
        base = mix(base, (170, 180, 185), 0.6)
    return base


def rock(x, y):
    # The island: a low hump of rock under the tower.
    height = 26 * math.exp(-((x - 80) / 52.0) ** 2)
    return height >= 2 and HORIZON + 2 - int(height) <= y <= HORIZON + 5


def tower(x, y):
    # A squat tower with a pointed roof and an open bell loft.
    if 62 <= x < 92 and 58 <= y < HORIZON - 8:
        if 70 <= x < 84 and 66 <= y < 82:
            return "loft"
        return "wall"
    roof = 58 - (15 - abs(x - 77)) if 62 <= x < 93 else 0
    if 62 <= x < 93 and roof <= y < 58:
        return "roof"
    return None


def bell(x, y):
    cx, top = 77, 68
    if top <= y < 80:
        half = 2 + (y - top) * 5 // 12
        return abs(x - cx) <= half
    return False


def boat_light(x, y):
    d = math.hypot(x - 262, y - (HORIZON - 4))
    return max(0.0, 1.0 - d / 26.0)


def text_pixel(x, y):
    text = "TIDEWATCH"
    scale, gap = 3, 4
    width = len(text) * 5 * scale + (len(text) - 1) * gap
    x0, y0 = (W - width) // 2, 14
    gx, gy = x - x0, y - y0
    if not (0 <= gy < 7 * scale and gx >= 0):
        return False
    index, within = divmod(gx, 5 * scale + gap)
    if index >= len(text) or within >= 5 * scale:
        return False
    return GLYPHS[text[index]][gy // scale][within // scale] == "1"


def pixel(x, y):
    colour = sky(x, y) if y < HORIZON else sea(x, y)
    glow = boat_light(x, y)
    if glow > 0:
        colour = mix(colour, (255, 214, 110), glow * 0.8)
    if rock(x, y):
        colour = (36, 34, 38)
    part = tower(x, y)
    if part == "wall":
        colour = (58, 56, 60)
    elif part == "roof":
        colour = (44, 40, 44)
    elif part == "loft":
        colour = (200, 170, 90) if bell(x, y) else (22, 20, 24)
    # Fog drifting in front of everything below the title.
    if y > 40:
        fog = 0.20 * (0.5 + 0.5 * math.sin(x / 71.0 + y / 6.0))
        colour = mix(colour, (200, 204, 206), fog)
    if text_pixel(x, y):
        colour = (240, 214, 130)
    return colour


def png(rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    rows = [bytearray(b for x in range(W) for b in pixel(x, y)) for y in range(H)]
    with open(sys.argv[1] if len(sys.argv) > 1 else "tidewatch-splash.png", "wb") as f:
        f.write(png(rows))


main()
