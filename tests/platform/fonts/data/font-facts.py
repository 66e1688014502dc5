#!/usr/bin/python3
"""What fontTools reads in a font file, as JSON: glyph count, metrics, and the glyph and advance
width of each character given.  font-facts.py FILE FACE CHARACTERS"""
import json
import sys
from fontTools.ttLib import TTFont

path, face, characters = sys.argv[1], int(sys.argv[2]), sys.argv[3]
font = TTFont(path, fontNumber=face)
cmap = font.getBestCmap()
order = font.getGlyphOrder()
hmtx = font["hmtx"].metrics
os2 = font["OS/2"] if "OS/2" in font else None
facts = {
    "glyphs": font["maxp"].numGlyphs,
    "unitsPerEm": font["head"].unitsPerEm,
    "box": [font["head"].xMin, font["head"].yMin, font["head"].xMax, font["head"].yMax],
    "ascender": font["hhea"].ascent,
    "descender": font["hhea"].descent,
    "winAscent": os2.usWinAscent if os2 else None,
    "winDescent": os2.usWinDescent if os2 else None,
    "italicAngle": font["post"].italicAngle,
    "fixedPitch": bool(font["post"].isFixedPitch),
    "characters": {},
}
for c in characters:
    name = cmap.get(ord(c))
    glyph = font.getGlyphID(name) if name else 0
    facts["characters"][str(ord(c))] = [glyph, hmtx[order[glyph]][0]]
print(json.dumps(facts))
