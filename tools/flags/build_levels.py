"""Writes level definitions, level lists and flag packs under assets/."""
import json
import math
import os
import shutil
import sys
from multiprocessing import Pool

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "map"))

import countries  # noqa: E402
import flagcut  # noqa: E402
import overrides  # noqa: E402
import ordering  # noqa: E402
import packart  # noqa: E402

TOOLS = os.path.normpath(os.path.join(HERE, ".."))
SOURCES = os.path.join(TOOLS, "node_modules")
ASSETS = os.path.normpath(os.path.join(TOOLS, "..", "assets"))

# Plausible flag colours offered as decoys; the first ones far enough from every colour of the
# level's flag (and from each other) are used.
DECOY_POOL = ["CE1126", "0033A0", "009A44", "FCD116", "FFFFFF", "000000", "FF8200",
              "75AADB", "8D1B3D", "006233", "5B2C83", "C8102E", "00A3E0", "F7E017"]
DECOYS_PER_LEVEL = 2
MAX_PALETTE = 7  # swatches the palette bar holds at their tap size
# CIE L*a*b* (1976) distance a decoy keeps from every colour of its flag: one a player can see
DECOY_MIN_DELTA_E = 30.0
# flags allowed more pre-drawn art than MAX_PREDRAWN, with their share and the reason
EXCEPTIONS = os.path.join(HERE, "exceptions.json")
MAX_PREDRAWN = 0.20

US_FIPS = {"AL": 1, "AK": 2, "AZ": 4, "AR": 5, "CA": 6, "CO": 8, "CT": 9, "DE": 10, "FL": 12,
           "GA": 13, "HI": 15, "ID": 16, "IL": 17, "IN": 18, "IA": 19, "KS": 20, "KY": 21,
           "LA": 22, "ME": 23, "MD": 24, "MA": 25, "MI": 26, "MN": 27, "MS": 28, "MO": 29,
           "MT": 30, "NE": 31, "NV": 32, "NH": 33, "NJ": 34, "NM": 35, "NY": 36, "NC": 37,
           "ND": 38, "OH": 39, "OK": 40, "OR": 41, "PA": 42, "RI": 44, "SC": 45, "SD": 46,
           "TN": 47, "TX": 48, "UT": 49, "VT": 50, "VA": 51, "WA": 53, "WV": 54, "WI": 55,
           "WY": 56}
# Statistics Canada province and territory codes
CA_SGC = {"NL": 10, "PE": 11, "NS": 12, "NB": 13, "QC": 24, "ON": 35, "MB": 46, "SK": 47,
          "AB": 48, "BC": 59, "YT": 60, "NT": 61, "NU": 62}

PACKS = [
    # id, title, subdivisions, number table, coinId, targetMap, skinReward, hintReward, flag
    ("us", "USA", "US", US_FIPS, "coin_us_pack", 1, 21, 15, "US"),
    ("ca", "Canada", "CA", CA_SGC, "coin_ca_pack", 2, -1, 10, "CA"),
]


def _rgb(hexs):
    return np.array([int(hexs[i:i + 2], 16) for i in (0, 2, 4)], float)


def lab(hexs):
    """CIE L*a*b* of an sRGB colour given as RRGGBB."""
    c = _rgb(hexs) / 255.0
    c = np.where(c > 0.04045, ((c + 0.055) / 1.055) ** 2.4, c / 12.92)
    xyz = np.array([[0.4124, 0.3576, 0.1805], [0.2126, 0.7152, 0.0722], [0.0193, 0.1192, 0.9505]]) @ c
    xyz /= np.array([0.95047, 1.0, 1.08883])
    f = np.where(xyz > 216 / 24389, np.cbrt(xyz), (24389 / 27 * xyz + 16) / 116)
    return np.array([116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])])


def delta_e(a, b):
    return float(np.linalg.norm(lab(a) - lab(b)))


def _decoys(flag_colours, seed, room):
    pool = DECOY_POOL[seed % len(DECOY_POOL):] + DECOY_POOL[:seed % len(DECOY_POOL)]
    out = []
    if room <= 0:
        return out
    for c in pool:
        if all(delta_e(c, u) >= DECOY_MIN_DELTA_E for u in flag_colours + out):
            out.append(c)
        if len(out) == min(DECOYS_PER_LEVEL, room):
            break
    return out


def outline_colours(outline, share):
    """Colours the outline's details (not its lines) show over `share` of the flag or more, as
    the content validator bins them."""
    rgba = np.asarray(outline).astype(np.int32)
    ink = (np.abs(rgba[..., :3] - np.array([0x26, 0x26, 0x2E])) <= 24).all(-1)
    pick = (rgba[..., 3] > 200) & ~ink
    binned = rgba[..., :3][pick] // 16
    keys = binned[:, 0] * 256 + binned[:, 1] * 16 + binned[:, 2]
    values, counts = np.unique(keys, return_counts=True)
    return ["%02X%02X%02X" % ((v // 256) * 16 + 8, ((v // 16) % 16) * 16 + 8, (v % 16) * 16 + 8)
            for v, n in zip(values, counts) if n >= share * rgba.shape[0] * rgba.shape[1]]


def cut_level(job):
    """Cuts one flag and writes its definition; returns what ordering needs."""
    code, folder, asset, name, seed, opening = job
    res = flagcut.cut(flagcut.svg_path(code), overrides.for_flag(code))
    base = os.path.join(ASSETS, folder, asset)
    os.makedirs(base, exist_ok=True)
    res_base = folder + "/" + asset
    flagcut.save_outline(res["outline"], base + "/outline.png")

    colors, order = [], []
    for r in res["regions"]:
        h = flagcut._hex(r["rgb"])
        if h not in colors:
            colors.append(h)
        order.append(colors.index(h))
    # no decoy while a list opens; elsewhere none close to any colour the flag shows
    shown = colors + list(res["unpainted"]) + outline_colours(res["outline"], 0.005)
    decoys = [] if opening else _decoys(shown, seed, MAX_PALETTE - len(colors))
    areas = []
    for i, r in enumerate(res["regions"]):
        flagcut.save_mask(r["mask"], "%s/area_%d.png" % (base, i))
        mh, mw = r["mask"].shape
        areas.append({
            "mask": "%s/area_%d" % (res_base, i),
            "x": r["x"], "y": r["y"], "w": int(mw), "h": int(mh),
            "tapX": round(r["tap"][0], 1), "tapY": round(r["tap"][1], 1),
            "tapRadius": round(r["tapRadius"], 1),
        })
    level = {
        "Name": name,
        "colors": colors + decoys,
        "correctOrder": order,
        "noMapTransition": False,
        "flagPrefab": {
            "width": res["width"], "height": res["height"],
            "maskScale": flagcut.MASK_PPU,
            "flagLayout": res_base + "/outline",
            "outlineScale": flagcut.OUTLINE_PPU,
            "dyeAreas": areas,
            "links": res["links"],
        },
    }
    with open(base + ".json", "w", encoding="utf-8") as f:
        json.dump(level, f, ensure_ascii=False, indent=1)
    # a small picture of the real flag for similarity and pack art
    thumb = res["picture"]
    return {
        "code": code, "asset": asset, "folder": folder, "name": name,
        "regions": len(areas), "colors": len(colors), "links": len(level["flagPrefab"]["links"]),
        "linked_saving": sum(len(g) - 1 for g in level["flagPrefab"]["links"]),
        "detail": res["detail_share"], "thumb": ordering.signature(thumb),
        "min_tap": min(a["tapRadius"] for a in areas),
        "unpainted": res["unpainted"],
    }


def write_json(rel, doc):
    path = os.path.join(ASSETS, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)


def level_list(names, folder, tutorial_level=None):
    return {
        "hintTutorial": tutorial_level is not None,
        "hintTutorialLevel": tutorial_level or 0,
        "list": names,
        "folderPath": folder,
    }


def mark_no_map(numbers):
    """Levels whose country has no map part go straight on to the next level."""
    for n in numbers:
        p = os.path.join(ASSETS, "Levels", "Level_%d.json" % n)
        with open(p, encoding="utf-8") as f:
            lvl = json.load(f)
        lvl["noMapTransition"] = True
        with open(p, "w", encoding="utf-8") as f:
            json.dump(lvl, f, ensure_ascii=False, indent=1)


def main():
    for d in ("Levels", "FlagPacks"):
        shutil.rmtree(os.path.join(ASSETS, d), ignore_errors=True)
    for f in ("LevelList", "LevelList_default", "LevelList_no_region"):
        p = os.path.join(ASSETS, f + ".json")
        if os.path.exists(p):
            os.remove(p)

    main_opening = set(ordering.OPENING["plain"]) | set(ordering.OPENING["grouped"])
    jobs = [(a2, "Levels", "Level_%d" % num, name, num, "Level_%d" % num in main_opening)
            for a2, num, name in countries.main_countries()]
    for pid, _title, sub, numbers, *_ in PACKS:
        names = countries.subdivision_names(sub)
        for short, num in sorted(numbers.items(), key=lambda kv: kv[1]):
            code = sub + "-" + short
            jobs.append((code, "FlagPacks/%s/Levels" % pid, "Level_%d" % num, names[code], num,
                         "Level_%d" % num in ordering.OPENING[pid]))
    with Pool(min(len(jobs), os.cpu_count() or 2)) as pool:
        metas = pool.map(cut_level, jobs, chunksize=1)

    main_meta = [m for m in metas if m["folder"] == "Levels"]
    continent = countries.continents()
    for m in main_meta:
        m["continent"] = continent.get(m["code"], "?")
    plain = ordering.play_order(main_meta, False, ordering.OPENING["plain"])
    grouped = ordering.play_order(main_meta, True, ordering.OPENING["grouped"])
    tutorial = 4
    write_json("LevelList", level_list([m["asset"] for m in plain], "Levels", tutorial))
    write_json("LevelList_no_region", level_list([m["asset"] for m in plain], "Levels", tutorial))
    write_json("LevelList_default", level_list([m["asset"] for m in grouped], "Levels", tutorial))

    pack_orders = {}
    for order_n, (pid, title, sub, numbers, coin, target, skin, hints, flag) in enumerate(PACKS):
        folder = "FlagPacks/%s/Levels" % pid
        pm = [m for m in metas if m["folder"] == folder]
        ordered = ordering.play_order(pm, False, ordering.OPENING[pid])
        names = [m["asset"] for m in ordered]
        pack_orders[pid] = names
        art = packart.make(pid, title, flag, [m["code"] for m in ordered], ASSETS)
        write_json("FlagPacks/" + pid, {
            "id": pid,
            "title": title,
            "sortOrder": order_n,
            "promoSprite": art["promo"],
            "homeBgSprite": art["homeBg"],
            "thumbnail": art["thumbnail"],
            "flagSprite": art["flag"],
            "levels": level_list(names, folder),
            "targetMap": target,
            "skinReward": skin,
            "hintReward": hints,
            "coinId": coin,
            "canShowProgresInMain": True,
            "analyticsProgressPrefix": pid + "_pack",
        })
    return metas, pack_orders


if __name__ == "__main__":
    main()
