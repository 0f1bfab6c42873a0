#!/usr/bin/env python3
"""Draws the built-in splash picture and writes it as a C++ byte array (engine/app/builtin_splash.cpp)."""
import struct
import sys
import zlib

W, H = 320, 200
GLYPHS = {
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "V": ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
}


def pixels():
    rows = []
    scale, gap = 10, 14
    text = "ZOLV"
    text_w = len(text) * 5 * scale + (len(text) - 1) * gap
    x0, y0 = (W - text_w) // 2, (H - 7 * scale) // 2 - 10
    for y in range(H):
        row = bytearray()
        for x in range(W):
            # A night-blue gradient with a faint horizon.
            t = y / (H - 1)
            r, g, b = int(10 + 30 * t), int(20 + 40 * t), int(60 + 90 * t)
            if abs(y - (y0 + 7 * scale + 25)) < 2 and 40 < x < W - 40:
                r, g, b = 200, 170, 90
            gx = x - x0
            gy = y - y0
            if 0 <= gy < 7 * scale and gx >= 0:
                index, within = divmod(gx, 5 * scale + gap)
                if index < len(text) and within < 5 * scale:
                    if GLYPHS[text[index]][gy // scale][within // scale] == "1":
                        r, g, b = 235, 200, 100
            row += bytes((r, g, b))
        rows.append(row)
    return rows


def png(rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    data = png(pixels())
    out = ["// builtin_splash.cpp: the splash picture shown when a game has none (made by scripts/make-splash.py).",
           '#include "engine/app/builtin_splash.h"', "", "namespace zolv {", "",
           "const std::vector<std::uint8_t>& BuiltInSplash()", "{",
           "    static const std::vector<std::uint8_t> picture{"]
    for i in range(0, len(data), 16):
        out.append("        " + ", ".join(f"0x{b:02x}" for b in data[i:i + 16]) + ",")
    out += ["    };", "    return picture;", "}", "", "} // namespace zolv", ""]
    with open(sys.argv[1], "w") as f:
        f.write("\n".join(out))


main()
