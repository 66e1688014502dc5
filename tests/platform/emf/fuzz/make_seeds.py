#!/usr/bin/env python3
"""Writes the seed metafiles of the metafile fuzzer into ../data/fuzz-seeds: small, sound files
that between them hold every record type the reader gives a type of its own, in the forms a
translator meets (16- and 32-bit points, every map mode, bitmaps of every depth and compression),
and hostile ones that the translation tests play.
label-scene.emf beside them is the recorder's own output (the label scene test writes it)."""

import os
import struct

SEEDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "fuzz-seeds")


def words(*values):
    return b"".join(struct.pack("<I", v & 0xFFFFFFFF) for v in values)


def halves(*values):
    return b"".join(struct.pack("<H", v & 0xFFFF) for v in values)


def floats(*values):
    return b"".join(struct.pack("<f", v) for v in values)


def record(kind, payload=b""):
    payload += b"\0" * (-len(payload) % 4)
    return words(kind, 8 + len(payload)) + payload


def metafile(records, handles=8, width=200, height=100, bounds=None, frame_origin=(0, 0)):
    """A metafile of a 96-dpi reference device `width` × `height` pixels, whose picture frame
    starts at `frame_origin` (.01 mm) and whose bounds are the device's unless given."""
    description = "Seed\0\0".encode("utf-16-le")
    description += b"\0" * (-len(description) % 4)
    header_size = 108 + len(description)
    body = b"".join(records) + record(14, words(0, 16, 20))
    count = len(records) + 2
    micrometers = (round(width * 25400 / 96), round(height * 25400 / 96))
    left, top = frame_origin
    frame = (left, top, left + round(micrometers[0] / 10), top + round(micrometers[1] / 10))
    header = words(1, header_size, *(bounds or (0, 0, width - 1, height - 1)), *frame, 0x464D4520, 0x10000,
                   header_size + len(body), count) + halves(handles, 0) + \
        words(len(description) // 2, 108, 0, width, height, round(micrometers[0] / 1000), round(micrometers[1] / 1000), 0, 0, 0,
              *micrometers)
    return header + description + body


def points16(*pairs):
    return halves(*[v for p in pairs for v in p])


def points32(*pairs):
    return words(*[v for p in pairs for v in p])


def bounds():
    return words(0, 0, 100, 100)


def poly(kind, pairs, compact):
    data = points16(*pairs) if compact else points32(*pairs)
    return record(kind, bounds() + words(len(pairs)) + data)


def polypoly(kind, figures, compact):
    flat = [p for f in figures for p in f]
    data = points16(*flat) if compact else points32(*flat)
    return record(kind, bounds() + words(len(figures), len(flat), *[len(f) for f in figures]) + data)


def logfont(height, escapement, face, weight=400, italic=0, charset=1):
    name = face.encode("utf-16-le")[:62]
    return words(height, 0, escapement, escapement, weight) + bytes([italic, 0, 0, charset, 0, 0, 0, 0]) + \
        name + b"\0" * (64 - len(name))


def region(*rects):
    box = (min(r[0] for r in rects), min(r[1] for r in rects), max(r[2] for r in rects), max(r[3] for r in rects))
    return words(32, 1, len(rects), 16 * len(rects), *box) + b"".join(words(*r) for r in rects)


def bitmap_header(width, height, bits, compression=0, colors=()):
    return words(40, width, height) + halves(1, bits) + words(compression, 0, 0, 0, len(colors), 0) + words(*colors)


def stretch_dibits(header, bits, width, height, x=10, y=10):
    fixed = 80
    return record(81, words(x, y, x + 19, y + 19, x, y, 0, 0, width, height, fixed, len(header),
                            fixed + len(header), len(bits), 0, 0x00CC0020, 20, 20) + header + bits)


def block_transfer(kind, header, bits, extra_source_size=True, third=0x00CC0020):
    fixed = 100 + (8 if extra_source_size else 0)
    fields = words(0, 0, 20, 20, 5, 5, 16, 16, third, 0, 0) + floats(1, 0, 0, 1, 0, 0) + \
        words(0xFFFFFF, 0, fixed, len(header), fixed + len(header), len(bits))
    if extra_source_size:
        fields += words(2, 2)
    return record(kind, fields + header + bits)


def shapes():
    pts = [(10, 10), (60, 10), (60, 40), (10, 40)]
    curve = [(10, 10), (20, 0), (40, 20), (50, 10)]
    records = [record(27, words(5, 5))]
    for kind, compact in ((3, False), (86, True), (4, False), (87, True), (2, False), (85, True)):
        records.append(poly(kind, curve if kind in (2, 85) else pts, compact))
    records += [poly(5, curve[1:], False), poly(88, curve[1:], True), poly(6, pts, False), poly(89, pts, True)]
    records += [polypoly(8, [pts, pts[:3]], False), polypoly(91, [pts, pts[:3]], True),
                polypoly(7, [pts, pts[:2]], False), polypoly(90, [pts, pts[:2]], True)]
    types = bytes([6, 2, 4, 4, 4 | 1, 2 | 1])
    draw = [(0, 0), (10, 10), (20, 0), (30, 10), (40, 0), (50, 50)]
    records.append(record(56, bounds() + words(len(draw)) + points32(*draw) + types))
    records.append(record(92, bounds() + words(len(draw)) + points16(*draw) + types))
    records += [record(43, words(5, 5, 50, 30)), record(42, words(5, 5, 50, 30)),
                record(44, words(5, 5, 50, 30, 10, 8))]
    for kind in (45, 46, 47, 55):
        records.append(record(kind, words(5, 5, 80, 60, 80, 30, 40, 5)))
    records.append(record(57, words(2)))
    records.append(record(45, words(5, 5, 80, 60, 80, 30, 40, 5)))
    records += [record(41, words(50, 50, 20) + floats(30, 200)), record(54, words(90, 90)),
                record(15, words(3, 4, 0x0000FF))]
    return records


def mapping():
    records = []
    for mode in range(1, 9):
        records += [record(17, words(mode)), record(9, words(1000, 2000)), record(11, words(100, -100)),
                    record(10, words(5, 7)), record(12, words(3, 4)), record(31, words(2, 3, 4, 5)),
                    record(32, words(1, 2, 3, 4)), record(43, words(0, 0, 100, 100))]
    records += [record(35, floats(0.5, 0.2, -0.2, 0.5, 10, 20)),
                record(36, floats(2, 0, 0, 2, 0, 0) + words(2)),
                record(36, floats(1, 0.5, 0, 1, 3, 3) + words(3)),
                record(33), record(36, floats(1, 0, 0, 1, 0, 0) + words(1)), record(33),
                record(36, floats(0, 1, -1, 0, 0, 0) + words(4)), record(34, words(-1)),
                record(34, words(1)), record(26, words(5, 5)), record(42, words(0, 0, 30, 30))]
    return records


def objects():
    pattern = bitmap_header(8, 8, 1, 0, (0x000000, 0xFFFFFF))
    bits = b"\xAA\0\0\0\x55\0\0\0" * 4
    return [
        record(38, words(1, 1, 3, 0, 0x00FF00)),
        record(95, words(2, 0, 0, 0, 0, 0x12200, 4, 0, 0x0000FF, 0, 3, 5, 2, 1)),
        record(39, words(3, 0, 0xFF0000, 0)),
        record(39, words(4, 2, 0x00FF00, 3)),
        record(93, words(5, 0, 32, len(pattern), 32 + len(pattern), len(bits)) + pattern + bits),
        record(94, words(6, 0, 32, len(pattern), 32 + len(pattern), len(bits)) + pattern + bits),
        record(82, words(7) + logfont(-20, 0, "Liberation Sans", 700, 1)),
        record(37, words(1)), record(37, words(3)), record(43, words(5, 5, 50, 30)),
        record(37, words(2)), record(37, words(5)), record(42, words(5, 5, 50, 30)),
        record(37, words(6)), record(37, words(7)), record(40, words(4)), record(37, words(4)),
    ] + [record(37, words(0x80000000 | n)) for n in list(range(0, 9)) + list(range(10, 20))]


def paths_and_clips():
    path = [record(59), record(27, words(10, 10)), poly(89, [(50, 10), (50, 50)], True), record(61),
            record(42, words(60, 60, 90, 90)), record(60)]
    records = []
    for finish in (62, 63, 64):
        records += path + [record(finish, bounds())]
    records += path[:-1] + [record(65), record(66), record(60), record(62, bounds())]
    records += path[:3] + [record(68)]
    for mode in range(1, 6):
        records += [record(19, words(1 + mode % 2))] + path + [record(67, words(mode))]
    records += [record(30, words(0, 0, 50, 50)), record(29, words(10, 10, 20, 20)), record(28),
                record(26, words(3, 3))]
    rgn = region((0, 0, 30, 30), (30, 0, 60, 10))
    for mode in range(1, 6):
        records.append(record(75, words(len(rgn), mode) + rgn))
    records.append(record(75, words(0, 5)))
    records += [record(71, bounds() + words(len(rgn), 0x80000004) + rgn),
                record(72, bounds() + words(len(rgn), 0x80000004, 2, 2) + rgn),
                record(73, bounds() + words(len(rgn)) + rgn),
                record(74, bounds() + words(len(rgn)) + rgn)]
    return records


def text():
    records = [record(82, words(1) + logfont(-16, 0, "Liberation Serif")), record(37, words(1)),
               record(24, words(0x000080)), record(25, words(0xFFFF00)), record(18, words(2))]
    wide = "Label ÄÖ€".encode("utf-16-le")
    count = len(wide) // 2
    for align in (0, 24, 8 | 6, 2 | 1):
        records.append(record(22, words(align)))
        for options in (0, 2, 4, 0x10, 0x2000):
            pairs = 2 if options & 0x2000 else 1
            dx = words(*([9, 1] if pairs == 2 else [9]) * count)
            string_offset = 76
            dx_offset = string_offset + len(wide) + (-len(wide) % 4)
            records.append(record(84, bounds() + words(2) + floats(0, 0) + words(10, 60, count, string_offset, options,
                                                                                   5, 40, 95, 70, dx_offset) +
                                  wide + b"\0" * (-len(wide) % 4) + dx))
    narrow = b"ANSI text \xe9"
    records.append(record(83, bounds() + words(1) + floats(1, 1) + words(10, 80, len(narrow), 76, 0, 0, 0, 0, 0, 0) +
                          narrow + b"\0" * (-len(narrow) % 4)))
    records.append(record(108, words(10, 90, 5, 0x100 | 0x200, 2) + floats(0, 0) + b"small\0\0\0"))
    records.append(record(108, words(10, 95, 2, 0, 2) + floats(0, 0) + words(0, 0, 50, 99) + "ok".encode("utf-16-le")))
    records.append(record(82, words(2) + logfont(-16, 450, "DejaVu Sans Mono", 400, 0, 0)))
    records.append(record(37, words(2)))
    records.append(record(84, bounds() + words(2) + floats(0, 0) + words(50, 50, 2, 76, 0, 0, 0, 0, 0, 0) +
                          "up".encode("utf-16-le")))
    return records


def bitmaps():
    records = []
    palette = (0x000000, 0xFF0000, 0x00FF00, 0x0000FF)
    records.append(stretch_dibits(bitmap_header(4, 2, 1, 0, palette[:2]), b"\xA0\0\0\0\x50\0\0\0", 4, 2))
    records.append(stretch_dibits(bitmap_header(4, 2, 4, 0, palette), b"\x01\x23\0\0\x32\x10\0\0", 4, 2))
    records.append(stretch_dibits(bitmap_header(4, 2, 8, 0, palette), bytes([0, 1, 2, 3, 3, 2, 1, 0]), 4, 2))
    records.append(stretch_dibits(bitmap_header(2, 2, 16), b"\x00\x7c\x1f\x00\xe0\x03\xff\x7f", 2, 2))
    records.append(stretch_dibits(bitmap_header(2, 2, 16, 3) + words(0xF800, 0x07E0, 0x001F), b"\x00\xf8\xe0\x07" * 2, 2, 2))
    records.append(stretch_dibits(bitmap_header(2, 2, 24), b"\0\0\xff\0\xff\0\0\0\xff\0\0\0\0\0\0\0", 2, 2))
    records.append(stretch_dibits(bitmap_header(2, -2, 32), b"\xff\0\0\x80\0\xff\0\xff" * 2, 2, 2))
    records.append(stretch_dibits(bitmap_header(4, 2, 8, 1, palette), bytes([4, 1, 0, 0, 0, 4, 0, 1, 2, 3, 0, 1]), 4, 2))
    records.append(stretch_dibits(bitmap_header(4, 2, 4, 2, palette), bytes([4, 0x12, 0, 0, 0, 2, 1, 0, 2, 0x33, 0, 1]), 4, 2))
    records.append(stretch_dibits(bitmap_header(8, 8, 0, 4), b"\xff\xd8\xff\xd9", 8, 8))
    rgb = bitmap_header(2, 2, 24)
    pixels = b"\0\0\xff\0\xff\0\0\0\xff\0\0\0\0\0\0\0"
    records.append(record(76, words(0, 0, 20, 20, 5, 5, 16, 16, 0x00F00021, 0, 0) + floats(1, 0, 0, 1, 0, 0) +
                          words(0, 0, 0, 0, 0, 0)))
    records.append(block_transfer(76, rgb, pixels, False))
    records.append(block_transfer(77, rgb, pixels))
    records.append(block_transfer(114, bitmap_header(2, 2, 32), b"\xff\0\0\x80" * 4, True, 0x01FF0000))
    records.append(block_transfer(116, rgb, pixels, True, 0x00FFFFFF))
    mask = bitmap_header(2, 2, 1, 0, (0, 0xFFFFFF))
    mask_bits = b"\x80\0\0\0\x40\0\0\0"
    fixed = 128
    records.append(record(78, words(0, 0, 20, 20, 5, 5, 16, 16, 0x00CC0020, 0, 0) + floats(1, 0, 0, 1, 0, 0) +
                          words(0, 0, fixed, len(rgb), fixed + len(rgb), len(pixels), 0, 0, 0,
                                fixed + len(rgb) + len(pixels), len(mask),
                                fixed + len(rgb) + len(pixels) + len(mask), len(mask_bits)) +
                          rgb + pixels + mask + mask_bits))
    fixed = 140
    records.append(record(79, words(0, 0, 20, 20, 5, 5, 30, 8, 2, 25, 0, 0, 2, 2) + floats(1, 0, 0, 1, 0, 0) +
                          words(0, 0, fixed, len(rgb), fixed + len(rgb), len(pixels), 0, 0, 0, 0, 0, 0, 0) +
                          rgb + pixels))
    band = bitmap_header(2, 4, 24)
    fixed = 76
    records.append(record(80, words(0, 0, 20, 20, 5, 5, 0, 0, 2, 4, fixed, len(band), fixed + len(band), 16, 0, 1, 2) +
                          band + b"\0\0\xff\0\xff\0\0\0\xff\0\0\0\0\0\0\0"))
    return records


def misc():
    return [record(70, words(5) + b"hello"), record(118, words(0, 0, 10, 10, 2, 1, 2) + b"\0" * 40),
            record(200, b"abcd"), record(98, words(1)), record(115, words(0)), record(21, words(4)),
            record(20, words(13)), record(58, words(10)), record(16, words(1)), record(52),
            record(120, words(2, 3))]


def ansi_text(x, y, text):
    """EMR_EXTTEXTOUTA without advances."""
    return record(83, bounds() + words(1) + floats(1, 1) + words(x, y, len(text), 76, 0, 0, 0, 0, 0, 0) + text)


def emf_plus(kind, flags, data=b""):
    """A comment of one EMF+ record (MS-EMFPLUS 2.3)."""
    payload = b"EMF+" + halves(kind, flags) + words(12 + len(data), len(data)) + data
    return record(70, words(len(payload)) + payload)


def hostile():
    """Metafiles that once cost the translator minutes, gigabytes or the whole metafile."""
    red_rectangle = [record(39, words(1, 0, 0x0000FF, 0)), record(37, words(1)), record(37, words(0x80000008))]
    many_squares = region(*[(i % 100, i // 100, i % 100 + 1, i // 100 + 1) for i in range(300)])
    return {
        # A hatched brush over the whole coordinate range.
        "hostile-hatch-everywhere": (
            [record(39, words(1, 2, 0x0000FF, 5)), record(37, words(1)),
             record(43, words(-2147483647, -2147483647, 2147483647, 2147483647))], {}),
        # Single-byte text without advances, centred and right-aligned on its reference point.
        "ansi-text-aligned": (
            [record(82, words(1) + logfont(-32, 0, "Arial", charset=0)), record(37, words(1)),
             record(22, words(6 | 24)), ansi_text(400, 60, b"Centered at 400"),
             record(22, words(2 | 24)), ansi_text(790, 140, b"Right-aligned at 790")], {"width": 800, "height": 200}),
        # Records naming object slots the table does not have: only they are ignored.
        "hostile-object-index": (
            [record(39, words(2, 0, 0x00FF00, 0)), record(37, words(2)), record(40, words(7)),
             record(37, words(0x80000020))] + red_rectangle + [record(43, words(20, 20, 180, 80))], {"handles": 2}),
        # The drawing only in EMF+ records, as an EMF+ Only metafile has it.
        "emf-plus-only": (
            [emf_plus(0x4001, 0, words(0xDBC01002, 1, 96, 96)),
             emf_plus(0x400A, 0x8000, words(0xFF0000FF, 1) + floats(20, 20, 160, 60)),
             emf_plus(0x4002, 0)], {}),
        # Bounds that make a page of over a thousand million points.
        "hostile-bounds": (red_rectangle + [record(43, words(20, 20, 180, 80))],
                           {"bounds": (0, 0, 2147483647, 2147483647)}),
        # A picture frame that starts 100 pixels right of and 50 below the device's origin.
        "frame-offset": (red_rectangle + [record(43, words(100, 50, 150, 80))],
                         {"bounds": (100, 50, 199, 99), "frame_origin": (2646, 1323)}),
        # A clip region of many rectangles narrowed in saved states, a drawing after each, then
        # moved and restored.
        "hostile-region-narrowed": (
            red_rectangle + [record(75, words(len(many_squares), 5) + many_squares)] +
            [r for i in range(40) for r in (record(33), record(30, words(i, i, 100 - i, 100 - i)),
                                             record(43, words(i, i, i + 3, i + 3)))] +
            [record(26, words(5, 5)), record(43, words(0, 0, 50, 50)), record(34, words(-20)),
             record(43, words(0, 0, 50, 50))], {}),
        # Small hatched fills inside a clip region of many rectangles.
        "hostile-hatch-in-region": (
            [record(75, words(len(many_squares), 5) + many_squares), record(39, words(1, 2, 0x0000FF, 5)),
             record(37, words(1))] + [record(43, words(i % 97, i // 97 * 3, i % 97 + 3, i // 97 * 3 + 3))
                                      for i in range(200)], {}),
        # A run-length encoded bitmap that claims 8192 × 8192 pixels in four bytes.
        "hostile-run-length-claim": (
            [stretch_dibits(bitmap_header(8192, 8192, 8, 1, (0xFFFFFF, 0xFF0000)), bytes([4, 1, 0, 1]), 8192, 8192, 0, 0)],
            {}),
        # Rectangles that share a side, stroked without a brush: one poly-polygon, two rectangles of
        # a path.
        "stroked-adjacent-rectangles": (
            [record(38, words(1, 0, 3, 0, 0)), record(37, words(1)), record(37, words(0x80000005)),
             polypoly(91, [[(10, 10), (50, 10), (50, 50), (10, 50)], [(50, 10), (90, 10), (90, 50), (50, 50)]], True),
             record(59), record(43, words(10, 60, 50, 90)), record(43, words(50, 60, 90, 90)), record(60),
             record(64, bounds())], {}),
        # Text on an opaque yellow background that runs beyond its clip rectangle.
        "opaque-text-clipped": (
            [record(82, words(1) + logfont(-20, 0, "Liberation Sans")), record(37, words(1)), record(18, words(2)),
             record(25, words(0x00FFFF))] +
            [record(84, bounds() + words(2) + floats(0, 0) + words(5, 20, 10, 76, options, 5, 20, 60, 45, 96) +
                    "WWWWWWWWWW".encode("utf-16-le") + words(*[19] * 10)) for options in (4, 6)], {}),
    }


def damaged():
    """Metafiles with records a translator must leave out, read only skipping damaged records."""
    red_rectangle = [record(39, words(1, 0, 0x0000FF, 0)), record(37, words(1)), record(43, words(10, 10, 40, 40))]
    blue_rectangle = [record(39, words(2, 0, 0xFF0000, 0)), record(37, words(2)), record(43, words(60, 60, 90, 90))]
    return {
        # A polyline of 25 million points in 28 bytes between two drawings.
        "damaged-record": metafile(red_rectangle + [record(4, words(0, 0, 10, 10, 25000000))] + blue_rectangle),
        # The end-of-file record and half of the last rectangle cut off.
        "damaged-cut-short": metafile(red_rectangle + blue_rectangle)[:-32],
    }


def main():
    os.makedirs(SEEDS, exist_ok=True)
    seeds = {"shapes": shapes(), "mapping": mapping(), "objects": objects(), "paths-and-clips": paths_and_clips(),
             "text": text(), "bitmaps": bitmaps(), "misc": misc()}
    for name, records in seeds.items():
        with open(os.path.join(SEEDS, name + ".emf"), "wb") as out:
            out.write(metafile(records))
    for name, (records, header) in hostile().items():
        with open(os.path.join(SEEDS, name + ".emf"), "wb") as out:
            out.write(metafile(records, **header))
    for name, data in damaged().items():
        with open(os.path.join(SEEDS, name + ".emf"), "wb") as out:
            out.write(data)
    with open(os.path.join(SEEDS, "palette.emf"), "wb") as out:
        body = metafile([])
        out.write(body[:-20] + record(14, words(2, 16) + words(0x00FF0000, 0x0000FF00) + words(28)))


if __name__ == "__main__":
    main()
