"""Pictures of a flag pack: card background, home background, offer thumbnail, flag."""
import io
import os
import subprocess

from PIL import Image, ImageDraw, ImageFilter

from flagcut import _svg_aspect, svg_path



def flag_image(code, width):
    path = svg_path(code)
    h = max(1, round(width / _svg_aspect(path)))
    png = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(h), path],
                         check=True, capture_output=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def _tiles(codes, size, tile_w, gap, angle=0):
    """A wall of small flags, rows shifted like bricks."""
    w, h = size
    img = Image.new("RGBA", (w * 2, h * 2), (0, 0, 0, 0))
    tile_h = int(tile_w * 2 / 3)
    n = 0
    for row, y in enumerate(range(0, h * 2, tile_h + gap)):
        shift = (row % 2) * (tile_w + gap) // 2
        for x in range(-tile_w + shift, w * 2, tile_w + gap):
            f = flag_image(codes[n % len(codes)], tile_w).resize((tile_w, tile_h), Image.LANCZOS)
            mask = Image.new("L", f.size, 0)
            ImageDraw.Draw(mask).rounded_rectangle([0, 0, tile_w - 1, tile_h - 1], radius=tile_w // 10, fill=255)
            img.paste(f, (x, y), mask)
            n += 7
    if angle:
        img = img.rotate(angle, resample=Image.BICUBIC)
    return img.crop((w // 2, h // 2, w // 2 + w, h // 2 + h))


def _veil(img, rgb, alpha):
    over = Image.new("RGBA", img.size, rgb + (alpha,))
    base = Image.new("RGBA", img.size, rgb + (255,))
    base.alpha_composite(img)
    base.alpha_composite(over)
    return base


def make(pid, title, country_code, codes, assets):
    folder = os.path.join(assets, "FlagPacks", pid)
    os.makedirs(folder, exist_ok=True)
    res = "FlagPacks/%s/" % pid
    dark = (24, 38, 72)

    flag = flag_image(country_code, 320)
    flag.save(os.path.join(folder, "flag.png"), optimize=True)

    promo = _veil(_tiles(codes, (720, 300), 120, 10, angle=-12), dark, 110)
    promo = promo.filter(ImageFilter.GaussianBlur(0.6))
    promo.convert("RGB").save(os.path.join(folder, "promo.png"), optimize=True)

    home = _veil(_tiles(codes, (540, 960), 150, 16, angle=-12), (236, 240, 246), 205)
    home.convert("RGB").quantize(64).save(os.path.join(folder, "home_bg.png"), optimize=True)

    thumb = Image.new("RGBA", (360, 360), (0, 0, 0, 0))
    d = ImageDraw.Draw(thumb)
    d.rounded_rectangle([0, 0, 359, 359], radius=48, fill=dark + (255,))
    for i, c in enumerate(codes[:9]):
        f = flag_image(c, 100).resize((100, 66), Image.LANCZOS)
        thumb.paste(f, (20 + (i % 3) * 110, 30 + (i // 3) * 80))
    big = flag.resize((200, round(200 * flag.height / flag.width)), Image.LANCZOS)
    thumb.paste(big, ((360 - big.width) // 2, 360 - big.height - 18))
    thumb.save(os.path.join(folder, "thumbnail.png"), optimize=True)
    return {"promo": res + "promo", "homeBg": res + "home_bg", "thumbnail": res + "thumbnail",
            "flag": res + "flag"}
