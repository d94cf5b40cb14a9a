"""Per-flag tweaks where the generic cut goes wrong (see the preview sheet)."""
from flagcut import Overrides

TABLE = {
    # turquoise since 2022, as the 1866 decree describes it; the source still has the old blue
    "HN": Overrides(recolor={"0073CF": "00BCE4"}),
    # the Union Jack canton and the stripes are both too fine to tap piece by piece: the canton
    # is painted in the Union Jack's blue, the striped rest in its main colour
    "US-HI": Overrides(zones=[(0, 0, 0.5, 0.5, "00247D")]),
}


def for_flag(code):
    return TABLE.get(code) or Overrides()
