#!/usr/bin/python3
"""What fontTools reads in the CFF outlines of a face, as JSON.  cff-facts.py FILE FACE GLYPHS

The glyph count, whether the font is CID-keyed, the number of global subroutines and of the local
subroutines of each font DICT, and for each glyph given (comma-separated) its font DICT."""
import json
import sys
from fontTools.ttLib import TTFont

path, face = sys.argv[1], int(sys.argv[2])
glyphs = [int(g) for g in sys.argv[3].split(",")]
cff = TTFont(path, fontNumber=face)["CFF "].cff
top = cff.topDictIndex[0]
cid = "ROS" in top.rawDict
dicts = top.FDArray if cid else [top]
print(json.dumps({
    "glyphs": len(top.CharStrings),
    "cid": cid,
    "globalSubrs": len(cff.GlobalSubrs),
    "localSubrs": [len(d.Private.Subrs) if hasattr(d.Private, "Subrs") else 0 for d in dicts],
    "fontDicts": {str(g): (top.FDSelect[g] if cid else 0) for g in glyphs},
}))
