"""Renders each map: base picture, every part's mask in its own colour, the
walk position of each part, for people to review."""
import colorsys
import json
import os
import sys

from PIL import Image, ImageDraw

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))


def render(index, out_dir):
    with open(os.path.join(ASSETS, "Maps", "Map_%d.json" % index), encoding="utf-8") as f:
        doc = json.load(f)
    base = Image.open(os.path.join(ASSETS, doc["background"] + ".png")).convert("RGBA")
    img = Image.new("RGBA", base.size, (170, 200, 230, 255))
    img.alpha_composite(base)
    s = doc["maskScale"]
    for k, p in enumerate(doc["parts"]):
        r, g, b = colorsys.hsv_to_rgb((k * 0.618) % 1, 0.55, 0.9)
        m = Image.open(os.path.join(ASSETS, p["mask"] + ".png")).convert("LA").getchannel("A")
        tint = Image.new("RGBA", m.size, (int(r * 255), int(g * 255), int(b * 255), 255))
        img.paste(tint, (p["maskX"], p["maskY"]), m)
    d = ImageDraw.Draw(img)
    for p in doc["parts"]:
        x, y = p["x"] * s, p["y"] * s
        d.ellipse([x - 2, y - 2, x + 2, y + 2], fill=(0, 0, 0, 255))
    path = os.path.join(out_dir, "map_%d.png" % index)
    img.convert("RGB").save(path)
    return path


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/vexaloo-flags"
    os.makedirs(out, exist_ok=True)
    for i in range(3):
        print(render(i, out))
