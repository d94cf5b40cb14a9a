"""Per-flag tweaks where the generic cut goes wrong (see the preview sheet)."""
from flagcut import Overrides

# Emblems that define a flag and sit just under the usual tap size are kept as
# regions; 27 units is the floor the validator accepts.
TABLE = {
    "CN": Overrides(min_tap_r=32),   # the large star
    "TR": Overrides(min_tap_r=27),   # crescent and star
    "KG": Overrides(min_tap_r=30),   # the sun
    "ZW": Overrides(min_tap_r=30),   # the lone black stripe, as tall as the others
    "US-MD": Overrides(min_tap_r=27),  # the gold and black quarters
}


def for_flag(code):
    return TABLE.get(code) or Overrides()
