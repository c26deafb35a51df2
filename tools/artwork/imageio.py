"""Writers for the exact GIF and ICO layouts the program ships.

PIL decides on its own whether a GIF is 87a or 89a and trims unused palette
entries, and it stores ICO images as PNG; the program's files need a fixed
layout instead, so these are written by hand.
"""

import struct
import subprocess

from PIL import Image, ImageChops


def at_scale(name, scale):
    """The file name Qt looks for at a device pixel ratio: "glass.gif", "glass@2x.gif"."""
    if scale == 1:
        return name
    stem, dot, ext = name.rpartition(".")
    return f"{stem}@{scale}x{dot}{ext}"


def render_svg(svg_text, width, height, scratch):
    """Rasterise SVG text with rsvg-convert and return an RGBA image."""
    src = scratch.with_suffix(".svg")
    out = scratch.with_suffix(".png")
    src.write_text(svg_text, encoding="utf-8")
    subprocess.run(
        ["rsvg-convert", "-w", str(width), "-h", str(height), "-o", str(out), str(src)],
        check=True,
    )
    with Image.open(out) as im:
        im.load()
        return im.convert("RGBA")


def _lzw(indices, min_code_size):
    """Variable-width LZW, as GIF wants it, returned as packed bytes."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bitbuf = 0
    bitlen = 0

    def emit(code, width):
        nonlocal bitbuf, bitlen
        bitbuf |= code << bitlen
        bitlen += width
        while bitlen >= 8:
            out.append(bitbuf & 0xFF)
            bitbuf >>= 8
            bitlen -= 8

    def reset():
        return {bytes([i]): i for i in range(clear)}, end + 1, min_code_size + 1

    table, next_code, width = reset()
    emit(clear, width)
    prefix = b""
    for value in indices:
        candidate = prefix + bytes([value])
        if candidate in table:
            prefix = candidate
            continue
        emit(table[prefix], width)
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            # The decoder learns a code one step later, so widen once the
            # table holds more codes than the current width can name.
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table, next_code, width = reset()
        prefix = bytes([value])
    if prefix:
        emit(table[prefix], width)
    emit(end, width)
    if bitlen:
        out.append(bitbuf & 0xFF)
    return bytes(out)


def write_gif(path, im, palette):
    """Write a single-frame GIF89a with a 256-entry global colour table.

    im is a mode "P" or "L" image whose pixel values index palette; palette is
    a list of (r, g, b) with at most 256 entries, padded here with black.
    No graphic control extension is written, so nothing is transparent.
    """
    if len(palette) > 256:
        raise ValueError("a GIF palette holds at most 256 colours")
    width, height = im.size
    table = bytearray()
    for r, g, b in list(palette) + [(0, 0, 0)] * (256 - len(palette)):
        table += bytes((r, g, b))
    data = _lzw(im.tobytes(), 8)
    blocks = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i : i + 255]
        blocks.append(len(chunk))
        blocks += chunk
    blocks.append(0)
    with open(path, "wb") as f:
        f.write(b"GIF89a")
        # Global table present, 8 bits of colour resolution, 256 entries.
        f.write(struct.pack("<HHBBB", width, height, 0xF7, 0, 0))
        f.write(table)
        f.write(b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0))
        f.write(bytes([8]))
        f.write(blocks)
        f.write(b"\x3b")


def quantize_on_white(rgb, colours=256):
    """Reduce an RGB picture on white to a palette whose first entry is pure white.

    Keeping white exact matters: the pictures sit on a white panel, and a
    background of (254, 254, 253) would show as a faint box.
    """
    rgb = rgb.convert("RGB")
    pixels = [p for p in rgb.getdata() if p != (255, 255, 255)]
    palette = [(255, 255, 255)]
    if pixels:
        strip = Image.new("RGB", (len(pixels), 1))
        strip.putdata(pixels)
        reduced = strip.quantize(colours - 1, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
        flat = reduced.getpalette()[: 3 * (colours - 1)]
        used = sorted(set(reduced.getdata()))
        palette += [tuple(flat[3 * i : 3 * i + 3]) for i in used]
    pal_image = Image.new("P", (1, 1))
    flat = [c for rgb_ in palette for c in rgb_]
    pal_image.putpalette(flat + [0] * (768 - len(flat)))
    indexed = rgb.quantize(palette=pal_image, dither=Image.Dither.NONE)
    # PIL matches colours through a coarse lookup that can send white to a
    # near-white entry; put the pure white pixels back on entry 0 exactly.
    r, g, b = rgb.split()
    white = ImageChops.darker(ImageChops.darker(r, g), b).point(lambda v: 255 if v == 255 else 0)
    indexed.paste(0, mask=white)
    return indexed, palette


def write_ico(path, images):
    """Write an ICO of 4-bit (16-colour) BMP entries from RGBA images.

    Each image gets its own 16-colour palette; fully or mostly transparent
    pixels go to the AND mask and are painted with palette entry 0 (black),
    which is how an old-style icon marks transparency.
    """
    entries = []
    for im in images:
        im = im.convert("RGBA")
        w, h = im.size
        alpha = im.getchannel("A")
        opaque = Image.new("RGB", im.size, (0, 0, 0))
        opaque.paste(im.convert("RGB"), mask=alpha.point(lambda a: 255 if a >= 128 else 0))
        visible = [p for p, a in zip(opaque.getdata(), alpha.getdata()) if a >= 128]
        strip = Image.new("RGB", (max(1, len(visible)), 1))
        strip.putdata(visible or [(0, 0, 0)])
        reduced = strip.quantize(15, method=Image.Quantize.MAXCOVERAGE, dither=Image.Dither.NONE)
        flat = reduced.getpalette()[:45]
        palette = [(0, 0, 0)] + [tuple(flat[3 * i : 3 * i + 3]) for i in range(15)]
        pal_image = Image.new("P", (1, 1))
        pflat = [c for p in palette for c in p]
        pal_image.putpalette(pflat + [0] * (768 - len(pflat)))
        # Index 0 is reserved for transparent pixels; visible black maps to it
        # as well, which is harmless since its AND bit is clear.
        indexed = opaque.quantize(palette=pal_image, dither=Image.Dither.NONE)
        idx = list(indexed.getdata())
        alphas = list(alpha.getdata())
        xor_rows = []
        and_rows = []
        xor_stride = ((w * 4 + 31) // 32) * 4
        and_stride = ((w + 31) // 32) * 4
        for y in range(h - 1, -1, -1):  # BMP rows run bottom-up
            row = bytearray(xor_stride)
            mask = bytearray(and_stride)
            for x in range(w):
                i = y * w + x
                value = idx[i] if alphas[i] >= 128 else 0
                if x % 2 == 0:
                    row[x // 2] |= value << 4
                else:
                    row[x // 2] |= value
                if alphas[i] < 128:
                    mask[x // 8] |= 0x80 >> (x % 8)
            xor_rows.append(bytes(row))
            and_rows.append(bytes(mask))
        header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 4, 0, len(xor_rows) * xor_stride + len(and_rows) * and_stride, 0, 0, 16, 0)
        colour_table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
        entries.append((w, h, header + colour_table + b"".join(xor_rows) + b"".join(and_rows)))
    offset = 6 + 16 * len(entries)
    directory = bytearray(struct.pack("<HHH", 0, 1, len(entries)))
    body = bytearray()
    for w, h, blob in entries:
        directory += struct.pack("<BBBBHHII", w % 256, h % 256, 16, 0, 1, 4, len(blob), offset + len(body))
        body += blob
    with open(path, "wb") as f:
        f.write(directory)
        f.write(body)
