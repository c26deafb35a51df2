"""Glass drawings, built as SVG from turned profiles.

Every glass is a set of solids of revolution seen slightly from above: a
profile (radius against height) gives the silhouette, and ellipses at the rim
and base give the depth. Drawing them all from one routine keeps line weight,
light direction and perspective the same across the set.

Coordinates are pixels of the 129 x 153 picture; the centre line is x = 64.5
and everything stands on y = 146. The @2x twin renders the same drawing at
twice the size.
"""

W, H = 129, 153
CX = 64.5
FLOOR = 146.0
E = 0.13  # ellipse height / width: how far we look down onto the glass

INK = "#2b353c"
LINE = 1.35

GLASS = [(0.0, "#93a6b2"), (0.1, "#d4dfe6"), (0.26, "#f8fbfc"), (0.42, "#eef4f7"),
         (0.78, "#dbe5ea"), (0.93, "#b7c7d0"), (1.0, "#8fa2ae")]


def _hex(c):
    c = c.lstrip("#")
    return tuple(int(c[i : i + 2], 16) for i in (0, 2, 4))


def mix(c1, c2, t):
    a, b = _hex(c1), _hex(c2)
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def shade(c, t):
    """Darken (t > 0) towards near-black or lighten (t < 0) towards white."""
    return mix(c, "#101418", t) if t >= 0 else mix(c, "#ffffff", -t)


def spline(points, steps=10):
    """Catmull-Rom through (r, y[, 'c']) points; 'c' marks a corner."""
    runs, cur = [], []
    for p in points:
        cur.append((float(p[0]), float(p[1])))
        if len(p) > 2 and p[2] == "c" and len(cur) > 1:
            runs.append(cur)
            cur = [cur[-1]]
    if len(cur) > 1:
        runs.append(cur)
    out = []
    for run in runs:
        pts = [run[0]] + run + [run[-1]]
        for i in range(1, len(pts) - 2):
            p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
            for s in range(steps):
                t = s / steps
                t2, t3 = t * t, t * t * t
                out.append(tuple(
                    0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                           + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3)
                    for k in (0, 1)))
        out.append(run[-1])
    clean = []
    for p in out:
        if not clean or abs(p[0] - clean[-1][0]) + abs(p[1] - clean[-1][1]) > 1e-6:
            clean.append(p)
    return clean


def r_at(dense, y):
    """Radius of a dense profile at height y (profiles run top to bottom)."""
    if y <= dense[0][1]:
        return dense[0][0]
    for (r1, y1), (r2, y2) in zip(dense, dense[1:]):
        if y1 <= y <= y2:
            return r1 if y2 == y1 else r1 + (r2 - r1) * (y - y1) / (y2 - y1)
    return dense[-1][0]


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def outline_path(dense, top=True, bottom=True):
    r0, y0 = dense[0]
    rn, yn = dense[-1]
    d = [f"M{f(CX - r0)},{f(y0)}"]
    if top and r0 > 0.3:
        d.append(f"A{f(r0)},{f(E * r0)} 0 0 1 {f(CX + r0)},{f(y0)}")
    else:
        d.append(f"L{f(CX + r0)},{f(y0)}")
    d += [f"L{f(CX + r)},{f(y)}" for r, y in dense[1:]]
    if bottom and rn > 0.3:
        d.append(f"A{f(rn)},{f(E * rn)} 0 0 1 {f(CX - rn)},{f(yn)}")
    else:
        d.append(f"L{f(CX - rn)},{f(yn)}")
    d += [f"L{f(CX - r)},{f(y)}" for r, y in reversed(dense[:-1])]
    d.append("Z")
    return " ".join(d)


def ellipse(r, y, **attrs):
    a = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return f'<ellipse cx="{f(CX)}" cy="{f(y)}" rx="{f(r)}" ry="{f(E * r)}" {a}/>'


class Drawing:
    def __init__(self):
        self.defs = []
        self.body = []
        self.n = 0

    def uid(self, stem):
        self.n += 1
        return f"{stem}{self.n}"

    def gradient(self, stops, x1, x2, y1=0, y2=0, vertical=False):
        gid = self.uid("g")
        if vertical:
            coords = f'x1="0" y1="{f(y1)}" x2="0" y2="{f(y2)}"'
        else:
            coords = f'x1="{f(x1)}" y1="0" x2="{f(x2)}" y2="0"'
        s = "".join(
            f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a[0]}"' if a else "") + "/>"
            for o, c, *a in stops)
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" {coords}>{s}</linearGradient>')
        return f"url(#{gid})"

    def add(self, s):
        self.body.append(s)

    def svg(self, extra_defs=""):
        blur = ('<filter id="soft" x="-50%" y="-50%" width="200%" height="200%">'
                '<feGaussianBlur stdDeviation="1.6"/></filter>')
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
                f'<defs>{blur}{extra_defs}{"".join(self.defs)}</defs>'
                f'<rect width="{W}" height="{H}" fill="#ffffff"/>'
                + "".join(self.body) + "</svg>")

    # ----- building blocks -------------------------------------------------

    def shadow(self, r, y=FLOOR):
        self.add(f'<ellipse cx="{f(CX + 3)}" cy="{f(y + 1)}" rx="{f(r * 1.08)}" ry="{f(max(2.2, E * r * 1.1))}" '
                 f'fill="#1b2730" fill-opacity="0.16" filter="url(#soft)"/>')

    def glass_solid(self, points, wall=1.3, base=None, inside=None):
        """A clear, empty glass solid.

        base: inner bottom height for tumblers with a thick base.
        inside: callback drawing what belongs to the glass itself (dimples, facets) under its
        highlights and outline.
        """
        dense = spline(points)
        rmax = max(r for r, _ in dense)
        top_r, top_y = dense[0]
        body = outline_path(dense)
        fill = self.gradient(GLASS, CX - rmax, CX + rmax)
        self.add(f'<path d="{body}" fill="{fill}" fill-opacity="0.62"/>')
        if base is not None:
            # A heavy base reads as a lens of glass: slightly darker, with a bright bottom line.
            rb = r_at(dense, base) - wall
            self.add(f'<path d="M{f(CX - rb)},{f(base)} A{f(rb)},{f(E * rb)} 0 0 0 {f(CX + rb)},{f(base)}" '
                     f'fill="none" stroke="{INK}" stroke-opacity="0.35" stroke-width="0.9"/>')
        if inside:
            inside(self)
        self.highlight(dense, -0.66, 2.6, 0.85)
        self.highlight(dense, 0.8, 1.3, 0.55)
        if top_r > 0.5:
            self.add(ellipse(top_r, top_y, fill="none", stroke=INK, stroke_width=f(LINE * 0.8)))
            self.add(ellipse(max(0.5, top_r - wall), top_y + 0.4, fill="none", stroke=INK,
                             stroke_opacity="0.3", stroke_width="0.7"))
        self.add(f'<path d="{body}" fill="none" stroke="{INK}" stroke-width="{LINE}" stroke-linejoin="round"/>')

    def highlight(self, dense, side, width, opacity):
        """A reflection that follows the glass's curve at a fraction of its radius."""
        top = dense[0][1] + 2.5
        bottom = dense[-1][1] - 2.5
        pts = []
        y = top
        while y <= bottom:
            r = r_at(dense, y)
            if r > 4:
                pts.append((CX + side * r, y))
            y += 1
        if len(pts) < 3:
            return
        d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts)
        self.add(f'<path d="{d}" fill="none" stroke="#ffffff" stroke-opacity="{opacity}" '
                 f'stroke-width="{width}" stroke-linecap="round"/>')

    def stem(self, top_y, foot_y, r=2.0, knob=None, flare_top=3.5, flare_bottom=4.5):
        """A stem from the bowl's bottom at top_y down to the foot at foot_y."""
        pts = [(flare_top, top_y), (r, top_y + 4)]
        if knob:
            ky, kr = knob
            pts += [(r, ky - 5), (kr, ky), (r, ky + 5)]
        pts += [(r, foot_y - 6), (flare_bottom, foot_y)]
        dense = spline(pts)
        rmax = max(p[0] for p in dense)
        fill = self.gradient(GLASS, CX - rmax, CX + rmax)
        d = outline_path(dense, top=False, bottom=False)
        self.add(f'<path d="{d}" fill="{fill}"/>')
        self.add(f'<path d="M{f(CX - r * 0.4)},{f(top_y + 4)} L{f(CX - r * 0.4)},{f(foot_y - 5)}" '
                 f'stroke="#ffffff" stroke-opacity="0.9" stroke-width="0.9"/>')
        self.add(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{LINE * 0.9}" stroke-linejoin="round"/>')

    def foot(self, r, y=FLOOR, thick=2.4):
        """A flat glass foot: its top face as an ellipse over a thin edge."""
        self.shadow(r)
        edge = (f"M{f(CX - r)},{f(y - thick)} L{f(CX - r)},{f(y)} A{f(r)},{f(E * r)} 0 0 0 {f(CX + r)},{f(y)} "
                f"L{f(CX + r)},{f(y - thick)} Z")
        self.add(f'<path d="{edge}" fill="{self.gradient(GLASS, CX - r, CX + r)}" stroke="{INK}" '
                 f'stroke-width="{LINE}" stroke-linejoin="round"/>')
        top = self.gradient([(0, "#c2d0d8"), (0.35, "#f9fbfc"), (1, "#cdd8df")], CX - r, CX + r)
        self.add(ellipse(r, y - thick, fill=top, stroke=INK, stroke_width=f(LINE)))
        self.add(f'<path d="M{f(CX - r * 0.75)},{f(y - thick + E * r * 0.3)} A{f(r * 0.8)},{f(E * r * 0.7)} 0 0 0 '
                 f'{f(CX - r * 0.1)},{f(y - thick + E * r * 0.75)}" fill="none" stroke="#ffffff" stroke-width="1.2"/>')

    def solid_opaque(self, points, stops, wall=2.2, rim_stops=None,
                     highlights=((-0.55, 3.0, 0.55), (0.75, 1.2, 0.3))):
        """A ceramic or metal vessel: its outside shaded, its inside seen over the rim."""
        dense = spline(points)
        rmax = max(r for r, _ in dense)
        top_r, top_y = dense[0]
        self.shadow(dense[-1][0])
        body = outline_path(dense)
        self.add(f'<path d="{body}" fill="{self.gradient(stops, CX - rmax, CX + rmax)}"/>')
        for side, width, opacity in highlights:
            self.highlight(dense, side, width, opacity)
        # The opening: rim face, then the dark inside wall.
        rim = rim_stops or stops
        self.add(ellipse(top_r, top_y, fill=self.gradient(rim, CX - top_r, CX + top_r)))
        ri = top_r - wall
        wallcol = shade(stops[len(stops) // 2][1], 0.55)
        self.add(ellipse(ri, top_y, fill=self.gradient([(0, shade(wallcol, 0.3)), (0.7, wallcol),
                                                         (1, shade(wallcol, -0.2))], CX - ri, CX + ri)))
        self.add(ellipse(ri, top_y, fill="none", stroke=INK, stroke_width="0.8", stroke_opacity="0.7"))
        self.add(f'<path d="{body}" fill="none" stroke="{INK}" stroke-width="{LINE}" stroke-linejoin="round"/>')
        self.add(ellipse(top_r, top_y, fill="none", stroke=INK, stroke_width=f(LINE * 0.85)))

    def handle(self, d, colour, width=6.0, highlight=True):
        """A handle drawn as an outlined tube along path d."""
        self.add(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{f(width + 2 * LINE)}" '
                 f'stroke-linecap="round" stroke-linejoin="round"/>')
        self.add(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(width)}" stroke-linecap="round" '
                 f'stroke-linejoin="round"/>')
        if highlight:
            self.add(f'<path d="{d}" fill="none" stroke="#ffffff" stroke-opacity="0.65" '
                     f'stroke-width="{f(width * 0.28)}" stroke-linecap="round" transform="translate(-0.8,-0.8)"/>')


def scatter(seed, n):
    """Deterministic pseudo-random numbers in [0, 1), so reruns give the same picture."""
    out = []
    state = seed
    for _ in range(n):
        state = (state * 1103515245 + 12345) % 2147483648
        out.append(state / 2147483648)
    return out


# ----- the glasses ----------------------------------------------------------
#
# Each picture is the empty vessel: one glass serves many drinks, so no drink's
# colour, ice or garnish belongs in it.

def stemmed(dr, bowl, bowl_bottom, foot_r, stem_r=2.0, knob=None, wall=1.3, flare_top=3.5):
    """Foot, stem and bowl, drawn back to front."""
    dr.foot(foot_r)
    dr.stem(bowl_bottom - 1.5, FLOOR - 2.4, r=stem_r, knob=knob, flare_top=flare_top)
    dr.glass_solid(bowl, wall=wall)


def cocktail(dr):
    stemmed(dr, [(48, 24, "c"), (2.8, 76)], 76, 31, stem_r=1.9)


def coupe(dr):
    stemmed(dr, [(45, 58), (44, 64), (38, 74), (24, 81), (8, 85), (3.5, 86)], 86, 29, stem_r=2.1)


def nick_and_nora(dr):
    stemmed(dr, [(29.5, 44), (29, 52), (27.5, 63), (23, 74), (14, 82.5), (3.5, 86.5)], 86.5, 24, stem_r=2.0)


def old_fashioned(dr):
    dr.shadow(35)
    dr.glass_solid([(37, 78), (35, 144)], base=130, wall=2.0)


def double_old_fashioned(dr):
    dr.shadow(41)
    dr.glass_solid([(44, 66), (42, 144)], base=130, wall=2.2)


def highball(dr):
    dr.shadow(28)
    dr.glass_solid([(29, 22), (27, 144)], base=134, wall=1.8)


def collins(dr):
    dr.shadow(23)
    dr.glass_solid([(23.5, 10), (22.5, 144)], base=135, wall=1.7)


def champagne_flute(dr):
    stemmed(dr, [(17, 9), (18.5, 30), (17.5, 52), (13, 68), (6, 77), (3, 79)], 79, 24, stem_r=1.7)


def white_wine(dr):
    stemmed(dr, [(22, 24), (25.5, 38), (27, 52), (24, 66), (14, 76), (3.5, 79)], 79, 28, stem_r=1.9)


def red_wine(dr):
    stemmed(dr, [(26, 12), (31, 28), (35, 48), (33, 64), (22, 77), (4, 82)], 82, 31, stem_r=2.0)


def sour(dr):
    stemmed(dr, [(22, 46), (21, 58), (18.5, 72), (13, 84), (5, 91), (3.2, 92)], 92, 22, stem_r=2.0,
            knob=(104, 3.6))


def hurricane(dr):
    stemmed(dr, [(24, 10), (26, 22), (23, 40), (22.5, 54), (27, 76), (27, 92), (20, 104), (8, 111), (4, 113)],
            113, 27, stem_r=3.2, knob=(128, 5), flare_top=5)


def margarita(dr):
    stemmed(dr, [(52, 42), (49, 46), (40, 53), (29, 58, "c"), (27, 61), (22, 70), (12, 78), (3.5, 82)], 82, 30)


def shot(dr):
    dr.shadow(19)
    dr.glass_solid([(23, 72), (19, 144)], base=124, wall=2.6)


def pousse_cafe(dr):
    stemmed(dr, [(14, 24), (13.5, 40), (12.6, 86), (11, 98), (6, 105), (3, 107)], 107, 21, stem_r=2.2)


def cordial(dr):
    stemmed(dr, [(16, 60), (16.5, 68), (14.5, 80), (9, 91), (3, 96)], 96, 20, stem_r=1.7, knob=(114, 3.2))


def snifter(dr):
    stemmed(dr, [(24, 46), (30, 56), (37, 72), (38, 86), (33, 102), (20, 113), (5, 119)], 119, 28, stem_r=3.0,
            flare_top=5)


def irish_coffee(dr):
    dr.handle("M87,44 C104,44 106,58 100,72 C96,82 90,86 85,88", "#e9f0f3", width=5.0)
    stemmed(dr, [(27, 30), (26.5, 50), (25, 78), (22, 92), (14, 100), (4.5, 104)], 104, 27, stem_r=2.6,
            knob=(122, 5), flare_top=5)


def copper_mug(dr):
    copper = [(0, "#6e3515"), (0.1, "#a8582a"), (0.28, "#f0b27c"), (0.42, "#d3834a"), (0.7, "#a9592a"),
              (0.9, "#7e3c17"), (1, "#5a2a10")]
    dr.handle("M94,78 C114,78 116,96 112,110 C108,124 100,128 94,128", "#c3713a", width=7.5)
    dr.solid_opaque([(33, 62), (34, 92), (33.5, 120), (32, 144)], copper, wall=2.4)
    # Rivets where the handle meets the body.
    for y in (80, 126):
        dr.add(f'<circle cx="94.5" cy="{y}" r="1.6" fill="#f3c08e" stroke="{INK}" stroke-width="0.7"/>')


def pint(dr):
    dr.shadow(22)
    dr.glass_solid([(30, 12), (31, 18), (32.5, 26), (30.2, 36), (28.5, 60), (22.5, 144)], base=136, wall=1.6)


def beer_mug(dr):
    def dimples(d):
        # Dimples pressed into the glass.
        cells = []
        for row, y in enumerate(range(64, 132, 13)):
            for col in range(-2, 3):
                x = CX + col * 11 + (5.5 if row % 2 else 0)
                if abs(x - CX) < 24:
                    cells.append(f'<ellipse cx="{f(x)}" cy="{y}" rx="4.4" ry="5.2" fill="#ffffff" fill-opacity="0.12" '
                                 f'stroke="#ffffff" stroke-opacity="0.32" stroke-width="0.7"/>')
        d.add("<g>" + "".join(cells) + "</g>")
    dr.handle("M92,52 C116,52 118,72 116,96 C114,116 108,124 92,124", "#e4eef2", width=8.5)
    dr.shadow(30)
    dr.glass_solid([(30, 40), (30, 144)], base=130, wall=2.6, inside=dimples)


def pilsner(dr):
    dr.foot(15, thick=3.0)
    dr.glass_solid([(22.5, 8), (21, 30), (17, 70), (12, 112), (9, 128, "c"), (10.5, 133), (11, 141)],
                   base=122, wall=1.6)


def tiki_mug(dr):
    glaze = [(0, "#3b2414"), (0.12, "#6f4423"), (0.3, "#b98049"), (0.46, "#96612f"), (0.75, "#6b4020"),
             (1, "#2e1b0f")]
    rim = [(0, "#5e3a1e"), (0.4, "#c89058"), (1, "#4a2d17")]
    dr.solid_opaque([(26, 34), (27, 52), (25.5, 76), (26.5, 104), (27.5, 126), (26, 144)], glaze, rim_stops=rim)
    face = [
        # Brow ridge, eyes, nose and a wide grin carved into the clay.
        '<path d="M44,64 C50,58 58,60 62,64 M67,64 C71,60 79,58 85,64" fill="none" stroke="#2a170b" '
        'stroke-width="2.4" stroke-linecap="round"/>',
        '<ellipse cx="53" cy="71" rx="6" ry="4.4" fill="#2a170b"/><ellipse cx="76" cy="71" rx="6" ry="4.4" '
        'fill="#2a170b"/>',
        '<circle cx="54.5" cy="70" r="1.6" fill="#f0c48a"/><circle cx="77.5" cy="70" r="1.6" fill="#f0c48a"/>',
        '<path d="M64.5,68 C60,80 58,90 62,92 C64,93 65,93 67,92 C71,90 69,80 64.5,68 Z" fill="#a36a35" '
        'stroke="#2a170b" stroke-width="1.2"/>',
        '<path d="M46,100 C54,110 75,110 83,100 C80,116 49,116 46,100 Z" fill="#2a170b"/>',
        '<path d="M50,103 L52,108 M56,105 L57,110 M62,106 L62,111 M67,106 L67,111 M73,105 L72,110 M79,103 '
        'L77,108" stroke="#f1dcb4" stroke-width="2" stroke-linecap="round"/>',
        '<path d="M42,124 L87,124 M42,130 L87,130" stroke="#2a170b" stroke-width="1.2" stroke-opacity="0.7"/>',
    ]
    dr.add("".join(face))


def punch_cup(dr):
    def facets(d):
        # Facets cut into the lower half, as on pressed-glass punch sets.
        d.add('<g stroke="#ffffff" stroke-opacity="0.5" stroke-width="0.9" fill="none">'
              '<path d="M44,124 L40,108 M52,129 L49,110 M60,131 L59,111 M69,131 L70,111 M77,129 L80,110 '
              'M85,124 L89,108"/></g>')
    dr.handle("M96,94 C114,92 116,110 106,120 C101,125 96,127 90,129", "#e9f0f3", width=5.0)
    dr.foot(22, thick=2.6)
    dr.glass_solid([(36, 84), (36, 94), (33, 112), (26, 128), (21, 136, "c"), (20, 143.6)], inside=facets)


def julep_cup(dr):
    silver = [(0, "#6f7a81"), (0.12, "#aab4ba"), (0.28, "#f4f7f8"), (0.44, "#cdd5da"), (0.72, "#9aa6ad"),
              (0.9, "#7a858c"), (1, "#5c666d")]
    dr.solid_opaque([(31, 70), (30, 92), (27, 134, "c"), (28.5, 138), (28.5, 144)], silver, wall=1.6)
    dr.add(ellipse(28, 135, fill="none", stroke=INK, stroke_width="0.8", stroke_opacity="0.6"))


def sherry(dr):
    stemmed(dr, [(14, 46), (15, 56), (19.5, 72), (20, 80), (16, 90), (8, 97), (3.2, 99)], 99, 22, stem_r=1.9)


def poco_grande(dr):
    stemmed(dr, [(25, 18), (27, 26), (24, 40), (20.5, 52), (24, 68), (23.5, 80), (15, 90), (5, 95), (3.5, 96)],
            96, 26, stem_r=2.0)


def coffee_mug(dr):
    glaze = [(0, "#26445e"), (0.12, "#3e6688"), (0.3, "#8fb2cd"), (0.45, "#5d86a8"), (0.75, "#3c6284"),
             (1, "#1f3850")]
    rim = [(0, "#e8eef2"), (0.5, "#ffffff"), (1, "#c7d3db")]
    dr.handle("M94,86 C114,86 116,104 112,116 C108,128 100,132 94,132", "#4b7396", width=8)
    dr.solid_opaque([(31, 78), (31, 144)], glaze, rim_stops=rim, wall=2.2)


def wine_goblet(dr):
    stemmed(dr, [(30, 36), (35, 46), (37.5, 58), (34, 72), (22, 83), (4, 87)], 87, 30, stem_r=2.2)


def fizz(dr):
    dr.shadow(22)
    dr.glass_solid([(22, 62), (20.5, 144)], base=136, wall=1.6)


def toddy(dr):
    dr.handle("M90,80 C108,80 110,98 106,112 C102,124 96,128 90,128", "#e9f0f3", width=6.0)
    dr.shadow(28)
    dr.glass_solid([(29, 64), (28, 140, "c"), (26, 144)], base=134, wall=2.0)


def mason_jar(dr):
    dr.shadow(31)
    dr.glass_solid([(25, 34), (25, 46, "c"), (28, 56), (31, 68), (31, 138, "c"), (29, 144)], base=136, wall=1.8)
    # The screw thread below the rim.
    for y in (38, 42.5):
        dr.add(f'<path d="M{f(CX - 25)},{f(y)} A25,{f(E * 25)} 0 0 0 {f(CX + 25)},{f(y + 1)}" fill="none" '
               f'stroke="{INK}" stroke-opacity="0.55" stroke-width="1"/>')


def saucer(dr, r, y=FLOOR):
    """A flat saucer for a cup to stand on."""
    dr.shadow(r)
    china = [(0, "#b9c3c9"), (0.3, "#ffffff"), (0.7, "#e6ebee"), (1, "#aab4ba")]
    dr.add(f'<path d="M{f(CX - r)},{f(y - 4)} C{f(CX - r * 0.8)},{f(y + E * r)} {f(CX + r * 0.8)},{f(y + E * r)} '
           f'{f(CX + r)},{f(y - 4)} Z" fill="{dr.gradient(china, CX - r, CX + r)}" stroke="{INK}" '
           f'stroke-width="{LINE}" stroke-linejoin="round"/>')
    dr.add(ellipse(r, y - 4, fill=dr.gradient(china, CX - r, CX + r), stroke=INK, stroke_width=f(LINE)))
    dr.add(ellipse(r * 0.55, y - 3.6, fill="none", stroke=INK, stroke_opacity="0.35", stroke_width="0.9"))


def china_cup(dr, points, handle, wall):
    china = [(0, "#aeb9c0"), (0.12, "#dfe6ea"), (0.3, "#ffffff"), (0.5, "#f1f4f6"), (0.8, "#d4dce1"),
             (1, "#a3afb7")]
    dr.handle(handle, "#f4f7f8", width=4.5)
    dr.solid_opaque(points, china, wall=wall)


def coffee_cup(dr):
    saucer(dr, 52)
    china_cup(dr, [(35, 94), (34, 106), (30, 124), (22, 136), (18, 139)],
              "M96,102 C112,100 114,118 102,124 C98,126 94,126 90,126", 2.0)


def espresso_cup(dr):
    saucer(dr, 38)
    china_cup(dr, [(22, 106), (21.5, 116), (18.5, 130), (13, 138), (11, 140)],
              "M83,112 C95,111 96,124 88,128 C85,129 82,129 79,129", 1.7)


def shifted(dr, dx, draw):
    """Runs a drawing step, then moves what it drew sideways, for props beside the centre line."""
    first = len(dr.body)
    draw()
    dr.body[first:] = [f'<g transform="translate({f(dx)},0)">' + "".join(dr.body[first:]) + "</g>"]


def sake_cup(dr):
    china = [(0, "#b4bdc2"), (0.14, "#e8ecee"), (0.32, "#ffffff"), (0.5, "#f3f5f6"), (0.82, "#d6dde1"),
             (1, "#a8b3ba")]
    blue = "#2f5fa8"

    def flask():
        dr.solid_opaque([(7, 36), (5.5, 42, "c"), (6, 52), (13, 76), (23, 100), (25, 118), (22, 138), (19, 144)],
                        china, wall=1.6)
        dr.add(f'<path d="M{f(CX - 24.6)},108 A24.6,{f(E * 24.6)} 0 0 0 {f(CX + 24.6)},108" fill="none" '
               f'stroke="{blue}" stroke-width="3"/>')
        dr.add(f'<path d="M{f(CX - 20)},86 A20,{f(E * 20)} 0 0 0 {f(CX + 20)},86" fill="none" '
               f'stroke="{blue}" stroke-width="1.4"/>')

    def cup():
        dr.solid_opaque([(21, 114), (20.5, 122), (17, 133), (11, 139), (10, 144)], china, wall=1.8)
        dr.add(f'<path d="M{f(CX - 20.7)},119 A20.7,{f(E * 20.7)} 0 0 0 {f(CX + 20.7)},119" fill="none" '
               f'stroke="{blue}" stroke-width="2.2"/>')

    shifted(dr, -22, flask)
    shifted(dr, 30, cup)


def tulip(dr):
    stemmed(dr, [(22, 20), (20.5, 30), (23, 44), (28, 62), (27.5, 80), (19, 95), (4, 101)], 101, 24, stem_r=2.6,
            knob=(118, 4.2), flare_top=5)


GLASSES = {
    "cocktail.gif": cocktail,
    "coupe.gif": coupe,
    "nick-and-nora.gif": nick_and_nora,
    "old-fashioned.gif": old_fashioned,
    "double-old-fashioned.gif": double_old_fashioned,
    "highball.gif": highball,
    "collins.gif": collins,
    "champagne-flute.gif": champagne_flute,
    "white-wine.gif": white_wine,
    "red-wine.gif": red_wine,
    "sour.gif": sour,
    "hurricane.gif": hurricane,
    "margarita.gif": margarita,
    "shot.gif": shot,
    "pousse-cafe.gif": pousse_cafe,
    "cordial.gif": cordial,
    "snifter.gif": snifter,
    "irish-coffee.gif": irish_coffee,
    "copper-mug.gif": copper_mug,
    "pint.gif": pint,
    "beer-mug.gif": beer_mug,
    "pilsner.gif": pilsner,
    "tiki-mug.gif": tiki_mug,
    "punch-cup.gif": punch_cup,
    "julep-cup.gif": julep_cup,
    "sherry.gif": sherry,
    "poco-grande.gif": poco_grande,
    "coffee-mug.gif": coffee_mug,
    "wine-goblet.gif": wine_goblet,
    "fizz.gif": fizz,
    "toddy.gif": toddy,
    "mason-jar.gif": mason_jar,
    "coffee-cup.gif": coffee_cup,
    "espresso-cup.gif": espresso_cup,
    "sake-cup.gif": sake_cup,
    "tulip.gif": tulip,
}


def svg_for(image_name):
    dr = Drawing()
    GLASSES[image_name](dr)
    return dr.svg()
