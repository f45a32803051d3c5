#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The icon and the notices that go with what is shipped.

The icon: tools/make-icon's PNG and SVG are two drawings of the same dots (the SVG as
librsvg renders it is the 48-pixel PNG, pixel for pixel), a larger PNG enlarges them
exactly, each run gives the same bytes, and the digits on it are the console font's own.
The notices: the font's notice in packaging/ is the one console-setup ships, and the
package's copyright carries it beside the licence of LICENSE.

    icon_and_notices_test.py SOURCE-DIR
"""
import gzip
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

SOURCE = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../.."))
MAKE_ICON = os.path.join(SOURCE, "tools/make-icon")
FONT = "/usr/share/consolefonts/FullGreek-VGA16.psf.gz"
FONTS_NOTICES = "/usr/share/doc/console-setup-linux/copyright.fonts.gz"

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(SOURCE, "web"))
import glyph_atlas  # noqa: E402


def read(path, mode="r"):
    with open(path, mode) as f:
        return f.read()


def png_pixels(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG without interlace."""
    data = read(path, "rb")
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind, body = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, header
    channels = 3 if colour == 2 else 4
    raw, stride, rows, previous = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up, corner = previous[x], previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[x] = (line[x] + nearest[2]) & 0xFF
        rows.append([tuple(line[x : x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


class Icon(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def make(self, *arguments):
        out = os.path.join(self.folder.name, "-".join(arguments) + (".svg" if "--svg" in arguments else ".png"))
        subprocess.run([sys.executable, MAKE_ICON, *arguments, out], check=True)
        return out

    def test_each_run_gives_the_same_bytes(self):
        for arguments in (("--png", "48"), ("--png", "512"), ("--svg",)):
            first, second = self.make(*arguments), read(self.make(*arguments), "rb")
            self.assertEqual(read(first, "rb"), second, arguments)

    def test_the_svg_and_the_pngs_show_the_same_dots(self):
        width, height, dots = png_pixels(self.make("--png", "48"))
        self.assertEqual((width, height), (48, 48))
        rendered = os.path.join(self.folder.name, "svg.png")
        subprocess.run(["rsvg-convert", "-w", "48", "-h", "48", "-o", rendered, self.make("--svg")], check=True)
        self.assertEqual(png_pixels(rendered)[2], dots)
        # 192 pixels: every dot four by four.
        _, _, large = png_pixels(self.make("--png", "192"))
        self.assertEqual([row[::4] for row in large[::4]], dots)
        self.assertEqual([row[3::4] for row in large[3::4]], dots)

    def test_the_digits_are_the_fonts_glyphs(self):
        _, _, dots = png_pixels(self.make("--png", "48"))
        font = glyph_atlas.read_psf1(FONT)
        # The board's 3, 4 and 5 stand one a row of 16 dots, 8 dots in, dark on grey.
        for row, digit in enumerate("345"):
            for line, bits in enumerate(font[digit]):
                drawn = [dots[row * 16 + line][8 + dot] for dot in range(8)]
                expected = [(0, 0, 0) if bits & (0x80 >> dot) else (0xAA, 0xAA, 0xAA) for dot in range(8)]
                self.assertEqual(drawn, expected, (digit, line))

    def test_a_size_out_of_range_is_refused(self):
        for size in ("8", "4096"):
            result = subprocess.run([sys.executable, MAKE_ICON, "--png", size, os.path.join(self.folder.name, "x.png")],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 2, size)
            self.assertIn("SIZE must be from 16 to 1024", result.stderr)


def notice_body():
    """The font's notice as packaging/glyphs-notice.txt carries it, after its opening."""
    text = read(os.path.join(SOURCE, "packaging/glyphs-notice.txt"))
    return text[text.index("\n\n") + 2 :]


def folded(text):
    """A text as a Debian control field's continuation lines hold it."""
    return "".join(" " + (line if line else ".") + "\n" for line in text.rstrip("\n").split("\n"))


class Notices(unittest.TestCase):
    def test_the_fonts_notice_is_console_setups(self):
        entries = gzip.decompress(read(FONTS_NOTICES, "rb")).decode().split("\n== ")
        entry = next(e for e in entries if e.startswith("u_vga16.bdf\n"))
        self.assertEqual(notice_body().strip(), entry[len("u_vga16.bdf\n") :].strip())

    def test_the_package_copyright_carries_the_licence_and_the_notice(self):
        copyright = read(os.path.join(SOURCE, "debian/copyright"))
        licence = read(os.path.join(SOURCE, "LICENSE"))
        permission = licence[licence.index("Permission is hereby granted") :]
        self.assertIn("Copyright: 2026 morvelis developers\nLicense: Expat\n", copyright)
        self.assertIn("\nLicense: Expat\n" + folded(permission), copyright)
        self.assertIn(folded(notice_body()), copyright)


if __name__ == "__main__":
    unittest.main()
