"""Figures of the built levels, read from an assets folder: regions, colours to paint, link
groups, the thinnest region and the pre-drawn share (the outline's details over the flag).

Usage: python3 tools/flags/stats.py [ASSETS] [--levels]"""
import json
import os
import sys

import numpy as np
from PIL import Image

LINE_INK = np.array([0x26, 0x26, 0x2E])
LINE_TOLERANCE = 24  # the game's own rule for telling lines from details


def level_files(assets):
    """[(label, level json path)] of every main and pack level."""
    out = []
    main = os.path.join(assets, "Levels")
    for f in sorted(os.listdir(main)):
        if f.endswith(".json"):
            out.append(("Levels/" + f[:-5], os.path.join(main, f)))
    packs = os.path.join(assets, "FlagPacks")
    for pid in sorted(os.listdir(packs)):
        d = os.path.join(packs, pid, "Levels")
        if os.path.isdir(d):
            for f in sorted(os.listdir(d)):
                if f.endswith(".json"):
                    out.append(("FlagPacks/%s/Levels/%s" % (pid, f[:-5]), os.path.join(d, f)))
    return out


def predrawn_share(assets, lvl):
    """Share of the flag's area covered by the outline's details (not its lines)."""
    fp = lvl["flagPrefab"]
    o = np.asarray(Image.open(os.path.join(assets, fp["flagLayout"] + ".png")).convert("RGBA")).astype(float)
    ink = (np.abs(o[..., :3] - LINE_INK) <= LINE_TOLERANCE).all(-1)
    detail = np.where(ink, 0, o[..., 3] / 255.0)
    cover = 0.0
    for area in fp["dyeAreas"]:
        m = np.asarray(Image.open(os.path.join(assets, area["mask"] + ".png")).convert("LA"))[..., 1]
        cover += m.sum() / 255.0 / (fp["maskScale"] ** 2)
    return float(detail.sum() / (fp["outlineScale"] ** 2) / max(cover, 1.0))


def _lab(rgb):
    c = np.asarray(rgb, float) / 255.0
    c = np.where(c > 0.04045, ((c + 0.055) / 1.055) ** 2.4, c / 12.92)
    xyz = c @ np.array([[0.4124, 0.2126, 0.0193], [0.3576, 0.7152, 0.1192], [0.1805, 0.0722, 0.9505]])
    xyz = xyz / np.array([0.95047, 1.0, 1.08883])
    f = np.where(xyz > 216 / 24389, np.cbrt(xyz), (24389 / 27 * xyz + 16) / 116)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]), 200 * (f[..., 1] - f[..., 2])], -1)


def unpainted_share(assets, lvl):
    """The largest share of the flag one colour covers that the player never paints (shown by the
    outline's details only), as the content validator measures it."""
    fp = lvl["flagPrefab"]
    o = np.asarray(Image.open(os.path.join(assets, fp["flagLayout"] + ".png")).convert("RGBA")).astype(int)
    ink = (np.abs(o[..., :3] - LINE_INK) <= LINE_TOLERANCE).all(-1)
    pick = (o[..., 3] > 200) & ~ink
    b = o[..., :3][pick] // 16
    keys, counts = np.unique(b[:, 0] * 256 + b[:, 1] * 16 + b[:, 2], return_counts=True)
    cover = sum(np.asarray(Image.open(os.path.join(assets, a["mask"] + ".png")).convert("LA"))[..., 1].sum() / 255.0
                / fp["maskScale"] ** 2 for a in fp["dyeAreas"])
    painted = _lab([[int(lvl["colors"][c][i:i + 2], 16) for i in (0, 2, 4)] for c in set(lvl["correctOrder"])])
    worst = 0.0
    for k, n in zip(keys, counts):
        lab = _lab([(k // 256) * 16 + 8, ((k // 16) % 16) * 16 + 8, (k % 16) * 16 + 8])
        if np.min(np.linalg.norm(painted - lab, axis=-1)) > 15:
            worst = max(worst, n / fp["outlineScale"] ** 2 / cover)
    return float(worst)


def figures(assets, path):
    with open(path, encoding="utf-8") as f:
        lvl = json.load(f)
    fp = lvl["flagPrefab"]
    return {
        "name": lvl["Name"],
        "regions": len(fp["dyeAreas"]),
        "colours": len(set(lvl["correctOrder"])),
        "decoys": len(lvl["colors"]) - len(set(lvl["correctOrder"])),
        "links": len(fp["links"]),
        "thinnest": min(a["tapRadius"] for a in fp["dyeAreas"]),
        "predrawn": predrawn_share(assets, lvl),
        "unpainted": unpainted_share(assets, lvl),
    }


def collect(assets):
    return {label: figures(assets, p) for label, p in level_files(assets)}


def summary(stats):
    r = np.array([s["regions"] for s in stats.values()])
    two = sorted("%s (%s)" % (s["name"], k.split("/")[0] if k.startswith("Levels") else k.split("/")[1])
                 for k, s in stats.items() if s["regions"] <= 2)
    worst = sorted(stats.items(), key=lambda kv: -kv[1]["predrawn"])[:10]
    lines = ["levels: %d; regions per level min %d, median %g, max %d" % (len(r), r.min(), np.median(r), r.max()),
             "levels with two regions or fewer: %d" % len(two),
             "pre-drawn share, worst ten: " + ", ".join("%s %.0f%%" % (s["name"], 100 * s["predrawn"]) for _, s in worst),
             "levels over 20%% pre-drawn: %d" % sum(1 for s in stats.values() if s["predrawn"] > 0.2),
             "levels with a colour over 5%% never painted: %d" % sum(1 for s in stats.values() if s["unpainted"] > 0.05)]
    return lines, two


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 and not sys.argv[1].startswith("--") else \
        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    stats = collect(assets)
    lines, two = summary(stats)
    print("\n".join(lines))
    print("two regions: " + ", ".join(two))
    if "--levels" in sys.argv:
        for k, s in sorted(stats.items()):
            print("%-36s %-28s regions %2d colours %d decoys %d thinnest %5.1f predrawn %4.1f%% unpainted %4.1f%%"
                  % (k, s["name"][:28], s["regions"], s["colours"], s["decoys"], s["thinnest"], 100 * s["predrawn"],
                     100 * s["unpainted"]))


if __name__ == "__main__":
    main()
