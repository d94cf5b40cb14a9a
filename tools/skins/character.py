"""The explorer character: one parametric drawing used for every skin and every frame.

Units: the character stands in a 100 x 120 box, feet on GROUND_Y, centred on x = 50. The caller
scales the cairo context to pixels. Two views exist: "side" (three-quarter view facing right, for
walking on the map; flip it for the left) and "front" (the pose on show and the icon).
"""
import math
import sys
import os

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import (OUTLINE, shade, alpha, src, rrect, ellipse, circle, capsule,  # noqa: E402
                 star_path, rounded_poly, fill_stroke)

GROUND_Y = 110.5
HEAD_R = 25.0
LW = 2.3  # outline width in units


class Pose:
    def __init__(self, view="side", leg=0.0, arm=0.0, bob=0.0, tilt=0.0, blink=False,
                 pack=0.0, wave=None, squash=0.0, hand_far=0.0):
        self.view = view          # "side" | "front"
        self.leg = leg            # near leg swing, degrees (positive = forward)
        self.arm = arm            # near arm swing, degrees (positive = forward)
        self.bob = bob            # body lift in units (positive = up)
        self.tilt = tilt          # head tilt, degrees
        self.blink = blink
        self.pack = pack          # backpack lag in units
        self.wave = wave          # front view: raised arm angle in degrees, or None
        self.squash = squash      # breathing: 0..1 vertical squash of the torso
        self.hand_far = hand_far  # front view: swing of the non-waving arm


# ---------------------------------------------------------------- small parts

def _stroke(ctx, fill, w=LW):
    fill_stroke(ctx, fill, OUTLINE, w)


def _leg(ctx, hip, angle, look, far):
    pants = look["legs"]
    shoe = look["shoes"]
    if far:
        pants, shoe = shade(pants, -0.18), shade(shoe, -0.18)
    ctx.save()
    ctx.translate(*hip)
    ctx.rotate(math.radians(-angle))
    capsule(ctx, 0, 0, 0, 10.5, 4.6)
    _stroke(ctx, pants)
    # shoe points forward in the side view
    fwd = 2.2 if look["_view"] == "side" else 0.0
    ellipse(ctx, fwd, 12.6, 6.6, 4.3)
    _stroke(ctx, shoe)
    ellipse(ctx, fwd + 1.0, 11.2, 3.0, 1.3)
    src(ctx, alpha("#ffffff", 0.35))
    ctx.fill()
    ctx.restore()


def _arm(ctx, shoulder, angle, look, far, length=12.5):
    sleeve = look["shirt"] if not look.get("suit") else look["suit"]
    skin = look["skin"]
    if far:
        sleeve, skin = shade(sleeve, -0.18), shade(skin, -0.15)
    glove = look.get("gloves")
    ctx.save()
    ctx.translate(*shoulder)
    ctx.rotate(math.radians(-angle))
    capsule(ctx, 0, 0, 0, length, 4.3)
    _stroke(ctx, sleeve)
    circle(ctx, 0, length + 1.6, 4.7)
    _stroke(ctx, glove if glove else skin)
    ctx.restore()


def _torso_path(ctx, cx, top, bottom, squash):
    h = (bottom - top) * (1 - 0.04 * squash)
    top = bottom - h
    wt, wb = 13.5, 18.0  # half widths at shoulder and hip
    ctx.new_sub_path()
    ctx.move_to(cx - wt, top + 5)
    ctx.curve_to(cx - wt, top - 1, cx + wt, top - 1, cx + wt, top + 5)
    ctx.curve_to(cx + wb + 1, top + h * 0.55, cx + wb + 1, bottom, cx + 4, bottom)
    ctx.line_to(cx - 4, bottom)
    ctx.curve_to(cx - wb - 1, bottom, cx - wb - 1, top + h * 0.55, cx - wt, top + 5)
    ctx.close_path()


def _torso(ctx, look, pose, cx, top, bottom):
    shirt = look.get("suit") or look["shirt"]
    _torso_path(ctx, cx, top, bottom, pose.squash)
    src(ctx, shirt)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip_preserve()
    ctx.new_path()
    # trousers band
    ctx.rectangle(cx - 30, bottom - 6.5, 60, 10)
    src(ctx, look["legs"])
    ctx.fill()
    # belt
    if look.get("belt"):
        ctx.rectangle(cx - 30, bottom - 8.0, 60, 2.6)
        src(ctx, look["belt"])
        ctx.fill()
        if pose.view == "front":
            rrect(ctx, cx - 2.6, bottom - 9.0, 5.2, 4.6, 1.0)
            src(ctx, "#f6c945")
            ctx.fill()
    # a soft side shade gives volume without leaving the flat style
    ctx.rectangle(cx + 9, top - 5, 20, bottom - top + 10)
    src(ctx, alpha("#2a1f3d", 0.10))
    ctx.fill()
    if look.get("suit"):
        # space suit chest panel
        if pose.view == "front":
            rrect(ctx, cx - 6, top + 9, 12, 8, 2)
            _stroke(ctx, "#9fb3c8", 1.4)
            for i, c in enumerate(("#ff6b6b", "#ffd166", "#06d6a0")):
                circle(ctx, cx - 3.3 + i * 3.3, top + 13, 1.2)
                src(ctx, c)
                ctx.fill()
    elif look.get("stripe"):
        ctx.rectangle(cx - 30, top + 11, 60, 3.4)
        src(ctx, look["stripe"])
        ctx.fill()
    ctx.restore()
    _torso_path(ctx, cx, top, bottom, pose.squash)
    fill_stroke(ctx, None, OUTLINE, LW)


def _scarf(ctx, look, pose, cx, y):
    col = look.get("scarf")
    if not col:
        return
    rrect(ctx, cx - 14.5, y - 3.2, 29, 7.0, 3.5)
    _stroke(ctx, col)
    if pose.view == "front":
        # the hanging end
        ctx.save()
        ctx.translate(cx + 6, y + 2)
        ctx.rotate(math.radians(-8))
        rrect(ctx, -2.8, 0, 5.6, 11, 2.5)
        _stroke(ctx, shade(col, -0.08))
        ctx.restore()
    else:
        ctx.save()
        ctx.translate(cx - 11, y + 1)
        ctx.rotate(math.radians(35 + pose.pack * 6))
        rrect(ctx, -2.8, 0, 5.6, 11, 2.5)
        _stroke(ctx, shade(col, -0.08))
        ctx.restore()


def _cape(ctx, look, pose, cx, top, bottom):
    col = look.get("cape")
    if not col:
        return
    if pose.view == "front":
        ctx.move_to(cx - 13, top + 2)
        ctx.curve_to(cx - 24, bottom - 6, cx - 24, bottom + 2, cx - 20, bottom + 4)
        ctx.line_to(cx + 20, bottom + 4)
        ctx.curve_to(cx + 24, bottom + 2, cx + 24, bottom - 6, cx + 13, top + 2)
        ctx.close_path()
    else:
        sway = 3 + pose.pack * 2
        ctx.move_to(cx - 6, top + 1)
        ctx.curve_to(cx - 20 - sway, top + 14, cx - 26 - sway, bottom, cx - 24 - sway, bottom + 3)
        ctx.line_to(cx + 2, bottom + 1)
        ctx.close_path()
    _stroke(ctx, col)


def _backpack(ctx, look, pose, cx, top):
    col = look.get("pack")
    if not col:
        return
    if pose.view == "side":
        x, y = cx - 26, top + 3 - pose.pack
        rrect(ctx, x, y, 13, 22, 5)
        _stroke(ctx, col)
        rrect(ctx, x - 2.2, y + 11, 8, 9, 3)
        _stroke(ctx, shade(col, -0.12))
        # bedroll on top
        rrect(ctx, x - 1, y - 4.5, 15, 6.5, 3.2)
        _stroke(ctx, look.get("roll", "#8fb3d9"))


def _straps(ctx, look, pose, cx, top):
    col = look.get("pack")
    if not col or pose.view != "front":
        return
    for sx in (-1, 1):
        ctx.move_to(cx + sx * 8.5, top + 1)
        ctx.curve_to(cx + sx * 10, top + 8, cx + sx * 11, top + 14, cx + sx * 12, top + 19)
        src(ctx, OUTLINE)
        ctx.set_line_width(5.2)
        ctx.set_line_cap(1)
        ctx.stroke_preserve()
        src(ctx, shade(col, -0.05))
        ctx.set_line_width(2.4)
        ctx.stroke()


# ---------------------------------------------------------------- head

def _ear(ctx, look, x, y, k=1.0):
    ellipse(ctx, x, y, 4.3 * k, 5.6 * k)
    _stroke(ctx, look["skin"], LW * (0.8 if k < 1 else 1.0))
    ellipse(ctx, x, y + 0.4, 1.8 * k, 2.8 * k)
    src(ctx, shade(look["skin"], -0.16))
    ctx.fill()


def _hair_back(ctx, look, hx, hy, fx):
    style, col = look.get("hair"), look.get("hair_col", "#5a3b2e")
    if style in ("bob", "long"):
        low = 12 if style == "bob" else 22
        ctx.new_sub_path()
        ctx.arc(hx, hy, HEAD_R + 2.5, math.pi, 2 * math.pi)
        ctx.line_to(hx + HEAD_R + 2.5 - (fx * 0.8), hy + low)
        ctx.curve_to(hx + 18, hy + low + 5, hx - 18, hy + low + 5, hx - HEAD_R - 2.5, hy + low)
        ctx.close_path()
        _stroke(ctx, shade(col, -0.08))
    if style == "pony":
        if fx > 0:
            ctx.save()
            ctx.translate(hx - HEAD_R + 1, hy - 6)
            ctx.rotate(math.radians(25))
            ellipse(ctx, -5, 8, 7, 12)
            _stroke(ctx, shade(col, -0.08))
            ctx.restore()
        else:
            for sx in (-1, 1):
                ellipse(ctx, hx + sx * (HEAD_R + 3), hy + 4, 6.5, 10)
                _stroke(ctx, shade(col, -0.08))
    if style == "buns":
        for sx in (-1, 1):
            if fx > 0 and sx > 0:
                continue
            circle(ctx, hx + sx * 17 - fx * 0.6, hy - 20, 8)
            _stroke(ctx, shade(col, -0.05))


def _fringe(ctx, look, hx, hy, fx):
    style, col = look.get("hair"), look.get("hair_col", "#5a3b2e")
    if not style or style == "none":
        return
    ctx.save()
    circle(ctx, hx, hy, HEAD_R)
    ctx.clip()
    # hair cap: everything above a scalloped fringe line
    base = hy - 7
    ctx.move_to(hx - 40, hy - 40)
    ctx.line_to(hx + 40, hy - 40)
    ctx.line_to(hx + 40, base - 2)
    if style == "spiky":
        n, amp = 6, 6.0
    elif style == "curly":
        n, amp = 7, 3.5
    else:
        n, amp = 4, 4.5
    x0, x1 = hx + HEAD_R + 2, hx - HEAD_R - 2
    shift = fx * 0.8
    for i in range(n):
        xa = x0 + (x1 - x0) * i / n
        xb = x0 + (x1 - x0) * (i + 1) / n
        xm = (xa + xb) / 2
        yy = base + (6 if i in (0, n - 1) else 0) + (2 if fx > 0 and i < 2 else 0)
        if style == "spiky":
            ctx.line_to(xm + shift * 0.2, yy + amp)
            ctx.line_to(xb, yy)
        else:
            ctx.curve_to(xa, yy + amp * 1.3, xb, yy + amp * 1.3, xb, yy)
    ctx.line_to(hx - 40, base)
    ctx.close_path()
    src(ctx, col)
    ctx.fill()
    # shine
    ellipse(ctx, hx - 6 + fx * 0.5, hy - 19, 7, 2.2)
    src(ctx, alpha("#ffffff", 0.22))
    ctx.fill()
    ctx.restore()


def _face(ctx, look, pose, fcx, fcy, side):
    eye = look.get("eye_col", "#2b2240")
    ex_near, ex_far = (7.8, -6.5) if side else (8.5, -8.5)
    for k, ex in enumerate((ex_far, ex_near)):
        rx = 3.0 if not side or k == 1 else 2.6
        x, y = fcx + ex, fcy
        if pose.blink:
            ctx.move_to(x - rx - 0.5, y + 0.5)
            ctx.curve_to(x - rx, y + 2.6, x + rx, y + 2.6, x + rx + 0.5, y + 0.5)
            src(ctx, eye)
            ctx.set_line_width(1.8)
            ctx.set_line_cap(1)
            ctx.stroke()
        else:
            ellipse(ctx, x, y, rx, 4.1)
            src(ctx, eye)
            ctx.fill()
            circle(ctx, x + 0.9, y - 1.5, 1.25)
            src(ctx, "#ffffff")
            ctx.fill()
        # cheeks
        cx = x + (2.5 if ex > 0 else -2.5) + (1.0 if side else 0)
        ellipse(ctx, cx, y + 6.3, 3.6, 2.0)
        src(ctx, alpha(look.get("blush", "#ff7a8a"), 0.45))
        ctx.fill()
    # smile
    mx = fcx + (1.2 if side else 0)
    ctx.move_to(mx - 3.6, fcy + 6.0)
    ctx.curve_to(mx - 2.2, fcy + 9.4, mx + 2.2, fcy + 9.4, mx + 3.6, fcy + 6.0)
    src(ctx, eye)
    ctx.set_line_width(1.9)
    ctx.set_line_cap(1)
    ctx.stroke()
    if look.get("patch"):
        # pirate eye patch over the far eye
        x = fcx + ex_far
        ellipse(ctx, x, fcy, 4.2, 4.8)
        src(ctx, "#2b2240")
        ctx.fill()
        ctx.move_to(x - 3, fcy - 3.6)
        ctx.line_to(fcx + 16, fcy - 15)
        ctx.move_to(x - 3, fcy - 3.6)
        ctx.line_to(fcx - 20, fcy - 10)
        ctx.set_line_width(1.4)
        ctx.stroke()


def _head(ctx, look, pose, hx, hy):
    side = pose.view == "side"
    fx = 7.0 if side else 0.0
    hat = HATS.get(look.get("hat"))
    hood = look.get("hat") in HOODS
    if hat and hat[0]:
        hat[0](ctx, look, hx, hy, fx)
    if not hood:
        _hair_back(ctx, look, hx, hy, fx)
        if side:
            pass
        else:
            for sx in (-1, 1):
                _ear(ctx, look, hx + sx * (HEAD_R - 1.5), hy + 4)
    if hood:
        circle(ctx, hx + fx * 0.5, hy + 3.5, HEAD_R - 5.0)
    else:
        circle(ctx, hx, hy, HEAD_R)
    face_cy = hy + 2.5 if not hood else hy + 4.5
    _stroke(ctx, look["skin"])
    if side and not hood:
        _ear(ctx, look, hx - 19.0, hy + 5.0, 0.85)
    if not hood:
        _fringe(ctx, look, hx, hy, fx)
    _face(ctx, look, pose, hx + fx * (0.75 if hood else 1.0), face_cy, side)
    if hat and hat[1]:
        hat[1](ctx, look, hx, hy, fx)


# ---------------------------------------------------------------- hats
# Each hat is (back, front): back is drawn before the head, front after the face.

def _hat_col(look, i=0, default="#e85d5d"):
    cols = look.get("hat_col", [default])
    return cols[i] if i < len(cols) else cols[-1]


def pith_front(ctx, look, hx, hy, fx):
    c, band = _hat_col(look, 0), _hat_col(look, 1)
    cx = hx + fx * 0.35
    ellipse(ctx, cx, hy - 13, 34, 6.5)
    _stroke(ctx, shade(c, -0.1))
    ctx.new_sub_path()
    ctx.move_to(cx - 24, hy - 13)
    ctx.curve_to(cx - 24, hy - 42, cx + 24, hy - 42, cx + 24, hy - 13)
    ctx.close_path()
    _stroke(ctx, c)
    ctx.save()
    ctx.move_to(cx - 24, hy - 13)
    ctx.curve_to(cx - 24, hy - 42, cx + 24, hy - 42, cx + 24, hy - 13)
    ctx.close_path()
    ctx.clip()
    ctx.rectangle(cx - 30, hy - 20, 60, 7)
    src(ctx, band)
    ctx.fill()
    ellipse(ctx, cx - 8, hy - 31, 6, 3)
    src(ctx, alpha("#ffffff", 0.35))
    ctx.fill()
    ctx.restore()
    ctx.move_to(cx - 24, hy - 13)
    ctx.curve_to(cx - 24, hy - 42, cx + 24, hy - 42, cx + 24, hy - 13)
    fill_stroke(ctx, None, OUTLINE, LW)
    circle(ctx, cx, hy - 36.5, 2.8)
    _stroke(ctx, band, 1.6)


def beanie_front(ctx, look, hx, hy, fx):
    c, cuff = _hat_col(look, 0), _hat_col(look, 1)
    cx = hx + fx * 0.2
    ctx.new_sub_path()
    ctx.move_to(cx - 26, hy - 9)
    ctx.curve_to(cx - 27, hy - 44, cx + 27, hy - 44, cx + 26, hy - 9)
    ctx.close_path()
    _stroke(ctx, c)
    for i in range(-2, 3):
        ctx.move_to(cx + i * 8.5, hy - 14)
        ctx.line_to(cx + i * 7.0, hy - 30 + abs(i) * 3)
        src(ctx, shade(c, -0.14))
        ctx.set_line_width(1.6)
        ctx.stroke()
    rrect(ctx, cx - 27.5, hy - 16, 55, 10, 5)
    _stroke(ctx, cuff)
    circle(ctx, cx, hy - 40, 7)
    _stroke(ctx, cuff)


def cap_front(ctx, look, hx, hy, fx):
    c, visor = _hat_col(look, 0), _hat_col(look, 1)
    if fx > 0:
        ellipse(ctx, hx + 25, hy - 10.5, 15, 4.2)
        _stroke(ctx, visor)
    ctx.new_sub_path()
    ctx.move_to(hx - 26, hy - 8)
    ctx.curve_to(hx - 27, hy - 40, hx + 27, hy - 40, hx + 26, hy - 8)
    ctx.curve_to(hx + 10, hy - 12, hx - 10, hy - 12, hx - 26, hy - 8)
    ctx.close_path()
    _stroke(ctx, c)
    # front panel logo
    circle(ctx, hx + fx * 0.9, hy - 21, 4.2)
    _stroke(ctx, "#ffffff", 1.5)
    if fx == 0:
        ellipse(ctx, hx, hy - 9, 19, 5)
        _stroke(ctx, visor)
    circle(ctx, hx, hy - 33.5, 2.2)
    _stroke(ctx, visor, 1.4)


def cowboy_front(ctx, look, hx, hy, fx):
    c, band = _hat_col(look, 0), _hat_col(look, 1)
    cx = hx + fx * 0.3
    # brim curled up at both ends
    ctx.move_to(cx - 38, hy - 22)
    ctx.curve_to(cx - 30, hy - 6, cx + 30, hy - 6, cx + 38, hy - 22)
    ctx.curve_to(cx + 30, hy - 12, cx - 30, hy - 12, cx - 38, hy - 22)
    ctx.close_path()
    _stroke(ctx, shade(c, -0.1))
    ctx.move_to(cx - 19, hy - 13)
    ctx.curve_to(cx - 22, hy - 30, cx - 20, hy - 42, cx - 10, hy - 40)
    ctx.curve_to(cx - 4, hy - 36, cx + 4, hy - 36, cx + 10, hy - 40)
    ctx.curve_to(cx + 20, hy - 42, cx + 22, hy - 30, cx + 19, hy - 13)
    ctx.curve_to(cx + 8, hy - 10, cx - 8, hy - 10, cx - 19, hy - 13)
    ctx.close_path()
    _stroke(ctx, c)
    ctx.move_to(cx - 20, hy - 19)
    ctx.curve_to(cx - 8, hy - 16, cx + 8, hy - 16, cx + 20, hy - 19)
    ctx.line_to(cx + 20.5, hy - 14)
    ctx.curve_to(cx + 8, hy - 11, cx - 8, hy - 11, cx - 20.5, hy - 14)
    ctx.close_path()
    _stroke(ctx, band, 1.6)
    star_path(ctx, cx + fx * 0.5, hy - 15, 3.2, 1.4)
    src(ctx, "#ffd166")
    ctx.fill()


def ranger_front(ctx, look, hx, hy, fx):
    c, band = _hat_col(look, 0), _hat_col(look, 1)
    cx = hx + fx * 0.3
    ellipse(ctx, cx, hy - 14, 38, 7.5)
    _stroke(ctx, shade(c, -0.1))
    # pinched four-dent crown
    ctx.move_to(cx - 17, hy - 15)
    ctx.line_to(cx - 11, hy - 38)
    ctx.curve_to(cx - 6, hy - 44, cx + 6, hy - 44, cx + 11, hy - 38)
    ctx.line_to(cx + 17, hy - 15)
    ctx.curve_to(cx + 6, hy - 12, cx - 6, hy - 12, cx - 17, hy - 15)
    ctx.close_path()
    _stroke(ctx, c)
    ctx.move_to(cx, hy - 41)
    ctx.line_to(cx, hy - 26)
    src(ctx, shade(c, -0.2))
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.move_to(cx - 17.8, hy - 21)
    ctx.curve_to(cx - 6, hy - 18, cx + 6, hy - 18, cx + 17.8, hy - 21)
    ctx.line_to(cx + 17, hy - 15.5)
    ctx.curve_to(cx + 6, hy - 12.5, cx - 6, hy - 12.5, cx - 17, hy - 15.5)
    ctx.close_path()
    _stroke(ctx, band, 1.6)


def beret_front(ctx, look, hx, hy, fx):
    c = _hat_col(look, 0)
    ctx.save()
    ctx.translate(hx + 3 + fx * 0.2, hy - 21)
    ctx.rotate(math.radians(-10))
    ellipse(ctx, 0, 0, 27, 10.5)
    _stroke(ctx, c)
    ellipse(ctx, -6, -3.5, 8, 2.5)
    src(ctx, alpha("#ffffff", 0.25))
    ctx.fill()
    rrect(ctx, -1.6, -15, 3.2, 6.5, 1.5)
    _stroke(ctx, c, 1.6)
    ctx.restore()


def chef_front(ctx, look, hx, hy, fx):
    c = "#ffffff"
    cx = hx + fx * 0.25
    for dx, dy, r in ((-13, -36, 10.5), (13, -36, 10.5), (0, -42, 12)):
        circle(ctx, cx + dx, hy + dy, r)
        _stroke(ctx, c)
    rrect(ctx, cx - 19, hy - 36, 38, 22, 4)
    src(ctx, c)
    ctx.fill()
    ctx.move_to(cx - 19, hy - 33)
    ctx.line_to(cx - 19, hy - 14)
    ctx.move_to(cx + 19, hy - 33)
    ctx.line_to(cx + 19, hy - 14)
    src(ctx, OUTLINE)
    ctx.set_line_width(LW)
    ctx.stroke()
    rrect(ctx, cx - 21, hy - 19, 42, 8, 3.5)
    _stroke(ctx, "#eef1f6")
    for dx in (-8, 0, 8):
        ctx.move_to(cx + dx, hy - 30)
        ctx.line_to(cx + dx, hy - 22)
        src(ctx, "#dde3ee")
        ctx.set_line_width(1.4)
        ctx.stroke()


def headphones_front(ctx, look, hx, hy, fx):
    c, cup = _hat_col(look, 0), _hat_col(look, 1)
    ctx.new_sub_path()
    ctx.arc(hx - fx * 0.5, hy - 2, HEAD_R + 3, math.pi * 1.05, math.pi * 1.95)
    src(ctx, OUTLINE)
    ctx.set_line_width(7)
    ctx.set_line_cap(1)
    ctx.stroke_preserve()
    src(ctx, c)
    ctx.set_line_width(3.2)
    ctx.stroke()
    xs = (hx - 9.5,) if fx > 0 else (hx - HEAD_R - 1, hx + HEAD_R + 1)
    for x in xs:
        rrect(ctx, x - 5.5, hy - 6, 11, 15, 5)
        _stroke(ctx, cup)
        rrect(ctx, x - 3, hy - 3, 6, 9, 3)
        src(ctx, shade(cup, 0.3))
        ctx.fill()


def straw_front(ctx, look, hx, hy, fx):
    c, band = _hat_col(look, 0), _hat_col(look, 1)
    cx = hx + fx * 0.3
    ellipse(ctx, cx, hy - 16, 40, 8.5)
    _stroke(ctx, c)
    ellipse(ctx, cx, hy - 16, 33, 5.5)
    src(ctx, shade(c, -0.07))
    ctx.fill()
    ctx.move_to(cx - 19, hy - 17)
    ctx.curve_to(cx - 20, hy - 38, cx + 20, hy - 38, cx + 19, hy - 17)
    ctx.curve_to(cx + 8, hy - 14, cx - 8, hy - 14, cx - 19, hy - 17)
    ctx.close_path()
    _stroke(ctx, c)
    ctx.move_to(cx - 19.5, hy - 23)
    ctx.curve_to(cx - 8, hy - 19.5, cx + 8, hy - 19.5, cx + 19.5, hy - 23)
    ctx.line_to(cx + 19, hy - 17.5)
    ctx.curve_to(cx + 8, hy - 14.5, cx - 8, hy - 14.5, cx - 19, hy - 17.5)
    ctx.close_path()
    _stroke(ctx, band, 1.6)
    # a small flower on the band
    fxp = cx + 12 + fx * 0.3
    for k in range(5):
        a = k * 2 * math.pi / 5
        circle(ctx, fxp + 2.6 * math.cos(a), hy - 20 + 2.6 * math.sin(a), 2.2)
        src(ctx, "#ffffff")
        ctx.fill()
    circle(ctx, fxp, hy - 20, 1.6)
    src(ctx, "#ffd166")
    ctx.fill()


def wizard_front(ctx, look, hx, hy, fx):
    c, trim = _hat_col(look, 0), _hat_col(look, 1)
    cx = hx + fx * 0.3
    ellipse(ctx, cx, hy - 14, 35, 7)
    _stroke(ctx, shade(c, -0.12))
    ctx.move_to(cx - 20, hy - 15)
    ctx.curve_to(cx - 10, hy - 40, cx - 2, hy - 58, cx + 16, hy - 62)
    ctx.curve_to(cx + 8, hy - 52, cx + 10, hy - 36, cx + 20, hy - 15)
    ctx.curve_to(cx + 8, hy - 12, cx - 8, hy - 12, cx - 20, hy - 15)
    ctx.close_path()
    _stroke(ctx, c)
    star_path(ctx, cx - 3, hy - 30, 4.5, 2.0)
    src(ctx, trim)
    ctx.fill()
    star_path(ctx, cx + 8, hy - 22, 2.8, 1.2)
    ctx.fill()
    circle(ctx, cx + 16, hy - 62, 3.2)
    _stroke(ctx, trim, 1.6)


def tricorn_front(ctx, look, hx, hy, fx):
    c, trim = _hat_col(look, 0), _hat_col(look, 1)
    cx = hx + fx * 0.3
    pts = [(cx - 36, hy - 22), (cx, hy - 46), (cx + 36, hy - 22), (cx + 20, hy - 11), (cx, hy - 15),
           (cx - 20, hy - 11)]
    rounded_poly(ctx, pts, 6)
    _stroke(ctx, c)
    ctx.move_to(cx - 30, hy - 19)
    ctx.curve_to(cx - 20, hy - 12, cx - 10, hy - 16, cx, hy - 18)
    ctx.curve_to(cx + 10, hy - 16, cx + 20, hy - 12, cx + 30, hy - 19)
    src(ctx, trim)
    ctx.set_line_width(2.2)
    ctx.stroke()
    # skull badge, kept friendly
    circle(ctx, cx + fx * 0.4, hy - 28, 4.6)
    src(ctx, "#ffffff")
    ctx.fill()
    for dx in (-1.7, 1.7):
        circle(ctx, cx + fx * 0.4 + dx, hy - 28.5, 1.1)
        src(ctx, c)
        ctx.fill()


def viking_front(ctx, look, hx, hy, fx):
    c, horn = _hat_col(look, 0), _hat_col(look, 1)
    cx = hx + fx * 0.2
    for sx in (-1, 1):
        if fx > 0 and sx > 0:
            hxp = cx + 16
        else:
            hxp = cx + sx * 22
        ctx.move_to(hxp - sx * 4, hy - 20)
        ctx.curve_to(hxp + sx * 10, hy - 22, hxp + sx * 16, hy - 32, hxp + sx * 14, hy - 46)
        ctx.curve_to(hxp + sx * 8, hy - 36, hxp + sx * 2, hy - 30, hxp - sx * 4, hy - 30)
        ctx.close_path()
        _stroke(ctx, horn)
    ctx.new_sub_path()
    ctx.move_to(cx - 26, hy - 10)
    ctx.curve_to(cx - 27, hy - 44, cx + 27, hy - 44, cx + 26, hy - 10)
    ctx.close_path()
    _stroke(ctx, c)
    rrect(ctx, cx - 27, hy - 16, 54, 7.5, 3.5)
    _stroke(ctx, shade(c, -0.18))
    for k in range(-2, 3):
        circle(ctx, cx + k * 10, hy - 12.3, 1.2)
        src(ctx, shade(c, 0.5))
        ctx.fill()
    ellipse(ctx, cx - 8, hy - 30, 6, 3)
    src(ctx, alpha("#ffffff", 0.4))
    ctx.fill()


def party_front(ctx, look, hx, hy, fx):
    c, c2 = _hat_col(look, 0), _hat_col(look, 1)
    ctx.save()
    ctx.translate(hx + 4 + fx * 0.2, hy - 19)
    ctx.rotate(math.radians(12))
    ctx.move_to(-14, 0)
    ctx.line_to(0, -34)
    ctx.line_to(14, 0)
    ctx.curve_to(5, 3, -5, 3, -14, 0)
    ctx.close_path()
    src(ctx, c)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    for k in range(4):
        ctx.move_to(-20, -4 - k * 9)
        ctx.line_to(20, -10 - k * 9)
        src(ctx, c2)
        ctx.set_line_width(3.2)
        ctx.stroke()
    ctx.restore()
    ctx.move_to(-14, 0)
    ctx.line_to(0, -34)
    ctx.line_to(14, 0)
    ctx.curve_to(5, 3, -5, 3, -14, 0)
    ctx.close_path()
    fill_stroke(ctx, None, OUTLINE, LW)
    circle(ctx, 0, -35, 5)
    _stroke(ctx, "#ffffff")
    ctx.restore()


def grad_front(ctx, look, hx, hy, fx):
    c, tassel = _hat_col(look, 0), _hat_col(look, 1)
    cx = hx + fx * 0.3
    ctx.move_to(cx - 17, hy - 14)
    ctx.line_to(cx - 17, hy - 24)
    ctx.line_to(cx + 17, hy - 24)
    ctx.line_to(cx + 17, hy - 14)
    ctx.curve_to(cx + 6, hy - 11, cx - 6, hy - 11, cx - 17, hy - 14)
    ctx.close_path()
    _stroke(ctx, shade(c, -0.1))
    rounded_poly(ctx, [(cx - 34, hy - 27), (cx, hy - 37), (cx + 34, hy - 27), (cx, hy - 18)], 2.5)
    _stroke(ctx, c)
    circle(ctx, cx, hy - 27.5, 1.9)
    src(ctx, tassel)
    ctx.fill()
    ctx.move_to(cx, hy - 27.5)
    ctx.curve_to(cx + 14, hy - 27, cx + 22, hy - 24, cx + 22, hy - 14)
    src(ctx, tassel)
    ctx.set_line_width(1.6)
    ctx.stroke()
    rrect(ctx, cx + 19.6, hy - 15, 4.8, 8, 2)
    _stroke(ctx, tassel, 1.3)


def tophat_front(ctx, look, hx, hy, fx):
    c, band = _hat_col(look, 0), _hat_col(look, 1)
    cx = hx + fx * 0.3
    ellipse(ctx, cx, hy - 16, 29, 6)
    _stroke(ctx, shade(c, 0.1))
    ctx.move_to(cx - 16, hy - 18)
    ctx.line_to(cx - 18, hy - 52)
    ctx.curve_to(cx - 8, hy - 56, cx + 8, hy - 56, cx + 18, hy - 52)
    ctx.line_to(cx + 16, hy - 18)
    ctx.curve_to(cx + 6, hy - 15, cx - 6, hy - 15, cx - 16, hy - 18)
    ctx.close_path()
    _stroke(ctx, c)
    ctx.move_to(cx - 16.6, hy - 28)
    ctx.curve_to(cx - 6, hy - 25, cx + 6, hy - 25, cx + 16.6, hy - 28)
    ctx.line_to(cx + 16.2, hy - 21)
    ctx.curve_to(cx + 6, hy - 18, cx - 6, hy - 18, cx - 16.2, hy - 21)
    ctx.close_path()
    _stroke(ctx, band, 1.6)
    rrect(ctx, cx - 12, hy - 50, 4, 18, 2)
    src(ctx, alpha("#ffffff", 0.18))
    ctx.fill()


def crown_front(ctx, look, hx, hy, fx):
    c, gem = _hat_col(look, 0), _hat_col(look, 1)
    cx = hx + fx * 0.3
    pts = [(cx - 18, hy - 18), (cx - 21, hy - 40), (cx - 10, hy - 29), (cx, hy - 44), (cx + 10, hy - 29),
           (cx + 21, hy - 40), (cx + 18, hy - 18)]
    rounded_poly(ctx, pts, 2.5)
    _stroke(ctx, c)
    rrect(ctx, cx - 19, hy - 22, 38, 7, 3)
    _stroke(ctx, shade(c, -0.12), 1.8)
    for k, col in ((-1, "#4cc9f0"), (0, gem), (1, "#06d6a0")):
        circle(ctx, cx + k * 10, hy - 18.5, 2.1)
        src(ctx, col)
        ctx.fill()
    for x, y in ((cx - 21, hy - 40), (cx, hy - 44), (cx + 21, hy - 40)):
        circle(ctx, x, y, 2.6)
        _stroke(ctx, "#fff3b0", 1.4)


def sprout_front(ctx, look, hx, hy, fx):
    c = _hat_col(look, 0)
    bx = hx + fx * 0.2
    ctx.move_to(bx, hy - 24)
    ctx.curve_to(bx - 1, hy - 30, bx + 1, hy - 33, bx, hy - 36)
    src(ctx, OUTLINE)
    ctx.set_line_width(4.2)
    ctx.set_line_cap(1)
    ctx.stroke_preserve()
    src(ctx, shade(c, -0.15))
    ctx.set_line_width(1.8)
    ctx.stroke()
    for sx in (-1, 1):
        ctx.save()
        ctx.translate(bx, hy - 35)
        ctx.rotate(math.radians(-sx * 35))
        ctx.move_to(0, 0)
        ctx.curve_to(sx * 6, -8, sx * 15, -6, sx * 17, 0)
        ctx.curve_to(sx * 12, 5, sx * 5, 4, 0, 0)
        ctx.close_path()
        _stroke(ctx, c)
        ctx.restore()


def ninja_back(ctx, look, hx, hy, fx):
    c = _hat_col(look, 0)
    side = -1
    for k, ang in enumerate((18, -4)):
        ctx.save()
        ctx.translate(hx + side * (HEAD_R - 4) - fx * 0.4, hy - 11)
        ctx.rotate(math.radians(ang + (20 if fx > 0 else 0)))
        ctx.move_to(0, -2)
        ctx.curve_to(-8, -4, -14, 2, -22, -1 + k * 3)
        ctx.line_to(-21, 4 + k * 3)
        ctx.curve_to(-14, 6, -8, 3, 0, 3)
        ctx.close_path()
        _stroke(ctx, c)
        ctx.restore()


def ninja_front(ctx, look, hx, hy, fx):
    c, plate = _hat_col(look, 0), _hat_col(look, 1)
    ctx.save()
    circle(ctx, hx, hy, HEAD_R + 0.2)
    ctx.clip()
    ctx.move_to(hx - 30, hy - 16)
    ctx.curve_to(hx - 10, hy - 20, hx + 10, hy - 20, hx + 30, hy - 16)
    ctx.line_to(hx + 30, hy - 8)
    ctx.curve_to(hx + 10, hy - 12, hx - 10, hy - 12, hx - 30, hy - 8)
    ctx.close_path()
    _stroke(ctx, c)
    rrect(ctx, hx + fx - 7, hy - 18.5, 14, 7.5, 2)
    _stroke(ctx, plate, 1.4)
    ctx.restore()


def astro_front(ctx, look, hx, hy, fx):
    circle(ctx, hx, hy - 1, HEAD_R + 6)
    src(ctx, alpha("#bfe6ff", 0.28))
    ctx.fill_preserve()
    src(ctx, OUTLINE)
    ctx.set_line_width(LW)
    ctx.stroke()
    ctx.new_sub_path()
    ctx.arc(hx, hy - 1, HEAD_R + 2, math.radians(200), math.radians(250))
    src(ctx, alpha("#ffffff", 0.8))
    ctx.set_line_width(3)
    ctx.set_line_cap(1)
    ctx.stroke()
    circle(ctx, hx + 14, hy - 20, 1.8)
    src(ctx, alpha("#ffffff", 0.8))
    ctx.fill()
    rrect(ctx, hx - 21, hy + 22, 42, 8, 4)
    _stroke(ctx, "#dfe6ee")
    # antenna
    ctx.move_to(hx + 18, hy - 24)
    ctx.line_to(hx + 22, hy - 36)
    src(ctx, OUTLINE)
    ctx.set_line_width(1.8)
    ctx.stroke()
    circle(ctx, hx + 22, hy - 37, 2.8)
    _stroke(ctx, _hat_col(look, 0), 1.6)


# hoods: a big soft hood behind a smaller face
def _hood_back(ctx, look, hx, hy, fx, ears):
    c = _hat_col(look, 0)
    inner = _hat_col(look, 1)
    ears(ctx, c, inner, hx, hy, fx)
    circle(ctx, hx, hy, HEAD_R + 3)
    _stroke(ctx, c)
    # face opening rim
    circle(ctx, hx + fx * 0.5, hy + 3.5, HEAD_R - 2.0)
    src(ctx, shade(c, -0.14))
    ctx.fill()


def _bunny_ears(ctx, c, inner, hx, hy, fx):
    for sx, ang in ((-1, -12), (1, 14)):
        ctx.save()
        ctx.translate(hx + sx * 10 - fx * 0.4, hy - 20)
        ctx.rotate(math.radians(ang))
        ellipse(ctx, 0, -16, 7.5, 17)
        _stroke(ctx, c)
        ellipse(ctx, 0, -15, 3.6, 12)
        src(ctx, inner)
        ctx.fill()
        ctx.restore()


def _cat_ears(ctx, c, inner, hx, hy, fx):
    for sx in (-1, 1):
        x = hx + sx * 15 - fx * 0.3
        rounded_poly(ctx, [(x - 10, hy - 14), (x + sx * 4, hy - 38), (x + 10, hy - 14)], 3)
        _stroke(ctx, c)
        rounded_poly(ctx, [(x - 5, hy - 18), (x + sx * 3, hy - 32), (x + 5, hy - 18)], 2)
        src(ctx, inner)
        ctx.fill()


def _bear_ears(ctx, c, inner, hx, hy, fx):
    for sx in (-1, 1):
        x = hx + sx * 19 - fx * 0.3
        circle(ctx, x, hy - 20, 9)
        _stroke(ctx, c)
        circle(ctx, x, hy - 20, 4.8)
        src(ctx, inner)
        ctx.fill()


def _frog_eyes(ctx, c, inner, hx, hy, fx):
    pass


def frog_front(ctx, look, hx, hy, fx):
    c = _hat_col(look, 0)
    for sx in (-1, 1):
        x = hx + sx * 12 + fx * 0.6
        circle(ctx, x, hy - 24, 8.5)
        _stroke(ctx, c)
        circle(ctx, x, hy - 24.5, 5.6)
        src(ctx, "#ffffff")
        ctx.fill()
        circle(ctx, x + 1 + fx * 0.15, hy - 24, 3.0)
        src(ctx, "#2b2240")
        ctx.fill()


def _hood(ears):
    return lambda ctx, look, hx, hy, fx: _hood_back(ctx, look, hx, hy, fx, ears)


HATS = {
    "pith": (None, pith_front),
    "beanie": (None, beanie_front),
    "cap": (None, cap_front),
    "cowboy": (None, cowboy_front),
    "ranger": (None, ranger_front),
    "beret": (None, beret_front),
    "chef": (None, chef_front),
    "headphones": (None, headphones_front),
    "straw": (None, straw_front),
    "wizard": (None, wizard_front),
    "tricorn": (None, tricorn_front),
    "viking": (None, viking_front),
    "party": (None, party_front),
    "grad": (None, grad_front),
    "tophat": (None, tophat_front),
    "crown": (None, crown_front),
    "sprout": (None, sprout_front),
    "ninja": (ninja_back, ninja_front),
    "astro": (None, astro_front),
    "bunny": (_hood(_bunny_ears), None),
    "cat": (_hood(_cat_ears), None),
    "bear": (_hood(_bear_ears), None),
    "frog": (_hood(_frog_eyes), frog_front),
}
HOODS = {"bunny", "cat", "bear", "frog"}


# ---------------------------------------------------------------- whole figure

def draw(ctx, look, pose):
    look = dict(look)
    look["_view"] = pose.view
    cx = 50.0
    lift = pose.bob
    hip_y = 93.5 - lift
    t_top, t_bot = 66.0 - lift, 96.5 - lift
    head_x, head_y = cx + (1.5 if pose.view == "side" else 0.0), 45.0 - lift * 1.15
    if pose.view == "side":
        sh_far, sh_near = (cx - 3, t_top + 7), (cx + 2, t_top + 7)
        _arm(ctx, sh_far, -pose.arm, look, True)
        _cape(ctx, look, pose, cx, t_top, t_bot)
        _backpack(ctx, look, pose, cx, t_top)
        _leg(ctx, (cx - 1.5, hip_y), -pose.leg, look, True)
        _leg(ctx, (cx + 1.5, hip_y), pose.leg, look, False)
        _torso(ctx, look, pose, cx, t_top, t_bot)
        _scarf(ctx, look, pose, cx, t_top + 3.5)
        ctx.save()
        ctx.translate(head_x, head_y + 18)
        ctx.rotate(math.radians(pose.tilt))
        ctx.translate(-head_x, -(head_y + 18))
        _head(ctx, look, pose, head_x, head_y)
        ctx.restore()
        _arm(ctx, sh_near, pose.arm, look, False)
    else:
        _cape(ctx, look, pose, cx, t_top, t_bot)
        for sx in (-1, 1):
            _leg(ctx, (cx + sx * 7.5, hip_y), 0, look, False)
        _torso(ctx, look, pose, cx, t_top, t_bot)
        _straps(ctx, look, pose, cx, t_top)
        # left arm hangs (swing small), right arm may wave
        _arm(ctx, (cx - 13.5, t_top + 7), -12 - pose.hand_far, look, False)
        if pose.wave is None:
            _arm(ctx, (cx + 13.5, t_top + 7), 12 + pose.hand_far, look, False)
        _scarf(ctx, look, pose, cx, t_top + 3.5)
        ctx.save()
        ctx.translate(head_x, head_y + 18)
        ctx.rotate(math.radians(pose.tilt))
        ctx.translate(-head_x, -(head_y + 18))
        _head(ctx, look, pose, head_x, head_y)
        ctx.restore()
        if pose.wave is not None:
            _arm(ctx, (cx + 13.5, t_top + 7), pose.wave, look, False)
