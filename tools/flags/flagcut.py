"""Cuts one flag picture into paintable regions.

A flag is rasterised at WORK pixels per canvas unit. Its colours are clustered,
every connected field of one colour cluster that is big enough to tap becomes a
region, and everything else (emblems, text, small stars, thin lines, anti-alias
seams) is absorbed into the nearest region and, when it looks different from
that region's colour, drawn into the outline layer.
"""
import io
import os
import re
import subprocess

import numpy as np
from PIL import Image
from scipy import ndimage

FLAG_UNITS = 900          # longest side of a flag on the reference canvas
WORK = 2                  # analysis pixels per unit (anti-aliasing comes from this)
MASK_PPU = 0.5            # mask pixels per unit
OUTLINE_PPU = 0.5         # outline pixels per unit
MIN_TAP_R = 40            # radius in units of the disc a region must hold
MIN_BAND_R = 14           # same, for a long stripe painted together with its siblings
BAND_ELONGATION = 8.0     # area / (pi r^2) above which a field counts as a stripe
MAX_HOLE_SHARE = 0.35     # share of a field its small details may cover
SEED_SHARE = 0.002        # share of the flag a colour needs to seed a cluster
MERGE_TOL = 40.0          # colours closer than this (RGB distance) are one colour
ASSIGN_TOL = 34.0         # a pixel joins a cluster within this distance
DETAIL_LO, DETAIL_HI = 18.0, 48.0   # colour distance ramp for outline opacity
STROKE_UNITS = 3.0        # width of the dark line between regions
STROKE_RGB = (38, 38, 46)


class Overrides:
    """Per-flag tweaks for flags the generic cut gets wrong."""

    def __init__(self, merge_tol=None, assign_tol=None, min_tap_r=None, drop_colors=(),
                 seed_share=None):
        self.merge_tol = merge_tol or MERGE_TOL
        self.assign_tol = assign_tol or ASSIGN_TOL
        self.min_tap_r = min_tap_r or MIN_TAP_R
        self.seed_share = seed_share or SEED_SHARE
        # colours (hex) that must never become a region (e.g. parts of a seal)
        self.drop_colors = {c.upper() for c in drop_colors}


SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "node_modules", "region-flags", "svg")
EXTRA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "extra")


def svg_path(code):
    """The flag picture: our own drawing in extra/ where the package's is outdated."""
    own = os.path.join(EXTRA, code + ".svg")
    return own if os.path.exists(own) else os.path.join(SOURCES, code + ".svg")


def _svg_aspect(path):
    head = open(path, "rb").read(4000).decode("utf-8", "replace")
    root = re.search(r"<svg\b[^>]*>", head, re.S).group(0)
    vb = re.search(r'viewBox\s*=\s*"([^"]+)"', root)
    w = re.search(r'\swidth\s*=\s*"([\d.]+)', root)
    h = re.search(r'\sheight\s*=\s*"([\d.]+)', root)
    if w and h:
        return float(w.group(1)) / float(h.group(1))
    nums = [float(v) for v in re.split(r"[\s,]+", vb.group(1).strip())]
    return nums[2] / nums[3]


def flag_units(aspect):
    """Size of the flag on the canvas in units, a multiple of 4 each way."""
    if aspect >= 1:
        w, h = FLAG_UNITS, FLAG_UNITS / aspect
    else:
        w, h = FLAG_UNITS * aspect, FLAG_UNITS
    return int(round(w / 4)) * 4, int(round(h / 4)) * 4


def rasterise(svg_path, width, height):
    png = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), svg_path],
                         check=True, capture_output=True).stdout
    img = Image.open(io.BytesIO(png)).convert("RGBA")
    if img.size != (width, height):
        img = img.resize((width, height), Image.LANCZOS)
    return np.asarray(img).astype(np.int32)


def _hex(rgb):
    return "%02X%02X%02X" % tuple(int(v) for v in rgb)


def _boundary(labels):
    """Pixels whose 4-neighbourhood leaves their label, plus the picture's edge."""
    b = np.zeros(labels.shape, bool)
    b[:, 1:] |= labels[:, 1:] != labels[:, :-1]
    b[:, :-1] |= labels[:, 1:] != labels[:, :-1]
    b[1:, :] |= labels[1:, :] != labels[:-1, :]
    b[:-1, :] |= labels[1:, :] != labels[:-1, :]
    b[0, :] = b[-1, :] = True
    b[:, 0] = b[:, -1] = True
    return b | (labels == 0)


def _inner_radius(labels):
    """Per pixel: distance to the nearest pixel of another label (work pixels)."""
    return ndimage.distance_transform_edt(~_boundary(labels))


def _clusters(rgb, opaque, ov):
    px = rgb[opaque]
    packed = (px[:, 0] << 16) | (px[:, 1] << 8) | px[:, 2]
    uniq, counts = np.unique(packed, return_counts=True)
    order = np.argsort(-counts)
    min_count = ov.seed_share * len(px)
    centres = []
    for idx in order:
        if counts[idx] < min_count:
            break
        c = np.array([(uniq[idx] >> 16) & 255, (uniq[idx] >> 8) & 255, uniq[idx] & 255])
        if _hex(c) in ov.drop_colors:
            continue
        if all(np.linalg.norm(c - d) > ov.merge_tol for d in centres):
            centres.append(c)
    return np.array(centres, dtype=np.int32).reshape(-1, 3)


def _box(a, f):
    """Mean over f x f blocks."""
    h, w = a.shape[:2]
    return a.reshape(h // f, f, w // f, f, *a.shape[2:]).mean(axis=(1, 3))


def cut(svg_path, ov=None):
    ov = ov or Overrides()
    wu, hu = flag_units(_svg_aspect(svg_path))
    W, H = wu * WORK, hu * WORK
    img = rasterise(svg_path, W, H)
    rgb, alpha = img[..., :3], img[..., 3]
    opaque = alpha > 127

    centres = _clusters(rgb, opaque, ov)
    near_d = np.full((H, W), np.inf)
    nearest = np.zeros((H, W), np.int32)
    for k, c in enumerate(centres):
        d = np.sqrt(((rgb - c) ** 2).sum(-1))
        better = d < near_d
        near_d[better] = d[better]
        nearest[better] = k
    cluster = np.where(opaque & (near_d < ov.assign_tol), nearest, -1)

    # connected fields of each colour cluster
    comp = np.zeros((H, W), np.int32)
    comp_cluster = [None]
    for k in range(len(centres)):
        lab, n = ndimage.label(cluster == k)
        if n:
            comp[lab > 0] = lab[lab > 0] + len(comp_cluster) - 1
            comp_cluster += [k] * n
    ids = np.arange(1, len(comp_cluster))
    radius = np.zeros(len(comp_cluster))
    area = np.zeros(len(comp_cluster))
    if len(ids):
        radius[1:] = ndimage.maximum(_inner_radius(comp), comp, ids)
        area[1:] = ndimage.sum(np.ones_like(comp), comp, ids)

    if os.environ.get("FLAGCUT_DEBUG"):
        for i in ids:
            if area[i] > 0.003 * H * W:
                print("comp", i, _hex(centres[comp_cluster[i]]), "r=%.1f" % (radius[i] / WORK),
                      "area=%.0f" % (area[i] / WORK / WORK),
                      "elong=%.1f" % (area[i] / (np.pi * max(radius[i], 1) ** 2)))
    tap_px = ov.min_tap_r * WORK
    band_px = MIN_BAND_R * WORK
    keep = {i for i in ids if radius[i] >= tap_px}
    # a field pierced by small details (stars on a canton) is as tappable as the
    # field with its holes filled, as long as no other region sits in a hole
    big = np.isin(comp, list(keep))
    objs = ndimage.find_objects(comp)
    for i in ids:
        if i in keep or area[i] < np.pi * tap_px ** 2:
            continue
        sl = objs[i - 1]
        own = comp[sl] == i
        filled = ndimage.binary_fill_holes(own) & ~big[sl]
        # mostly-hole fields are the insides of seals and arms, not fields
        if own.sum() < (1 - MAX_HOLE_SHARE) * filled.sum():
            continue
        r = ndimage.distance_transform_edt(np.pad(filled, 1)).max()
        if r >= tap_px:
            keep.add(i)
            radius[i] = r
    bands = set()
    for k in range(len(centres)):
        cand = [i for i in ids if comp_cluster[i] == k and band_px <= radius[i] < tap_px
                and area[i] / (np.pi * radius[i] ** 2) > BAND_ELONGATION]
        if cand and len(cand) + sum(1 for i in keep if comp_cluster[i] == k) >= 2:
            bands |= set(cand)
    keep |= bands

    region_mask = np.isin(comp, list(keep)) if keep else np.zeros_like(opaque)
    if not region_mask.any():
        # nothing big enough: the whole flag is one region of its main colour
        comp = np.where(opaque, 1, 0)
        comp_cluster = [None, 0]
        keep = {1}
        region_mask = opaque.copy()

    # every other opaque pixel joins the nearest region
    _, (iy, ix) = ndimage.distance_transform_edt(~region_mask, return_indices=True)
    owner = comp[iy, ix]
    owner[~opaque] = 0

    # region order: top to bottom, then left to right, by the top-left of each field
    keep = sorted(keep)
    objs = ndimage.find_objects(owner)
    def reading_key(i):
        sl = objs[i - 1]
        return (round(sl[0].start / (40 * WORK)), sl[1].start, sl[0].start)
    keep.sort(key=reading_key)
    remap = np.zeros(owner.max() + 1, np.int32)
    for n, i in enumerate(keep):
        remap[i] = n + 1
    labels = remap[owner]
    region_cluster = [comp_cluster[i] for i in keep]
    region_band = [i in bands for i in keep]

    # outline: detail pixels that look unlike their region, over the lines between regions
    own_rgb = centres[np.maximum(np.array([0] + region_cluster)[labels], 0)]
    diff = np.sqrt(((rgb - own_rgb) ** 2).sum(-1))
    detail = opaque & ~region_mask & (diff > DETAIL_LO)
    dlab, dn = ndimage.label(detail, structure=np.ones((3, 3)))
    if dn:
        thick = ndimage.maximum(ndimage.distance_transform_edt(detail), dlab, np.arange(1, dn + 1))
        seam = np.concatenate([[False], thick < 1.5])
        detail &= ~seam[dlab]
    d_alpha = np.clip((diff - DETAIL_LO) / (DETAIL_HI - DETAIL_LO), 0, 1) * detail * (alpha / 255.0)

    edge = _boundary(labels) & ((labels > 0) | ndimage.binary_dilation(labels > 0))
    stroke = ndimage.binary_dilation(edge, iterations=max(1, int(STROKE_UNITS * WORK / 2)))
    stroke &= ndimage.binary_dilation(labels > 0, iterations=int(STROKE_UNITS * WORK))
    s_alpha = stroke.astype(float)

    out_a = d_alpha + s_alpha * (1 - d_alpha)
    prem = (rgb * d_alpha[..., None] + np.array(STROKE_RGB) * (s_alpha * (1 - d_alpha))[..., None])
    f = int(WORK / OUTLINE_PPU)
    a_small = _box(out_a, f)
    c_small = _box(prem, f) / np.maximum(a_small, 1e-6)[..., None]
    outline = np.dstack([np.clip(c_small, 0, 255), a_small * 255]).round().astype(np.uint8)

    # regions: anti-aliased coverage masks cropped to their boxes
    fm = int(WORK / MASK_PPU)
    radius_final = _inner_radius(labels)
    regions = []
    for n in range(1, len(keep) + 1):
        m = labels == n
        cov = (_box(m.astype(float), fm) * 255).round().astype(np.uint8)
        ys, xs = np.nonzero(cov)
        y0, y1, x0, x1 = ys.min(), ys.max() + 1, xs.min(), xs.max() + 1
        r = np.where(m, radius_final, 0)
        ty, tx = np.unravel_index(r.argmax(), r.shape)
        regions.append({
            "mask": cov[y0:y1, x0:x1],
            "x": int(x0), "y": int(y0),
            "rgb": tuple(int(v) for v in centres[region_cluster[n - 1]]),
            "tap": ((tx + 0.5) / WORK, (ty + 0.5) / WORK),
            "tapRadius": float(r.max() / WORK),
            "area": float(m.sum() / WORK / WORK),
            "band": region_band[n - 1],
        })
    detail_share = float(d_alpha.sum() / max(1, opaque.sum()))
    return {
        "width": wu, "height": hu,
        "outline": outline,
        "regions": regions,
        "labels_small": labels[::WORK, ::WORK],
        "detail_share": detail_share,
        "picture": img[::WORK, ::WORK].astype(np.uint8),
    }


def save_mask(mask, path):
    la = np.dstack([np.full_like(mask, 255), mask])
    Image.fromarray(la, "LA").save(path, optimize=True)


def save_outline(outline, path):
    Image.fromarray(outline, "RGBA").save(path, optimize=True)
