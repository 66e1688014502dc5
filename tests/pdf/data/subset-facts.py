#!/usr/bin/python3
"""What fontTools reads in an embedded font program, beside the installed font it came from, as
JSON.  subset-facts.py PROGRAM SOURCE FACE CODEPOINTS

For each code point (comma-separated decimal): the glyph the program's Unicode map gives it and
the same glyph's contour count, box and advance; the same for the source font. Also the glyph
count, the tables, the location format, and the program's Macintosh byte map."""
import json
import sys
from fontTools.ttLib import TTFont


def glyph_facts(font, code):
    cmap = font.getBestCmap() or {}
    name = cmap.get(code)
    if name is None:
        return None
    glyph = font["glyf"][name]
    box = [getattr(glyph, k, 0) for k in ("xMin", "yMin", "xMax", "yMax")]
    if glyph.isComposite():
        contours = -1
    else:
        contours = getattr(glyph, "numberOfContours", 0)
    return {"glyph": font.getGlyphID(name), "contours": contours, "box": box, "advance": font["hmtx"][name][0]}


program_path, source_path, face, codes = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
program = TTFont(program_path, checkChecksums=2)
source = TTFont(source_path, fontNumber=face)
program["glyf"]  # decompiles every glyph: a bad location or component raises here
for name in program.getGlyphOrder():
    glyph = program["glyf"][name]
    if glyph.isComposite():
        for component in glyph.components:
            program.getGlyphID(component.glyphName)
mac = program["cmap"].getcmap(1, 0)
facts = {
    "glyphs": program["maxp"].numGlyphs,
    "glyphOrder": len(program.getGlyphOrder()),
    "sourceGlyphs": source["maxp"].numGlyphs,
    "tables": sorted(program.keys()),
    "longLoca": program["head"].indexToLocFormat == 1,
    "unitsPerEm": program["head"].unitsPerEm,
    "macBytes": {str(k): program.getGlyphID(v) for k, v in mac.cmap.items()} if mac else {},
    "characters": {},
}
for code in [int(c) for c in codes.split(",") if c]:
    facts["characters"][str(code)] = {"program": glyph_facts(program, code), "source": glyph_facts(source, code)}
print(json.dumps(facts))
