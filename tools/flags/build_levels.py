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

# Plausible flag colours offered as decoys; the first ones far enough from the
# level's own colours are used.
DECOY_POOL = ["CE1126", "0033A0", "009A44", "FCD116", "FFFFFF", "000000", "FF8200",
              "75AADB", "8D1B3D", "006233", "5B2C83", "C8102E", "00A3E0", "F7E017"]
DECOYS_PER_LEVEL = 2
DECOY_MIN_DIST = 90.0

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


def _decoys(used, seed):
    pool = DECOY_POOL[seed % len(DECOY_POOL):] + DECOY_POOL[:seed % len(DECOY_POOL)]
    out = []
    for c in pool:
        if all(np.linalg.norm(_rgb(c) - _rgb(u)) >= DECOY_MIN_DIST for u in used + out):
            out.append(c)
        if len(out) == DECOYS_PER_LEVEL:
            break
    return out


def _outline_colours(outline, share=0.05):
    """Colours the outline image shows over a noticeable part of the flag (seals, frames, thin
    stripes drawn as detail): a decoy must not look like them, or the visible colour is a trap."""
    rgba = np.asarray(outline)
    opaque = rgba[..., 3] > 200
    if not opaque.any():
        return []
    # Coarse bins merge the anti-aliased shades of one colour.
    binned = (rgba[..., :3][opaque] // 16).astype(np.int32)
    keys = binned[:, 0] * 256 + binned[:, 1] * 16 + binned[:, 2]
    values, counts = np.unique(keys, return_counts=True)
    total = rgba.shape[0] * rgba.shape[1]
    out = []
    for v, n in zip(values, counts):
        if n >= share * total:
            r, g, b = (v // 256) * 16 + 8, ((v // 16) % 16) * 16 + 8, (v % 16) * 16 + 8
            out.append("%02X%02X%02X" % (r, g, b))
    return out


def _links(regions, color_of):
    """Same-coloured fields painted together: stripes, and any colour with 3+ fields."""
    groups = {}
    for i, _ in enumerate(regions):
        groups.setdefault(color_of[i], []).append(i)
    links = []
    for members in groups.values():
        if len(members) >= 3 or (len(members) >= 2 and any(regions[i]["band"] for i in members)):
            links.append(members)
    return sorted(links)


def cut_level(job):
    """Cuts one flag and writes its definition; returns what ordering needs."""
    code, folder, asset, name, seed = job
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
    decoys = _decoys(colors + _outline_colours(res["outline"]), seed)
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
            "links": _links(res["regions"], order),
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

    jobs = [(a2, "Levels", "Level_%d" % num, name, num) for a2, num, name in countries.main_countries()]
    for pid, _title, sub, numbers, *_ in PACKS:
        names = countries.subdivision_names(sub)
        for short, num in sorted(numbers.items(), key=lambda kv: kv[1]):
            code = sub + "-" + short
            jobs.append((code, "FlagPacks/%s/Levels" % pid, "Level_%d" % num, names[code], num))
    with Pool(min(len(jobs), os.cpu_count() or 2)) as pool:
        metas = pool.map(cut_level, jobs, chunksize=1)

    main_meta = [m for m in metas if m["folder"] == "Levels"]
    continent = countries.continents()
    for m in main_meta:
        m["continent"] = continent.get(m["code"], "?")
    plain = ordering.play_order(main_meta, group_by_continent=False)
    grouped = ordering.play_order(main_meta, group_by_continent=True)
    tutorial = 4
    write_json("LevelList", level_list([m["asset"] for m in plain], "Levels", tutorial))
    write_json("LevelList_no_region", level_list([m["asset"] for m in plain], "Levels", tutorial))
    write_json("LevelList_default", level_list([m["asset"] for m in grouped], "Levels", tutorial))

    pack_orders = {}
    for order_n, (pid, title, sub, numbers, coin, target, skin, hints, flag) in enumerate(PACKS):
        folder = "FlagPacks/%s/Levels" % pid
        pm = [m for m in metas if m["folder"] == folder]
        ordered = ordering.play_order(pm, group_by_continent=False)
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
