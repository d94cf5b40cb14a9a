"""Holds every built flag, painted as solved, against a second flag source.

The solved picture is what a player sees at the end of a level: every region in its correct
colour, the outline's details over it, the lines between regions gone. The reference is the same
flag from an independent set (flag-icons for countries, flag-icon for US states and Canadian
provinces), both drawn over grey on a small grid in the reference's own proportions. A flag is
printed when too many grid cells differ in colour; each printed flag gets a side-by-side picture
(ours left) in the output folder for review by eye.

Usage: tools/compare-flags [--out DIR] [--threshold SHARE] [--all]
"""
import argparse
import json
import os
import subprocess
import sys
import io

import numpy as np
from PIL import Image
from scipy import ndimage

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import build_levels  # noqa: E402
import countries  # noqa: E402
import flagcut  # noqa: E402

MODULES = os.path.join(build_levels.TOOLS, "node_modules")
COUNTRY_REF = os.path.join(MODULES, "flag-icons", "flags", "4x3")
SUBDIVISION_REF = os.path.join(MODULES, "flag-icon", "svg")
GRID_W = 60                 # cells across the comparison grid
CELL_DIFF = 80.0            # RGB distance above which a cell counts as different
DEFAULT_THRESHOLD = 0.06    # share of cells differing after the colour match: a design change
COLOUR_THRESHOLD = 45.0     # L*a*b* distance of a matched colour field: a wrong colour
SHIFT = 2                   # cells a shape may sit apart in the two sets
FIELD_SHARE = 0.02          # share of the grid a colour needs to count as a field
LINE_INK = np.array([0x26, 0x26, 0x2E])
LINE_TOLERANCE = 24         # the game's own rule for telling lines from details
GREY = (128, 128, 128, 255)


def solved_picture(level_path):
    """RGBA picture of a level painted correctly, at mask resolution."""
    with open(level_path, encoding="utf-8") as f:
        lvl = json.load(f)
    fp = lvl["flagPrefab"]
    w, h = round(fp["width"] * fp["maskScale"]), round(fp["height"] * fp["maskScale"])
    acc = np.zeros((h, w, 3))
    cover = np.zeros((h, w))
    for area, ci in zip(fp["dyeAreas"], lvl["correctOrder"]):
        m = np.asarray(Image.open(os.path.join(build_levels.ASSETS, area["mask"] + ".png")).convert("LA"))[..., 1]
        a = m / 255.0
        rgb = flagcut_rgb(lvl["colors"][ci])
        y0, x0 = area["y"], area["x"]
        hh, ww = min(a.shape[0], h - y0), min(a.shape[1], w - x0)
        acc[y0:y0 + hh, x0:x0 + ww] += a[:hh, :ww, None] * rgb
        cover[y0:y0 + hh, x0:x0 + ww] += a[:hh, :ww]
    base = np.dstack([acc / np.maximum(cover, 1e-6)[..., None], np.clip(cover, 0, 1) * 255])
    img = Image.fromarray(np.clip(base, 0, 255).round().astype(np.uint8), "RGBA")
    outline = Image.open(os.path.join(build_levels.ASSETS, fp["flagLayout"] + ".png")).convert("RGBA")
    if outline.size != img.size:
        outline = outline.resize(img.size, Image.BILINEAR)
    o = np.asarray(outline).copy()
    ink = (np.abs(o[..., :3].astype(int) - LINE_INK) <= LINE_TOLERANCE).all(-1)
    o[ink, 3] = 0
    img.alpha_composite(Image.fromarray(o, "RGBA"))
    return img


def flagcut_rgb(hexs):
    return np.array([int(hexs[i:i + 2], 16) for i in (0, 2, 4)], float)


def reference_picture(svg, size):
    png = subprocess.run(["rsvg-convert", "-w", str(size[0]), "-h", str(size[1]), svg],
                         check=True, capture_output=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA").resize(size, Image.LANCZOS)


def on_grey(img, size):
    bg = Image.new("RGBA", img.size, GREY)
    bg.alpha_composite(img)
    return bg.convert("RGB").resize(size, Image.BOX)


def _svg_size(svg):
    return flagcut._svg_aspect(svg)


def references():
    """[(label, level json, reference svg)] for every main and pack level."""
    out = []
    for a2, num, name in countries.main_countries():
        out.append(("%s %s" % (a2, name), os.path.join(build_levels.ASSETS, "Levels", "Level_%d.json" % num),
                    os.path.join(COUNTRY_REF, a2.lower() + ".svg")))
    for pid, _t, sub, numbers, *_ in build_levels.PACKS:
        names = countries.subdivision_names(sub)
        for short, num in sorted(numbers.items(), key=lambda kv: kv[1]):
            code = sub + "-" + short
            file = SUBDIVISION_FILES.get(code) or names[code].lower().replace(" ", "_")
            out.append(("%s %s" % (code, names[code]),
                        os.path.join(build_levels.ASSETS, "FlagPacks", pid, "Levels", "Level_%d.json" % num),
                        os.path.join(SUBDIVISION_REF, sub.lower(), file + ".svg")))
    return out


SUBDIVISION_FILES = {"CA-QC": "québec", "CA-NL": "newfoundland_and_labrador", "CA-YT": "yukon"}


def _lab(rgb):
    """CIE L*a*b* of sRGB values (..., 3) in 0..255."""
    c = rgb / 255.0
    c = np.where(c > 0.04045, ((c + 0.055) / 1.055) ** 2.4, c / 12.92)
    xyz = c @ np.array([[0.4124, 0.2126, 0.0193], [0.3576, 0.7152, 0.1192], [0.1805, 0.0722, 0.9505]])
    xyz /= np.array([0.9505, 1.0, 1.089])
    f = np.where(xyz > 0.008856, np.cbrt(xyz), 7.787 * xyz + 16 / 116)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]), 200 * (f[..., 1] - f[..., 2])], -1)


def compare(level_json, svg):
    """Design and colour difference of one flag against its reference.

    Two sets rarely agree on exact shades, so each colour field of ours is first matched to the
    reference colour under it: the design share is the share of grid cells that still differ
    after the match (a moved, missing or extra shape), the colour figure the largest L*a*b*
    distance between one of our fields and its match (a wrong colour)."""
    aspect = _svg_size(svg)
    grid = (GRID_W, max(1, round(GRID_W / aspect)))
    ours = solved_picture(level_json)
    ref = reference_picture(svg, (grid[0] * 8, grid[1] * 8))
    a = np.asarray(on_grey(ours, grid), float).reshape(-1, 3)
    b = np.asarray(on_grey(ref, grid), float).reshape(-1, 3)
    keys = (a // 24).astype(int) @ np.array([10000, 100, 1])
    matched = a.copy()
    worst, worst_pair = 0.0, None
    values, counts = np.unique(keys, return_counts=True)
    for v, n in zip(values, counts):
        if n < FIELD_SHARE * len(a):
            continue
        cells = keys == v
        # the field's inside only: its edge cells may fall on a neighbour in the other set
        inner = ndimage.binary_erosion(cells.reshape(grid[1], grid[0]), iterations=SHIFT).ravel()
        target = np.median(b[inner if inner.sum() >= 4 else cells], axis=0)
        matched[cells] = target
        if inner.sum() < 4:
            continue  # too thin to judge its colour; the design share still sees it
        dist = float(np.linalg.norm(_lab(a[inner].mean(0)) - _lab(target)))
        if dist > worst:
            worst, worst_pair = dist, (a[cells].mean(0), target)
    # the two sets place a shape a cell or two apart when they fit it to other proportions
    m = matched.reshape(grid[1], grid[0], 3)
    r = np.pad(b.reshape(grid[1], grid[0], 3), ((SHIFT, SHIFT), (SHIFT, SHIFT), (0, 0)), mode="edge")
    d = np.full(m.shape[:2], np.inf)
    for dy in range(2 * SHIFT + 1):
        for dx in range(2 * SHIFT + 1):
            shifted = r[dy:dy + grid[1], dx:dx + grid[0]]
            d = np.minimum(d, np.sqrt(((m - shifted) ** 2).sum(-1)))
    return float((d > CELL_DIFF).mean()), worst, worst_pair, ours, ref


def side_by_side(ours, ref, path):
    h = 200
    l = ours.resize((max(1, round(ours.width * h / ours.height)), h), Image.LANCZOS)
    r = ref.resize((max(1, round(ref.width * h / ref.height)), h), Image.LANCZOS)
    sheet = Image.new("RGBA", (l.width + r.width + 12, h), (255, 255, 255, 255))
    sheet.alpha_composite(l, (0, 0))
    sheet.alpha_composite(r, (l.width + 12, 0))
    sheet.convert("RGB").save(path)


def _hexs(rgb):
    return "%02X%02X%02X" % tuple(int(round(v)) for v in rgb)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default="/tmp/vexaloo-compare")
    ap.add_argument("--threshold", type=float, default=DEFAULT_THRESHOLD,
                    help="share of cells that may differ after the colour match")
    ap.add_argument("--colour-threshold", type=float, default=COLOUR_THRESHOLD,
                    help="L*a*b* distance a colour field may have from the reference")
    ap.add_argument("--all", action="store_true", help="print every flag with its figures")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    rows, missing = [], []
    for label, level, svg in references():
        if not os.path.exists(svg):
            missing.append(label)
            continue
        share, colour, pair, ours, ref = compare(level, svg)
        flagged = share > args.threshold or colour > args.colour_threshold
        rows.append((flagged, share, colour, pair, label))
        if flagged:
            side_by_side(ours, ref, os.path.join(args.out, label.split()[0] + ".png"))
    rows.sort(key=lambda r: (-r[0], -max(r[1] / args.threshold, r[2] / args.colour_threshold)))
    print("flags compared: %d; printed: %d (design: more than %.0f%% of cells differ after the "
          "colour match; colour: a field more than %.0f L*a*b* from the reference)"
          % (len(rows), sum(1 for r in rows if r[0]), args.threshold * 100, args.colour_threshold))
    for flagged, share, colour, pair, label in rows:
        if not (flagged or args.all):
            continue
        what = []
        if share > args.threshold:
            what.append("design")
        if colour > args.colour_threshold:
            what.append("colour %s vs %s" % (_hexs(pair[0]), _hexs(pair[1])))
        print("  %5.1f%% cells  colour %5.1f  %-34s %s" % (share * 100, colour, label, ", ".join(what)))
    if missing:
        print("no reference: " + ", ".join(missing))
    print("side-by-side pictures (ours left): " + args.out)


if __name__ == "__main__":
    main()
