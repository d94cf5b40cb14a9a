"""Compiles the flag facts (assets/Facts.json) and the level names in other languages
(assets/Names/<lang>.json, assets/Names/Languages.json) for every level the game ships.

The levels are read from the shipped level lists and packs, so the output covers exactly what a
player can play. Values come from the datasets in sources.py; a value no dataset has is left
out, recorded under "gaps" with the reason, and printed.

  build_facts.py           write the files
  build_facts.py --check   exit 1 when the committed files differ from a fresh build
"""
import contextlib
import io
import json
import os
import sys
from collections import OrderedDict

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import fontcheck  # noqa: E402
import names  # noqa: E402
import sources  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
MAIN_LIST = "LevelList"
FORMAT = 1


def _read(rel):
    with open(os.path.join(ASSETS, rel + ".json"), encoding="utf-8") as f:
        return json.load(f)


def shipped_levels():
    """[Level] for the main list then each pack: key (resource name), ISO code, English name,
    and the pack's country for pack levels."""
    rows = sources.iso_3166_1_rows()
    by_numeric = {int(e["numeric"]): a2 for a2, e in rows.items()}
    out = []
    main = _read(MAIN_LIST)
    for asset in main["list"]:
        key = main["folderPath"] + "/" + asset
        num = int(asset.split("_", 1)[1])
        out.append(names.Level(key, by_numeric[num], _read(key)["Name"], None))
    packs_dir = os.path.join(ASSETS, "FlagPacks")
    for fn in sorted(os.listdir(packs_dir)):
        if not fn.endswith(".json"):
            continue
        pack = _read("FlagPacks/" + fn[:-5])
        country = pack["id"].upper()
        code_of = {v: k for k, v in sources.countries.subdivision_names(country).items()}
        for asset in pack["levels"]["list"]:
            key = pack["levels"]["folderPath"] + "/" + asset
            name = _read(key)["Name"]
            if name not in code_of:
                raise SystemExit("facts: %s (%s) is not an ISO 3166-2 name of %s" % (key, name, country))
            out.append(names.Level(key, code_of[name], name, country))
    return out


def build_facts(levels):
    clist = sources.CountriesList()
    capitals = {**sources.us_state_capitals(), **sources.canada_capitals()}
    types = {**sources.subdivision_types("US"), **sources.subdivision_types("CA")}
    english = {lv.code: lv.name for lv in levels if lv.country is None}
    country_names = {c: r.get("common_name") or r["name"] for c, r in sources.iso_3166_1_rows().items()}
    entries, gaps = OrderedDict(), []
    for lv in levels:
        if lv.country is None:
            facts = clist.facts(lv.code)
            wanted = ("capital", "continent", "languages", "currency")
            src = "countries-list %s" % clist.version
        else:
            facts = {"type": types.get(lv.code),
                     "country": english.get(lv.country) or country_names[lv.country]}
            if lv.code in capitals:
                facts["capital"] = capitals[lv.code]
            facts = {k: v for k, v in facts.items() if v}
            wanted = ("capital", "type", "country")
            src = "the capitals' datasets (stdlib, KGeography)"
        ordered = OrderedDict((k, facts[k]) for k in wanted if k in facts)
        for field in wanted:
            if field not in ordered:
                gaps.append({"level": lv.key, "field": field, "reason": "%s has no %s for %s"
                             % (src, field, lv.code)})
        entries[lv.key] = OrderedDict([("code", lv.code)] + list(ordered.items()))
    # No dataset here carries a line about a flag (its design or history), so none is shipped.
    print("facts: no dataset gives a line about the flag; the card shows none")
    for g in gaps:
        print("facts: gap: %s %s: %s" % (g["level"], g["field"], g["reason"]))
    return OrderedDict([("format", FORMAT), ("sources", sources.sources()),
                        ("levels", names.nest(entries)), ("gaps", gaps)])


def dumps(doc):
    """Compact JSON with one level per line, so a change to one level is a one-line diff."""
    def j(v):
        return json.dumps(v, ensure_ascii=False, separators=(",", ":"))
    parts = []
    for k, v in doc.items():
        if isinstance(v, dict) and v and k in ("levels", "names"):
            lists = []
            for folder, entries in v.items():
                inner = ",\n".join("%s:%s" % (j(a), j(e)) for a, e in entries.items())
                lists.append("%s:{\n%s\n}" % (j(folder), inner))
            parts.append("%s:{\n%s\n}" % (j(k), ",\n".join(lists)))
        else:
            parts.append("%s:%s" % (j(k), j(v)))
    return "{\n" + ",\n".join(parts) + "\n}\n"


def outputs():
    """{relative path: text} of every file the tool owns."""
    levels = shipped_levels()
    files = {"Facts.json": dumps(build_facts(levels))}
    cmap = fontcheck.drawable(os.path.join(ASSETS, "Fonts"))
    index, per_lang = names.build_all(levels, cmap)
    files["Names/Languages.json"] = dumps(index)
    for lang, doc in per_lang.items():
        files["Names/%s.json" % lang] = dumps(doc)
    return files


def main(argv):
    check = "--check" in argv
    if check:
        with contextlib.redirect_stdout(io.StringIO()):
            files = outputs()
    else:
        files = outputs()
    names_dir = os.path.join(ASSETS, "Names")
    stale = []
    if os.path.isdir(names_dir):
        stale = ["Names/" + f for f in os.listdir(names_dir) if "Names/" + f not in files]
    if check:
        bad = stale[:]
        for rel, text in files.items():
            path = os.path.join(ASSETS, rel)
            if not os.path.exists(path) or open(path, encoding="utf-8").read() != text:
                bad.append(rel)
        for rel in bad:
            print("facts: out of date: assets/%s" % rel)
        return 1 if bad else 0
    for rel in stale:
        os.remove(os.path.join(ASSETS, rel))
    total = 0
    for rel, text in files.items():
        path = os.path.join(ASSETS, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        total += len(text.encode("utf-8"))
    print("facts: wrote %d files, %.1f KB in all (Facts.json %.1f KB)"
          % (len(files), total / 1024, len(files["Facts.json"].encode("utf-8")) / 1024))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
