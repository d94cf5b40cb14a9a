"""Per-flag tweaks where the generic cut goes wrong (see the preview sheet)."""
from flagcut import Overrides

TABLE = {
    # turquoise since 2022, as the 1866 decree describes it; the source still has the old blue
    "HN": Overrides(recolor={"0073CF": "00BCE4"}),
    # the hoist's white and red ornament is art, not fields: Belarus opens a list and stays a
    # flag of two colours to paint
    "BY": Overrides(drop_colors=["FFFFFF"]),
    # Angola opens a list too: the emblem's cog and machete stay art over the red and black
    "AO": Overrides(drop_colors=["F7D418"]),
}


# Flags whose design is a choice, each decided here with its reason (the source stays the one
# flagcut.svg_path names).
DECISIONS = {
    # Afghanistan: the black, red and green tricolour of the Islamic Republic (2013-2021), as the
    # package draws it. It is the flag of the country's United Nations seat, which the game's list
    # of member states follows, and the one its Olympic team and most of its embassies still fly;
    # the white flag raised by the government in Kabul since 2021 is recognised by almost no state.
    "AF": "tricolour of the Islamic Republic, the flag of the United Nations seat",
}


def for_flag(code):
    return TABLE.get(code) or Overrides()
