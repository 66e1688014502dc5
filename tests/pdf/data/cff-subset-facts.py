#!/usr/bin/python3
"""What fontTools reads in a CID-keyed CFF program (FontFile3 /CIDFontType0C) beside the installed
face it came from, as JSON.  cff-subset-facts.py PROGRAM SOURCE FACE GLYPHS

The program's registry, ordering and supplement and its CIDs in glyph order; for each glyph of the
source given (comma-separated), whether the program draws the same outline under the CID of that
number; and how many of the program's subroutines are a bare return."""
import io
import json
import sys
from fontTools.cffLib import CFFFontSet
from fontTools.pens.recordingPen import RecordingPen
from fontTools.ttLib import TTFont

program, source, face = sys.argv[1], sys.argv[2], int(sys.argv[3])
glyphs = [int(g) for g in sys.argv[4].split(",")]
cff = CFFFontSet()
with open(program, "rb") as f:
    cff.decompile(io.BytesIO(f.read()), None)
top = cff[cff.fontNames[0]]
subrs = list(cff.GlobalSubrs)
for fd in getattr(top, "FDArray", []):
    subrs += list(getattr(fd.Private, "Subrs", []))
empty = sum(1 for s in subrs if s.bytecode == b"\x0b")


def drawing(glyph):
    pen = RecordingPen()
    glyph.draw(pen)
    return pen.value


font = TTFont(source, fontNumber=face)
order = font.getGlyphOrder()
shown = font.getGlyphSet()
same = {}
for g in glyphs:
    name = "cid%05d" % g if g else ".notdef"
    same[str(g)] = name in top.CharStrings and drawing(top.CharStrings[name]) == drawing(shown[order[g]])
print(json.dumps({
    "ros": list(top.ROS),
    "cids": [0 if n == ".notdef" else int(n[3:]) for n in top.charset],
    "same": same,
    "emptySubroutines": empty,
    "subroutines": len(subrs),
}))
