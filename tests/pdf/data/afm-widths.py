#!/usr/bin/python3
"""The widths of the 14 standard fonts by byte code as the URW base-35 metric files give them, as
JSON: the text fonts through Python's cp1252 codec and the Adobe Glyph List, Symbol and
ZapfDingbats by their own codes. null where the byte has no character or the metric file has no
glyph for it."""
import json
from fontTools import afmLib, agl

URW = "/usr/share/fonts/type1/urw-base35/"
FONTS = ["NimbusSans-Regular", "NimbusSans-Bold", "NimbusSans-Italic", "NimbusSans-BoldItalic",
         "NimbusRoman-Regular", "NimbusRoman-Bold", "NimbusRoman-Italic", "NimbusRoman-BoldItalic",
         "NimbusMonoPS-Regular", "NimbusMonoPS-Bold", "NimbusMonoPS-Italic", "NimbusMonoPS-BoldItalic",
         "StandardSymbolsPS", "D050000L"]
result = []
for index, name in enumerate(FONTS):
    chars = afmLib.AFM(URW + name + ".afm")._chars
    widths = [None] * 256
    if index >= 12:
        for code, width, _ in chars.values():
            if 0 <= code < 256:
                widths[code] = width
    else:
        by_character = {}
        for glyph, (_, width, _) in chars.items():
            by_character.setdefault(agl.toUnicode(glyph), width)
        for code in range(32, 256):
            try:
                character = bytes([code]).decode("cp1252")
            except UnicodeDecodeError:
                continue
            character = {"\u00a0": " ", "\u00ad": "-"}.get(character, character)
            widths[code] = by_character.get(character)
    result.append(widths)
print(json.dumps(result))
