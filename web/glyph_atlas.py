#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes the page's glyph atlas from a PSF1 console font with a Unicode table.

The atlas holds, for each of the 256 bytes of code page 737, its 8x16 glyph (16 bytes,
one per pixel row, the leftmost pixel in the high bit), followed by the byte's Unicode
character as 256 little-endian 16-bit numbers: the page draws the cells from the first
part and writes the text rows, and reads typed characters, with the second.

usage: glyph_atlas.py FONT.psf[.gz] OUT.bin
"""
import gzip
import struct
import sys

# The PC's glyphs of the control bytes 0x01-0x1F; 0x7F is the house.
CONTROL_GLYPHS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"

# Glyphs the console font lacks, drawn here: the solid triangles pointing right and left.
DRAWN = {
    "►": [0x00, 0x00, 0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFE, 0xF8, 0xF0, 0xE0, 0xC0, 0x80, 0x00, 0x00],
    "◄": [0x00, 0x00, 0x00, 0x02, 0x06, 0x0E, 0x1E, 0x3E, 0xFE, 0x3E, 0x1E, 0x0E, 0x06, 0x02, 0x00, 0x00],
}


def code_page_737():
    chars = [" "] + list(CONTROL_GLYPHS) + [chr(b) for b in range(0x20, 0x7F)] + ["⌂"]
    chars += list(bytes(range(0x80, 0x100)).decode("cp737"))
    assert len(chars) == 256
    return chars


def read_psf1(path):
    data = open(path, "rb").read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    if data[:2] != b"\x36\x04":
        sys.exit(f"{path}: not a PSF1 font")
    mode, height = data[2], data[3]
    if height != 16 or not mode & 0x02:
        sys.exit(f"{path}: needs 8x16 glyphs and a Unicode table")
    count = 512 if mode & 0x01 else 256
    glyphs = [data[4 + i * height : 4 + (i + 1) * height] for i in range(count)]
    table = {}
    pos, glyph = 4 + count * height, 0
    while glyph < count and pos + 1 < len(data):
        (value,) = struct.unpack_from("<H", data, pos)
        pos += 2
        if value == 0xFFFF:
            glyph += 1
        elif value == 0xFFFE:
            # Sequences of combining characters follow up to the glyph's end: not needed.
            while struct.unpack_from("<H", data, pos)[0] != 0xFFFF:
                pos += 2
        else:
            table.setdefault(chr(value), glyphs[glyph])
    return table


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    font = read_psf1(sys.argv[1])
    bitmaps, missing = bytearray(), []
    chars = code_page_737()
    for byte, char in enumerate(chars):
        if byte == 0 or char == "\u00a0":
            bitmaps += bytes(16)  # blank
        elif char in DRAWN:
            bitmaps += bytes(DRAWN[char])
        elif char in font:
            bitmaps += font[char]
        else:
            missing.append(f"{byte:02X} U+{ord(char):04X}")
    if missing:
        sys.exit("the font has no glyph for " + ", ".join(missing))
    unicode = b"".join(struct.pack("<H", ord(c)) for c in chars)
    with open(sys.argv[2], "wb") as out:
        out.write(bitmaps + unicode)


if __name__ == "__main__":
    main()
