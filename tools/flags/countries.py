"""Which flags become levels, and what they are called."""
import json

ISO_3166_1 = "/usr/share/iso-codes/json/iso_3166-1.json"
ISO_3166_2 = "/usr/share/iso-codes/json/iso_3166-2.json"

# The 193 member states of the United Nations (ISO 3166-1 alpha-2).
CONTINENT_ROWS = {
    "Africa": """
DZ AO BJ BW BF BI CV CM CF TD KM CG CD CI DJ EG GQ ER SZ ET GA GM GH GN GW KE LS LR LY MG
MW ML MR MU MA MZ NA NE NG RW ST SN SC SL SO ZA SS SD TZ TG TN UG ZM ZW""",
    "Asia": """
AF AM AZ BH BD BT BN KH CN CY GE IN ID IR IQ IL JP JO KZ KW KG LA LB MY MV MN MM NP KP OM
PK PH QA SA SG KR LK SY TJ TH TL TR TM AE UZ VN YE""",
    "Europe": """
AL AD AT BY BE BA BG HR CZ DK EE FI FR DE GR HU IS IE IT LV LI LT LU MT MD MC ME NL MK NO
PL PT RO RU SM RS SK SI ES SE CH UA GB""",
    "Americas": """
AG AR BS BB BZ BO BR CA CL CO CR CU DM DO EC SV GD GT GY HT HN JM MX NI PA PY PE KN LC VC
SR TT US UY VE""",
    "Oceania": """
AU FJ KI MH FM NR NZ PW PG WS SB TO TV VU""",
}
UN_MEMBERS = [c for row in CONTINENT_ROWS.values() for c in row.split()]

# Twelve well-known flags beyond the member states: observer states and territories
# whose flags are their own (not a parent's) and that have a shape on the world map.
EXTRAS = "VA PS TW HK MO GL FO AX PR AW CW BM".split()
EXTRA_CONTINENT = {"VA": "Europe", "FO": "Europe", "AX": "Europe", "PS": "Asia", "TW": "Asia",
                   "HK": "Asia", "MO": "Asia", "GL": "Americas", "PR": "Americas",
                   "AW": "Americas", "CW": "Americas", "BM": "Americas"}

# Short names where the standard name is long or formal.
NAME_OVERRIDES = {
    "BO": "Bolivia", "IR": "Iran", "KR": "South Korea", "KP": "North Korea",
    "RU": "Russia", "SY": "Syria", "TZ": "Tanzania", "VE": "Venezuela", "VN": "Vietnam",
    "LA": "Laos", "MD": "Moldova", "FM": "Micronesia", "VA": "Vatican City",
    "PS": "Palestine", "CD": "DR Congo", "CG": "Congo", "BN": "Brunei",
    "TW": "Taiwan", "MO": "Macau", "HK": "Hong Kong", "GB": "United Kingdom",
    "US": "United States", "BA": "Bosnia and Herzegovina", "VC": "Saint Vincent and the Grenadines",
    "KN": "Saint Kitts and Nevis", "LC": "Saint Lucia", "AX": "Åland", "CI": "Côte d'Ivoire",
    "TR": "Türkiye", "CZ": "Czechia", "MK": "North Macedonia", "TL": "Timor-Leste",
    "ST": "São Tomé and Príncipe", "CV": "Cabo Verde",
}


def _load(path, key):
    with open(path, encoding="utf-8") as f:
        return json.load(f)[key]


def main_countries():
    """[(alpha2, numeric int, name)] for the main level list, 205 entries."""
    rows = {e["alpha_2"]: e for e in _load(ISO_3166_1, "3166-1")}
    out = []
    for a2 in UN_MEMBERS + EXTRAS:
        e = rows[a2]
        name = NAME_OVERRIDES.get(a2) or e.get("common_name") or e["name"]
        out.append((a2, int(e["numeric"]), name))
    assert len(UN_MEMBERS) == 193, len(UN_MEMBERS)
    assert len(set(a for a, _, _ in out)) == len(out) == 205
    return out


def subdivision_names(country):
    """{'US-CA': 'California', ...} from ISO 3166-2."""
    return {e["code"]: e["name"] for e in _load(ISO_3166_2, "3166-2")
            if e["code"].startswith(country + "-")}


def continents():
    """{'FR': 'Europe', ...} for the main list."""
    out = dict(EXTRA_CONTINENT)
    for cont, row in CONTINENT_ROWS.items():
        for c in row.split():
            out[c] = cont
    return out
