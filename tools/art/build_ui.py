#!/usr/bin/env python3
"""Draws the UI art: buttons, panels, icons, rewards, particles, nodes, backgrounds.

usage: build_ui.py ASSETS_DIR [REVIEW_DIR]
Writes ASSETS_DIR/UI/**.png, ASSETS_DIR/UI/slices.json (9-slice borders) and ASSETS_DIR/UI/README.md,
and a contact sheet into REVIEW_DIR when given.

Style rules that keep everything one game: objects (coin, gift, trophy, lock, stars, medals, pin)
are stickers with the plum outline the characters use; buttons and panels are flat with a darker
bottom lip and a soft top gloss; glyphs are plain white so they sit on any button or can be tinted.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cairo  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402

from kit import (OUTLINE, shade, alpha, src, rrect, ellipse, circle, capsule,  # noqa: E402
                 star_path, rounded_poly, fill_stroke, vgrad, surface, to_image, save_png)
import glyphs  # noqa: E402

# Deep enough that white letters on them read at 3.5:1 or more (large text needs 3:1): the
# buttons' labels, the level points' numbers and the progress bars' shares are white.
COLORS = {
    "Blue": "#3284ff",
    "Green": "#2f9b55",
    "Orange": "#c46600",
    "Red": "#e83a48",
    "Purple": "#8f6bff",
    "Yellow": "#ffc93c",
    "Pink": "#ff2a92",
    "Teal": "#1d969c",
    "Grey": "#7888a8",
}
GOLD = "#ffc93c"
WHITE = "#ffffff"

ITEMS = []


def add(name, w, h, fn, desc, slices=None, quantize=True, units=None):
    """Register one image. fn(ctx) draws in a units box (default: the pixel box) scaled to w x h."""
    ITEMS.append(dict(name=name, w=w, h=h, fn=fn, desc=desc, slices=slices, quantize=quantize,
                      units=units or (w, h)))


def render_item(it):
    s, ctx = surface(it["w"], it["h"])
    ctx.scale(it["w"] / it["units"][0], it["h"] / it["units"][1])
    it["fn"](ctx)
    return to_image(s)


def ow(k=1.0):
    return 4.6 * k


def sticker(ctx, fill, k=1.0):
    fill_stroke(ctx, fill, OUTLINE, ow(k))


# ================================================================= buttons and panels

def lip_rect(ctx, x, y, w, h, r, color, lip, gloss=True, grad=True):
    rrect(ctx, x, y + lip, w, h - lip, r)
    src(ctx, shade(color, -0.28))
    ctx.fill()
    rrect(ctx, x, y, w, h - lip, r)
    if grad:
        ctx.set_source(vgrad(y, y + h - lip, shade(color, 0.10), color))
    else:
        src(ctx, color)
    ctx.fill()
    if gloss:
        rrect(ctx, x + r * 0.45, y + lip * 0.55, w - r * 0.9, min(r * 0.62, (h - lip) * 0.32), r * 0.4)
        src(ctx, alpha(WHITE, 0.24))
        ctx.fill()


def button(color):
    def fn(ctx):
        lip_rect(ctx, 0, 0, 192, 128, 38, color, 11)
    return fn


def circle_button(color, size=160):
    def fn(ctx):
        lip = size * 0.07
        r = size / 2
        ellipse(ctx, r, r + lip / 2, r, r - lip / 2)
        src(ctx, shade(color, -0.28))
        ctx.fill()
        ellipse(ctx, r, r - lip / 2, r, r - lip / 2)
        ctx.set_source(vgrad(0, size - lip, shade(color, 0.12), color))
        ctx.fill()
        ellipse(ctx, r, r * 0.48, r * 0.56, r * 0.24)
        src(ctx, alpha(WHITE, 0.24))
        ctx.fill()
    return fn


def panel(ctx):
    rrect(ctx, 0, 10, 256, 246, 56)
    src(ctx, "#d3daea")
    ctx.fill()
    rrect(ctx, 0, 0, 256, 246, 56)
    src(ctx, WHITE)
    ctx.fill()


def panel_header(color):
    def fn(ctx):
        ctx.move_to(0, 128)
        ctx.line_to(0, 56)
        ctx.arc(56, 56, 56, math.pi, 1.5 * math.pi)
        ctx.arc(200, 56, 56, 1.5 * math.pi, 2 * math.pi)
        ctx.line_to(256, 128)
        ctx.close_path()
        ctx.set_source(vgrad(0, 128, shade(color, 0.1), color))
        ctx.fill()
        rrect(ctx, 30, 10, 196, 26, 13)
        src(ctx, alpha(WHITE, 0.2))
        ctx.fill()
        ctx.rectangle(0, 118, 256, 10)
        src(ctx, shade(color, -0.2))
        ctx.fill()
    return fn


def panel_inner(ctx):
    rrect(ctx, 0, 0, 128, 128, 30)
    src(ctx, "#e6ebf5")
    ctx.fill()
    rrect(ctx, 0, 6, 128, 122, 30)
    src(ctx, "#eef2fa")
    ctx.fill()


def card(color, lipc):
    def fn(ctx):
        rrect(ctx, 0, 10, 192, 182, 40)
        src(ctx, lipc)
        ctx.fill()
        rrect(ctx, 0, 0, 192, 182, 40)
        src(ctx, color)
        ctx.fill()
    return fn


def counter(ctx):
    rrect(ctx, 0, 0, 192, 88, 44)
    src(ctx, alpha("#1c1530", 0.32))
    ctx.fill()


def navbar(ctx):
    # white bar with rounded top corners and a soft shadow above it
    for i in range(12):
        rrect(ctx, 0, 12 - i, 256, 192, 60)
        src(ctx, alpha("#2a1f3d", 0.012 * (12 - i) / 2))
        ctx.fill()
    ctx.move_to(0, 192)
    ctx.line_to(0, 72)
    ctx.arc(60, 72, 60, math.pi, 1.5 * math.pi)
    ctx.arc(196, 72, 60, 1.5 * math.pi, 2 * math.pi)
    ctx.line_to(256, 192)
    ctx.close_path()
    src(ctx, WHITE)
    ctx.fill()


def tab_active(ctx):
    rrect(ctx, 0, 0, 192, 128, 40)
    src(ctx, "#e4efff")
    ctx.fill()
    rrect(ctx, 56, 112, 80, 10, 5)
    src(ctx, COLORS["Blue"])
    ctx.fill()


def skin_slot(fill, border, lipc, glow=False):
    def fn(ctx):
        rrect(ctx, 0, 10, 192, 182, 40)
        src(ctx, lipc)
        ctx.fill()
        rrect(ctx, 0, 0, 192, 182, 40)
        src(ctx, border)
        ctx.fill()
        rrect(ctx, 9, 9, 174, 164, 32)
        src(ctx, fill)
        ctx.fill()
        if glow:
            rrect(ctx, 9, 9, 174, 60, 32)
            src(ctx, alpha(WHITE, 0.35))
            ctx.fill()
    return fn


def toggle_track(color):
    def fn(ctx):
        rrect(ctx, 0, 0, 176, 96, 48)
        src(ctx, shade(color, -0.18))
        ctx.fill()
        rrect(ctx, 0, 5, 176, 91, 45)
        src(ctx, color)
        ctx.fill()
    return fn


def toggle_knob(ctx):
    circle(ctx, 44, 46, 38)
    src(ctx, alpha("#2a1f3d", 0.18))
    ctx.fill()
    circle(ctx, 44, 42, 38)
    src(ctx, "#e9edf5")
    ctx.fill()
    circle(ctx, 44, 39, 35)
    src(ctx, WHITE)
    ctx.fill()


def progress_frame(ctx):
    rrect(ctx, 0, 0, 96, 48, 24)
    src(ctx, "#3b2f4f")
    ctx.fill()
    rrect(ctx, 5, 5, 86, 38, 19)
    src(ctx, "#d9dfec")
    ctx.fill()
    rrect(ctx, 5, 5, 86, 10, 5)
    src(ctx, alpha("#2a1f3d", 0.12))
    ctx.fill()


def progress_fill(color):
    def fn(ctx):
        rrect(ctx, 0, 0, 86, 38, 19)
        src(ctx, shade(color, -0.15) if color != WHITE else WHITE)
        ctx.fill()
        rrect(ctx, 0, 0, 86, 32, 16)
        src(ctx, color)
        ctx.fill()
        rrect(ctx, 12, 6, 62, 8, 4)
        src(ctx, alpha(WHITE, 0.4 if color != WHITE else 0.0))
        ctx.fill()
    return fn


def white_px(ctx):
    ctx.rectangle(0, 0, 4, 4)
    src(ctx, WHITE)
    ctx.fill()


def white_rounded(ctx):
    rrect(ctx, 0, 0, 64, 64, 24)
    src(ctx, WHITE)
    ctx.fill()


def white_circle(ctx):
    circle(ctx, 64, 64, 64)
    src(ctx, WHITE)
    ctx.fill()


def ribbon(color):
    def fn(ctx):
        dark = shade(color, -0.3)
        mid = shade(color, -0.15)
        # tails behind the band, with a folded notch
        for sx in (-1, 1):
            x_out = 0 if sx < 0 else 512
            x_in = 92 if sx < 0 else 420
            pts = [(x_in, 52), (x_out, 52), (x_out + (-sx) * -0 + (34 if sx < 0 else -34), 100),
                   (x_out, 148), (x_in, 148)]
            rounded_poly(ctx, pts, 6)
            sticker(ctx, mid)
            rounded_poly(ctx, [(x_in, 128), (x_in + (-34 if sx > 0 else 34), 148), (x_in, 148)], 2)
            sticker(ctx, dark)
        rrect(ctx, 56, 14, 400, 114, 18)
        sticker(ctx, color)
        rrect(ctx, 74, 26, 364, 22, 11)
        src(ctx, alpha(WHITE, 0.22))
        ctx.fill()
    return fn


# ================================================================= reward objects

def coin(ctx):
    # units 100
    circle(ctx, 50, 52, 44)
    sticker(ctx, "#e8951c")
    circle(ctx, 50, 48, 44)
    ctx.set_source(vgrad(4, 92, "#ffe066", "#ffb627"))
    ctx.fill()
    circle(ctx, 50, 48, 33)
    src(ctx, "#f5a623")
    ctx.fill()
    circle(ctx, 50, 50, 31)
    src(ctx, "#ffcf3f")
    ctx.fill()
    star_path(ctx, 50, 51, 20, 9, round_=2.5)
    src(ctx, "#f09a1a")
    ctx.fill()
    star_path(ctx, 50, 49, 20, 9, round_=2.5)
    src(ctx, "#fff1a6")
    ctx.fill()
    circle(ctx, 50, 52, 44)
    fill_stroke(ctx, None, OUTLINE, ow())
    ctx.new_sub_path()
    ctx.arc(50, 48, 37, math.radians(200), math.radians(250))
    src(ctx, alpha(WHITE, 0.75))
    ctx.set_line_width(5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def bulb(ctx):
    # units 100: glass, base and a few rays
    for a in (-150, -110, -70, -30):
        r = math.radians(a)
        capsule(ctx, 50 + 41 * math.cos(r), 40 + 41 * math.sin(r), 50 + 47 * math.cos(r), 40 + 47 * math.sin(r),
                2.6)
        src(ctx, "#ffd84d")
        ctx.fill()
    rrect(ctx, 36, 66, 28, 22, 7)
    sticker(ctx, "#aab4c8")
    for y in (72, 79):
        ctx.move_to(37, y)
        ctx.line_to(63, y)
        src(ctx, OUTLINE)
        ctx.set_line_width(2.6)
        ctx.stroke()
    rrect(ctx, 42, 86, 16, 7, 3.5)
    sticker(ctx, "#7b8599", 0.8)

    def glass():
        ctx.new_sub_path()
        ctx.arc(50, 40, 27, math.radians(145), math.radians(35))
        ctx.curve_to(73, 55, 64, 60, 63, 68)
        ctx.line_to(37, 68)
        ctx.curve_to(36, 60, 27, 55, 27.9, 55.5)
        ctx.close_path()
    glass()
    ctx.set_source(vgrad(12, 68, "#fff4a8", "#ffc93c"))
    ctx.fill()
    glass()
    fill_stroke(ctx, None, OUTLINE, ow())
    ctx.move_to(44, 66)
    ctx.curve_to(42, 52, 46, 46, 50, 50)
    ctx.curve_to(54, 46, 58, 52, 56, 66)
    src(ctx, "#f08a24")
    ctx.set_line_width(2.6)
    ctx.stroke()
    ellipse(ctx, 40, 30, 6, 9)
    src(ctx, alpha(WHITE, 0.8))
    ctx.fill()


def trophy(ctx):
    # units 100
    for sx in (-1, 1):
        ctx.new_sub_path()
        ctx.arc(50 + sx * 27, 34, 11, 0, 2 * math.pi)
        src(ctx, OUTLINE)
        ctx.set_line_width(10)
        ctx.stroke()
        ctx.new_sub_path()
        ctx.arc(50 + sx * 27, 34, 11, 0, 2 * math.pi)
        src(ctx, "#f5a623")
        ctx.set_line_width(4.2)
        ctx.stroke()
    rrect(ctx, 28, 80, 44, 14, 4)
    sticker(ctx, "#8f6bff")
    rrect(ctx, 38, 70, 24, 12, 3)
    sticker(ctx, "#f5a623")
    rrect(ctx, 45, 58, 10, 14, 2)
    sticker(ctx, "#f5a623")
    ctx.move_to(24, 14)
    ctx.line_to(76, 14)
    ctx.curve_to(76, 46, 66, 62, 50, 62)
    ctx.curve_to(34, 62, 24, 46, 24, 14)
    ctx.close_path()
    ctx.set_source(vgrad(14, 62, "#ffe066", "#ffb627"))
    ctx.fill_preserve()
    src(ctx, OUTLINE)
    ctx.set_line_width(ow())
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    star_path(ctx, 50, 36, 11, 5, round_=1.5)
    src(ctx, "#fff1a6")
    ctx.fill()
    rrect(ctx, 31, 18, 6, 26, 3)
    src(ctx, alpha(WHITE, 0.55))
    ctx.fill()
    rrect(ctx, 36, 84, 28, 6, 2)
    src(ctx, alpha(WHITE, 0.3))
    ctx.fill()


def gift_box_part(color, ribbon_c):
    def fn(ctx):
        # box body, units 100; lid sits on top at y 26..44
        rrect(ctx, 16, 42, 68, 50, 6)
        sticker(ctx, color)
        ctx.rectangle(16, 42, 68, 8)
        src(ctx, alpha("#2a1f3d", 0.14))
        ctx.fill()
        ctx.rectangle(43, 42, 14, 50)
        src(ctx, ribbon_c)
        ctx.fill()
        rrect(ctx, 16, 42, 68, 50, 6)
        fill_stroke(ctx, None, OUTLINE, ow())
        ctx.move_to(43, 44)
        ctx.line_to(43, 90)
        ctx.move_to(57, 44)
        ctx.line_to(57, 90)
        src(ctx, OUTLINE)
        ctx.set_line_width(2.2)
        ctx.stroke()
    return fn


def gift_lid_part(color, ribbon_c):
    def fn(ctx):
        for sx in (-1, 1):
            ctx.save()
            ctx.translate(50 + sx * 12, 22)
            ctx.rotate(sx * 0.45)
            ellipse(ctx, 0, 0, 14, 8.5)
            sticker(ctx, ribbon_c)
            ellipse(ctx, sx * 2, 0, 5, 3)
            src(ctx, shade(ribbon_c, -0.25))
            ctx.fill()
            ctx.restore()
        rrect(ctx, 10, 28, 80, 18, 5)
        sticker(ctx, shade(color, 0.08))
        ctx.rectangle(43, 28, 14, 18)
        src(ctx, ribbon_c)
        ctx.fill()
        rrect(ctx, 10, 28, 80, 18, 5)
        fill_stroke(ctx, None, OUTLINE, ow())
        circle(ctx, 50, 26, 6)
        sticker(ctx, ribbon_c, 0.8)
        rrect(ctx, 16, 31, 22, 5, 2.5)
        src(ctx, alpha(WHITE, 0.35))
        ctx.fill()
    return fn


def gift_closed(color, ribbon_c):
    def fn(ctx):
        gift_box_part(color, ribbon_c)(ctx)
        gift_lid_part(color, ribbon_c)(ctx)
    return fn


def gift_open(color, ribbon_c):
    def fn(ctx):
        # glow rising from the open box
        g = cairo.RadialGradient(50, 44, 2, 50, 44, 46)
        g.add_color_stop_rgba(0, 1, 0.95, 0.6, 0.9)
        g.add_color_stop_rgba(1, 1, 0.95, 0.6, 0.0)
        ctx.set_source(g)
        ctx.rectangle(0, 0, 100, 60)
        ctx.fill()
        for a in range(-150, -20, 26):
            r = math.radians(a)
            ctx.move_to(50, 44)
            ctx.line_to(50 + 48 * math.cos(r - 0.08), 44 + 48 * math.sin(r - 0.08))
            ctx.line_to(50 + 48 * math.cos(r + 0.08), 44 + 48 * math.sin(r + 0.08))
            ctx.close_path()
            src(ctx, alpha("#fff1a6", 0.55))
            ctx.fill()
        gift_box_part(color, ribbon_c)(ctx)
        ellipse(ctx, 50, 44, 30, 3.5)
        src(ctx, shade(color, -0.35))
        ctx.fill()
        ctx.save()
        ctx.translate(71, 30)
        ctx.rotate(0.5)
        ctx.scale(0.66, 0.66)
        ctx.translate(-50, -36)
        gift_lid_part(color, ribbon_c)(ctx)
        ctx.restore()
    return fn


def lock_sticker(ctx):
    ctx.new_sub_path()
    ctx.arc(50, 42, 20, math.pi, 0)
    ctx.line_to(70, 50)
    ctx.move_to(30, 50)
    ctx.line_to(30, 42)
    src(ctx, OUTLINE)
    ctx.set_line_width(15)
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    ctx.stroke()
    ctx.new_sub_path()
    ctx.arc(50, 42, 20, math.pi, 0)
    ctx.line_to(70, 52)
    ctx.move_to(30, 52)
    ctx.line_to(30, 42)
    src(ctx, "#c0c9d9")
    ctx.set_line_width(6.5)
    ctx.stroke()
    rrect(ctx, 18, 46, 64, 46, 10)
    sticker(ctx, "#ffc93c")
    rrect(ctx, 18, 80, 64, 12, 8)
    src(ctx, alpha("#c46b00", 0.25))
    ctx.fill()
    rrect(ctx, 24, 51, 52, 8, 4)
    src(ctx, alpha(WHITE, 0.4))
    ctx.fill()
    circle(ctx, 50, 64, 6.5)
    src(ctx, OUTLINE)
    ctx.fill()
    rounded_poly(ctx, [(46, 66), (54, 66), (56, 80), (44, 80)], 2)
    ctx.fill()
    rrect(ctx, 18, 46, 64, 46, 10)
    fill_stroke(ctx, None, OUTLINE, ow())


def star_filled(ctx):
    star_path(ctx, 50, 55, 46, 22, round_=6)
    sticker(ctx, "#f5a623")
    star_path(ctx, 50, 52, 40, 19, round_=5)
    ctx.set_source(vgrad(12, 90, "#ffe36b", "#ffbf2e"))
    ctx.fill()
    ellipse(ctx, 38, 38, 6, 4)
    src(ctx, alpha(WHITE, 0.75))
    ctx.fill()


def star_empty(ctx):
    star_path(ctx, 50, 55, 46, 22, round_=6)
    sticker(ctx, "#b9c3d6")
    star_path(ctx, 50, 57, 38, 18, round_=5)
    src(ctx, "#a3aec4")
    ctx.fill()


MEDALS = {"Gold": ("#ffd84d", "#f0a020", "#e84d5b"), "Silver": ("#eef2f7", "#a9b4c6", "#3f8cff"),
          "Bronze": ("#f4b27a", "#c46b3c", "#3ec46d")}


def medal(kind, number):
    face, rim, band = MEDALS[kind]

    def fn(ctx):
        for sx in (-1, 1):
            rounded_poly(ctx, [(50 + sx * 4, 50), (50 + sx * 30, 6), (50 + sx * 14, 6), (50 - sx * 8, 42)], 3)
            sticker(ctx, band if sx < 0 else shade(band, -0.15))
        circle(ctx, 50, 64, 32)
        sticker(ctx, rim)
        circle(ctx, 50, 63, 24)
        src(ctx, face)
        ctx.fill()
        ctx.new_sub_path()
        ctx.arc(50, 63, 24, math.radians(200), math.radians(250))
        src(ctx, alpha(WHITE, 0.8))
        ctx.set_line_width(3.5)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
        ctx.select_font_face("Quicksand", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(32)
        t = str(number)
        ext = ctx.text_extents(t)
        ctx.move_to(50 - ext.width / 2 - ext.x_bearing, 65 - ext.height / 2 - ext.y_bearing)
        ctx.text_path(t)
        src(ctx, shade(rim, -0.15))
        ctx.fill()
    return fn


def map_pin(ctx):
    ellipse(ctx, 50, 92, 16, 5)
    src(ctx, alpha("#2a1f3d", 0.25))
    ctx.fill()
    ctx.move_to(50, 90)
    ctx.curve_to(40, 72, 18, 58, 18, 38)
    ctx.arc(50, 38, 32, math.pi, 2 * math.pi)
    ctx.curve_to(82, 58, 60, 72, 50, 90)
    ctx.close_path()
    sticker(ctx, "#ff5a66")
    circle(ctx, 50, 38, 13)
    sticker(ctx, WHITE, 0.7)
    ellipse(ctx, 34, 26, 5, 8)
    src(ctx, alpha(WHITE, 0.45))
    ctx.fill()


def ad_badge(ctx):
    # units 112 x 80
    rrect(ctx, 4, 8, 104, 68, 18)
    src(ctx, shade("#ff9a2e", -0.3))
    ctx.fill()
    rrect(ctx, 4, 4, 104, 66, 18)
    sticker(ctx, "#ff9a2e")
    ctx.save()
    ctx.translate(20, 1)
    ctx.scale(0.72, 0.72)
    draw_glyph(ctx, glyphs.video, WHITE)
    ctx.restore()


# ================================================================= alert icons and nodes

def badge_circle(color, glyph, glyph_scale=0.56):
    def fn(ctx):
        circle(ctx, 50, 53, 44)
        src(ctx, shade(color, -0.3))
        ctx.fill()
        circle(ctx, 50, 50, 44)
        sticker(ctx, color)
        ellipse(ctx, 50, 27, 26, 10)
        src(ctx, alpha(WHITE, 0.22))
        ctx.fill()
        k = glyph_scale
        ctx.save()
        ctx.translate(50 - 50 * k, 52 - 50 * k)
        ctx.scale(k, k)
        ctx.translate(0, 4)
        draw_glyph(ctx, glyph, alpha("#2a1f3d", 0.25))
        ctx.translate(0, -4)
        draw_glyph(ctx, glyph, WHITE)
        ctx.restore()
    return fn


def spinner(ctx):
    n = 12
    for i in range(n):
        a = 2 * math.pi * i / n - math.pi / 2
        r = 6.5 - 3.0 * (i / n)
        circle(ctx, 50 + 36 * math.cos(a), 50 + 36 * math.sin(a), r + 2)
        src(ctx, alpha(WHITE, 1.0 - 0.8 * i / n))
        ctx.fill()


def node(kind):
    def fn(ctx):
        if kind == "Current":
            circle(ctx, 50, 50, 48)
            src(ctx, alpha("#ffc93c", 0.35))
            ctx.fill()
            badge_circle("#ff9a2e", glyphs.star, 0.5)(ctx)
        elif kind == "Done":
            ctx.translate(10, 10)
            ctx.scale(0.8, 0.8)
            badge_circle("#3ec46d", glyphs.check, 0.52)(ctx)
        else:
            ctx.translate(10, 10)
            ctx.scale(0.8, 0.8)
            badge_circle("#aab4c8", glyphs.lock, 0.48)(ctx)
    return fn


# ================================================================= particles and effects

def sparkle(ctx):
    # units 64: four-point twinkle with a soft halo
    g = cairo.RadialGradient(32, 32, 0, 32, 32, 30)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.7)
    g.add_color_stop_rgba(0.3, 1, 1, 1, 0.25)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.paint()
    ctx.move_to(32, 2)
    for (x, y), (cx, cy) in (((62, 32), (35, 29)), ((32, 62), (35, 35)), ((2, 32), (29, 35)),
                             ((32, 2), (29, 29))):
        ctx.curve_to(cx, cy, cx, cy, x, y)
    ctx.close_path()
    src(ctx, WHITE)
    ctx.fill()


def particle_star(ctx):
    g = cairo.RadialGradient(32, 34, 0, 32, 34, 32)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.35)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.paint()
    star_path(ctx, 32, 34, 24, 11, round_=3)
    src(ctx, WHITE)
    ctx.fill()


def glow(size):
    def fn(ctx):
        r = size / 2
        g = cairo.RadialGradient(r, r, 0, r, r, r)
        g.add_color_stop_rgba(0, 1, 1, 1, 1)
        g.add_color_stop_rgba(0.35, 1, 1, 1, 0.55)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(g)
        ctx.paint()
    return fn


def paint_drop(ctx):
    # solid core with a short smooth edge, so a growing drop looks like liquid, not a blur
    g = cairo.RadialGradient(128, 128, 0, 128, 128, 128)
    for t, a in ((0, 1), (0.80, 1), (0.88, 0.85), (0.94, 0.45), (1.0, 0)):
        g.add_color_stop_rgba(t, 1, 1, 1, a)
    ctx.set_source(g)
    ctx.paint()


def shine(ctx):
    n = 14
    g = cairo.RadialGradient(256, 256, 20, 256, 256, 256)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.9)
    g.add_color_stop_rgba(0.6, 1, 1, 1, 0.35)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    for i in range(n):
        a = 2 * math.pi * i / n
        ctx.move_to(256, 256)
        ctx.line_to(256 + 256 * math.cos(a - 0.09), 256 + 256 * math.sin(a - 0.09))
        ctx.line_to(256 + 256 * math.cos(a + 0.09), 256 + 256 * math.sin(a + 0.09))
        ctx.close_path()
    ctx.set_source(g)
    ctx.fill()


def confetti(kind):
    def fn(ctx):
        src(ctx, WHITE)
        if kind == "Rect":
            rrect(ctx, 8, 16, 32, 16, 3)
        elif kind == "Circle":
            circle(ctx, 24, 24, 13)
        elif kind == "Triangle":
            rounded_poly(ctx, [(24, 6), (42, 38), (6, 38)], 3)
        elif kind == "Star":
            star_path(ctx, 24, 26, 20, 9, round_=2)
        elif kind == "Squiggle":
            ctx.move_to(6, 30)
            ctx.curve_to(12, 8, 18, 8, 24, 24)
            ctx.curve_to(30, 40, 36, 40, 42, 18)
            ctx.set_line_width(7)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke()
            return
        elif kind == "Curl":
            ctx.new_sub_path()
            ctx.arc(24, 24, 13, math.radians(-40), math.radians(230))
            ctx.set_line_width(7)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke()
            return
        ctx.fill()
    return fn


def bg_gradient(ctx):
    ctx.set_source(vgrad(0, 512, "#7cc6ff", "#d9f0ff"))
    ctx.paint()


def bg_pattern(ctx):
    # faint doodles that tile seamlessly: every shape is also drawn shifted by the tile size
    shapes = [("star", 60, 70, 22, 0.3), ("circle", 190, 40, 12, 0), ("plus", 320, 96, 14, 0.4),
              ("star", 440, 200, 18, 0.8), ("circle", 120, 230, 9, 0), ("plus", 250, 300, 12, 0),
              ("star", 380, 400, 24, 0.1), ("circle", 40, 420, 15, 0), ("plus", 480, 470, 13, 0.2),
              ("circle", 300, 180, 7, 0), ("star", 200, 470, 14, 0.5), ("circle", 470, 320, 10, 0),
              ("plus", 90, 350, 10, 0.6)]
    src(ctx, alpha(WHITE, 0.16))
    for kind, x, y, r, rot in shapes:
        for dx in (-512, 0, 512):
            for dy in (-512, 0, 512):
                X, Y = x + dx, y + dy
                if kind == "star":
                    star_path(ctx, X, Y, r, r * 0.45, rot=-math.pi / 2 + rot, round_=2)
                    ctx.fill()
                elif kind == "circle":
                    circle(ctx, X, Y, r)
                    ctx.fill()
                else:
                    ctx.save()
                    ctx.translate(X, Y)
                    ctx.rotate(rot)
                    rrect(ctx, -r, -r * 0.3, 2 * r, r * 0.6, r * 0.3)
                    rrect(ctx, -r * 0.3, -r, r * 0.6, 2 * r, r * 0.3)
                    ctx.fill()
                    ctx.restore()


def draw_glyph(ctx, glyph, color):
    """Glyphs punch holes with CLEAR; a group keeps those holes out of what lies beneath."""
    ctx.push_group()
    src(ctx, color)
    glyph(ctx)
    ctx.pop_group_to_source()
    ctx.paint()


def glyph_item(fn):
    def draw(ctx):
        draw_glyph(ctx, fn, WHITE)
    return draw


def icon_button(color, glyph):
    def fn(ctx):
        circle_button(color)(ctx)
        k = 0.56
        ctx.save()
        ctx.translate(80 - 80 * k, 74 - 80 * k)
        ctx.scale(1.6 * k, 1.6 * k)
        ctx.translate(0, 2.5)
        draw_glyph(ctx, glyph, alpha("#2a1f3d", 0.22))
        ctx.translate(0, -2.5)
        draw_glyph(ctx, glyph, WHITE)
        ctx.restore()
    return fn


# ================================================================= painting screen, tutorial, brand

def swatch(ctx):
    # white so the palette tints it with the colour; the darker rim survives tinting as a shade
    circle(ctx, 50, 52, 46)
    src(ctx, "#c9cfdb")
    ctx.fill()
    circle(ctx, 50, 49, 45)
    src(ctx, WHITE)
    ctx.fill()


def swatch_gloss(ctx):
    ellipse(ctx, 50, 28, 28, 13)
    src(ctx, alpha(WHITE, 0.45))
    ctx.fill()
    ctx.new_sub_path()
    ctx.arc(50, 49, 40, math.radians(200), math.radians(245))
    src(ctx, alpha(WHITE, 0.7))
    ctx.set_line_width(5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def swatch_ring(ctx):
    circle(ctx, 50, 50, 44)
    src(ctx, OUTLINE)
    ctx.set_line_width(8)
    ctx.stroke()
    circle(ctx, 50, 50, 44)
    src(ctx, WHITE)
    ctx.set_line_width(4)
    ctx.stroke()


def swatch_rim(ctx):
    # a soft plum edge over the swatch's own outline, so a white swatch stands off a white tray
    circle(ctx, 50, 50.5, 46.2)
    src(ctx, alpha(OUTLINE, 0.55))
    ctx.set_line_width(3.2)
    ctx.stroke()


def palette_bar(ctx):
    rrect(ctx, 0, 0, 192, 160, 56)
    src(ctx, alpha(WHITE, 0.85))
    ctx.fill()


def hand(ctx):
    """Pointing glove (tip of the index finger at the top-left quarter, see the README)."""
    def shape():
        ctx.new_sub_path()
        ctx.move_to(33, 14)
        ctx.curve_to(33, 6, 45, 6, 45, 14)
        ctx.line_to(45, 42)
        ctx.curve_to(47, 36, 57, 36, 58, 44)
        ctx.curve_to(60, 38, 70, 38, 71, 47)
        ctx.curve_to(73, 42, 83, 43, 83, 51)
        ctx.line_to(83, 70)
        ctx.curve_to(83, 84, 74, 92, 60, 92)
        ctx.line_to(48, 92)
        ctx.curve_to(38, 92, 32, 86, 26, 78)
        ctx.line_to(14, 60)
        ctx.curve_to(10, 54, 18, 47, 24, 52)
        ctx.line_to(33, 62)
        ctx.close_path()
    ctx.save()
    ctx.translate(3, 4)
    shape()
    src(ctx, alpha("#2a1f3d", 0.22))
    ctx.fill()
    ctx.restore()
    shape()
    sticker(ctx, WHITE)
    for x0, y0, x1, y1 in ((58, 46, 58, 58), (71, 50, 71, 60)):
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        src(ctx, OUTLINE)
        ctx.set_line_width(3)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    rrect(ctx, 44, 80, 34, 12, 5)
    src(ctx, "#ff5a66")
    ctx.fill()
    shape()
    fill_stroke(ctx, None, OUTLINE, ow())


def logo(ctx):
    """Word mark: bouncy letters, each in a colour of the button family, with the plum outline."""
    text = "Vexaloo"
    cols = ["#ff5a66", "#ff9a2e", "#ffc93c", "#3ec46d", "#25c2c9", "#3f8cff", "#8f6bff"]
    ctx.select_font_face("Quicksand", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(210)
    widths = [ctx.text_extents(ch).x_advance for ch in text]
    total = sum(widths) - 10 * (len(text) - 1)
    x = (960 - total) / 2
    for i, ch in enumerate(text):
        y = 230 + (-14 if i % 2 else 10)
        rot = (-0.06 if i % 2 else 0.05)
        for layer in range(3):
            ctx.save()
            ctx.translate(x + widths[i] / 2, y - 70)
            ctx.rotate(rot)
            ctx.translate(-widths[i] / 2, 70)
            ctx.move_to(0, 12 if layer == 0 else 0)
            ctx.text_path(ch)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            if layer == 0:
                src(ctx, OUTLINE)
                ctx.set_line_width(30)
                ctx.stroke_preserve()
                ctx.fill()
            elif layer == 1:
                src(ctx, OUTLINE)
                ctx.set_line_width(26)
                ctx.stroke_preserve()
                src(ctx, cols[i % len(cols)])
                ctx.fill()
            else:
                ctx.clip()
                ctx.rectangle(-20, -160, widths[i] + 40, 70)
                src(ctx, alpha(WHITE, 0.28))
                ctx.fill()
            ctx.restore()
        x += widths[i] - 10


def app_icon(ctx):
    sys.path.insert(0, os.path.join(HERE, "..", "skins"))
    import character
    from roster import ROSTER
    rrect(ctx, 0, 0, 100, 100, 22)
    ctx.set_source(vgrad(0, 100, "#7cc6ff", "#3f8cff"))
    ctx.fill()
    ctx.save()
    rrect(ctx, 0, 0, 100, 100, 22)
    ctx.clip()
    circle(ctx, 50, 112, 46)
    src(ctx, alpha(WHITE, 0.25))
    ctx.fill()
    ctx.translate(50, 58)
    ctx.scale(1.05, 1.05)
    ctx.translate(-50, -48)
    character.draw(ctx, ROSTER[1], character.Pose("front"))
    ctx.restore()


# ================================================================= the catalogue

def catalogue():
    b = [44, 40, 44, 50]
    for cname, c in COLORS.items():
        add("UI/Buttons/Button_%s" % cname, 192, 128, button(c),
            "%s rounded button, lighter top, darker lip at the bottom" % cname.lower(), b)
    for cname, c in COLORS.items():
        add("UI/Buttons/Circle_%s" % cname, 160, 160, circle_button(c), "%s round button" % cname.lower())
    add("UI/Panels/Panel", 256, 256, panel, "white modal panel with a soft grey lip", [64, 64, 64, 74])
    for cname in ("Blue", "Purple", "Green", "Orange", "Red"):
        add("UI/Panels/Header_%s" % cname, 256, 128, panel_header(COLORS[cname]),
            "%s title band for the top of a panel (rounded top corners)" % cname.lower(), [64, 60, 64, 24])
    add("UI/Panels/Inner", 128, 128, panel_inner, "light inset area inside a panel", [34, 34, 34, 34])
    add("UI/Panels/Card", 192, 192, card(WHITE, "#d3daea"), "white card (level, pack or list item)",
        [48, 48, 48, 56])
    add("UI/Panels/Card_Locked", 192, 192, card("#dfe5ef", "#bcc5d6"), "grey card for a locked item",
        [48, 48, 48, 56])
    add("UI/Panels/Counter", 192, 88, counter, "dark see-through pill behind the coin and hint counters",
        [44, 44, 44, 44])
    add("UI/Panels/Navbar", 256, 192, navbar, "white bottom navigation bar with a soft shadow above",
        [72, 84, 72, 40])
    add("UI/Panels/Tab_Active", 192, 128, tab_active, "highlight behind the active navigation tab",
        [48, 40, 48, 40])
    add("UI/Panels/SkinSlot_Selected", 192, 192, skin_slot("#eafff1", COLORS["Green"], "#2e9a55", True),
        "skins list entry: selected", [48, 48, 48, 56])
    add("UI/Panels/SkinSlot_Unlocked", 192, 192, skin_slot(WHITE, "#cfe0ff", "#a8bde6"),
        "skins list entry: owned or claimable", [48, 48, 48, 56])
    add("UI/Panels/SkinSlot_Locked", 192, 192, skin_slot("#e3e8f1", "#c3cbd9", "#a3adc0"),
        "skins list entry: locked", [48, 48, 48, 56])
    add("UI/Toggle_Track_On", 176, 96, toggle_track(COLORS["Green"]), "settings switch track, on",
        [48, 48, 48, 48])
    add("UI/Toggle_Track_Off", 176, 96, toggle_track("#b9c3d6"), "settings switch track, off",
        [48, 48, 48, 48])
    add("UI/Toggle_Knob", 88, 88, toggle_knob, "settings switch knob")
    add("UI/Progress_Frame", 96, 48, progress_frame, "progress bar frame (dark rim, light track)",
        [24, 24, 24, 24])
    add("UI/Progress_Fill", 86, 38, progress_fill(COLORS["Green"]),
        "progress bar fill, green; fits 5 px inside the frame", [19, 19, 19, 19])
    add("UI/Progress_Fill_White", 86, 38, progress_fill(WHITE), "progress bar fill, white, for tinting",
        [19, 19, 19, 19])
    add("UI/White", 4, 4, white_px, "white pixel block for tinted rectangles, backdrops and lines",
        quantize=False)
    add("UI/WhiteRounded", 64, 64, white_rounded, "white rounded rectangle for tinted panels",
        [28, 28, 28, 28], quantize=False)
    add("UI/WhiteCircle", 128, 128, white_circle, "white disc for tinted dots and masks", quantize=False)
    for cname in ("Red", "Blue", "Green", "Purple"):
        add("UI/Ribbon_%s" % cname, 512, 160, ribbon(COLORS[cname]),
            "%s banner ribbon with folded tails (text goes on the band)" % cname.lower(), [130, 70, 130, 70])

    add("UI/Coin", 128, 128, coin, "gold coin with a star", units=(100, 100))
    add("UI/Hint", 128, 128, bulb, "hint light bulb", units=(100, 100))
    add("UI/Trophy", 160, 160, trophy, "gold trophy (score)", units=(100, 100))
    gifts = {"Red": ("#ff5a66", "#ffd84d"), "Blue": ("#3f8cff", "#ffd84d"), "Purple": ("#8f6bff", "#ffd84d"),
             "Green": ("#3ec46d", "#ffffff")}
    for gname, (c, rc) in gifts.items():
        add("UI/Gifts/Gift_%s_Closed" % gname, 256, 256, gift_closed(c, rc), "%s gift box, closed" % gname.lower(),
            units=(100, 100))
        add("UI/Gifts/Gift_%s_Open" % gname, 256, 256, gift_open(c, rc),
            "%s gift box, open with light coming out" % gname.lower(), units=(100, 100))
        add("UI/Gifts/Gift_%s_Box" % gname, 256, 256, gift_box_part(c, rc),
            "%s gift box body alone (same frame as the closed box, to animate the lid)" % gname.lower(),
            units=(100, 100))
        add("UI/Gifts/Gift_%s_Lid" % gname, 256, 256, gift_lid_part(c, rc),
            "%s gift lid with bow alone (same frame as the closed box)" % gname.lower(), units=(100, 100))
    add("UI/Lock", 128, 128, lock_sticker, "golden padlock", units=(100, 100))
    add("UI/Star_Filled", 128, 128, star_filled, "earned star", units=(100, 100))
    add("UI/Star_Empty", 128, 128, star_empty, "star not earned yet", units=(100, 100))
    for i, kind in enumerate(("Gold", "Silver", "Bronze")):
        add("UI/Medal_%s" % kind, 160, 160, medal(kind, i + 1), "%s medal with the rank %d" % (kind.lower(), i + 1),
            units=(100, 100))
    add("UI/MapPin", 128, 128, map_pin, "red map pin; its tip is at the bottom centre (64, 117)",
        units=(100, 100))
    add("UI/AdBadge", 112, 80, ad_badge, "video-advert badge (orange tag with a camera)")

    add("UI/Alert/Success", 192, 192, badge_circle(COLORS["Green"], glyphs.check), "alert result: success",
        units=(100, 100))
    add("UI/Alert/Error", 192, 192, badge_circle(COLORS["Red"], glyphs.close, 0.5), "alert result: error",
        units=(100, 100))
    add("UI/Alert/Reward", 192, 192, badge_circle(COLORS["Orange"], glyphs.gift), "alert result: reward",
        units=(100, 100))
    add("UI/Alert/Spinner", 128, 128, spinner, "busy spinner, white dots fading round; rotate it, tint it",
        units=(100, 100))
    for kind in ("Done", "Current", "Locked"):
        add("UI/Nodes/Node_%s" % kind, 160, 160, node(kind), "level path node: %s" % kind.lower(),
            units=(100, 100))

    add("UI/Particles/Sparkle", 64, 64, sparkle, "four-point twinkle with a halo (coin sparkle), white",
        quantize=False)
    add("UI/Particles/Star", 64, 64, particle_star, "small star particle, white", quantize=False)
    add("UI/Particles/Glow", 64, 64, glow(64), "soft round glow, white", quantize=False)
    add("UI/Glow", 256, 256, glow(256), "large soft glow behind rewards, white", quantize=False)
    add("UI/Shine", 512, 512, shine, "light rays behind rewards (rotate slowly), white", quantize=False)
    add("UI/PaintDrop", 256, 256, paint_drop, "paint drop: white disc with a soft edge, tinted per colour",
        quantize=False)
    for kind in ("Rect", "Circle", "Triangle", "Star", "Squiggle", "Curl"):
        add("UI/Confetti/Confetti_%s" % kind, 48, 48, confetti(kind), "confetti piece (%s), white for tinting"
            % kind.lower())
    add("UI/Background_Gradient", 8, 512, bg_gradient, "sky gradient, stretch to the screen", quantize=False)
    add("UI/Background_Pattern", 512, 512, bg_pattern, "faint white doodles, tiles seamlessly over a colour",
        quantize=False)

    add("UI/Palette/Swatch", 144, 144, swatch, "palette swatch disc, white with a grey rim: tint with the colour",
        units=(100, 100))
    add("UI/Palette/Swatch_Gloss", 144, 144, swatch_gloss, "gloss drawn over a tinted swatch", units=(100, 100),
        quantize=False)
    add("UI/Palette/Swatch_Selected", 144, 144, swatch_ring, "ring around the selected swatch", units=(100, 100))
    add("UI/Palette/Swatch_Rim", 144, 144, swatch_rim, "rim drawn over every swatch, so that white shows on the tray",
        units=(100, 100), quantize=False)
    add("UI/Palette/Bar", 192, 160, palette_bar, "see-through white bar behind the palette", [60, 60, 60, 60],
        quantize=False)
    add("UI/TutorialHand", 160, 160, hand,
        "pointing hand for the tutorial; the fingertip is at (62, 12)", units=(100, 100))
    add("UI/Logo", 960, 360, logo, "game word mark for the loading and home screens")
    add("UI/AppIcon", 256, 256, app_icon, "application and window icon: the explorer on blue", units=(100, 100))

    for gname, (fn, what) in glyphs.GLYPHS.items():
        add("UI/Icons/%s" % gname, 128, 128, glyph_item(fn), "white glyph: %s" % what, units=(100, 100))
    buttons = {"Settings": "Grey", "Back": "Blue", "Close": "Red", "Play": "Green", "Leaderboard": "Purple",
               "Skins": "Pink", "Explore": "Teal", "Map": "Orange", "Home": "Blue", "Levels": "Blue",
               "Hint": "Yellow", "SoundOn": "Blue", "SoundOff": "Grey", "MusicOn": "Blue", "MusicOff": "Grey",
               "VibrationOn": "Blue", "VibrationOff": "Grey", "Video": "Orange", "Privacy": "Teal", "Skip": "Green"}
    for gname, cname in buttons.items():
        add("UI/IconButtons/%s" % gname, 160, 160, icon_button(COLORS[cname], glyphs.GLYPHS[gname][0]),
            "%s round button with the %s glyph" % (cname.lower(), gname))


def write_readme(assets, rows):
    lines = [
        "# UI art",
        "",
        "Generated by `tools/art/build_ui.py` (run `tools/build-art`); do not edit the PNGs by hand.",
        "Sizes are in pixels for the 1080 x 1920 reference canvas. Images with slice borders are",
        "9-slice friendly: borders are left, top, right, bottom in pixels, also listed in",
        "`UI/slices.json` (resource name -> {\"border\": [l, t, r, b]}).",
        "",
        "Style: objects are stickers with the plum outline `#3b2f4f` that the characters share;",
        "buttons and panels are flat with a darker bottom lip; glyphs, particles, confetti, the paint",
        "drop and the White* shapes are pure white so that they can be tinted.",
        "",
        "| resource | what | size | slices |",
        "|---|---|---|---|",
    ]
    for name, desc, w, h, sl in rows:
        lines.append("| `%s` | %s | %d x %d | %s |" % (name, desc, w, h, ", ".join(map(str, sl)) if sl else ""))
    lines += ["", "Colours of the button family: " + ", ".join("%s `%s`" % kv for kv in COLORS.items()) + ".", ""]
    with open(os.path.join(assets, "UI", "README.md"), "w") as f:
        f.write("\n".join(lines))


def contact_sheet(images, path):
    cell = 200
    cols = 10
    rows = (len(images) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell, rows * cell), (255, 255, 255, 255))
    d = ImageDraw.Draw(sheet)
    for i, (name, im) in enumerate(images):
        x, y = (i % cols) * cell, (i // cols) * cell
        bg = (90, 150, 230, 255) if ("White" in name or "Icons/" in name or "Particles" in name or
                                     "Confetti" in name or "Spinner" in name or "PaintDrop" in name or
                                     "Glow" in name or "Shine" in name or "Pattern" in name) else \
            ((236, 242, 252, 255) if (i // cols + i) % 2 else (250, 251, 255, 255))
        d.rectangle([x, y, x + cell - 1, y + cell - 1], fill=bg)
        k = min((cell - 30) / im.size[0], (cell - 30) / im.size[1], 1.0)
        im2 = im.resize((max(1, int(im.size[0] * k)), max(1, int(im.size[1] * k))), Image.LANCZOS)
        sheet.alpha_composite(im2, (x + (cell - im2.size[0]) // 2, y + 4 + (cell - 24 - im2.size[1]) // 2))
        d.text((x + 3, y + cell - 14), name.replace("UI/", "")[:32], fill=(30, 30, 50, 255))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    sheet.convert("RGB").save(path)


def main():
    assets = sys.argv[1]
    review = sys.argv[2] if len(sys.argv) > 2 else None
    catalogue()
    ui = os.path.join(assets, "UI")
    # start clean so that a renamed item leaves no stale file behind
    if os.path.isdir(ui):
        for root, _, files in os.walk(ui):
            for f in files:
                if f.endswith(".png"):
                    os.remove(os.path.join(root, f))
    rows, slices, images = [], {}, []
    for it in ITEMS:
        im = render_item(it)
        save_png(im, os.path.join(assets, it["name"] + ".png"), quantize=it["quantize"])
        rows.append((it["name"], it["desc"], it["w"], it["h"], it["slices"]))
        if it["slices"]:
            slices[it["name"]] = {"border": it["slices"]}
        images.append((it["name"], im))
    with open(os.path.join(ui, "slices.json"), "w") as f:
        body = ",\n".join('  "%s": {"border": [%s]}' % (k, ", ".join(map(str, v["border"])))
                          for k, v in sorted(slices.items()))
        f.write("{\n" + body + "\n}\n")
    write_readme(assets, rows)
    if review:
        contact_sheet(images, os.path.join(review, "ui.png"))
    print("ui: %d images" % len(ITEMS))


if __name__ == "__main__":
    main()
