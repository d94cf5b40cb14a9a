"""Play order: gently rising difficulty, look-alike flags kept apart."""
import numpy as np
from PIL import Image

SIG_W, SIG_H = 12, 8
TWIN_DIST = 22.0        # mean colour difference below which two flags look alike
CONTINENTS = ["Europe", "Americas", "Africa", "Asia", "Oceania"]


def signature(picture):
    """A tiny colour thumbnail used to tell look-alike flags."""
    img = Image.fromarray(picture, "RGBA")
    bg = Image.new("RGBA", img.size, (128, 128, 128, 255))
    bg.alpha_composite(img)
    small = bg.convert("RGB").resize((SIG_W, SIG_H), Image.BOX)
    return np.asarray(small, float).ravel().tolist()


def _dist(a, b):
    return float(np.abs(np.array(a) - np.array(b)).mean())


def difficulty(m, twin):
    if m["colors"] == 1:
        # one swatch is no puzzle; such flags sit among the easy tricolours
        return 5.0 + 4.0 * m["detail"]
    taps = m["regions"] - 0.6 * m["linked_saving"]  # a linked group is fewer decisions
    return taps + 1.5 * m["colors"] + 4.0 * m["detail"] + (2.5 if twin else 0.0)


def _scores(metas):
    sigs = [m["thumb"] for m in metas]
    out = []
    for i, m in enumerate(metas):
        twin = any(_dist(sigs[i], sigs[j]) < TWIN_DIST for j in range(len(metas)) if j != i)
        out.append(difficulty(m, twin))
    return out


def _spread(seq, window=6):
    """Reorders a sorted sequence a little so that no flag follows a look-alike."""
    rest = list(seq)
    out = []
    while rest:
        pick = 0
        for k in range(min(window, len(rest))):
            if all(_dist(rest[k]["thumb"], o["thumb"]) >= TWIN_DIST for o in out[-2:]):
                pick = k
                break
        out.append(rest.pop(pick))
    return out


def play_order(metas, group_by_continent):
    scores = _scores(metas)
    ranked = [m for _, _, m in sorted(zip(scores, [m["asset"] for m in metas], metas),
                                      key=lambda t: (t[0], t[1]))]
    if not group_by_continent:
        return _spread(ranked)
    # tiers of rising difficulty, each walked continent by continent
    out = []
    tier = 25
    for t in range(0, len(ranked), tier):
        chunk = ranked[t:t + tier]
        rot = CONTINENTS[(t // tier) % len(CONTINENTS):] + CONTINENTS[:(t // tier) % len(CONTINENTS)]
        chunk.sort(key=lambda m: rot.index(m["continent"]) if m["continent"] in rot else 9)
        out += _spread(chunk, window=3)
    return out
