"""Which characters the bundled font can draw."""
import os

from fontTools.ttLib import TTFont


def drawable(fonts_dir):
    """Code points every bundled weight maps to a glyph: a name is drawn in any of them."""
    common = None
    for fn in sorted(os.listdir(fonts_dir)):
        if fn.lower().endswith((".ttf", ".otf")):
            cps = set(TTFont(os.path.join(fonts_dir, fn)).getBestCmap())
            common = cps if common is None else common & cps
    if not common:
        raise SystemExit("facts: no font in %s" % fonts_dir)
    return common


def missing(text, cmap):
    return sorted({ch for ch in text if ord(ch) not in cmap})
