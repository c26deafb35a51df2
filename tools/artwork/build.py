"""Regenerates every picture the program ships; run through ./generate."""

import json
import pathlib
import sys
import tempfile

from PIL import Image

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(HERE))

import glasses  # noqa: E402
import imageio  # noqa: E402
import program_art  # noqa: E402


def glass_images(scratch):
    """Glass pictures for the drink database, named as data/glasses.json names them."""
    listed = json.loads((ROOT / "data" / "glasses.json").read_text(encoding="utf-8"))
    out_dir = ROOT / "data" / "images" / "glasses"
    out_dir.mkdir(parents=True, exist_ok=True)
    missing = [g["image"] for g in listed if g["image"] not in glasses.GLASSES]
    if missing:
        sys.exit("no drawing for: " + ", ".join(missing))
    for entry in listed:
        name = entry["image"]
        for scale in (1, 2):
            # The @2x twin is what Qt picks on a screen of twice the pixel density.
            out = out_dir / imageio.at_scale(name, scale)
            rgba = imageio.render_svg(glasses.svg_for(name), glasses.W * scale, glasses.H * scale,
                                      scratch / out.name)
            flat = Image.new("RGBA", rgba.size, (255, 255, 255, 255))
            flat.alpha_composite(rgba)
            indexed, palette = imageio.quantize_on_white(flat.convert("RGB"))
            imageio.write_gif(out, indexed, palette)
    return listed


def main():
    with tempfile.TemporaryDirectory() as tmp:
        scratch = pathlib.Path(tmp)
        listed = glass_images(scratch)
        program_art.build(ROOT / "assets", scratch, listed)


if __name__ == "__main__":
    main()
