#!/usr/bin/python3
"""Writes shared-glyph.ttf (run once; the result is kept here): a few glyphs of Debian's Liberation
Sans without hinting tables ('cvt ', 'fpgm', 'prep'), whose character map sends both "A" and "B"
to the glyph of "A"."""
import os
from fontTools import subset
from fontTools.ttLib import TTFont

options = subset.Options()
options.layout_features = []
options.hinting = False
font = TTFont("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf")
subsetter = subset.Subsetter(options)
subsetter.populate(text="AB é")
subsetter.subset(font)
for table in ("GSUB", "GPOS", "GDEF", "kern", "FFTM", "gasp", "cvt ", "fpgm", "prep"):
    if table in font:
        del font[table]
for cmap in font["cmap"].tables:
    if 0x41 in cmap.cmap:
        cmap.cmap[0x42] = cmap.cmap[0x41]
font.save(os.path.join(os.path.dirname(__file__), "shared-glyph.ttf"))
