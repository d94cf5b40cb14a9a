"""White glyphs for icons, drawn in a 100 x 100 box. Each function fills paths with the current source.

Glyphs are plain shapes so that they can be tinted, put on any button, and drawn at any size.
"""
import math

import cairo

from kit import rrect, circle, ellipse, star_path, rounded_poly


def _line(ctx, pts, w, cap=cairo.LINE_CAP_ROUND):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.set_line_width(w)
    ctx.set_line_cap(cap)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def settings(ctx):
    # gear: a toothed ring with a hole
    cx, cy, teeth = 50, 50, 8
    r_out, r_in = 40, 31
    ctx.new_sub_path()
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4) + math.pi / (teeth * 4)
        r = r_out if (i % 4) in (1, 2) else r_in
        ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(cx, cy, 13, 2 * math.pi, 0)
    ctx.close_path()
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def back(ctx):
    _line(ctx, [(58, 22), (30, 50), (58, 78)], 15)
    _line(ctx, [(33, 50), (76, 50)], 15)


def close(ctx):
    _line(ctx, [(27, 27), (73, 73)], 16)
    _line(ctx, [(73, 27), (27, 73)], 16)


def play(ctx):
    rounded_poly(ctx, [(32, 20), (82, 50), (32, 80)], 8)
    ctx.fill()


def skip(ctx):
    rounded_poly(ctx, [(18, 24), (50, 50), (18, 76)], 6)
    ctx.fill()
    rounded_poly(ctx, [(46, 24), (78, 50), (46, 76)], 6)
    ctx.fill()
    _line(ctx, [(84, 26), (84, 74)], 10)


def check(ctx):
    _line(ctx, [(22, 52), (42, 72), (78, 30)], 15)


def plus(ctx):
    _line(ctx, [(50, 22), (50, 78)], 16)
    _line(ctx, [(22, 50), (78, 50)], 16)


def exclaim(ctx):
    _line(ctx, [(50, 20), (50, 56)], 16)
    circle(ctx, 50, 77, 9)
    ctx.fill()


def leaderboard(ctx):
    # podium with a star above the winner
    rrect(ctx, 36, 42, 28, 44, 4)
    rrect(ctx, 10, 56, 26, 30, 4)
    rrect(ctx, 64, 64, 26, 22, 4)
    ctx.fill()
    star_path(ctx, 50, 24, 14, 6.5, round_=1.5)
    ctx.fill()


def skins(ctx):
    # t-shirt
    rounded_poly(ctx, [(36, 18), (50, 26), (64, 18), (90, 32), (80, 50), (70, 45), (70, 84), (30, 84),
                       (30, 45), (20, 50), (10, 32)], 5)
    ctx.fill()


def explore(ctx):
    # compass
    circle(ctx, 50, 50, 40)
    ctx.new_sub_path()
    ctx.arc_negative(50, 50, 31, 2 * math.pi, 0)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    rounded_poly(ctx, [(66, 34), (55, 56), (44, 45)], 2)
    ctx.fill()
    rounded_poly(ctx, [(34, 66), (44, 45), (55, 56)], 2)
    ctx.fill()


def map_(ctx):
    # folded map with a dashed route
    rounded_poly(ctx, [(12, 24), (37, 16), (63, 26), (88, 18), (88, 76), (63, 84), (37, 74), (12, 82)], 5)
    ctx.fill()
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    _line(ctx, [(37, 18), (37, 74)], 3.5)
    _line(ctx, [(63, 26), (63, 82)], 3.5)
    ctx.set_dash([5, 5])
    ctx.move_to(22, 64)
    ctx.curve_to(34, 40, 52, 62, 72, 38)
    ctx.set_line_width(3.5)
    ctx.stroke()
    ctx.set_dash([])
    circle(ctx, 74, 36, 5)
    ctx.fill()
    ctx.restore()


def home(ctx):
    rounded_poly(ctx, [(50, 12), (90, 46), (80, 46), (80, 86), (20, 86), (20, 46), (10, 46)], 5)
    ctx.fill()
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    rrect(ctx, 41, 60, 18, 26, 5)
    ctx.fill()
    ctx.restore()


def _speaker(ctx):
    rounded_poly(ctx, [(12, 38), (28, 38), (48, 18), (48, 82), (28, 62), (12, 62)], 4)
    ctx.fill()


def sound_on(ctx):
    _speaker(ctx)
    for r in (14, 28):
        ctx.new_sub_path()
        ctx.arc(52, 50, r, -math.pi / 3.4, math.pi / 3.4)
        ctx.set_line_width(8)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()


def sound_off(ctx):
    _speaker(ctx)
    _line(ctx, [(62, 38), (86, 62)], 8)
    _line(ctx, [(86, 38), (62, 62)], 8)


def _note(ctx):
    ellipse(ctx, 32, 72, 13, 10)
    ellipse(ctx, 72, 64, 13, 10)
    ctx.fill()
    _line(ctx, [(42, 70), (42, 22), (82, 14), (82, 62)], 8, cairo.LINE_CAP_BUTT)
    rounded_poly(ctx, [(38, 20), (86, 11), (86, 27), (38, 36)], 2)
    ctx.fill()


def music_on(ctx):
    _note(ctx)


def _slash(ctx):
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    _line(ctx, [(14, 14), (86, 86)], 18)
    ctx.restore()
    _line(ctx, [(16, 16), (84, 84)], 8)


def music_off(ctx):
    _note(ctx)
    _slash(ctx)


def _phone(ctx):
    rrect(ctx, 32, 14, 36, 72, 8)
    ctx.fill()
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    rrect(ctx, 38, 22, 24, 50, 3)
    ctx.fill()
    ctx.restore()
    circle(ctx, 50, 79, 3)
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.fill()
    ctx.restore()


def vibration_on(ctx):
    _phone(ctx)
    for sx in (-1, 1):
        x = 50 + sx * 28
        _line(ctx, [(x, 30), (x + sx * 5, 40), (x, 50), (x + sx * 5, 60), (x, 70)], 5)


def vibration_off(ctx):
    _phone(ctx)
    _slash(ctx)


def hint(ctx):
    # light bulb outline glyph
    ctx.new_sub_path()
    ctx.arc(50, 40, 27, math.radians(140), math.radians(40))
    ctx.curve_to(72, 62, 62, 64, 62, 72)
    ctx.line_to(38, 72)
    ctx.curve_to(38, 64, 28, 62, 29, 57)
    ctx.close_path()
    ctx.fill()
    rrect(ctx, 38, 75, 24, 7, 3)
    rrect(ctx, 41, 84, 18, 7, 3)
    ctx.fill()


def lock(ctx):
    rrect(ctx, 20, 44, 60, 44, 10)
    ctx.fill()
    ctx.new_sub_path()
    ctx.arc(50, 42, 18, math.pi, 0)
    ctx.set_line_width(10)
    ctx.stroke()
    _line(ctx, [(32, 42), (32, 48)], 10, cairo.LINE_CAP_BUTT)
    _line(ctx, [(68, 42), (68, 48)], 10, cairo.LINE_CAP_BUTT)
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    circle(ctx, 50, 62, 6)
    ctx.fill()
    rrect(ctx, 47, 62, 6, 14, 3)
    ctx.fill()
    ctx.restore()


def video(ctx):
    rrect(ctx, 10, 28, 58, 44, 10)
    ctx.fill()
    rounded_poly(ctx, [(64, 44), (90, 28), (90, 72), (64, 56)], 4)
    ctx.fill()
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    rounded_poly(ctx, [(31, 38), (50, 50), (31, 62)], 3)
    ctx.fill()
    ctx.restore()


def gift(ctx):
    rrect(ctx, 14, 38, 72, 16, 4)
    rrect(ctx, 20, 56, 60, 32, 4)
    ctx.fill()
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.rectangle(45, 36, 10, 54)
    ctx.fill()
    ctx.rectangle(10, 53, 80, 3.5)
    ctx.fill()
    ctx.restore()
    for sx in (-1, 1):
        ctx.new_sub_path()
        ctx.save()
        ctx.translate(50 + sx * 11, 27)
        ctx.rotate(sx * 0.5)
        ellipse(ctx, 0, 0, 12, 7)
        ctx.restore()
        ctx.set_line_width(6)
        ctx.stroke()


def star(ctx):
    star_path(ctx, 50, 53, 44, 20, round_=5)
    ctx.fill()


def levels(ctx):
    for i in range(3):
        for j in range(3):
            rrect(ctx, 14 + i * 25, 14 + j * 25, 21, 21, 5)
    ctx.fill()


def privacy(ctx):
    ctx.move_to(50, 10)
    ctx.curve_to(64, 18, 76, 20, 86, 20)
    ctx.curve_to(86, 56, 72, 78, 50, 90)
    ctx.curve_to(28, 78, 14, 56, 14, 20)
    ctx.curve_to(24, 20, 36, 18, 50, 10)
    ctx.close_path()
    ctx.fill()
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    _line(ctx, [(34, 50), (46, 62), (67, 38)], 9)
    ctx.restore()


def info(ctx):
    circle(ctx, 50, 24, 9)
    ctx.fill()
    _line(ctx, [(50, 44), (50, 80)], 16)


def refresh(ctx):
    ctx.new_sub_path()
    ctx.arc(50, 52, 30, math.radians(-60), math.radians(230))
    ctx.set_line_width(12)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    rounded_poly(ctx, [(58, 8), (84, 24), (58, 40)], 4)
    ctx.fill()


def share(ctx):
    for x, y in ((26, 50), (72, 24), (72, 76)):
        circle(ctx, x, y, 13)
        ctx.fill()
    _line(ctx, [(72, 24), (26, 50), (72, 76)], 8)


GLYPHS = {
    "Settings": (settings, "gear"),
    "Back": (back, "arrow pointing left"),
    "Close": (close, "cross"),
    "Play": (play, "play triangle"),
    "Skip": (skip, "skip forward: two triangles and a bar"),
    "Check": (check, "tick"),
    "Plus": (plus, "plus"),
    "Exclaim": (exclaim, "exclamation mark"),
    "Leaderboard": (leaderboard, "podium with a star"),
    "Skins": (skins, "t-shirt"),
    "Explore": (explore, "compass"),
    "Map": (map_, "folded map with a route"),
    "Home": (home, "house"),
    "SoundOn": (sound_on, "speaker with waves"),
    "SoundOff": (sound_off, "speaker with a cross"),
    "MusicOn": (music_on, "music note"),
    "MusicOff": (music_off, "music note struck through"),
    "VibrationOn": (vibration_on, "phone shaking"),
    "VibrationOff": (vibration_off, "phone struck through"),
    "Hint": (hint, "light bulb"),
    "Lock": (lock, "padlock"),
    "Video": (video, "video camera with a play mark"),
    "Gift": (gift, "gift box"),
    "Star": (star, "star"),
    "Levels": (levels, "grid of level tiles"),
    "Privacy": (privacy, "shield with a tick"),
    "Info": (info, "letter i"),
    "Refresh": (refresh, "circular arrow"),
    "Share": (share, "three linked dots"),
}
