"""Play order: gently rising difficulty, look-alike flags kept apart."""
import numpy as np
from PIL import Image

SIG_W, SIG_H = 12, 8
TWIN_DIST = 22.0        # mean colour difference below which two flags look alike
CONTINENTS = ["Europe", "Americas", "Africa", "Asia", "Oceania"]
# The first ten flags of each list, as easy as they were when the lists were first tuned: the
# order of the rest follows the difficulty, these stay where a new player meets them.
OPENING = {
    "plain": ["Level_392", "Level_48", "Level_50", "Level_585", "Level_616", "Level_634", "Level_706",
              "Level_756", "Level_804", "Level_882"],
    "grouped": ["Level_616", "Level_756", "Level_804", "Level_336", "Level_112", "Level_674", "Level_706",
                "Level_854", "Level_24", "Level_392"],
    "us": ["Level_35", "Level_32", "Level_10", "Level_34", "Level_46", "Level_40", "Level_53", "Level_47",
           "Level_5", "Level_28"],
    "ca": ["Level_47", "Level_48", "Level_24", "Level_12", "Level_10", "Level_59", "Level_60", "Level_62",
           "Level_11", "Level_13"],
}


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


def play_order(metas, group_by_continent, opening=()):
    """The list's order: `opening` (asset names) first, the rest by rising difficulty."""
    first = [next(m for m in metas if m["asset"] == a) for a in opening]
    return first + _ranked_order([m for m in metas if m["asset"] not in opening], group_by_continent)


def _ranked_order(metas, group_by_continent):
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
