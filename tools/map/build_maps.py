"""Writes the map assets: the world map (map 0) and the pack maps (1 = US states,
2 = Canada) as 2D planes with one part per country, state or province."""
import json
import math
import os
import re
import shutil
import sys

import numpy as np
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.normpath(os.path.join(HERE, ".."))
SOURCES = os.path.join(TOOLS, "node_modules")
ASSETS = os.path.normpath(os.path.join(TOOLS, "..", "assets"))
sys.path.insert(0, os.path.join(TOOLS, "flags"))

WORLD_W = 4000.0          # map plane width in units
WORLD_LAT = (-58.0, 84.0)  # latitudes kept on the world map (no Antarctica)
MASK_PPU = 0.5            # part-mask and base-image pixels per map unit
SS = 4                    # supersampling for anti-aliased masks
SIMPLIFY = 1.0            # polygon simplification tolerance in units
SMALL_PART = 6.0          # parts narrower than this get a round marker mask
MARKER_R = 6.0
LAND_RGB = (214, 222, 206)
BORDER_RGB = (150, 160, 150)


# ---------------------------------------------------------------- TopoJSON

def _arcs(topo):
    tr = topo.get("transform")
    out = []
    for arc in topo["arcs"]:
        a = np.array(arc, float)
        if tr:
            a = np.cumsum(a, axis=0) * tr["scale"] + tr["translate"]
        out.append(a)
    return out


def _ring(arcs, idx):
    pts = []
    for i in idx:
        a = arcs[i] if i >= 0 else arcs[~i][::-1]
        pts.extend(a[1:] if pts else a)
    return np.array(pts)


def topo_polygons(topo, obj):
    """{id: [polygon = [exterior ring, hole, ...]]} in source coordinates."""
    arcs = _arcs(topo)
    out = {}
    for g in topo["objects"][obj]["geometries"]:
        if g["type"] == "Polygon":
            polys = [g["arcs"]]
        elif g["type"] == "MultiPolygon":
            polys = g["arcs"]
        else:
            continue
        key = g.get("id") or g["properties"].get("name")
        out.setdefault(key, []).extend([[_ring(arcs, r) for r in p] for p in polys])
    return out


# ---------------------------------------------------------------- geometry

def _clip_half(ring, lon, keep_below):
    """Sutherland-Hodgman clip of a ring to one side of a meridian."""
    out = []
    n = len(ring)
    for i in range(n):
        a, b = ring[i], ring[(i + 1) % n]
        ina = a[0] <= lon if keep_below else a[0] >= lon
        inb = b[0] <= lon if keep_below else b[0] >= lon
        if ina:
            out.append(a)
        if ina != inb:
            t = (lon - a[0]) / (b[0] - a[0])
            out.append(a + t * (b - a))
    return np.array(out) if len(out) >= 3 else None


def split_antimeridian(polys):
    """The source keeps rings whole across 180 degrees; the map plane needs
    them cut there, each half on its own side of the map."""
    out = []
    for poly in polys:
        ext = poly[0].copy()
        ext[:, 0] = np.degrees(np.unwrap(np.radians(ext[:, 0])))
        if ext[:, 0].max() <= 180.0001 and ext[:, 0].min() >= -180.0001:
            out.append(poly)
            continue
        shift = 360.0 if ext[:, 0].min() < -180 else -360.0
        holes = []
        for h in poly[1:]:
            h = h.copy()
            h[:, 0] = np.degrees(np.unwrap(np.radians(h[:, 0])))
            holes.append(h)
        for offset in (0.0, shift):
            moved = [r + [offset, 0] for r in [ext] + holes]
            clipped = [_clip_half(_clip_half(r, 180.0, True), -180.0, False)
                       if _clip_half(r, 180.0, True) is not None else None for r in moved]
            if clipped[0] is not None:
                out.append([clipped[0]] + [c for c in clipped[1:] if c is not None])
    return out


def natural_earth(lonlat):
    lam = np.radians(lonlat[:, 0])
    phi = np.radians(np.clip(lonlat[:, 1], *WORLD_LAT))
    p2 = phi * phi
    p4 = p2 * p2
    x = lam * (0.8707 - 0.131979 * p2 + p4 * (-0.013791 + p4 * (0.003971 * p2 - 0.001529 * p4)))
    y = phi * (1.007226 + p2 * (0.015085 + p4 * (-0.044475 + 0.028874 * p2 - 0.005916 * p4)))
    return np.column_stack([x, -y])


def _area(ring):
    x, y = ring[:, 0], ring[:, 1]
    return 0.5 * float(np.dot(x, np.roll(y, -1)) - np.dot(y, np.roll(x, -1)))


def _centroid(ring):
    x, y = ring[:, 0], ring[:, 1]
    cross = x * np.roll(y, -1) - np.roll(x, -1) * y
    a = cross.sum() / 2
    if abs(a) < 1e-9:
        return ring.mean(axis=0)
    return np.array([((x + np.roll(x, -1)) * cross).sum() / (6 * a),
                     ((y + np.roll(y, -1)) * cross).sum() / (6 * a)])


def _simplify(pts, tol):
    """Douglas-Peucker on a closed ring."""
    if len(pts) < 5:
        return pts
    keep = np.zeros(len(pts), bool)
    keep[0] = keep[-1] = True
    stack = [(0, len(pts) - 1)]
    while stack:
        a, b = stack.pop()
        if b <= a + 1:
            continue
        seg = pts[b] - pts[a]
        n = math.hypot(*seg)
        rel = pts[a + 1:b] - pts[a]
        d = np.abs(seg[0] * rel[:, 1] - seg[1] * rel[:, 0]) / n if n > 1e-12 else np.hypot(rel[:, 0], rel[:, 1])
        k = int(d.argmax())
        if d[k] > tol:
            keep[a + 1 + k] = True
            stack += [(a, a + 1 + k), (a + 1 + k, b)]
    return pts[keep]


def _inside(pt, ring):
    x, y = pt
    xs, ys = ring[:, 0], ring[:, 1]
    x2, y2 = np.roll(xs, -1), np.roll(ys, -1)
    cond = (ys > y) != (y2 > y)
    xint = xs + (y - ys) * (x2 - xs) / np.where(y2 == ys, 1e-12, y2 - ys)
    return bool(np.count_nonzero(cond & (x < xint)) % 2)


def _label_point(poly):
    """A point well inside the polygon: its centroid when inside, else the
    interior point farthest from the edge on a coarse grid."""
    ext = poly[0]
    c = _centroid(ext)
    if _inside(c, ext) and not any(_inside(c, h) for h in poly[1:]):
        return c
    x0, y0 = ext.min(axis=0)
    x1, y1 = ext.max(axis=0)
    best, best_d = c, -1
    for gx in np.linspace(x0, x1, 24):
        for gy in np.linspace(y0, y1, 24):
            if _inside((gx, gy), ext) and not any(_inside((gx, gy), h) for h in poly[1:]):
                d = np.min(np.hypot(ext[:, 0] - gx, ext[:, 1] - gy))
                if d > best_d:
                    best, best_d = np.array([gx, gy]), d
    return best


def _mask(polys, x0, y0, w, h, scale):
    """Anti-aliased coverage of the polygons in a w x h pixel box at (x0, y0) units."""
    big = Image.new("L", (w * SS, h * SS), 0)
    d = ImageDraw.Draw(big)
    f = scale * SS
    for poly in polys:
        for k, ring in enumerate(poly):
            pts = [((px - x0) * f, (py - y0) * f) for px, py in ring]
            if len(pts) >= 3:
                d.polygon(pts, fill=255 if k == 0 else 0)
    return big.resize((w, h), Image.BOX)


def _save_mask(img, path):
    a = np.asarray(img)
    la = np.dstack([np.full_like(a, 255), a])
    Image.fromarray(la, "LA").save(path, optimize=True)


# ---------------------------------------------------------------- map writer

def _keep_near(polys):
    """Drops far-away islands from a part (they stay on the base picture) so a
    flag stretched over the part's box is not spread across an ocean."""
    areas = [abs(_area(p[0])) for p in polys]
    main = polys[int(np.argmax(areas))]
    mx0, my0 = main[0].min(axis=0)
    mx1, my1 = main[0].max(axis=0)
    span = max(mx1 - mx0, my1 - my0, 40.0)
    out = []
    for p, a in zip(polys, areas):
        px0, py0 = p[0].min(axis=0)
        px1, py1 = p[0].max(axis=0)
        gap = max(mx0 - px1, px0 - mx1, my0 - py1, py0 - my1, 0)
        if p is main or gap < 0.6 * span or a > 0.3 * max(areas):
            out.append(p)
    return out, main


def write_map(index, title, width, height, entries, background_polys, empty_slots, slot_count,
              drop_far_islands=False):
    """entries: [(number, name, level, polygons in map units)]."""
    folder = "Maps/Map_%d" % index
    os.makedirs(os.path.join(ASSETS, folder), exist_ok=True)
    bw, bh = int(math.ceil(width * MASK_PPU)), int(math.ceil(height * MASK_PPU))
    base = Image.new("RGBA", (bw * 2, bh * 2), (0, 0, 0, 0))
    d = ImageDraw.Draw(base)
    f = MASK_PPU * 2
    for poly in background_polys:
        for k, ring in enumerate(poly):
            pts = [(x * f, y * f) for x, y in ring]
            if len(pts) >= 3:
                d.polygon(pts, fill=LAND_RGB + (255,) if k == 0 else (0, 0, 0, 0))
    for poly in background_polys:
        for ring in poly:
            pts = [(x * f, y * f) for x, y in ring]
            if len(pts) >= 3:
                d.line(pts + [pts[0]], fill=BORDER_RGB + (255,), width=2)
    base = base.resize((bw, bh), Image.BOX)
    base.save(os.path.join(ASSETS, folder, "base.png"), optimize=True)

    parts = []
    for number, name, level, polys in entries:
        simple = lambda r: s if len(s := _simplify(r, SIMPLIFY)) >= 4 else r
        polys = [[simple(r) for r in p] for p in polys]
        polys = [p for p in polys if len(p[0]) >= 3]
        near, main = _keep_near(polys)
        if not drop_far_islands:
            near = polys
        pos = _label_point(main)
        allpts = np.vstack([p[0] for p in near])
        x0, y0 = allpts.min(axis=0)
        x1, y1 = allpts.max(axis=0)
        small = max(x1 - x0, y1 - y0) < SMALL_PART
        if small:
            x0, y0 = min(x0, pos[0] - MARKER_R), min(y0, pos[1] - MARKER_R)
            x1, y1 = max(x1, pos[0] + MARKER_R), max(y1, pos[1] + MARKER_R)
        mx0, my0 = math.floor(x0 * MASK_PPU), math.floor(y0 * MASK_PPU)
        mw = max(1, math.ceil(x1 * MASK_PPU) - mx0)
        mh = max(1, math.ceil(y1 * MASK_PPU) - my0)
        mask = _mask(near, mx0 / MASK_PPU, my0 / MASK_PPU, mw, mh, MASK_PPU)
        if small:
            dot = Image.new("L", (mw * SS, mh * SS), 0)
            cx, cy = (pos[0] * MASK_PPU - mx0) * SS, (pos[1] * MASK_PPU - my0) * SS
            r = MARKER_R * MASK_PPU * SS
            ImageDraw.Draw(dot).ellipse([cx - r, cy - r, cx + r, cy + r], fill=255)
            mask = Image.fromarray(np.maximum(np.asarray(mask), np.asarray(dot.resize((mw, mh), Image.BOX))))
        rel = "%s/part_%d" % (folder, number)
        _save_mask(mask, os.path.join(ASSETS, rel + ".png"))
        parts.append({
            "number": number,
            "name": name,
            "level": level,
            "x": round(float(pos[0]), 1), "y": round(float(pos[1]), 1),
            "bounds": [round(float(v), 1) for v in (x0, y0, x1, y1)],
            "mask": rel, "maskX": mx0, "maskY": my0, "maskW": mw, "maskH": mh,
            "small": bool(small),
            "polygons": [[[[round(float(x), 1), round(float(y), 1)] for x, y in r] for r in p] for p in near],
        })
    doc = {
        "index": index,
        "title": title,
        "width": round(width, 1), "height": round(height, 1),
        "background": folder + "/base",
        "maskScale": MASK_PPU,
        "slotCount": slot_count,
        "emptySlots": sorted(empty_slots),
        "parts": parts,
    }
    with open(os.path.join(ASSETS, "Maps", "Map_%d.json" % index), "w", encoding="utf-8") as fh:
        json.dump(doc, fh, ensure_ascii=False, separators=(",", ":"))
    return doc


# ---------------------------------------------------------------- the three maps

def _load(rel):
    with open(os.path.join(SOURCES, rel), encoding="utf-8") as f:
        return json.load(f)


def world_shapes():
    """{country number: polygons in lon/lat}: 1:50m shapes, with 1:10m ones for
    countries too small to appear at 1:50m."""
    shapes = {}
    for key, polys in topo_polygons(_load("world-atlas/countries-50m.json"), "countries").items():
        if key and str(key).isdigit():
            shapes[int(key)] = split_antimeridian(polys)
    return shapes, lambda: topo_polygons(_load("world-atlas/countries-10m.json"), "countries")


def world_map(levels):
    """levels: [(number, name, level asset)] of the main list."""
    shapes, fine_loader = world_shapes()
    fine = None
    entries, empty = [], []
    for number, name, level in levels:
        polys = shapes.get(number)
        if polys is None:
            fine = fine or fine_loader()
            polys = fine.get("%03d" % number)
            polys = split_antimeridian(polys) if polys else None
        if polys is None:
            empty.append(number)
            continue
        entries.append((number, name, level, polys))
    # map plane: Natural Earth projection scaled to WORLD_W, origin at top-left
    # the projection is widest at the equator and tallest on the central meridian
    probe = natural_earth(np.array([[-180.0, 0], [180.0, 0], [0, WORLD_LAT[1]], [0, WORLD_LAT[0]]]))
    k = WORLD_W / (probe[1, 0] - probe[0, 0])
    top = probe[2, 1]
    height = (probe[3, 1] - top) * k
    proj = lambda ring: (natural_earth(ring) - [probe[0, 0], top]) * k
    background = []
    for key, polys in shapes.items():
        if key == 10:   # Antarctica
            continue
        background += [[proj(r) for r in p] for p in polys]
    extra = [e for e in entries if e[0] not in shapes]
    for _, _, _, polys in extra:
        background += [[proj(r) for r in p] for p in polys]
    entries = [(n, nm, lv, [[proj(r) for r in p] for p in polys]) for n, nm, lv, polys in entries]
    return write_map(0, "World", WORLD_W, height, entries, background, empty,
                     max(n for n, _, _ in levels), drop_far_islands=True)


def us_map(pack_levels, names):
    """pack_levels: level assets in pack order (Level_<FIPS>)."""
    topo = _load("us-atlas/states-albers-10m.json")
    shapes = topo_polygons(topo, "states")
    scale = 2.0   # the source plane is 975 x 610; doubled so it is as detailed as the world map
    conv = lambda ring: np.asarray(ring) * scale
    entries = []
    for k, level in enumerate(pack_levels):
        fips = "%02d" % int(level[6:])
        entries.append((k + 1, names[k], level, [[conv(r) for r in p] for p in shapes[fips]]))
    background = [[conv(r) for r in p] for polys in shapes.values() for p in polys]
    return write_map(1, "United States", 975 * scale, 610 * scale, entries, background, [], len(pack_levels))


SVG_PATH = re.compile(r'<path\s+id="(\w+)"[^>]*?\sd="([^"]+)"', re.S)


def _svg_rings(d):
    """Rings of a path made of relative moves, line-tos and closes (m/l/z)."""
    rings, cur, pos, start = [], [], np.zeros(2), np.zeros(2)
    tokens = re.findall(r"[mlzMLZ]|-?[\d.]+(?:e-?\d+)?", d)
    i, cmd = 0, None
    while i < len(tokens):
        t = tokens[i]
        if t in "mlzMLZ":
            cmd = t
            i += 1
            if t in "zZ":
                if len(cur) >= 3:
                    rings.append(np.array(cur))
                cur, pos = [], start.copy()
            continue
        xy = np.array([float(tokens[i]), float(tokens[i + 1])])
        i += 2
        if cmd in ("m", "M"):
            if len(cur) >= 3:
                rings.append(np.array(cur))
            pos = pos + xy if cmd == "m" else xy
            start = pos.copy()
            cur = [pos.copy()]
            cmd = "l" if cmd == "m" else "L"
        else:
            pos = pos + xy if cmd == "l" else xy
            cur.append(pos.copy())
    if len(cur) >= 3:
        rings.append(np.array(cur))
    return rings


def ca_map(pack_levels, names, sgc):
    svg = open(os.path.join(SOURCES, "@svg-maps/canada/canada.svg"), encoding="utf-8").read()
    scale = 2.0
    shapes = {}
    for pid, d in SVG_PATH.findall(svg):
        # every ring is its own polygon: the source draws lakes as separate shapes
        shapes[pid.upper()] = [[r * scale] for r in _svg_rings(d)]
    by_number = {v: k for k, v in sgc.items()}
    entries = []
    for k, level in enumerate(pack_levels):
        entries.append((k + 1, names[k], level, shapes[by_number[int(level[6:])]]))
    background = [p for polys in shapes.values() for p in polys]
    return write_map(2, "Canada", 793 * scale, 1032 * scale, entries, background, [], len(pack_levels))


def main():
    import countries
    import build_levels
    shutil.rmtree(os.path.join(ASSETS, "Maps"), ignore_errors=True)
    os.makedirs(os.path.join(ASSETS, "Maps"))
    levels = [(num, name, "Level_%d" % num) for _, num, name in countries.main_countries()]
    world = world_map(levels)
    out = {"world_empty": world["emptySlots"]}
    for pid, builder in (("us", us_map), ("ca", ca_map)):
        with open(os.path.join(ASSETS, "FlagPacks", pid + ".json"), encoding="utf-8") as f:
            pack = json.load(f)
        lst = pack["levels"]["list"]
        names = []
        for lv in lst:
            with open(os.path.join(ASSETS, pack["levels"]["folderPath"], lv + ".json"), encoding="utf-8") as f:
                names.append(json.load(f)["Name"])
        if pid == "us":
            builder(lst, names)
        else:
            builder(lst, names, build_levels.CA_SGC)
    return out


if __name__ == "__main__":
    print(main())
