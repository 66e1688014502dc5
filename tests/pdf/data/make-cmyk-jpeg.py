#!/usr/bin/python3
"""Writes cmyk.jpg (run once; the result is kept here): a CMYK JPEG as Adobe's programs write them,
with Adobe's marker and every component inverted, made by Pillow. Its left half is red ink
(magenta and yellow), its right half blue (cyan and magenta), 32 × 16 pixels."""
import os
from PIL import Image

picture = Image.new("CMYK", (32, 16), (0, 255, 255, 0))
picture.paste((255, 255, 0, 0), (16, 0, 32, 16))
picture.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "cmyk.jpg"), quality=95)
