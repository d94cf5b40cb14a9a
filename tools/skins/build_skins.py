#!/usr/bin/env python3
"""Draws every skin: map walk and idle frames, the animated pose on show, and the list icon.

usage: build_skins.py ASSETS_DIR [REVIEW_DIR]
Writes ASSETS_DIR/Skins/Skin_{n}.json and ASSETS_DIR/Skins/Skin_{n}/*.png for every roster entry,
ASSETS_DIR/Skins/Shadow.png, and a contact sheet into REVIEW_DIR when given.
"""
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "art"))

from PIL import Image, ImageDraw  # noqa: E402

import character  # noqa: E402
from character import Pose, GROUND_Y  # noqa: E402
from kit import surface, to_image, save_png  # noqa: E402
from roster import ROSTER  # noqa: E402

# Unit box the character is drawn in, with room for tall hats and a raised arm.
BOX_X0, BOX_Y0, BOX_W, BOX_H = -5.0, -22.0, 110.0, 136.0
MAP_SCALE = 1.4    # pixels per unit on the map (character ~130 px tall on the 1080 x 1920 canvas)
SHOW_SCALE = 4.0   # pixels per unit for the pose on show
ICON_PX = 256

WALK_FRAMES = 8
IDLE_FRAMES = 6
SHOW_FRAMES = 8


def walk_pose(i):
    p = 2 * math.pi * i / WALK_FRAMES
    s = math.sin(p)
    return Pose("side", leg=30 * s, arm=-34 * s, bob=2.2 * abs(math.cos(p)) - 0.6,
                tilt=2.0 * math.sin(2 * p), pack=1.2 * math.sin(2 * p + 0.8))


def idle_pose(i):
    p = 2 * math.pi * i / IDLE_FRAMES
    return Pose("side", bob=0.5 * math.sin(p), squash=0.5 + 0.5 * math.sin(p), arm=2 * math.sin(p),
                blink=(i == IDLE_FRAMES - 1))


def show_pose(i):
    p = 2 * math.pi * i / SHOW_FRAMES
    return Pose("front", bob=0.8 * math.sin(2 * p), tilt=4 * math.sin(p), wave=150 + 22 * math.sin(p),
                hand_far=2 * math.sin(p), blink=(i == 3))


def render(look, pose, scale, box=(BOX_X0, BOX_Y0, BOX_W, BOX_H)):
    x0, y0, w, h = box
    pw, ph = int(round(w * scale)), int(round(h * scale))
    s, ctx = surface(pw, ph)
    ctx.scale(scale, scale)
    ctx.translate(-x0, -y0)
    character.draw(ctx, look, pose)
    return to_image(s)


def pivot_px(scale):
    """Feet centre in frame pixels, from the top-left corner."""
    return [round((50.0 - BOX_X0) * scale, 1), round((GROUND_Y - BOX_Y0) * scale, 1)]


def trim_box(images):
    """Common bounding box (with a margin) of a list of frames, so the animation does not jitter."""
    x0 = y0 = 10 ** 9
    x1 = y1 = -1
    for im in images:
        bb = im.getchannel("A").getbbox()
        if bb:
            x0, y0, x1, y1 = min(x0, bb[0]), min(y0, bb[1]), max(x1, bb[2]), max(y1, bb[3])
    m = 2
    w, h = images[0].size
    return (max(0, x0 - m), max(0, y0 - m), min(w, x1 + m), min(h, y1 + m))


def build_animation(look, n, name, pose_fn, count, scale, fps, out_dir, res_dir):
    frames = [render(look, pose_fn(i), scale) for i in range(count)]
    bb = trim_box(frames)
    names = []
    for i, im in enumerate(frames):
        fname = "%s_%d" % (name.lower(), i)
        save_png(im.crop(bb), os.path.join(out_dir, fname + ".png"))
        names.append(res_dir + "/" + fname)
    px, py = pivot_px(scale)
    anim = {
        "frames": names,
        "fps": fps,
        "loop": True,
        "size": [bb[2] - bb[0], bb[3] - bb[1]],
        "pivot": [round(px - bb[0], 1), round(py - bb[1], 1)],
        "pixelsPerUnit": scale,
    }
    return anim, [f.crop(bb) for f in frames]


def build_icon(look, out_path):
    # every icon uses the same scale and foot line, so the list reads as one cast
    box = (-16.0, -22.0, 132.0, 134.0)
    im = render(look, Pose("front"), ICON_PX / 134.0, box)
    out = Image.new("RGBA", (ICON_PX, ICON_PX), (0, 0, 0, 0))
    out.alpha_composite(im, ((ICON_PX - im.size[0]) // 2, 0))
    save_png(out, out_path)
    return out


def build_shadow(path):
    w, h = 128, 40
    s, ctx = surface(w, h)
    import cairo as _c
    g = _c.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, 0.16, 0.12, 0.24, 0.42)
    g.add_color_stop_rgba(0.6, 0.16, 0.12, 0.24, 0.30)
    g.add_color_stop_rgba(1, 0.16, 0.12, 0.24, 0.0)
    ctx.translate(w / 2, h / 2)
    ctx.scale(w / 2, h / 2)
    ctx.set_source(g)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    save_png(s, path, quantize=False)


def compact_json(data):
    """Indented JSON with number pairs and triples kept on one line."""
    text = json.dumps(data, indent=2)
    return re.sub(r"\[\s+([-0-9.]+),\s+([-0-9.]+)(?:,\s+([-0-9.]+))?\s+\]",
                  lambda m: "[" + ", ".join(g for g in m.groups() if g is not None) + "]", text)


def build_skin(n, look, assets):
    res_dir = "Skins/Skin_%d" % n
    out_dir = os.path.join(assets, res_dir)
    os.makedirs(out_dir, exist_ok=True)
    for f in os.listdir(out_dir):
        if f.endswith(".png"):
            os.remove(os.path.join(out_dir, f))
    walk, walk_frames = build_animation(look, n, "Running", walk_pose, WALK_FRAMES, MAP_SCALE, 12,
                                        out_dir, res_dir)
    idle, idle_frames = build_animation(look, n, "Idle", idle_pose, IDLE_FRAMES, MAP_SCALE, 6,
                                        out_dir, res_dir)
    show, show_frames = build_animation(look, n, "StoreIdle_1", show_pose, SHOW_FRAMES, SHOW_SCALE, 8,
                                        out_dir, res_dir)
    icon = build_icon(look, os.path.join(out_dir, "icon.png"))
    data = {
        "number": n,
        "title": look["title"],
        "icon": res_dir + "/icon",
        "storeAnimation": "StoreIdle_1",
        "storeRotation": [0, 180, 0],
        "storePose": show["frames"][0],
        "gamePrefab": {
            "facing": "right",
            "shadow": "Skins/Shadow",
            "defaultAnimation": "Idle",
            "runningAnimation": "Running",
            "animations": {"Idle": idle, "Running": walk, "StoreIdle_1": show},
        },
    }
    with open(os.path.join(assets, "Skins", "Skin_%d.json" % n), "w") as f:
        f.write(compact_json(data) + "\n")
    return walk_frames, idle_frames, show_frames, icon


def check_refs(assets, n):
    """Every resource a skin file names must exist, or the game would show an empty character."""
    with open(os.path.join(assets, "Skins", "Skin_%d.json" % n)) as f:
        data = json.load(f)
    names = [data["icon"], data["storePose"], data["gamePrefab"]["shadow"]]
    for anim in data["gamePrefab"]["animations"].values():
        names += anim["frames"]
    missing = [r for r in names if not os.path.isfile(os.path.join(assets, r + ".png"))]
    if missing:
        raise SystemExit("build_skins: Skin_%d names missing images: %s" % (n, ", ".join(missing)))


README = """# Skins

Generated by `tools/skins/build_skins.py` (run `tools/build-art`); do not edit by hand.

Skin list index *i* uses the asset number *i* + 1, so `Skins/Skin_1` is the starter skin every new
player owns and `Skins/Skin_22` (index 21) is the reward of the US flag pack. `Skins/Skin_0` is a
spare character so that nothing breaks if a caller counts from zero.

Each `Skins/Skin_{n}.json`:

| field | meaning |
|---|---|
| `number` | the asset number *n* |
| `title` | a display name for the character |
| `icon` | image for the skins list, %(icon)d x %(icon)d, transparent background (tint it black at alpha 100 for a locked silhouette) |
| `storeAnimation` | name of the animation played while the skin is on show (`"StoreIdle_1"`) |
| `storeRotation` | kept for the data format, (0, 180, 0): the pose on show already faces the viewer |
| `storePose` | the still frame of the pose on show (first frame of `StoreIdle_1`) |
| `gamePrefab.facing` | the side view looks to the `"right"`; mirror it horizontally to walk left |
| `gamePrefab.shadow` | soft ground shadow drawn under the feet (`Skins/Shadow`, %(shw)d x %(shh)d) |
| `gamePrefab.defaultAnimation` | `"Idle"`: played while standing on the map |
| `gamePrefab.runningAnimation` | `"Running"`: played while the "Running" flag is set (walking between countries) |
| `gamePrefab.animations.<name>.frames` | image resource names, played in order and looped |
| `...fps`, `...loop` | playback speed and looping |
| `...size` | frame size in pixels (all frames of one animation share it) |
| `...pivot` | the point between the feet in frame pixels from the top-left: place it on the ground position |
| `...pixelsPerUnit` | drawing scale: map frames are %(ms).1f px per character unit, the pose on show %(ss).1f, so dividing by it draws both at one size |

Animations: `Idle` (%(idle)d frames, side view, breathing and a blink), `Running` (%(walk)d frames, side
view walk cycle), `StoreIdle_1` (%(show)d frames, front view, waving). The character is about 110 units tall.

| asset | title |
|---|---|
"""


def write_readme(assets):
    text = README % dict(icon=ICON_PX, shw=128, shh=40, ms=MAP_SCALE, ss=SHOW_SCALE, idle=IDLE_FRAMES,
                         walk=WALK_FRAMES, show=SHOW_FRAMES)
    text += "".join("| `Skins/Skin_%d` | %s |\n" % (n, s["title"]) for n, s in enumerate(ROSTER))
    with open(os.path.join(assets, "Skins", "README.md"), "w") as f:
        f.write(text)


def contact_sheet(results, path):
    """One row per skin: icon, the show pose, the walk cycle and the idle frames."""
    cell_h = 200
    rows = []
    for n, (walk, idle, show, icon) in enumerate(results):
        row = Image.new("RGBA", (2200, cell_h), (236, 244, 255, 255) if n % 2 else (250, 250, 255, 255))
        x = 8
        ic = icon.resize((cell_h - 20, cell_h - 20), Image.LANCZOS)
        row.alpha_composite(ic, (x, 10))
        x += cell_h
        sh = show[0]
        k = (cell_h - 10) / sh.size[1]
        sh = sh.resize((int(sh.size[0] * k), int(sh.size[1] * k)), Image.LANCZOS)
        row.alpha_composite(sh, (x, 5))
        x += sh.size[0] + 20
        for fr in walk + idle[:3]:
            k = (cell_h - 20) / fr.size[1]
            fr2 = fr.resize((int(fr.size[0] * k), int(fr.size[1] * k)), Image.LANCZOS)
            row.alpha_composite(fr2, (x, 10))
            x += fr2.size[0] + 4
        d = ImageDraw.Draw(row)
        d.text((4, 2), "Skin_%d %s" % (n, ROSTER[n]["title"]), fill=(40, 30, 60, 255))
        rows.append(row)
    sheet = Image.new("RGBA", (2200, cell_h * len(rows)), (255, 255, 255, 255))
    for i, r in enumerate(rows):
        sheet.paste(r, (0, i * cell_h))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    sheet.convert("RGB").save(path)


def main():
    assets = sys.argv[1]
    review = sys.argv[2] if len(sys.argv) > 2 else None
    only = [int(a) for a in sys.argv[3:]] if len(sys.argv) > 3 else None
    os.makedirs(os.path.join(assets, "Skins"), exist_ok=True)
    build_shadow(os.path.join(assets, "Skins", "Shadow.png"))
    results = []
    for n, look in enumerate(ROSTER):
        if only is not None and n not in only:
            continue
        results.append(build_skin(n, look, assets))
        check_refs(assets, n)
    if only is None:
        write_readme(assets)
    if review and only is None:
        contact_sheet(results, os.path.join(review, "skins.png"))
    print("skins: %d characters" % len(results))


if __name__ == "__main__":
    main()
