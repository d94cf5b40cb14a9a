"""A contact sheet of changed levels: each level's solved flag, with the lines between its
regions, as an older assets folder has it (left) beside the one of a newer folder (right), with
its name and region counts.

Usage: python3 tools/flags/contact.py OLD_ASSETS NEW_ASSETS OUT_PREFIX [--per-sheet N]
Writes OUT_PREFIX-1.png, OUT_PREFIX-2.png, ... and prints the levels that changed."""
import filecmp
import json
import os
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import stats  # noqa: E402

CELL_H = 120
GAP = 10


def solved(assets, level_json, blank=False):
    """The level painted in its correct colours with its details and its lines over it, so that
    the regions a player paints show."""
    import numpy as np
    with open(level_json, encoding="utf-8") as f:
        lvl = json.load(f)
    fp = lvl["flagPrefab"]
    w, h = round(fp["width"] * fp["maskScale"]), round(fp["height"] * fp["maskScale"])
    acc = np.zeros((h, w, 3))
    cover = np.zeros((h, w))
    for area, ci in zip(fp["dyeAreas"], lvl["correctOrder"]):
        m = np.asarray(Image.open(os.path.join(assets, area["mask"] + ".png")).convert("LA"))[..., 1] / 255.0
        hexs = lvl["colors"][ci]
        rgb = np.array([int(hexs[i:i + 2], 16) for i in (0, 2, 4)], float) if not blank else np.array([235.0, 235, 235])
        y0, x0 = area["y"], area["x"]
        hh, ww = min(m.shape[0], h - y0), min(m.shape[1], w - x0)
        acc[y0:y0 + hh, x0:x0 + ww] += m[:hh, :ww, None] * rgb
        cover[y0:y0 + hh, x0:x0 + ww] += m[:hh, :ww]
    base = np.dstack([acc / np.maximum(cover, 1e-6)[..., None], np.clip(cover, 0, 1) * 255])
    img = Image.fromarray(np.clip(base, 0, 255).round().astype(np.uint8), "RGBA")
    o = np.asarray(Image.open(os.path.join(assets, fp["flagLayout"] + ".png")).convert("RGBA").resize(img.size)).copy()
    ink = (np.abs(o[..., :3].astype(int) - stats.LINE_INK) <= stats.LINE_TOLERANCE).all(-1) & (o[..., 3] > 0)
    if blank:
        from scipy import ndimage
        thick = ndimage.binary_dilation(ink, iterations=1)
        o[thick] = (38, 38, 46, 255)
    else:
        o[ink, 3] = 0
    img.alpha_composite(Image.fromarray(o, "RGBA"))
    return img, lvl


def changed(old, new, label):
    """Whether the level's definition or any of its pictures differ."""
    a, b = os.path.join(old, label + ".json"), os.path.join(new, label + ".json")
    if not os.path.exists(a) or not filecmp.cmp(a, b, shallow=False):
        return True
    da, db = os.path.join(old, label), os.path.join(new, label)
    names = set(os.listdir(da)) | set(os.listdir(db))
    return any(not (os.path.exists(os.path.join(da, n)) and os.path.exists(os.path.join(db, n))
                    and filecmp.cmp(os.path.join(da, n), os.path.join(db, n), shallow=False)) for n in names)


def fit(img):
    w = max(1, round(img.width * CELL_H / img.height))
    if w > 2 * CELL_H:
        w = 2 * CELL_H
    return img.resize((w, CELL_H), Image.LANCZOS)


def main():
    old, new, prefix = sys.argv[1:4]
    per = int(sys.argv[sys.argv.index("--per-sheet") + 1]) if "--per-sheet" in sys.argv else 40
    rows = []
    for label, path in stats.level_files(new):
        if not changed(old, new, label):
            continue
        before = os.path.join(old, label + ".json")
        a, la = ([solved(old, before, True)[0], solved(old, before)[0]], solved(old, before)[1]) \
            if os.path.exists(before) else ([None, None], None)
        b = [solved(new, path, True)[0], solved(new, path)[0]]
        rows.append((label, a, la, b, solved(new, path)[1]))
    print("changed levels: %d" % len(rows))
    for s in range(0, len(rows), per):
        chunk = rows[s:s + per]
        cw = 2 * CELL_H
        sheet = Image.new("RGB", (4 * cw + 5 * GAP, len(chunk) * (CELL_H + 22) + GAP), (96, 96, 96))
        d = ImageDraw.Draw(sheet)
        for n, (label, a, la, b, lb) in enumerate(chunk):
            y = GAP + n * (CELL_H + 22)
            ra = len(la["flagPrefab"]["dyeAreas"]) if la else 0
            rb = len(lb["flagPrefab"]["dyeAreas"])
            where = label.split("/")[1] if label.startswith("FlagPacks") else ""
            d.text((GAP, y), "%s %s (%s): regions %d -> %d; before: start, solved; after: start, solved"
                   % (lb["Name"], where, label.split("/")[-1], ra, rb), fill=(255, 255, 255))
            for k, img in enumerate(a + b):
                if img is None:
                    continue
                f = fit(img)
                sheet.paste(f.convert("RGB"), (GAP + k * (cw + GAP), y + 14), f)
        out = "%s-%d.png" % (prefix, s // per + 1)
        sheet.save(out)
        print(out)


if __name__ == "__main__":
    main()
