"""The program's own artwork: title picture, icons, glassware sheets and the measures chart."""

import math
from PIL import Image, ImageDraw, ImageFont

import glasses
import imageio

FONTS = "/usr/share/fonts/truetype/dejavu/"


def font(name, size):
    return ImageFont.truetype(FONTS + name, size)


# ----- title -------------------------------------------------------------

TITLE_W, TITLE_H = 677, 383
# The window lays its buttons over the lower left of the picture; this band
# and everything below it stays black so they sit on a clean ground.
CONTROLS = (24, 304, 393, 334)
BLACK_FROM = 338


def bottles(x0, y0, count, seed):
    """A shelf of backlit bottles as dark silhouettes."""
    rnd = glasses.scatter(seed, count * 3)
    out = []
    x = x0
    for i in range(count):
        w = 7 + rnd[3 * i] * 5
        h = 20 + rnd[3 * i + 1] * 14
        neck = 2 + rnd[3 * i + 2] * 1.5
        shoulder = h * 0.55
        out.append(
            f'<path d="M{x:.1f},{y0} L{x:.1f},{y0 - shoulder:.1f} C{x:.1f},{y0 - shoulder - 5:.1f} '
            f'{x + w / 2 - neck:.1f},{y0 - shoulder - 4:.1f} {x + w / 2 - neck:.1f},{y0 - h + 3:.1f} '
            f'L{x + w / 2 - neck:.1f},{y0 - h:.1f} L{x + w / 2 + neck:.1f},{y0 - h:.1f} '
            f'L{x + w / 2 + neck:.1f},{y0 - h + 3:.1f} C{x + w / 2 + neck:.1f},{y0 - shoulder - 4:.1f} '
            f'{x + w:.1f},{y0 - shoulder - 5:.1f} {x + w:.1f},{y0 - shoulder:.1f} L{x + w:.1f},{y0} Z"/>')
        x += w + 2.5 + rnd[3 * i] * 2
    return "".join(out)


def title_svg():
    # Door opening in the back wall, and the floor line it stands on.
    dl, dr, dt, db = 492, 592, 92, 290
    inner = (
        f'<g clip-path="url(#door)">'
        # The lit room beyond the door: warm at the lamp, deeper at the edges.
        f'<rect x="{dl}" y="{dt}" width="{dr - dl}" height="{db - dt}" fill="url(#room)"/>'
        f'<ellipse cx="548" cy="130" rx="50" ry="40" fill="#fff4d0" fill-opacity="0.85" filter="url(#b8)"/>'
        # Back bar: two shelves of bottles and a counter, all in silhouette.
        f'<g fill="#6b3410" fill-opacity="0.75">{bottles(512, 170, 8, 3)}'
        f'<rect x="505" y="170" width="90" height="3"/>{bottles(508, 214, 9, 5)}'
        f'<rect x="505" y="214" width="90" height="3"/></g>'
        f'<path d="M{dl},252 L{dr},252 L{dr},{db} L{dl},{db} Z" fill="#5a2a0c" fill-opacity="0.85"/>'
        f'<rect x="{dl}" y="249" width="{dr - dl}" height="4" fill="#9a5a22"/>'
        # The door leaf, swung inwards on its left hinge, seen nearly edge-on.
        f'<path d="M{dl},{dt} L{dl + 30},{dt + 14} L{dl + 30},{db - 8} L{dl},{db} Z" fill="url(#leaf)"/>'
        f'<circle cx="{dl + 25}" cy="{(dt + db) / 2 + 4}" r="2.2" fill="#f6d27a"/></g>'
    )
    frame = (
        f'<path d="M{dl - 9},{db} L{dl - 9},{dt - 10} L{dr + 9},{dt - 10} L{dr + 9},{db} L{dr},{db} L{dr},{dt} '
        f'L{dl},{dt} L{dl},{db} Z" fill="url(#frame)"/>'
        f'<path d="M{dl - 9},{dt - 10} L{dr + 9},{dt - 10}" stroke="#c9874a" stroke-width="1.2"/>'
    )
    spill = (
        # Light thrown onto the floor in front of the door, fading out well
        # before the black band at the bottom.
        f'<path d="M{dl},{db} L{dr},{db} L{dr + 62},{BLACK_FROM - 6} L{dl - 58},{BLACK_FROM - 6} Z" '
        f'fill="url(#spill)" filter="url(#b2)"/>'
        f'<rect x="{dl - 30}" y="{dt - 30}" width="{dr - dl + 60}" height="{db - dt + 30}" fill="#ffb24a" '
        f'fill-opacity="0.22" filter="url(#b18)"/>'
    )
    slogan_y = 222
    text = (
        '<text x="34" y="168" font-family="DejaVu Serif" font-weight="bold" font-style="italic" '
        'font-size="86" fill="url(#gold)" stroke="#3a2008" stroke-width="1">Tappolin</text>'
        '<path d="M38,186 L400,186" stroke="url(#rule)" stroke-width="1.5"/>'
        f'<text x="38" y="{slogan_y}" font-family="DejaVu Serif" font-style="italic" font-size="20" '
        f'fill="#e8dcc4">Shake it, stir it, pour it right:</text>'
        f'<text x="38" y="{slogan_y + 28}" font-family="DejaVu Serif" font-style="italic" font-size="20" '
        f'fill="#e8dcc4">every drink, measured and mixed.</text>'
    )
    defs = (
        f'<clipPath id="door"><rect x="{dl}" y="{dt}" width="{dr - dl}" height="{db - dt}"/></clipPath>'
        '<filter id="b2" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="2"/></filter>'
        '<filter id="b8" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="8"/></filter>'
        '<filter id="b18" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="18"/>'
        '</filter>'
        '<linearGradient id="room" x1="0" y1="92" x2="0" y2="290" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#ffe3a0"/><stop offset="0.5" stop-color="#f6b55a"/>'
        '<stop offset="1" stop-color="#c8661f"/></linearGradient>'
        '<linearGradient id="leaf" x1="492" y1="0" x2="522" y2="0" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#3a1c08"/><stop offset="1" stop-color="#7a3e14"/></linearGradient>'
        '<linearGradient id="frame" x1="0" y1="82" x2="0" y2="290" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#7a4a22"/><stop offset="1" stop-color="#2a1606"/></linearGradient>'
        '<linearGradient id="spill" x1="0" y1="290" x2="0" y2="332" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#f7b45c" stop-opacity="0.85"/>'
        '<stop offset="1" stop-color="#f7b45c" stop-opacity="0"/></linearGradient>'
        '<linearGradient id="gold" x1="0" y1="96" x2="0" y2="170" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#fff1c4"/><stop offset="0.45" stop-color="#f2bf5e"/>'
        '<stop offset="0.55" stop-color="#d8902e"/><stop offset="1" stop-color="#f6cf7c"/></linearGradient>'
        '<linearGradient id="rule" x1="38" y1="0" x2="400" y2="0" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#d8902e"/><stop offset="1" stop-color="#d8902e" stop-opacity="0"/>'
        '</linearGradient>'
    )
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{TITLE_W}" height="{TITLE_H}" '
            f'viewBox="0 0 {TITLE_W} {TITLE_H}"><defs>{defs}</defs>'
            f'<rect width="{TITLE_W}" height="{TITLE_H}" fill="#000000"/>'
            f'{spill}{inner}{frame}{text}</svg>')


def title(out_dir, scratch):
    for scale in (1, 2):
        im = imageio.render_svg(title_svg(), TITLE_W * scale, TITLE_H * scale,
                                scratch / f"title{scale}").convert("RGB")
        draw = ImageDraw.Draw(im)
        # Guarantee true black where the controls go, whatever the blur left behind.
        draw.rectangle((0, BLACK_FROM * scale, TITLE_W * scale - 1, TITLE_H * scale - 1), fill=(0, 0, 0))
        left, top, right, bottom = CONTROLS
        draw.rectangle((left * scale, top * scale, (right + 1) * scale - 1, (bottom + 1) * scale - 1),
                       fill=(0, 0, 0))
        im.save(out_dir / imageio.at_scale("title.jpg", scale), "JPEG", quality=92, subsampling=0,
                optimize=False, progressive=False)


# ----- icon --------------------------------------------------------------

def icon_svg(small):
    """A chrome tap with water running from its spout.

    small drops the fine detail and thickens the stream so the 16 and 32 pixel
    versions stay readable.
    """
    chrome_h = ('<linearGradient id="ch" x1="0" y1="78" x2="0" y2="128" gradientUnits="userSpaceOnUse">'
                '<stop offset="0" stop-color="#f4f7f9"/><stop offset="0.35" stop-color="#aab6bf"/>'
                '<stop offset="0.7" stop-color="#5d6b76"/><stop offset="1" stop-color="#c5ced5"/></linearGradient>')
    chrome_v = ('<linearGradient id="cv" x1="150" y1="0" x2="196" y2="0" gradientUnits="userSpaceOnUse">'
                '<stop offset="0" stop-color="#6c7a84"/><stop offset="0.3" stop-color="#eef2f5"/>'
                '<stop offset="0.65" stop-color="#9aa8b2"/><stop offset="1" stop-color="#4f5c66"/></linearGradient>')
    stem = ('<linearGradient id="cs" x1="86" y1="0" x2="114" y2="0" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#6c7a84"/><stop offset="0.35" stop-color="#f0f4f6"/>'
            '<stop offset="1" stop-color="#56636d"/></linearGradient>')
    water = ('<linearGradient id="wa" x1="156" y1="0" x2="190" y2="0" gradientUnits="userSpaceOnUse">'
             '<stop offset="0" stop-color="#1f6fd0"/><stop offset="0.35" stop-color="#8fd0ff"/>'
             '<stop offset="0.6" stop-color="#3d96ec"/><stop offset="1" stop-color="#1556a8"/></linearGradient>')
    ink = "#1d2830"
    sw = 8 if small else 5
    parts = []
    # Wall plate on the left.
    parts.append(f'<rect x="10" y="62" width="30" height="82" rx="8" fill="url(#ch)" stroke="{ink}" '
                 f'stroke-width="{sw}"/>')
    # Body and spout: a horizontal pipe bending down into the outlet.
    parts.append(f'<path d="M36,80 L150,80 C176,80 196,98 196,126 L196,150 L150,150 L150,128 C150,126 149,126 '
                 f'147,126 L36,126 Z" fill="url(#ch)" stroke="{ink}" stroke-width="{sw}" stroke-linejoin="round"/>')
    parts.append(f'<rect x="144" y="146" width="58" height="16" rx="4" fill="url(#cv)" stroke="{ink}" '
                 f'stroke-width="{sw}"/>')
    # Valve stem and cross handle on top.
    parts.append(f'<rect x="86" y="44" width="28" height="38" fill="url(#cs)" stroke="{ink}" stroke-width="{sw}"/>')
    parts.append(f'<rect x="46" y="28" width="108" height="20" rx="10" fill="url(#ch)" stroke="{ink}" '
                 f'stroke-width="{sw}"/>')
    parts.append(f'<circle cx="100" cy="38" r="{14 if small else 11}" fill="#d23a32" stroke="{ink}" '
                 f'stroke-width="{sw}"/>')
    if not small:
        parts.append('<path d="M44,88 L146,88" stroke="#ffffff" stroke-width="5" stroke-opacity="0.8" '
                     'stroke-linecap="round"/>')
        parts.append('<circle cx="96" cy="34" r="3.5" fill="#ffffff" fill-opacity="0.8"/>')
    # The running water: a stream that narrows as it falls and breaks into a
    # ring of splashes where it lands.
    if small:
        parts.append(f'<path d="M154,160 L192,160 L188,244 L158,244 Z" fill="url(#wa)" stroke="#0f3d78" '
                     f'stroke-width="{sw - 1}" stroke-linejoin="round"/>')
    else:
        parts.append('<ellipse cx="173" cy="240" rx="44" ry="9" fill="#8fd0ff" stroke="#0f3d78" '
                     'stroke-width="3"/>')
        parts.append('<path d="M158,160 C159,190 162,214 163,240 L183,240 C184,214 187,190 188,160 Z" '
                     'fill="url(#wa)" stroke="#0f3d78" stroke-width="4" stroke-linejoin="round"/>')
        parts.append('<path d="M166,168 C166,196 168,216 169,236" stroke="#ffffff" stroke-width="4" '
                     'stroke-opacity="0.8" fill="none" stroke-linecap="round"/>'
                     '<path d="M180,176 C180,196 179,212 178,226" stroke="#ffffff" stroke-width="2" '
                     'stroke-opacity="0.5" fill="none" stroke-linecap="round"/>')
        parts.append('<path d="M146,236 C140,226 136,222 128,222 M200,236 C206,226 210,222 218,222" fill="none" '
                     'stroke="#3d96ec" stroke-width="4" stroke-linecap="round"/>')
        parts.append('<circle cx="124" cy="208" r="5" fill="#5aaef5" stroke="#0f3d78" stroke-width="2"/>'
                     '<circle cx="224" cy="206" r="4.5" fill="#5aaef5" stroke="#0f3d78" stroke-width="2"/>'
                     '<circle cx="142" cy="200" r="3" fill="#5aaef5" stroke="#0f3d78" stroke-width="1.5"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
            f'<defs>{chrome_h}{chrome_v}{stem}{water}</defs>{"".join(parts)}</svg>')


def icons(out_dir, scratch):
    made = {}
    # 96 is the twin of 48 at twice the pixel density, as 32 and 64 are of 16 and 32.
    for size in (16, 32, 48, 64, 96, 128, 256):
        svg = icon_svg(small=size <= 32)
        made[size] = imageio.render_svg(svg, size, size, scratch / f"icon{size}")
        made[size].save(out_dir / f"icon-{size}.png", optimize=False)
    imageio.write_ico(out_dir / "tappolin.ico", [made[32], made[16]])


# ----- glassware sheets --------------------------------------------------

GREYS = [round(i * 255 / 31) for i in range(32)]

# Each sheet with its top in the glassware window. The paragraph covers the top strip of the
# right-hand sheet, which sits higher; headings, rules and shelves are placed in window
# pixels, so that they line up across the two sheets below the paragraph (which ends at 65).
SHEETS = [
    ("glassware-1.gif", (430, 413), 64, "Stemware",
     ["cocktail.gif", "coupe.gif", "nick-and-nora.gif", "margarita.gif", "champagne-flute.gif",
      "white-wine.gif", "red-wine.gif", "sour.gif", "hurricane.gif", "poco-grande.gif",
      "snifter.gif", "sherry.gif", "cordial.gif", "pousse-cafe.gif"]),
    ("glassware-2.gif", (430, 419), 56, "Tumblers, mugs and beer glasses",
     ["old-fashioned.gif", "double-old-fashioned.gif", "highball.gif", "collins.gif", "shot.gif",
      "pint.gif", "pilsner.gif", "beer-mug.gif", "copper-mug.gif", "tiki-mug.gif",
      "punch-cup.gif", "julep-cup.gif", "irish-coffee.gif", "coffee-mug.gif"]),
]
HEADING_TOP, RULE_Y, GRID_TOP = 70, 93, 98
GRID_BOTTOM = min(top + size[1] for _, size, top, _, _ in SHEETS)


def to_32_greys(im):
    """Map a greyscale picture onto 32 evenly spaced greys, black to white."""
    return im.point(lambda v: round(v * 31 / 255))


def wrap(text, face, width):
    """Break text into lines no wider than width pixels."""
    lines = []
    for word in text.split():
        if lines and face.getlength(lines[-1] + " " + word) <= width:
            lines[-1] += " " + word
        else:
            lines.append(word)
    return lines


def glass_sheet(path, size, sheet_top, heading, names, listed, scratch, scale):
    """One sheet, drawn in the 1x picture's pixels and rendered at scale."""
    by_image = {g["image"]: g["name"] for g in listed}
    width, height = size
    sheet = Image.new("L", (width * scale, height * scale), 255)
    draw = ImageDraw.Draw(sheet)
    head = font("DejaVuSerif-BoldItalic.ttf", 17 * scale)
    label = font("DejaVuSansCondensed.ttf", 10 * scale)
    wrapping = font("DejaVuSansCondensed.ttf", 10)
    draw.text((width / 2 * scale, (HEADING_TOP - sheet_top) * scale), heading, font=head, fill=0, anchor="mt")
    rule = (RULE_Y - sheet_top) * scale
    draw.rectangle((40 * scale, rule, (width - 40) * scale - 1, rule + scale - 1), fill=150)
    cols, rows = 5, 3
    top = GRID_TOP - sheet_top
    cell_w = width / cols
    cell_h = (GRID_BOTTOM - GRID_TOP) / rows
    shrink = 0.64
    gw, gh = round(glasses.W * shrink), round(glasses.H * shrink)
    for i, name in enumerate(names):
        row, col = divmod(i, cols)
        in_row = min(cols, len(names) - row * cols)
        # Centre a short last row rather than leaving a gap at its end.
        x0 = (width - in_row * cell_w) / 2 + col * cell_w
        y0 = top + row * cell_h
        rgba = imageio.render_svg(glasses.svg_for(name), gw * scale, gh * scale,
                                  scratch / f"sheet{scale}-{name}")
        flat = Image.new("RGBA", rgba.size, (255, 255, 255, 255))
        flat.alpha_composite(rgba)
        # Stand every glass on the same line, just above its label.
        shelf = y0 + cell_h - 28
        floor = round((glasses.FLOOR + 3) * shrink)
        at = (round(x0 + (cell_w - gw) / 2), round(shelf - floor))
        sheet.paste(flat.convert("L"), (at[0] * scale, at[1] * scale))
        # Lines break where they break at 1x, so both sizes read alike.
        for k, line in enumerate(wrap(by_image[name], wrapping, cell_w - 10)[:2]):
            draw.text(((x0 + cell_w / 2) * scale, (shelf + 4 + 11 * k) * scale), line, font=label, fill=20,
                      anchor="mt")
    imageio.write_gif(path, to_32_greys(sheet), [(g, g, g) for g in GREYS])


# ----- measures chart ----------------------------------------------------

# (name, US fluid ounces as written, millilitres as written, ounces for the bar)
MEASURES = [
    ("Dash", "1/32", "about 1", 1 / 32),
    ("Teaspoon (barspoon)", "1/6", "5", 1 / 6),
    ("Tablespoon", "1/2", "15", 0.5),
    ("Pony", "1", "30", 1),
    ("Jigger", "1 1/2", "45", 1.5),
    ("Shot", "1 1/2", "45", 1.5),
    ("Double", "3", "90", 3),
    ("Wineglass", "4", "120", 4),
    ("Split", "6.3", "187", 6.3),
    ("Cup", "8", "237", 8),
    ("Pint", "16", "473", 16),
    ("Fifth", "25.4", "750", 25.4),
    ("Quart", "32", "946", 32),
    ("Litre", "33.8", "1000", 33.8),
    ("Magnum", "50.7", "1500", 50.7),
    ("Half gallon", "64", "1893", 64),
    ("Gallon", "128", "3785", 128),
]


def measurements(path, scale):
    """The chart, laid out in the 1x picture's pixels and rendered at scale."""
    width, height = 539, 421
    k = scale
    im = Image.new("L", (width * k, height * k), 255)
    draw = ImageDraw.Draw(im)
    head = font("DejaVuSans-Bold.ttf", 17 * k)
    bold = font("DejaVuSans-Bold.ttf", 12 * k)
    body = font("DejaVuSans.ttf", 12 * k)
    small = font("DejaVuSans.ttf", 11 * k)

    def text(x, y, words, face, anchor="la"):
        draw.text((x * k, y * k), words, font=face, fill=0, anchor=anchor)

    def box(left, top, right, bottom, shade):
        """Fills the 1x pixels left..right, top..bottom (inclusive)."""
        draw.rectangle((left * k, top * k, (right + 1) * k - 1, (bottom + 1) * k - 1), fill=shade)

    text(width / 2, 8, "Bar Measures and Equivalents", head, "mt")
    x_name, x_oz, x_ml, x_bar = 16, 218, 300, 320
    rule_left, rule_right = 12, width - 13
    # The longest bar stops short of the rules' end, so every bar sits inside the table.
    bar_w = rule_right - 8 - x_bar
    y = 38
    text(x_name, y, "Measure", bold)
    text(x_oz, y, "US fl oz", bold, "ra")
    text(x_ml, y, "ml", bold, "ra")
    text(x_bar, y, "Relative size (log scale)", bold)
    y += 18
    box(rule_left, y, rule_right, y + 1, 0)
    row_h = 18
    y += 4
    low, high = math.log(1 / 32), math.log(128)
    for i, (name, oz, ml, amount) in enumerate(MEASURES):
        if i:
            # A dotted rule between rows guides the eye across without a grey.
            for x in range(rule_left + 2, rule_right - 5, 2):
                box(x, y, x, y, 0)
        ty = y + 2
        text(x_name + 2, ty, name, body)
        text(x_oz, ty, oz, body, "ra")
        text(x_ml, ty, ml, body, "ra")
        length = 4 + (bar_w - 4) * (math.log(amount) - low) / (high - low)
        box(x_bar, y + 5, x_bar + round(length) - 1, y + row_h - 5, 0)
        y += row_h
    box(rule_left, y + 1, rule_right, y + 2, 0)
    notes = [
        "1 US fluid ounce = 29.57 ml. Bar measures up to the wineglass use the",
        "barroom rounding of 30 ml to the ounce; bottle sizes are exact.",
        "A split is a quarter bottle of wine; a fifth is today's 750 ml bottle.",
    ]
    y += 8
    for line in notes:
        text(16, y, line, small)
        y += 15
    # Black and white only, as the chart has always been; the 2x twin's finer pixels are what
    # smooth its lettering on a dense screen.
    bw = im.point(lambda v: 1 if v >= 128 else 0)
    imageio.write_gif(path, bw, [(0, 0, 0), (255, 255, 255)])


def build(out_dir, scratch, listed):
    out_dir.mkdir(parents=True, exist_ok=True)
    title(out_dir, scratch)
    icons(out_dir, scratch)
    for scale in (1, 2):
        for name, size, sheet_top, heading, names in SHEETS:
            glass_sheet(out_dir / imageio.at_scale(name, scale), size, sheet_top, heading, names, listed,
                        scratch, scale)
        measurements(out_dir / imageio.at_scale("measurements.gif", scale), scale)
