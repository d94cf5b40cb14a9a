"""Contact sheet of cut flags: each flag painted with its correct colours, region
borders in magenta, each region numbered at its tap point (tap disc drawn), and
the name underneath. Reads the generated assets, so it shows what the game gets."""
import argparse
import json
import math
import os

from PIL import Image, ImageDraw, ImageFont

CELL_W, CELL_H = 300, 250
FLAG_W = 280


def _font(size):
    for p in ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"):
        if os.path.exists(p):
            return ImageFont.truetype(p, size)
    return ImageFont.load_default()


def render_level(assets, name, width=FLAG_W):
    """The flag as painted correctly, with region borders and numbers."""
    with open(os.path.join(assets, name + ".json"), encoding="utf-8") as f:
        lvl = json.load(f)
    tpl = lvl["flagPrefab"]
    scale = width / tpl["width"]
    h = max(1, round(tpl["height"] * scale))
    canvas = Image.new("RGBA", (width, h), (200, 200, 200, 255))
    ms = scale / tpl["maskScale"]
    borders = Image.new("L", (width, h), 0)
    for i, area in enumerate(tpl["dyeAreas"]):
        rgb = lvl["colors"][lvl["correctOrder"][i]]
        col = tuple(int(rgb[k:k + 2], 16) for k in (0, 2, 4))
        m = Image.open(os.path.join(assets, area["mask"] + ".png")).convert("LA").getchannel("A")
        mw, mh = max(1, round(m.width * ms)), max(1, round(m.height * ms))
        m = m.resize((mw, mh), Image.BILINEAR)
        pos = (round(area["x"] * ms), round(area["y"] * ms))
        canvas.paste(Image.new("RGBA", (mw, mh), col + (255,)), pos, m)
        edge = m.point(lambda v: 255 if 40 < v < 215 else 0)
        borders.paste(edge, pos, edge)
    outline = Image.open(os.path.join(assets, tpl["flagLayout"] + ".png")).convert("RGBA")
    outline = outline.resize((width, h), Image.BILINEAR)
    canvas.alpha_composite(outline)
    canvas.paste(Image.new("RGBA", (width, h), (255, 0, 255, 255)), (0, 0), borders)
    d = ImageDraw.Draw(canvas)
    font = _font(max(10, int(14 * width / FLAG_W)))
    for i, area in enumerate(tpl["dyeAreas"]):
        tx, ty = area["tapX"] * scale, area["tapY"] * scale
        r = area["tapRadius"] * scale
        d.ellipse([tx - r, ty - r, tx + r, ty + r], outline=(255, 0, 255, 160))
        label = str(i)
        for link in tpl["links"]:
            if i in link:
                label += "*"
        d.text((tx, ty), label, fill=(0, 0, 0), anchor="mm", font=font,
               stroke_width=2, stroke_fill=(255, 255, 255))
    return canvas, lvl


def sheet(assets, names, out, cols=10, title=None):
    rows = math.ceil(len(names) / cols)
    top = 40 if title else 0
    img = Image.new("RGB", (cols * CELL_W, rows * CELL_H + top), (245, 245, 245))
    d = ImageDraw.Draw(img)
    font, small = _font(14), _font(12)
    if title:
        d.text((10, 10), title, fill=(0, 0, 0), font=_font(20))
    for n, name in enumerate(names):
        x, y = (n % cols) * CELL_W, (n // cols) * CELL_H + top
        flag, lvl = render_level(assets, name)
        if flag.height > 200:
            flag = flag.resize((round(flag.width * 200 / flag.height), 200), Image.BILINEAR)
        img.paste(flag, (x + (CELL_W - flag.width) // 2, y + 4), flag)
        tpl = lvl["flagPrefab"]
        d.text((x + 6, y + 208), "%d %s" % (n + 1, lvl["Name"][:26]), fill=(0, 0, 0), font=font)
        d.text((x + 6, y + 226), "%s  r%d c%d links%d" % (name.split("/")[-1], len(tpl["dyeAreas"]),
               max(lvl["correctOrder"]) + 1, len(tpl["links"])), fill=(90, 90, 90), font=small)
    img.save(out)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
    ap.add_argument("--out", default="/tmp/vexaloo-flags")
    ap.add_argument("--per-sheet", type=int, default=60)
    ap.add_argument("--level", help="render one level large, e.g. Levels/Level_250")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    if a.level:
        img, _ = render_level(a.assets, a.level, 900)
        p = os.path.join(a.out, a.level.replace("/", "_") + ".png")
        img.save(p)
        print(p)
        return
    lists = [("main", "LevelList")]
    for f in sorted(os.listdir(os.path.join(a.assets, "FlagPacks"))):
        if f.endswith(".json"):
            lists.append((f[:-5], "FlagPacks/" + f[:-5]))
    for tag, list_name in lists:
        with open(os.path.join(a.assets, list_name + ".json"), encoding="utf-8") as f:
            doc = json.load(f)
        lv = doc.get("levels", doc)
        names = [lv["folderPath"] + "/" + e for e in lv["list"]]
        for s in range(0, len(names), a.per_sheet):
            part = names[s:s + a.per_sheet]
            p = sheet(a.assets, part, os.path.join(a.out, "%s_%02d.png" % (tag, s // a.per_sheet + 1)),
                      title="%s %d-%d" % (tag, s + 1, s + len(part)))
            print(p)


if __name__ == "__main__":
    main()
