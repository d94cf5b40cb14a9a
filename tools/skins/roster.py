"""The cast: one entry per skin asset number (Skin_0 .. Skin_22).

Asset number n is the skin with list index n - 1; Skin_1 is the starter every new player owns and
Skin_22 (list index 21) is the reward of the US flag pack. Skin_0 is a spare so that a loader counting
from zero also finds a character.
"""

SKIN_TONES = ["#ffd9b8", "#f6c9a0", "#e8b088", "#c98d62", "#a86c47", "#7d4f35"]


def _s(title, hat, hat_col, shirt, legs, shoes, skin=1, hair="short", hair_col="#5a3b2e", **extra):
    d = dict(title=title, hat=hat, hat_col=hat_col, shirt=shirt, legs=legs, shoes=shoes,
             skin=SKIN_TONES[skin], hair=hair, hair_col=hair_col, pack="#d9893b", roll="#7fb0e0",
             belt="#6b4a35")
    d.update(extra)
    return d


ROSTER = [
    _s("Sprout", "sprout", ["#6ccf6a"], "#8ad16f", "#5b7bd6", "#ef7f5a", 0, "curly", "#e09a3c",
       pack="#f2b84b", scarf=None),
    _s("Explorer", "pith", ["#f1dca5", "#a5754a"], "#5fb98a", "#c9a36b", "#7a5238", 1, "short", "#6b4331",
       scarf="#ef5d5d"),
    _s("Snowy", "beanie", ["#ee5b6a", "#ffffff"], "#49a7e8", "#3f5aa8", "#ffffff", 0, "bob", "#f2c14e",
       scarf="#ffffff", pack="#ff9f43"),
    _s("Sporty", "cap", ["#3d7be6", "#ffffff"], "#ffd166", "#3d7be6", "#ef476f", 3, "short", "#2f241f",
       stripe="#ffffff"),
    _s("Cowpoke", "cowboy", ["#a9703f", "#5b3a25"], "#e85d5d", "#4a6fb5", "#6b4a35", 2, "short", "#8b5a2b",
       scarf="#ffd166"),
    _s("Artist", "beret", ["#e63f5a"], "#2f3550", "#f2efe6", "#2f3550", 0, "bob", "#3a2a22",
       stripe="#ffffff", scarf="#e63f5a"),
    _s("Chef", "chef", ["#ffffff"], "#ffffff", "#4a4f6a", "#2f3550", 2, "short", "#3a2a22",
       scarf="#ef476f", pack="#c0c7d6"),
    _s("DJ", "headphones", ["#3b3f58", "#ff5fa2"], "#7b5cff", "#2f3550", "#ffffff", 4, "spiky", "#2a2233",
       stripe="#ff5fa2"),
    _s("Sunny", "straw", ["#f4d27a", "#e85d5d"], "#ff9f68", "#4fb0c6", "#ffffff", 1, "pony", "#c6512c"),
    _s("Wizard", "wizard", ["#6b4fd8", "#ffd166"], "#6b4fd8", "#3c2f7a", "#3c2f7a", 0, "bob", "#f4f1ea",
       cape="#9a7bff", pack=None, belt="#ffd166"),
    _s("Pirate", "tricorn", ["#3a3450", "#f2c14e"], "#ffffff", "#3a3450", "#6b4a35", 3, "curly", "#2f241f",
       stripe="#e85d5d", patch=True, scarf="#e85d5d"),
    _s("Viking", "viking", ["#aab4c4", "#fff3d6"], "#c46b3c", "#6b4a35", "#6b4a35", 1, "long", "#e2a23b",
       belt="#3a2a22", pack="#8b6b4a"),
    _s("Party", "party", ["#ff6fb5", "#ffe066"], "#4dd4c6", "#ff6fb5", "#7b5cff", 2, "curly", "#3a2a22",
       stripe="#ffe066"),
    _s("Scholar", "grad", ["#2f3550", "#ffd166"], "#4a6fd0", "#2f3550", "#2a2233", 5, "short", "#1f1a1a",
       scarf="#e85d5d", belt=None),
    _s("Magician", "tophat", ["#2f2a3f", "#e63f5a"], "#e63f5a", "#2f2a3f", "#2f2a3f", 1, "short", "#3a2a22",
       cape="#2f2a3f", pack=None),
    _s("Bunny", "bunny", ["#ffffff", "#ffb3cc"], "#ffb3cc", "#ffffff", "#ff7aa8", 0, "none"),
    _s("Kitty", "cat", ["#ffa64d", "#ffe0c2"], "#ffa64d", "#ffe0c2", "#c46b3c", 1, "none", pack="#6b8cff"),
    _s("Froggy", "frog", ["#6ccf6a"], "#6ccf6a", "#3f9f5a", "#ffd166", 2, "none", pack="#ffd166"),
    _s("Teddy", "bear", ["#a0704c", "#e9c9a6"], "#a0704c", "#7a5238", "#5b3a25", 0, "none", pack="#6fb9e8"),
    _s("Ninja", "ninja", ["#e63f5a", "#c0c7d6"], "#3a3450", "#3a3450", "#2a2233", 2, "spiky", "#2a2233",
       belt="#e63f5a", pack=None, scarf="#e63f5a"),
    _s("Astronaut", "astro", ["#ff5d5d"], "#ffffff", "#ffffff", "#9fb3c8", 1, "short", "#6b4331",
       suit="#f4f7fb", pack="#c0c7d6", belt="#9fb3c8", gloves="#dfe6ee"),
    _s("Royal", "crown", ["#ffc93c", "#e63f5a"], "#7b4fd8", "#ffffff", "#e63f5a", 4, "buns", "#2a1f1f",
       cape="#e63f5a", pack=None, belt="#ffc93c"),
    _s("Ranger", "ranger", ["#c8a46a", "#6b4a35"], "#7fa35a", "#c9a36b", "#5b3a25", 3, "short", "#5a3b2e",
       scarf="#3d7be6", stripe=None),
]

assert len(ROSTER) == 23
