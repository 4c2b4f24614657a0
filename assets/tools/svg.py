"""Drawing helpers and the house style of every Quillmere picture.

Pictures are written as SVG by drawing code and rasterised by librsvg at exactly the size the
screen uses. The style: warm cream panels, one dark navy ink for outlines and text, large
rounded tiles with a soft shadow, flat colours, and no colour that carries a meaning alone
(chosen buttons also get a thicker ring and a tick; off switches a slash).
"""
import json
import math
import os
import re
from xml.sax.saxutils import escape

from common import install_file, run

# Palette: strong contrast on calm, warm grounds.
INK = "#1f2a44"        # outlines and text
PAPER = "#fff8ec"      # panels
WHITE = "#ffffff"
BLUE = "#2e5eaa"
BLUE_LIGHT = "#dce8f8"
SKY = "#bcd9f2"
GREEN = "#2e8b57"
GREEN_LIGHT = "#d7f0df"
RED = "#c8372d"
ORANGE = "#e07b2a"
GOLD = "#f2b632"
GOLD_LIGHT = "#fde9a9"
PURPLE = "#7b3fa0"
GREY = "#8c96a3"
GREY_LIGHT = "#e4e7eb"
FONT = "Liberation Sans"

EMOJI_FILE = "emoji.json"


class Drawing:
    def __init__(self, ctx, width, height):
        self.ctx = ctx
        self.width = width
        self.height = height
        self.defs = []
        self.parts = []
        self._ids = 0
        self._emoji = None

    def uid(self, stem="d"):
        self._ids += 1
        return f"{stem}{self._ids}"

    def add(self, *parts):
        self.parts.extend(parts)
        return self

    def define(self, part):
        self.defs.append(part)

    # Shapes ------------------------------------------------------------------------------------
    def rect(self, x, y, w, h, fill, r=0, stroke=None, sw=0, opacity=1.0, extra=""):
        s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
        o = f' opacity="{opacity}"' if opacity != 1.0 else ""
        self.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" '
                 f'fill="{fill}"{s}{o} {extra}/>')

    def circle(self, cx, cy, r, fill, stroke=None, sw=0, opacity=1.0):
        s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
        o = f' opacity="{opacity}"' if opacity != 1.0 else ""
        self.add(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}{o}/>')

    def path(self, d, fill="none", stroke=None, sw=0, opacity=1.0, cap="round", join="round"):
        s = (f' stroke="{stroke}" stroke-width="{sw}" stroke-linecap="{cap}" '
             f'stroke-linejoin="{join}"') if stroke else ""
        o = f' opacity="{opacity}"' if opacity != 1.0 else ""
        self.add(f'<path d="{d}" fill="{fill}"{s}{o}/>')

    def gradient(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        st = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
        self.define(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{st}'
                    '</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("g")
        st = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>'
                     for o, c, a in stops)
        self.define(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{st}'
                    '</radialGradient>')
        return f"url(#{gid})"

    def text(self, x, y, s, size, fill=INK, weight="bold", anchor="middle", halo=None,
             halo_width=0, family=FONT, opacity=1.0):
        """Text with its baseline at y; a halo is an outline painted under the letters."""
        o = f' opacity="{opacity}"' if opacity != 1.0 else ""
        common = (f'x="{x}" y="{y}" font-family="{family}" font-size="{size}" '
                  f'font-weight="{weight}" text-anchor="{anchor}"{o}')
        if halo:
            self.add(f'<text {common} fill="{halo}" stroke="{halo}" stroke-width="{halo_width}" '
                     f'stroke-linejoin="round">{escape(s)}</text>')
        self.add(f'<text {common} fill="{fill}">{escape(s)}</text>')

    def emoji(self, name, x, y, size):
        """Places a Fluent Emoji Flat drawing in the square (x, y, size)."""
        if self._emoji is None:
            with open(os.path.join(self.ctx.work, EMOJI_FILE), encoding="utf-8") as f:
                self._emoji = json.load(f)
        if name not in self._emoji:
            raise SystemExit(f"emoji '{name}' is not listed in assets/gfx/emoji.txt")
        icon = self._emoji[name]
        prefix = self.uid("e") + "_"
        body = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', icon["body"])
        body = re.sub(r'url\(#([^)]+)\)', lambda m: f"url(#{prefix}{m.group(1)})", body)
        body = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', body)
        self.add(f'<svg x="{x}" y="{y}" width="{size}" height="{size}" '
                 f'viewBox="0 0 {icon["width"]} {icon["height"]}">{body}</svg>')

    def group(self, inner, transform="", extra=""):
        t = f' transform="{transform}"' if transform else ""
        self.add(f"<g{t} {extra}>")
        inner()
        self.add("</g>")

    def svg(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">'
                f'<defs>{"".join(self.defs)}</defs>{"".join(self.parts)}</svg>\n')


def mix(a, b, t):
    """The colour a fraction t of the way from colour a to colour b."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


# House style -----------------------------------------------------------------------------------
def shadowed_rect(d, x, y, w, h, fill, r=14, stroke=INK, sw=3, shadow=3):
    """A tile: a rounded rectangle with a soft drop shadow and a light upper sheen."""
    if shadow:
        d.rect(x + shadow * 0.6, y + shadow, w, h, "#000000", r=r, opacity=0.22)
    d.rect(x, y, w, h, fill, r=r, stroke=stroke, sw=sw)
    inset = sw + 2
    if h > 3 * inset and w > 3 * inset:
        d.rect(x + inset, y + inset, w - 2 * inset, (h - 2 * inset) * 0.42, "#ffffff",
               r=max(r - inset, 2), opacity=0.22)


def tile(d, x, y, w, h, fill=WHITE, r=None, sw=3, shadow=3):
    r = min(w, h) * 0.2 if r is None else r
    sw_inset = sw / 2
    shadowed_rect(d, x + sw_inset, y + sw_inset, w - sw - shadow * 0.6, h - sw - shadow, fill,
                  r=r, sw=sw, shadow=shadow)


def star_points(cx, cy, r_out, r_in, n=5, rotation=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return "M" + " L".join(pts) + " Z"


def star(d, cx, cy, r, fill=GOLD, stroke=INK, sw=2):
    d.path(star_points(cx, cy, r, r * 0.48), fill=fill, stroke=stroke, sw=sw)


def tick(d, cx, cy, size, colour=WHITE, sw=None):
    """A check mark centred on (cx, cy)."""
    s = size / 2
    sw = sw or max(size * 0.16, 2)
    d.path(f"M{cx - s * 0.8:.1f},{cy + s * 0.05:.1f} L{cx - s * 0.25:.1f},{cy + s * 0.6:.1f} "
           f"L{cx + s * 0.85:.1f},{cy - s * 0.6:.1f}", stroke=colour, sw=sw)


def badge_tick(d, cx, cy, r):
    d.circle(cx, cy, r, GREEN, stroke=WHITE, sw=max(r * 0.22, 1.5))
    tick(d, cx, cy, r * 1.1)


def arrow(d, cx, cy, size, direction, colour=WHITE, sw=None):
    """A bold arrow pointing left (-1) or right (+1)."""
    s = size / 2
    sw = sw or max(size * 0.2, 2)
    k = direction
    d.path(f"M{cx - k * s:.1f},{cy:.1f} L{cx + k * s:.1f},{cy:.1f}", stroke=colour, sw=sw)
    d.path(f"M{cx + k * s * 0.15:.1f},{cy - s * 0.75:.1f} L{cx + k * s:.1f},{cy:.1f} "
           f"L{cx + k * s * 0.15:.1f},{cy + s * 0.75:.1f}", stroke=colour, sw=sw)


def triangle_play(d, cx, cy, size, colour=WHITE):
    s = size / 2
    d.path(f"M{cx - s * 0.7:.1f},{cy - s:.1f} L{cx + s:.1f},{cy:.1f} L{cx - s * 0.7:.1f},{cy + s:.1f} Z",
           fill=colour, stroke=colour, sw=max(size * 0.12, 2))


def landscape(d, w, h, horizon, sky_top="#9cc7ec", sky_bottom="#e9f3fb", hills=True, lake=True,
              sun=(0.82, 0.32)):
    """Calm sky, soft hills and a lake: the backdrop of the shell screens."""
    d.rect(0, 0, w, h, d.gradient([(0, sky_top), (1, sky_bottom)]))
    d.circle(w * sun[0], horizon * sun[1], h * 0.075, d.radial([(0, "#fff6c8", 1), (0.7, "#ffe07a", 1),
                                                              (1, "#ffe07a", 0)]))
    for cx, cy, s in ((0.15, 0.22, 1.0), (0.48, 0.14, 0.8), (0.66, 0.3, 0.6)):
        x, y, r = w * cx, horizon * cy, h * 0.035 * s
        for dx, dy, k in ((0, 0, 1.0), (r * 1.1, -r * 0.4, 1.25), (r * 2.3, 0, 0.95)):
            d.circle(x + dx, y + dy, r * k, WHITE, opacity=0.85)
        d.rect(x - r * 0.2, y, r * 2.6, r * 0.9, WHITE, r=r * 0.45, opacity=0.85)
    if hills:
        d.path(f"M0,{horizon} C{w * 0.18},{horizon - h * 0.16} {w * 0.36},{horizon - h * 0.05} "
               f"{w * 0.5},{horizon - h * 0.07} C{w * 0.68},{horizon - h * 0.1} {w * 0.82},{horizon - h * 0.2} "
               f"{w},{horizon - h * 0.08} L{w},{h} L0,{h} Z", fill="#a9cf9a")
        d.path(f"M0,{horizon + h * 0.04} C{w * 0.25},{horizon - h * 0.06} {w * 0.55},{horizon + h * 0.05} "
               f"{w},{horizon - h * 0.02} L{w},{h} L0,{h} Z", fill="#8fbf7f")
    if lake:
        d.path(f"M{w * 0.12},{horizon + h * 0.12} C{w * 0.3},{horizon + h * 0.03} {w * 0.72},{horizon + h * 0.04} "
               f"{w * 0.9},{horizon + h * 0.13} C{w * 0.72},{horizon + h * 0.24} {w * 0.3},{horizon + h * 0.24} "
               f"{w * 0.12},{horizon + h * 0.12} Z",
               fill=d.gradient([(0, "#7fb6e0"), (1, "#4f8fc6")]))
        for i in range(3):
            y = horizon + h * (0.1 + 0.04 * i)
            d.path(f"M{w * (0.35 + 0.05 * i)},{y} l{w * 0.08},0", stroke=WHITE, sw=2, opacity=0.6)


def quill(d, x, y, size, colour=BLUE):
    """The program's mark: a quill feather, drawn in a size x size square at (x, y)."""
    s = size / 100.0

    def p(px, py):
        return f"{x + px * s:.1f},{y + py * s:.1f}"

    d.path(f"M{p(18, 92)} C{p(30, 60)} {p(48, 30)} {p(86, 6)} C{p(80, 40)} {p(62, 66)} {p(24, 86)} Z",
           fill=colour, stroke=INK, sw=2.5 * s)
    d.path(f"M{p(18, 92)} C{p(40, 62)} {p(60, 38)} {p(84, 9)}", stroke=WHITE, sw=2.5 * s)
    for t in range(4):
        a = 30 + t * 12
        d.path(f"M{p(a - 2, 92 - a * 0.95)} l{6 * s:.1f},{5 * s:.1f}", stroke=WHITE, sw=1.8 * s,
               opacity=0.7)
    d.path(f"M{p(10, 98)} L{p(22, 84)}", stroke=INK, sw=3.5 * s)


def greyed(d, inner, wash=0.45):
    """Draws inner() without colour and washed out: the look of things that are not offered."""
    fid = d.uid("f")
    d.define(f'<filter id="{fid}" color-interpolation-filters="sRGB">'
             '<feColorMatrix type="saturate" values="0"/>'
             f'<feComponentTransfer><feFuncR type="linear" slope="{1 - wash}" intercept="{wash}"/>'
             f'<feFuncG type="linear" slope="{1 - wash}" intercept="{wash}"/>'
             f'<feFuncB type="linear" slope="{1 - wash}" intercept="{wash}"/></feComponentTransfer>'
             '</filter>')
    d.group(inner, extra=f'filter="url(#{fid})"')


# Rendering ------------------------------------------------------------------------------------
def render(d, rel_out):
    """Rasterises the drawing into the data file rel_out (.png or .jpg)."""
    svg_path = d.ctx.work_path("svg/" + os.path.splitext(rel_out)[0] + ".svg")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(d.svg())
    out = d.ctx.out_path(rel_out)
    with d.ctx.temp_dir() as tmp:
        png = os.path.join(tmp, "picture.png")
        run(["rsvg-convert", "--width", d.width, "--height", d.height, "--format", "png",
             "--output", png, svg_path])
        if rel_out.endswith(".jpg"):
            jpg = os.path.join(tmp, "picture.jpg")
            run(["convert", png, "-background", "white", "-flatten", "-strip",
                 "-sampling-factor", "4:2:0", "-quality", "92", jpg])
            install_file(jpg, out)
        else:
            install_file(png, out)
