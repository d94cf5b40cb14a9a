"""Level names in every language the bundled font can draw.

Countries: i18n-iso-countries, which lists some countries under several names (official form
first, then common ones): the shortest that is not an abbreviation, like the levels' own short
names; a name written in index order ("Salvador, El") gives way to iso-codes' plain one. Where two levels of a list would share a name in a language, the one whose name iso-codes
does not confirm takes another of the datasets' names for it. States, provinces and territories: iso-codes' ISO 3166-2
translations. English stays the level's own name."""
from collections import OrderedDict, namedtuple

import fontcheck
import sources

Level = namedtuple("Level", "key code name country")
FORMAT = 1
DEFAULT = "en"
# Countries renamed since the datasets' translations were made: (language, alpha-2) -> the name
# in use now. Swaziland has been Eswatini since 2018.
CURRENT_NAMES = {("af", "SZ"): "Eswatini", ("eu", "SZ"): "Eswatini", ("gl", "SZ"): "Eswatini"}


def _is_abbreviation(s):
    return "." in s or (s.isupper() and len(s) <= 5)


def _aliases(value):
    return [value] if isinstance(value, str) else list(value or [])


def _iso_names(row, catalog):
    """The country's iso-codes names translated into the catalogue's language, common first."""
    out = []
    for field in ("common_name", "name"):
        if row.get(field) in catalog:
            out.append(catalog[row[field]])
    return out


def _choose(aliases):
    plain = [a for a in aliases if not _is_abbreviation(a)] or aliases
    return min(plain, key=len) if plain else None


def build_language(lang, levels, rows, cmap):
    """(doc, reason to drop the language or None)."""
    i18n = sources.i18n_country_names(lang)
    cat1 = sources.iso_catalog("iso_3166-1", lang)
    cat2 = sources.iso_catalog("iso_3166-2", lang)
    label = sources.language_name(lang)
    native = next((n for n in sources.CountriesList().native_names(lang)
                   if not fontcheck.missing(n, cmap)), None)
    chosen, options, gaps, confirmed = OrderedDict(), {}, OrderedDict(), set()
    for lv in levels:
        if lv.country is None:
            aliases = _aliases(i18n.get(lv.code))
            iso = _iso_names(rows[lv.code], cat1)
            # "Fèroe, illes", "Congo, República del": a name in index order is a last resort.
            name = (CURRENT_NAMES.get((lang, lv.code)) or _choose([a for a in aliases if ", " not in a])
                    or _choose([n for n in iso if ", " not in n]) or _choose(aliases + iso))
            options[lv.key] = [n for n in iso + aliases if n != name]
            if name in iso:
                confirmed.add(lv.key)
            reason = "neither i18n-iso-countries nor iso-codes names the country in this language"
        else:
            name = cat2.get(lv.name)
            options[lv.key] = []
            reason = "iso-codes has no translation of the name in this language"
        if name:
            chosen[lv.key] = name
        else:
            gaps.setdefault(reason, []).append(lv.key)
    for group in _lists(levels):
        _separate(lang, group, chosen, options, confirmed)
    _drop_misnamed(lang, levels, chosen, gaps)

    bad = sorted({ch for n in chosen.values() for ch in fontcheck.missing(n, cmap)})
    if bad:
        return None, "the font cannot draw %s" % " ".join("U+%04X" % ord(c) for c in bad[:8])
    if not native or not label:
        return None, "countries-list or iso-codes has no name for the language"
    doc = OrderedDict([("format", FORMAT), ("lang", lang), ("name", label), ("native", native),
                       ("names", nest(chosen)), ("gaps", gaps)])
    return doc, None


def _lists(levels):
    """Level keys grouped by the list they are played in: names only need to differ within one."""
    groups = OrderedDict()
    for lv in levels:
        groups.setdefault(lv.country, []).append(lv.key)
    return list(groups.values())


def _drop_misnamed(lang, levels, chosen, gaps):
    """A state or province that iso-codes calls by the name of a country whose English name is
    not its own was mistranslated (Iowa as Norway); it keeps its English name."""
    countries = {chosen[lv.key].casefold(): lv.name for lv in levels
                 if lv.country is None and lv.key in chosen}
    for lv in levels:
        name = chosen.get(lv.key)
        if lv.country and name and countries.get(name.casefold(), lv.name) != lv.name:
            print("names: %s: %s (%s) left in English: iso-codes calls it %r, the name of %s"
                  % (lang, lv.key, lv.name, name, countries[name.casefold()]))
            del chosen[lv.key]
            gaps.setdefault("iso-codes gives it the name of another place", []).append(lv.key)


def _separate(lang, group, chosen, options, confirmed):
    """Gives a level another of its names where it would share one with another of its list."""
    by_name = {}
    for key in group:
        if key in chosen:
            by_name.setdefault(chosen[key].casefold(), []).append(key)
    for keys in by_name.values():
        keys.sort(key=lambda k: k in confirmed)
        for key in keys[:]:
            if len(keys) < 2:
                break
            taken = {chosen[k].casefold() for k in group if k in chosen}
            alt = next((o for o in options[key] if o.casefold() not in taken), None)
            if alt:
                print("names: %s: %s is %r, not %r (shared with another level)"
                      % (lang, key, alt, chosen[key]))
                chosen[key] = alt
                keys.remove(key)
        if len(keys) > 1:
            print("names: %s: %s share the name %r" % (lang, ", ".join(keys), chosen[keys[0]]))


def nest(by_key):
    """{"Levels/Level_250": v} as {"Levels": {"Level_250": v}}: the game looks a level up by its
    list's folderPath and its asset name."""
    out = OrderedDict()
    for key, v in by_key.items():
        folder, asset = key.rsplit("/", 1)
        out.setdefault(folder, OrderedDict())[asset] = v
    return out


def build_all(levels, cmap):
    """(index document, {lang: names document}) for every language that passes."""
    rows = sources.iso_3166_1_rows()
    keep, dropped = OrderedDict(), []
    for lang in sources.i18n_languages():
        if lang == DEFAULT:
            continue
        doc, why = build_language(lang, levels, rows, cmap)
        if why:
            dropped.append(OrderedDict([("code", lang), ("reason", why)]))
            print("names: %s dropped: %s" % (lang, why))
            continue
        keep[lang] = doc
        missing = sum(len(v) for v in doc["gaps"].values())
        if missing:
            print("names: %s: %d of %d levels keep their English name (%s)"
                  % (lang, missing, len(levels), "; ".join(doc["gaps"])))
    langs = [OrderedDict([("code", DEFAULT), ("name", "English"), ("native", "English")])]
    langs += [OrderedDict([("code", k), ("name", d["name"]), ("native", d["native"])])
              for k, d in keep.items()]
    index = OrderedDict([("format", FORMAT), ("default", DEFAULT), ("languages", langs),
                         ("dropped", dropped)])
    print("names: %d languages besides English: %s" % (len(keep), " ".join(keep)))
    return index, keep
