#!/usr/bin/env python3
"""Contact sheets of the shipped level sets: every picture of a set in ship
order, on the win screen's white card, with its place and score underneath.

    python3 tools/content/contact_sheet.py [--levels assets/levels] [--out docs/content]

Writes <set>.png and <set>.md (the same order as a table) per set. Reads the
shipped colour images (one pixel a cell), so run it after `nonogram-content build`.
"""
import argparse
import json
import os
import struct
import zlib

# A 3 x 5 pixel font for the labels: digits and the decimal point.
FONT = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001111", ".": "000000000000010", " ": "000000000000000",
}


def read_png(path):
    """RGBA rows of an 8-bit RGBA or RGB PNG without interlacing (what the content tool writes)."""
    data = open(path, "rb").read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 4
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and color in (2, 6), path
            channels = 4 if color == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
    return rows


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))
    chunk = lambda k, b: struct.pack(">I", len(b)) + k + b + struct.pack(">I", zlib.crc32(k + b) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def sheet(levels_dir, set_name, out_dir):
    info = json.load(open(os.path.join(levels_dir, set_name + ".json")))
    levels = info["levels"]
    size = info["size"]
    thumb = 120 // size * size      # the picture, whole pixels a cell
    pad, label, cols = 24, 28, 10
    tile_w, tile_h = thumb + pad, thumb + pad + label
    rows_n = (len(levels) + cols - 1) // cols
    W, H = cols * tile_w + pad, rows_n * tile_h + pad
    img = bytearray([0xF3, 0xF5, 0xFA] * (W * H))   # the page behind the cards

    def put(x, y, rgb):
        if 0 <= x < W and 0 <= y < H:
            img[(y * W + x) * 3:(y * W + x) * 3 + 3] = bytes(rgb)

    def rect(x0, y0, w, h, rgb):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                put(x, y, rgb)

    def text(x0, y0, s, rgb, scale=3):
        for k, ch in enumerate(s):
            glyph = FONT.get(ch, FONT[" "])
            for i, bit in enumerate(glyph):
                if bit == "1":
                    rect(x0 + (k * 4 + i % 3) * scale, y0 + (i // 3) * scale, scale, scale, rgb)

    md = [f"# {set_name}: {len(levels)} pictures in ship order", "",
          f"![{set_name}]({set_name}.png)", "", "| # | picture | score | effort |", "|---|---|---|---|"]
    for n, level in enumerate(levels):
        px = read_png(os.path.join(levels_dir, level["color"]))
        cx, cy = pad + (n % cols) * tile_w, pad + (n // cols) * tile_h
        rect(cx - 8, cy - 8, thumb + 16, thumb + label + 12, (255, 255, 255))  # the white card
        s = thumb // size
        for y in range(size):
            for x in range(size):
                rect(cx + x * s, cy + y * s, s, s, px[y][x])
        score = level.get("score", 0)
        text(cx, cy + thumb + 6, f"{n + 1}", (0x24, 0x32, 0x4D))
        text(cx + thumb - 4 * 3 * len(f"{score:g}"), cy + thumb + 6, f"{score:g}", (0x6B, 0x7A, 0x96))
        md.append(f"| {n + 1} | {level['name'].split('.', 1)[1]} | {score:g} | {level.get('effort', 0):g} |")
    write_png(os.path.join(out_dir, set_name + ".png"), W, H, img)
    with open(os.path.join(out_dir, set_name + ".md"), "w") as f:
        f.write("\n".join(md) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.join(here, "..", "..")
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--levels", default=os.path.join(root, "assets", "levels"))
    parser.add_argument("--out", default=os.path.join(root, "docs", "content"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name in ("5x5", "10x10", "15x15"):
        sheet(args.levels, name, args.out)
        print(f"{name}: {os.path.join(args.out, name + '.png')}")


if __name__ == "__main__":
    main()
