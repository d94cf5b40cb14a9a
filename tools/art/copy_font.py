#!/usr/bin/env python3
"""Copies the game font from its Debian package into the assets, with its licence beside it.

usage: copy_font.py ASSETS_DIR
The licence text and copyright line are taken from the package's machine-readable copyright file,
so the shipped notice always matches the shipped font files.
"""
import os
import shutil
import sys

PACKAGE = "fonts-quicksand"
FONT_DIR = "/usr/share/fonts/truetype/quicksand"
FILES = ["Quicksand-Regular.ttf", "Quicksand-Medium.ttf", "Quicksand-Bold.ttf"]
COPYRIGHT = "/usr/share/doc/%s/copyright" % PACKAGE


def ofl_stanza(text):
    """Copyright line and de-indented licence body of the stanza licensed OFL-1.1."""
    for stanza in text.split("\n\n"):
        lines = stanza.split("\n")
        fields = {}
        body = []
        key = None
        for ln in lines:
            if ln.startswith(" ") and key == "License":
                body.append("" if ln.strip() == "." else ln[1:])
            elif ":" in ln and not ln.startswith(" "):
                key, _, val = ln.partition(":")
                fields[key] = val.strip()
        if fields.get("License") == "OFL-1.1" and "Copyright" in fields:
            return fields["Copyright"], body
    raise SystemExit("copy_font: no OFL-1.1 stanza in " + COPYRIGHT)


def main():
    out = os.path.join(sys.argv[1], "Fonts")
    os.makedirs(out, exist_ok=True)
    for f in FILES:
        shutil.copyfile(os.path.join(FONT_DIR, f), os.path.join(out, f))
    with open(COPYRIGHT) as fh:
        holder, body = ofl_stanza(fh.read())
    with open(os.path.join(out, "OFL.txt"), "w") as fh:
        fh.write("Quicksand font files (%s)\n" % ", ".join(FILES))
        fh.write("Copyright %s\n" % holder)
        fh.write("Taken from the Debian package %s.\n\n" % PACKAGE)
        fh.write("This Font Software is licensed under the SIL Open Font License, Version 1.1.\n\n")
        fh.write("\n".join(body).rstrip() + "\n")
    with open(os.path.join(out, "README.md"), "w") as fh:
        fh.write("# Fonts\n\nCopied by `tools/art/copy_font.py` from the Debian package `%s`; licence in "
                 "`OFL.txt`.\n\n| resource | use |\n|---|---|\n"
                 "| `Fonts/Quicksand-Bold` | titles, buttons, counters |\n"
                 "| `Fonts/Quicksand-Medium` | labels on coloured backgrounds |\n"
                 "| `Fonts/Quicksand-Regular` | body text in dialogs |\n\n"
                 "Covers Latin-1, Latin Extended-A and Vietnamese, so every country name is drawn.\n" % PACKAGE)
    print("fonts: %d files" % len(FILES))


if __name__ == "__main__":
    main()
