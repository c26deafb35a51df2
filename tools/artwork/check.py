"""Checks that the generated pictures have the layout the program relies on.

Run with /usr/bin/python3 after ./generate; prints one line per fault and
exits non-zero if there is any.
"""

import json
import pathlib
import struct
import sys

from PIL import Image

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from imageio import at_scale  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
ASSETS = ROOT / "assets"
faults = []


def fault(path, message):
    faults.append(f"{path.relative_to(ROOT)}: {message}")


def gif_layout(path):
    """Header facts read from the bytes, independent of PIL's interpretation."""
    data = path.read_bytes()
    width, height, packed = struct.unpack("<HHB", data[6:11])
    table = 2 << (packed & 7) if packed & 0x80 else 0
    return {"version": data[:6], "table": table}


def check_gif(path, size=None, max_size=None, greys=None):
    layout = gif_layout(path)
    if layout["version"] != b"GIF89a":
        fault(path, f"header {layout['version']!r}, not GIF89a")
    if layout["table"] != 256:
        fault(path, f"global colour table of {layout['table']} entries, not 256")
    with Image.open(path) as im:
        if getattr(im, "n_frames", 1) != 1:
            fault(path, "more than one frame")
        if "transparency" in im.info:
            fault(path, "has a transparent colour")
        if im.mode != "P":
            fault(path, f"mode {im.mode}")
        if size and im.size != size:
            fault(path, f"size {im.size}, not {size}")
        if max_size and (im.width > max_size[0] or im.height > max_size[1]):
            fault(path, f"size {im.size} exceeds {max_size}")
        palette = im.getpalette()
        if len(palette) != 768:
            fault(path, f"palette of {len(palette) // 3} entries")
        used = {tuple(palette[3 * i : 3 * i + 3]) for _, i in im.getcolors(256)}
        if greys is not None:
            allowed = {(g, g, g) for g in greys}
            if not used <= allowed:
                fault(path, f"{len(used - allowed)} colours outside the {len(greys)} greys")
            table = [tuple(palette[3 * i : 3 * i + 3]) for i in range(len(greys))]
            if table != [(g, g, g) for g in greys]:
                fault(path, "the palette does not start with the grey ramp")


def main():
    listed = json.loads((ROOT / "data" / "glasses.json").read_text(encoding="utf-8"))
    sizes = set()
    for entry in listed:
        path = ROOT / "data" / "images" / "glasses" / entry["image"]
        if not path.exists():
            fault(path, "missing")
            continue
        check_gif(path, max_size=(129, 153))
        with Image.open(path) as im:
            sizes.add(im.size)
            designed = im.size
        twin = path.with_name(at_scale(path.name, 2))
        if not twin.exists():
            fault(twin, "missing")
            continue
        check_gif(twin, size=(2 * designed[0], 2 * designed[1]))
        for picture in (path, twin):
            with Image.open(picture) as im:
                # The pictures sit on a white panel; an off-white ground would show as a box.
                corners = [im.convert("RGB").getpixel(p) for p in ((0, 0), (im.width - 1, 0), (0, im.height - 1))]
                if any(c != (255, 255, 255) for c in corners):
                    fault(picture, f"background is not pure white: {corners}")
    if len(sizes) > 1:
        faults.append(f"glass pictures differ in size: {sorted(sizes)}")

    greys = [round(i * 255 / 31) for i in range(32)]
    for k in (1, 2):
        check_gif(ASSETS / at_scale("glassware-1.gif", k), size=(430 * k, 413 * k), greys=greys)
        check_gif(ASSETS / at_scale("glassware-2.gif", k), size=(430 * k, 419 * k), greys=greys)
        check_gif(ASSETS / at_scale("measurements.gif", k), size=(539 * k, 421 * k), greys=greys)

        title = ASSETS / at_scale("title.jpg", k)
        with Image.open(title) as im:
            if im.format != "JPEG" or im.mode != "RGB" or im.size != (677 * k, 383 * k):
                fault(title, f"{im.format} {im.mode} {im.size}")
            im = im.convert("RGB")
            strip = im.crop((0, 338 * k, 677 * k, 383 * k)).getextrema()
            controls = im.crop((24 * k, 304 * k, 394 * k, 335 * k)).getextrema()
            if any(hi > 0 for _, hi in strip):
                fault(title, f"bottom strip is not plain black: {strip}")
            if any(hi > 0 for _, hi in controls):
                fault(title, f"the controls' band is not plain black: {controls}")

    for size in (16, 32, 48, 64, 96, 128, 256):
        path = ASSETS / f"icon-{size}.png"
        with Image.open(path) as im:
            if im.format != "PNG" or im.size != (size, size) or im.mode != "RGBA":
                fault(path, f"{im.format} {im.mode} {im.size}")

    ico = ASSETS / "tappolin.ico"
    data = ico.read_bytes()
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    found = {}
    for i in range(count):
        w, h, colours, _, planes, bits, length, offset = struct.unpack("<BBBBHHII", data[6 + 16 * i : 22 + 16 * i])
        header_bits = struct.unpack("<H", data[offset + 14 : offset + 16])[0]
        found[(w or 256, h or 256)] = (colours, bits, header_bits)
    if (reserved, kind) != (0, 1) or set(found) != {(32, 32), (16, 16)}:
        fault(ico, f"holds {sorted(found)}")
    for dims, (colours, bits, header_bits) in found.items():
        if (colours, bits, header_bits) != (16, 4, 4):
            fault(ico, f"{dims}: {colours} colours, {bits}/{header_bits} bits per pixel")

    for line in faults:
        print(line)
    print("all pictures check out" if not faults else f"{len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
