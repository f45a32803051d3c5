#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the page's table of PC scan codes from the program's own (console/key.hpp).

The keyboard module of the page (keyboard.js) imports the result, scan_codes.js, so the
codes of the extended keys are written in one place only: every `inline constexpr
std::uint8_t name = value;` of the `scan` namespace, and the array `alt_letter`.

usage: scan_codes.py KEY_HPP OUT.js
"""
import re
import sys

CONSTANT = re.compile(r"inline constexpr std::uint8_t (\w+) = (0x[0-9A-Fa-f]+|\d+);")
ARRAY = re.compile(r"inline constexpr std::uint8_t (\w+)\[\d+\] = \{([^}]*)\};", re.S)


def main():
    source, out = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    begin = text.index("namespace scan {")
    scan = text[begin:text.index("}  // namespace scan", begin)]
    lines = []
    for name, value in CONSTANT.findall(scan):
        lines.append(f"  {name}: {int(value, 0):#04x},")
    for name, values in ARRAY.findall(scan):
        codes = ", ".join(f"{int(v, 0):#04x}" for v in values.replace("\n", " ").split(",") if v.strip())
        lines.append(f"  {name}: Object.freeze([{codes}]),")
    if not lines:
        sys.exit(f"{source}: no scan codes found")
    with open(out, "w", encoding="utf-8") as f:
        f.write("// SPDX-License-Identifier: MIT\n")
        f.write("// Made by web/scan_codes.py from src/console/key.hpp when the site is built: the PC's\n")
        f.write("// scan codes of the extended keys, as the program reads them.\n")
        f.write("export const SCAN = Object.freeze({\n")
        f.write("\n".join(lines) + "\n")
        f.write("});\n")


if __name__ == "__main__":
    main()
