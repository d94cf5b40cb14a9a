"""Per-flag tweaks where the generic cut goes wrong (see the preview sheet)."""
from flagcut import Overrides

TABLE = {
    # turquoise since 2022, as the 1866 decree describes it; the source still has the old blue
    "HN": Overrides(recolor={"0073CF": "00BCE4"}),
    # the Union Jack canton and the stripes are both too fine to tap piece by piece: the canton
    # is one region in the Union Jack's blue, the striped rest one in its main colour
    "US-HI": Overrides(zones=[(0, 0, 0.5, 0.5, "00247D")]),
    # the sun's canton is white, the thin stripes beside and below it one blue region with the
    # white stripes drawn over it (else the sun, mostly its brown outline, is the second colour)
    "UY": Overrides(zones=[(0, 0, 0.37, 0.556, "FFFFFF"), (0, 0, 1, 1, "0038A8")]),
}


def for_flag(code):
    return TABLE.get(code) or Overrides()
