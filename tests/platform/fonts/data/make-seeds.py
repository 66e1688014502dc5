#!/usr/bin/python3
"""Writes the seed fonts of the font reader's fuzz target (run once; the results are kept in
fuzz-seeds/): small subsets of Debian's Liberation and DejaVu fonts, made by fontTools, with
composite glyphs, hinting tables, both character-map formats and a two-face collection, and of
two fonts with CFF outlines and subroutines: URW's Nimbus Roman (name-keyed) and Noto Sans CJK JP
(CID-keyed)."""
import os
from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.ttCollection import TTCollection

here = os.path.join(os.path.dirname(__file__), "fuzz-seeds")


def make(source, text, name, unicodes_extra=(), face=0):
    options = subset.Options()
    options.layout_features = []
    options.hinting = True
    options.notdef_outline = True
    font = TTFont(source, fontNumber=face)
    sub = subset.Subsetter(options)
    sub.populate(text=text, unicodes=list(unicodes_extra))
    sub.subset(font)
    for table in ("GSUB", "GPOS", "GDEF", "kern", "FFTM", "gasp"):
        if table in font:
            del font[table]
    path = os.path.join(here, name)
    font.save(path)
    return path


latin = make("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", "Aé Ω", "liberation-composite.ttf")
wide = make("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "Bß", "dejavu-format12.ttf", [0x10300])
collection = TTCollection()
collection.fonts = [TTFont(latin), TTFont(wide)]
collection.save(os.path.join(here, "two-faces.ttc"))
make("/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf", "AgÅ", "nimbus-cff.otf")
make("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "漢字あ", "noto-cid-cff.otf")
