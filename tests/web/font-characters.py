#!/usr/bin/env python3
"""The font the page ships draws every character a cell can hold (a byte, as its Latin-1
character) exactly as the whole font does: the same glyph outline, hinting, advance and vertical
metrics, under the same family name.
    font-characters.py <page font> <whole font>
Skipped (status 77) where fontTools is not installed."""
import sys

try:
    from fontTools.ttLib import TTFont
except ImportError:
    print("fontTools is not installed: skipped")
    sys.exit(77)

CELL_CHARACTERS = list(range(0x20, 0x7F)) + list(range(0xA0, 0x100))


def glyph(font, code):
    """The outline and advance of the character `code` in `font`, or None where it has none."""
    name = font.getBestCmap().get(code)
    if name is None:
        return None
    table = font["glyf"]
    coordinates, ends, flags = table[name].getCoordinates(table)
    program = getattr(table[name], "program", None)
    hinting = program.getBytecode() if program is not None else b""
    return list(coordinates), list(ends), list(flags), font["hmtx"][name], hinting


def family(font):
    return font["name"].getDebugName(1)


def main():
    page, whole = TTFont(sys.argv[1]), TTFont(sys.argv[2])
    faults = []
    for code in CELL_CHARACTERS:
        if glyph(page, code) != glyph(whole, code):
            faults.append("U+%04X is drawn differently" % code)
    for table, fields in (("head", ("unitsPerEm",)), ("hhea", ("ascent", "descent", "lineGap"))):
        for field in fields:
            if getattr(page[table], field) != getattr(whole[table], field):
                faults.append("%s.%s differs" % (table, field))
    if family(page) != family(whole):
        faults.append("the family is '%s', not '%s'" % (family(page), family(whole)))
    if faults:
        print("FAIL: " + "; ".join(faults))
        sys.exit(1)
    print("the page's font draws all %d cell characters as the whole font does" % len(CELL_CHARACTERS))


if __name__ == "__main__":
    main()
