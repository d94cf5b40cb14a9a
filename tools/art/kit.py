"""Small drawing kit shared by the art and skin tools: colours, shapes, PNG output.

Everything here is deterministic so that running the tools twice gives the same bytes.
"""
import math
import os

import cairo
from PIL import Image

# One outline colour for the whole game: a warm dark plum reads well on every fill.
OUTLINE = "#3b2f4f"


# ---------------------------------------------------------------- colours

def rgb(hexstr):
    """'#rrggbb' or '#rrggbbaa' -> (r, g, b, a) floats."""
    h = hexstr.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    a = int(h[6:8], 16) / 255.0 if len(h) == 8 else 1.0
    return (r, g, b, a)


def mix(c1, c2, t):
    a, b = rgb(c1) if isinstance(c1, str) else c1, rgb(c2) if isinstance(c2, str) else c2
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def shade(c, t):
    """t < 0 darkens towards a plum black, t > 0 lightens towards white."""
    return mix(c, "#2a1f3d" if t < 0 else "#ffffff", abs(t))


def alpha(c, a):
    r, g, b, _ = rgb(c) if isinstance(c, str) else c
    return (r, g, b, a)


def src(ctx, c):
    c = rgb(c) if isinstance(c, str) else c
    ctx.set_source_rgba(*c)


# ---------------------------------------------------------------- paths

def rrect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 1e-6), max(ry, 1e-6))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


def capsule(ctx, x1, y1, x2, y2, r):
    """Stadium shape around the segment (x1,y1)-(x2,y2)."""
    ang = math.atan2(y2 - y1, x2 - x1)
    ctx.new_sub_path()
    ctx.arc(x2, y2, r, ang - math.pi / 2, ang + math.pi / 2)
    ctx.arc(x1, y1, r, ang + math.pi / 2, ang + 3 * math.pi / 2)
    ctx.close_path()


def star_path(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2, round_=0.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    if round_ <= 0:
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
    else:
        rounded_poly(ctx, pts, round_)


def rounded_poly(ctx, pts, r):
    """Closed polygon whose corners are rounded with radius r (clamped per corner)."""
    n = len(pts)
    ctx.new_sub_path()
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        rr = min(r, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        if i == 0:
            ctx.move_to(*a)
        else:
            ctx.line_to(*a)
        ctx.curve_to(p1[0], p1[1], p1[0], p1[1], b[0], b[1])
    ctx.close_path()


def fill_stroke(ctx, fill, stroke=OUTLINE, width=0.0):
    if fill is not None:
        src(ctx, fill)
        if width > 0 and stroke is not None:
            ctx.fill_preserve()
        else:
            ctx.fill()
    if width > 0 and stroke is not None:
        src(ctx, stroke)
        ctx.set_line_width(width)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    ctx.new_path()


def vgrad(y0, y1, c0, c1):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, *(rgb(c0) if isinstance(c0, str) else c0))
    g.add_color_stop_rgba(1, *(rgb(c1) if isinstance(c1, str) else c1))
    return g


# ---------------------------------------------------------------- surfaces

def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    return s, ctx


def to_image(s):
    s.flush()
    w, h = s.get_width(), s.get_height()
    return Image.frombuffer("RGBA", (w, h), bytes(s.get_data()), "raw", "BGRa", s.get_stride(), 1).copy()


def blur_alpha(img, radius):
    """Gaussian-blurred copy (used for soft shadows)."""
    from PIL import ImageFilter
    return img.filter(ImageFilter.GaussianBlur(radius))


def save_png(img, path, quantize=True, colors=256):
    """Write a PNG; flat art is palette-quantised (with alpha) to keep the assets small.

    Images that need smooth gradients of alpha or colour pass quantize=False.
    """
    if isinstance(img, cairo.ImageSurface):
        img = to_image(img)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if quantize:
        q = img.quantize(colors=colors, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.NONE)
        q.save(path, optimize=True)
    else:
        img.save(path, optimize=True)
    return img.size
