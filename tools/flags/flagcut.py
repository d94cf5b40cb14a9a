"""Cuts one flag picture into paintable regions.

A flag is rasterised at WORK pixels per canvas unit. Its colours are clustered,
every connected field of one colour cluster that is wide enough to tap becomes a
region (a stripe may be thinner when a sibling of its colour is painted with it),
and everything else (small emblems, text, small stars, thin lines, anti-alias
seams) is absorbed into the nearest region and, when it looks different from
that region's colour, drawn into the outline layer. A region no tap could paint
under the game's tap rule (a fingertip disc, see gameplay/FlagTapRule) gives its
pixels to its neighbours.
"""
import io
import os
import re
import subprocess

import numpy as np
from PIL import Image
from scipy import ndimage, signal

FLAG_UNITS = 900          # longest side of a flag on the reference canvas
WORK = 2                  # analysis pixels per unit (anti-aliasing comes from this)
MASK_PPU = 0.5            # mask pixels per unit
OUTLINE_PPU = 0.5         # outline pixels per unit
FINGER_R = 40             # radius in units of the fingertip disc of the game's tap rule
MIN_TAP_R = 20            # half-width in units a region must have
MIN_BAND_R = 12           # same, for a stripe (a fingertip centred on it still covers it most)
MIN_THIN_R = 6            # stripes thinner than that are lines, not striping
LINK_THIN_R = 30          # same-coloured regions this thin are painted together
LINE_REACH_UNITS = 3.0    # fields of two regions this close meet (a line goes between them)
THIN_PART_UNITS = 6.0     # parts of a field thinner than twice this are outline detail
BAND_ELONGATION = 8.0     # area / (pi r^2) above which a field counts as a stripe
MAX_HOLE_SHARE = 0.35     # share of a field its small details may cover
SEED_SHARE = 0.002        # share of the flag a colour needs to seed a cluster
MERGE_TOL = 40.0          # colours closer than this (RGB distance) are one colour
ASSIGN_TOL = 34.0         # a pixel joins a cluster within this distance
DETAIL_LO, DETAIL_HI = 18.0, 48.0   # colour distance ramp for outline opacity
STROKE_UNITS = 3.0        # width of the dark line between regions
STROKE_RGB = (38, 38, 46)
STRIPE_SHARE = 0.35       # share of a striped region a colour needs to be the one it is painted


class Overrides:
    """Per-flag tweaks for flags the generic cut gets wrong."""

    def __init__(self, merge_tol=None, assign_tol=None, min_tap_r=None, drop_colors=(),
                 seed_share=None, recolor=None, zones=()):
        self.merge_tol = merge_tol or MERGE_TOL
        self.assign_tol = assign_tol or ASSIGN_TOL
        self.min_tap_r = min_tap_r or MIN_TAP_R
        self.seed_share = seed_share or SEED_SHARE
        # colours (hex) that must never become a region (e.g. parts of a seal)
        self.drop_colors = {c.upper() for c in drop_colors}
        # source colour (hex) -> the colour the flag has today
        self.recolor = {a.upper(): b.upper() for a, b in (recolor or {}).items()}
        # boxes (x0, y0, x1, y1 as shares of the flag, and a hex colour), each one region of
        # that colour with what it holds drawn over it; a later box leaves out earlier ones
        self.zones = list(zones)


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


def rasterise(svg_path, width, height, recolor=None):
    svg = open(svg_path, "rb").read()
    for old, new in (recolor or {}).items():
        svg = re.sub(("#" + old).encode(), ("#" + new).encode(), svg, flags=re.I)
    png = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height)], input=svg,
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


def _components(mask):
    """(pixels, slice) of each 4-connected part of a mask."""
    lab, n = ndimage.label(mask)
    for j, sl in enumerate(ndimage.find_objects(lab)):
        if sl is not None:
            yield lab[sl] == j + 1, sl


def _disc(own):
    """Radius (pixels) of the largest disc inside a mask."""
    return ndimage.distance_transform_edt(np.pad(own, 1)).max()


def _colour_index(centres, colour, tol):
    """The cluster a colour belongs to, added as a new cluster when none is close."""
    for k, existing in enumerate(centres):
        if np.linalg.norm(existing - colour) <= tol:
            return centres, k
    return np.vstack([centres, colour[None, :]]).astype(np.int32), len(centres)


def _bins(rgb):
    """Coarse colour bins that merge the anti-aliased shades of one colour."""
    q = (rgb // 16).astype(np.int64)
    return q[..., 0] * 256 + q[..., 1] * 16 + q[..., 2]


def _main_colour(rgb, mask):
    """The colour that fills most of a mask: pixels inside an area of one colour count, thin
    strokes (a sun's outline, the edges of letters) do not outvote the fill they draw."""
    keys = np.where(mask, _bins(rgb), -1)
    inner = mask.copy()
    inner[1:, :] &= keys[1:, :] == keys[:-1, :]
    inner[:-1, :] &= keys[:-1, :] == keys[1:, :]
    inner[:, 1:] &= keys[:, 1:] == keys[:, :-1]
    inner[:, :-1] &= keys[:, :-1] == keys[:, 1:]
    use = inner if inner.any() else mask
    top = np.bincount(keys[use]).argmax()
    return np.median(rgb[use & (keys == top)], axis=0).round().astype(np.int32)


def _stripe_colour(rgb, own, taken):
    """The colour a region of striping is painted: a colour the flag's other regions lack when it
    covers a good share of the stripes (Uruguay's blue beside its white canton), else the main one."""
    keys = _bins(rgb[own])
    values, counts = np.unique(keys, return_counts=True)
    for v in values[np.argsort(-counts)]:
        if (keys == v).mean() < STRIPE_SHARE:
            break
        c = np.median(rgb[own][keys == v], axis=0).round().astype(np.int32)
        if all(np.linalg.norm(c - t) > MERGE_TOL for t in taken):
            return c
    return _main_colour(rgb, own)


def _links(region_cluster, radius_units, band):
    """Same-coloured regions painted by one tap: stripes (and any region a fingertip covers
    only in part), and any colour with three regions or more."""
    groups = {}
    for i, k in enumerate(region_cluster):
        groups.setdefault(k, []).append(i)
    links = []
    for members in groups.values():
        if len(members) >= 3 or (len(members) >= 2 and any(band[i] or radius_units[i] < LINK_THIN_R
                                                            for i in members)):
            links.append(members)
    return sorted(links)


def _disc_kernel():
    r = FINGER_R * MASK_PPU
    n = int(np.ceil(r))
    yy, xx = np.mgrid[-n:n + 1, -n:n + 1]
    return (xx * xx + yy * yy <= r * r).astype(float)


def tap_points(covs):
    """Where each region is tapped under the game's tap rule (FlagTapRule): a point of the
    region whose fingertip disc the region covers more than any other region does, as deep
    inside the region as such points go. Returns [(x, y, radius) in mask pixels or None]."""
    kernel = _disc_kernel()
    sums = [signal.fftconvolve(c.astype(float), kernel, mode="same") for c in covs]
    out = []
    for k, c in enumerate(covs):
        others = [s for j, s in enumerate(sums) if j != k]
        best_other = np.max(others, axis=0) if others else np.zeros_like(sums[k])
        other_alpha = np.max([o for j, o in enumerate(covs) if j != k], axis=0) if len(covs) > 1 \
            else np.zeros_like(c)
        # a point that holds the region's claimed disc: the validator asks alpha >= 128
        dist = ndimage.distance_transform_edt(np.pad(c >= 128, 1))[1:-1, 1:-1]
        # a stripe (long for its width, as the content validator measures it) may be thinner
        area = c.sum() / 255.0
        stripe = area > BAND_ELONGATION * np.pi * dist ** 2
        floor = np.where(stripe, MIN_BAND_R, MIN_TAP_R) * MASK_PPU
        ok = (sums[k] >= best_other + 1e-6) & (c == 255) & (other_alpha < 26) & (dist >= floor)
        if not ok.any():
            out.append(None)
            continue
        d = np.where(ok, dist, -1)
        ty, tx = np.unravel_index(d.argmax(), d.shape)
        out.append((int(tx), int(ty), float(d.max())))
    return out


def _bodies(lab, r):
    """The fields of `lab` (labels, 0 none) without their parts thinner than 2 r pixels."""
    depth = _inner_radius(lab)
    core = (lab > 0) & (depth > r)
    if not core.any():
        return np.zeros(lab.shape, bool)
    dist, (iy, ix) = ndimage.distance_transform_edt(~core, return_indices=True)
    return (lab > 0) & (dist <= r + 1) & (lab[iy, ix] == lab)


def _line_places(labels, bodies):
    """Where a line between regions is drawn: where the bodies of two regions' fields meet. So
    the lines follow where colours meet on the flag and never run through the art a region
    absorbed (an emblem split between two regions)."""
    body = np.where(bodies, labels, 0)
    size = 2 * int(LINE_REACH_UNITS * WORK) + 1
    top = ndimage.maximum_filter(body, size=size)
    low = ndimage.maximum_filter(np.where(body > 0, labels.max() + 1 - body, 0), size=size)
    return (top > 0) & (low > 0) & (top != labels.max() + 1 - low)


def cut(svg_path, ov=None):
    ov = ov or Overrides()
    wu, hu = flag_units(_svg_aspect(svg_path))
    W, H = wu * WORK, hu * WORK
    img = rasterise(svg_path, W, H, ov.recolor)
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
    # a pixel of margin: the final regions are measured again after the details are absorbed
    tap_px = ov.min_tap_r * WORK + 1
    band_px = MIN_BAND_R * WORK + 1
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
        # only the filled parts joined to the field itself: a frame around a big field is no
        # wider for the emblem in the middle of that field
        flab, _ = ndimage.label(filled)
        filled = np.isin(flab, np.unique(flab[own]))
        # mostly-hole fields are the insides of seals and arms, not fields
        if own.sum() < (1 - MAX_HOLE_SHARE) * filled.sum():
            continue
        r = ndimage.distance_transform_edt(np.pad(filled, 1)).max()
        if r >= tap_px:
            keep.add(i)
            radius[i] = r
    # stripes thinner than a compact region may be: a fingertip centred on one covers it most
    bands = {i for i in ids if band_px <= radius[i] < tap_px and area[i] / (np.pi * radius[i] ** 2) > BAND_ELONGATION}
    keep |= bands

    comp_cluster = list(comp_cluster)
    fields = np.isin(comp, list(keep)) if keep else np.zeros_like(opaque)
    # a box named in the overrides is one region of the named colour, whatever it holds
    zoned = np.zeros_like(opaque)
    for x0, y0, x1, y1, named in ov.zones:
        box = np.zeros_like(opaque)
        box[int(y0 * H):int(y1 * H), int(x0 * W):int(x1 * W)] = True
        box &= opaque & ~zoned
        colour = np.array([int(named[i:i + 2], 16) for i in (0, 2, 4)], np.int32)
        centres, k = _colour_index(centres, colour, ov.merge_tol)
        comp[box] = len(comp_cluster)
        keep.add(len(comp_cluster))
        comp_cluster.append(k)
        zoned |= box
    if ov.zones:
        fields &= ~zoned
        keep = {int(i) for i in np.unique(comp[fields | zoned]) if i}
    # stripes too thin even for that, with no tappable field of their colour: the striped part
    # of the flag is one region in its main colour, the other stripes drawn over it
    thin = np.isin(comp, [i for i in ids if i not in keep and radius[i] >= MIN_THIN_R * WORK])
    field_colours = [centres[comp_cluster[i]] for i in keep]
    for own, sl in _components(opaque & ~fields & ~zoned):
        if thin[sl][own].sum() < 0.5 * own.sum() or _disc(own) < tap_px:
            continue
        centres, k = _colour_index(centres, _stripe_colour(rgb[sl], own, field_colours), ov.merge_tol)
        comp[sl][own] = len(comp_cluster)
        keep.add(len(comp_cluster))
        comp_cluster.append(k)
    if not keep:
        # nothing big enough: the whole flag is one region of its main colour
        comp = np.where(opaque, 1, 0)
        comp_cluster = [None, 0]
        keep = {1}

    # the fields without their thin parts: a ray, a serif or the point of a star thinner than
    # twice THIN_PART_UNITS is outline detail, drawn over whichever region is nearest; a region
    # made of striping or named by a box is whole
    whole = np.isin(comp, list(keep)) & ~fields
    fields = _bodies(np.where(fields, comp, 0), THIN_PART_UNITS * WORK)
    seeds = fields | whole

    fm = int(WORK / MASK_PPU)
    # every other opaque pixel joins the nearest region; a region no tap could paint under the
    # game's tap rule gives its pixels to its neighbours, and the rest are measured again
    for _ in range(8):
        region_mask = seeds & np.isin(comp, list(keep))
        _, (iy, ix) = ndimage.distance_transform_edt(~region_mask, return_indices=True)
        owner = comp[iy, ix]
        owner[~opaque] = 0
        order = sorted(keep)
        covs = [(_box((owner == i).astype(float), fm) * 255).round().astype(np.uint8) for i in order]
        taps = tap_points(covs)
        lost = {i for i, t in zip(order, taps) if t is None}
        if not lost or len(lost) == len(order):
            break
        keep -= lost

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
    tap_of = {i: t for i, t in zip(order, taps)}

    # outline: detail pixels that look unlike their region, over the lines between regions
    own_rgb = centres[np.maximum(np.array([0] + region_cluster)[labels], 0)]
    diff = np.sqrt(((rgb - own_rgb) ** 2).sum(-1))
    detail = opaque & ~fields & (diff > DETAIL_LO)
    dlab, dn = ndimage.label(detail, structure=np.ones((3, 3)))
    if dn:
        thick = ndimage.maximum(ndimage.distance_transform_edt(detail), dlab, np.arange(1, dn + 1))
        seam = np.concatenate([[False], thick < 1.5])
        detail &= ~seam[dlab]
    d_alpha = np.clip((diff - DETAIL_LO) / (DETAIL_HI - DETAIL_LO), 0, 1) * detail * (alpha / 255.0)

    # lines where two regions meet as the flag's own colours do (see _line_places), and
    # around the flag
    edge = _boundary(labels) & ((labels > 0) | ndimage.binary_dilation(labels > 0))
    rim = np.zeros_like(opaque)
    rim[0, :] = rim[-1, :] = rim[:, 0] = rim[:, -1] = True
    rim |= ndimage.binary_dilation(labels == 0) & (labels > 0)
    edge &= _line_places(labels, fields) | rim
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
    regions = []
    for n, i in enumerate(keep):
        m = labels == n + 1
        cov = (_box(m.astype(float), fm) * 255).round().astype(np.uint8)
        ys, xs = np.nonzero(cov)
        y0, y1, x0, x1 = ys.min(), ys.max() + 1, xs.min(), xs.max() + 1
        t = tap_of.get(i) or (0, 0, 0.0)
        regions.append({
            "mask": cov[y0:y1, x0:x1],
            "x": int(x0), "y": int(y0),
            "rgb": tuple(int(v) for v in centres[region_cluster[n]]),
            "tap": ((t[0] + 0.5) / MASK_PPU, (t[1] + 0.5) / MASK_PPU),
            "tapRadius": float(t[2] / MASK_PPU),
            "area": float(m.sum() / WORK / WORK),
            "band": region_band[n],
        })
    # colours of the flag a player never paints, by share of the flag
    painted = [centres[k] for k in set(region_cluster)]
    unpainted = {}
    for k, c in enumerate(centres):
        share = float((cluster == k).sum() / max(1, opaque.sum()))
        if all(np.linalg.norm(c - p) > ov.merge_tol for p in painted):
            unpainted[_hex(c)] = share
    detail_share = float(d_alpha.sum() / max(1, opaque.sum()))
    return {
        "width": wu, "height": hu,
        "outline": outline,
        "regions": regions,
        "links": _links(region_cluster, [r["tapRadius"] for r in regions], region_band),
        "labels_small": labels[::WORK, ::WORK],
        "detail_share": detail_share,
        "unpainted": unpainted,
        "picture": img[::WORK, ::WORK].astype(np.uint8),
    }

def save_mask(mask, path):
    la = np.dstack([np.full_like(mask, 255), mask])
    Image.fromarray(la, "LA").save(path, optimize=True)


def save_outline(outline, path):
    Image.fromarray(outline, "RGBA").save(path, optimize=True)
