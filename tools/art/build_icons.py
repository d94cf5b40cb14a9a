"""Draws the application icon for the desktop's icon theme, from the same drawing as UI/AppIcon.

usage: build_icons.py OUT_DIR
Writes OUT_DIR/hicolor/<n>x<n>/apps/vexaloo.png at the usual sizes and
OUT_DIR/hicolor/scalable/apps/vexaloo.svg (the vector drawing itself).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cairo  # noqa: E402

import build_ui  # noqa: E402
from kit import surface, to_image, save_png  # noqa: E402

SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
UNITS = 100  # app_icon draws in a 100 x 100 box


def png(out, n):
    s, ctx = surface(n, n)
    ctx.scale(n / UNITS, n / UNITS)
    build_ui.app_icon(ctx)
    save_png(to_image(s), os.path.join(out, "hicolor", "%dx%d" % (n, n), "apps", "vexaloo.png"), quantize=False)


def svg(out):
    path = os.path.join(out, "hicolor", "scalable", "apps", "vexaloo.svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    s = cairo.SVGSurface(path, 256, 256)
    # Same bytes every run: no generated ids from a date, fixed document unit.
    s.set_document_unit(cairo.SVGUnit.PX)
    ctx = cairo.Context(s)
    ctx.scale(256 / UNITS, 256 / UNITS)
    build_ui.app_icon(ctx)
    s.finish()


def main():
    out = sys.argv[1]
    for n in SIZES:
        png(out, n)
    svg(out)
    print("icons: %d sizes and a scalable one" % len(SIZES))


if __name__ == "__main__":
    main()
