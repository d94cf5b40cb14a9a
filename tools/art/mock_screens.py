#!/usr/bin/env python3
"""Composes review mock-ups of a few screens from the generated assets (not shipped).

usage: mock_screens.py ASSETS_DIR REVIEW_DIR
Lets a person judge whether the UI art, the characters and the font look like one game.
"""
import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

W, H = 1080, 1920


def load(assets, name):
    return Image.open(os.path.join(assets, name + ".png")).convert("RGBA")


def nine(img, border, w, h):
    """9-slice scaling, the way the game stretches panels and buttons."""
    l, t, r, b = border
    sw, sh = img.size
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    xs = [(0, l, 0, l), (l, sw - r, l, w - r), (sw - r, sw, w - r, w)]
    ys = [(0, t, 0, t), (t, sh - b, t, h - b), (sh - b, sh, h - b, h)]
    for sx0, sx1, dx0, dx1 in xs:
        for sy0, sy1, dy0, dy1 in ys:
            if sx1 > sx0 and sy1 > sy0 and dx1 > dx0 and dy1 > dy0:
                out.alpha_composite(img.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0)), (dx0, dy0))
    return out


class Screen:
    def __init__(self, assets):
        self.a = assets
        self.slices = json.load(open(os.path.join(assets, "UI", "slices.json")))
        bg = load(assets, "UI/Background_Gradient").resize((W, H))
        pat = load(assets, "UI/Background_Pattern")
        for y in range(0, H, 512):
            for x in range(0, W, 512):
                bg.alpha_composite(pat, (x, y))
        self.im = bg
        self.d = ImageDraw.Draw(self.im)
        self.bold = os.path.join(assets, "Fonts", "Quicksand-Bold.ttf")

    def put(self, name, x, y, w=None, h=None, center=True, tint=None):
        img = load(self.a, name)
        if name in self.slices and w and h:
            img = nine(img, self.slices[name]["border"], w, h)
        elif w or h:
            w = w or int(img.size[0] * h / img.size[1])
            h = h or int(img.size[1] * w / img.size[0])
            img = img.resize((w, h), Image.LANCZOS)
        if tint:
            r, g, b = tint
            a = img.getchannel("A")
            img = Image.merge("RGBA", (a.point(lambda v: r), a.point(lambda v: g), a.point(lambda v: b), a))
        if center:
            x, y = x - img.size[0] // 2, y - img.size[1] // 2
        self.im.alpha_composite(img, (int(x), int(y)))

    def text(self, s, x, y, size, fill=(255, 255, 255), shadow=True, font=None):
        f = ImageFont.truetype(font or self.bold, size)
        bb = self.d.textbbox((0, 0), s, font=f)
        tx, ty = x - (bb[2] - bb[0]) / 2, y - (bb[3] - bb[1]) / 2 - bb[1]
        if shadow:
            self.d.text((tx, ty + 4), s, font=f, fill=(40, 30, 70, 90))
        self.d.text((tx, ty), s, font=f, fill=fill)


def home(assets):
    s = Screen(assets)
    s.put("UI/Panels/Counter", 200, 120, 300, 96)
    s.put("UI/Coin", 90, 120, 100)
    s.text("1,250", 230, 118, 48)
    s.put("UI/Panels/Counter", 560, 120, 240, 96)
    s.put("UI/Hint", 470, 116, 100)
    s.text("3", 590, 118, 48)
    s.put("UI/IconButtons/Settings", 980, 120, 120)
    s.put("UI/Ribbon_Red", 540, 330, 760, 200)
    s.text("LEVEL 12", 540, 318, 72)
    s.put("UI/Panels/Card", 540, 800, 700, 640)
    for i, node in enumerate(("Done", "Done", "Current", "Locked", "Locked")):
        s.put("UI/Nodes/Node_" + node, 230 + i * 155, 1230, 130 if node != "Current" else 170)
    s.put("Skins/Skin_1/storeidle_1_0", 540, 790, h=520)
    s.put("UI/Buttons/Button_Green", 540, 1420, 560, 170)
    s.text("PLAY", 540, 1408, 80)
    s.put("UI/IconButtons/Explore", 140, 1010, 150)
    s.put("UI/IconButtons/Leaderboard", 940, 1010, 150)
    s.put("UI/Panels/Navbar", 540, 1800, 1080, 240)
    s.put("UI/Panels/Tab_Active", 300, 1800, 360, 170)
    s.put("UI/Icons/Levels", 300, 1785, 96, tint=(63, 140, 255))
    s.text("Levels", 300, 1860, 36, fill=(63, 140, 255), shadow=False)
    s.put("UI/Icons/Skins", 780, 1785, 96, tint=(170, 180, 200))
    s.text("Skins", 780, 1860, 36, fill=(170, 180, 200), shadow=False)
    return s.im


def reward(assets):
    s = Screen(assets)
    s.put("UI/White", 540, 960, W, H, tint=(30, 20, 50))
    s.im = Image.blend(s.im, Screen(assets).im, 0.45)
    s.d = ImageDraw.Draw(s.im)
    s.put("UI/Shine", 540, 700, 900, 900)
    s.put("UI/Panels/Panel", 540, 1000, 860, 980)
    s.put("UI/Panels/Header_Purple", 540, 590, 860, 160)
    s.text("DAILY GIFT", 540, 580, 64)
    for i, c in enumerate(("Red", "Blue", "Green")):
        s.put("UI/Gifts/Gift_%s_%s" % (c, "Open" if i == 1 else "Closed"), 260 + i * 280, 850, 260)
    for i, k in enumerate(("Filled", "Filled", "Empty")):
        s.put("UI/Star_" + k, 380 + i * 160, 1080, 140)
    s.put("UI/Buttons/Button_Orange", 540, 1260, 560, 150)
    s.put("UI/AdBadge", 360, 1250, 100)
    s.text("x2  COLLECT", 580, 1250, 56)
    s.put("UI/Buttons/Button_Blue", 540, 1420, 400, 130)
    s.text("Collect", 540, 1410, 52)
    for i, m in enumerate(("Gold", "Silver", "Bronze")):
        s.put("UI/Medal_" + m, 300 + i * 240, 1700, 150)
    s.put("UI/Trophy", 900, 250, 170)
    s.put("UI/Alert/Success", 180, 250, 150)
    cols = [(255, 90, 102), (63, 140, 255), (255, 201, 60), (62, 196, 109), (143, 107, 255)]
    for i, k in enumerate(("Rect", "Circle", "Triangle", "Star", "Squiggle", "Curl", "Rect", "Star")):
        s.put("UI/Confetti/Confetti_" + k, 120 + i * 120, 120 + (i % 3) * 40, 60, tint=cols[i % 5])
    return s.im


def skins(assets):
    s = Screen(assets)
    s.put("Skins/Shadow", 540, 740, 300, 80)
    s.put("Skins/Skin_21/storeidle_1_2", 540, 470, h=560)
    s.put("UI/IconButtons/Back", 100, 100, 120)
    n = 0
    for row in range(4):
        for col in range(4):
            x, y = 175 + col * 243, 900 + row * 250
            state = "Selected" if n == 1 else ("Unlocked" if n < 6 else "Locked")
            s.put("UI/Panels/SkinSlot_" + state, x, y, 220, 230)
            icon = load(assets, "Skins/Skin_%d/icon" % (n + 1)).resize((170, 170), Image.LANCZOS)
            if state == "Locked":
                a = icon.getchannel("A").point(lambda v: v * 100 // 255)
                icon = Image.merge("RGBA", (a.point(lambda v: 0),) * 3 + (a,))
            s.im.alpha_composite(icon, (x - 85, y - 95))
            if state == "Locked":
                s.put("UI/Progress_Frame", x, y + 85, 160, 40)
                s.put("UI/Progress_Fill", x - 80 + 5 + 40, y + 85, 80, 30)
            n += 1
    return s.im


def main():
    assets, review = sys.argv[1], sys.argv[2]
    os.makedirs(review, exist_ok=True)
    shots = [home(assets), reward(assets), skins(assets)]
    sheet = Image.new("RGB", (W * 3 + 40, H), (255, 255, 255))
    for i, im in enumerate(shots):
        sheet.paste(im.convert("RGB"), (i * (W + 20), 0))
    sheet.resize((sheet.size[0] // 2, sheet.size[1] // 2), Image.LANCZOS).save(os.path.join(review, "screens.png"))
    print("mock screens: %s" % os.path.join(review, "screens.png"))


if __name__ == "__main__":
    main()
