#!/usr/bin/env python3
"""Compiles what the game needs of CLDR for each language it speaks into assets/Strings/Locales.json:
the cardinal plural rules (with their integer samples, which the tests check the game's evaluator
against), and how numbers are written: grouping and decimal symbols, group sizes, the minimum
number of digits before grouping starts, and the digits of the default numbering system."""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MODULES = os.path.join(HERE, '..', 'node_modules')
OUT = os.path.join(HERE, '..', '..', 'assets', 'Strings', 'Locales.json')

# The languages the game's own labels are written in (assets/Strings/<code>.json), and the CLDR
# locale each one takes its data from.
LANGUAGES = {
    'en': 'en', 'es': 'es', 'pt-BR': 'pt', 'fr': 'fr', 'de': 'de', 'it': 'it', 'pl': 'pl',
    'tr': 'tr', 'ru': 'ru', 'uk': 'uk', 'ar': 'ar', 'hi': 'hi', 'id': 'id', 'vi': 'vi',
    'th': 'th', 'ja': 'ja', 'ko': 'ko', 'zh-Hans': 'zh',
}


def load(*parts):
    with open(os.path.join(MODULES, *parts), encoding='utf-8') as f:
        return json.load(f)


def integer_samples(rule):
    """The integers listed after @integer, ranges written out, "…" and exponent forms left out."""
    m = re.search(r'@integer([^@]*)', rule)
    if not m:
        return []
    out = []
    for item in m.group(1).split(','):
        item = item.strip()
        if not item or item == '…' or 'c' in item or 'e' in item:
            continue
        if '~' in item:
            a, b = (int(x) for x in item.split('~'))
            out.extend(range(a, b + 1))
        else:
            out.append(int(item))
    return out


def group_sizes(pattern):
    """Primary and secondary group sizes of a decimal pattern ("#,##,##0.###" -> 3, 2)."""
    integer = pattern.split(';')[0].split('.')[0]
    parts = integer.split(',')
    if len(parts) < 2:
        return 0, 0
    primary = len(parts[-1])
    secondary = len(parts[-2]) if len(parts) > 2 else primary
    return primary, secondary


def main():
    plurals = load('cldr-core', 'supplemental', 'plurals.json')['supplemental']['plurals-type-cardinal']
    systems = load('cldr-core', 'supplemental', 'numberingSystems.json')['supplemental']['numberingSystems']
    locales = {}
    for code, cldr in LANGUAGES.items():
        rules, samples = {}, {}
        for key, rule in plurals[cldr].items():
            category = key.replace('pluralRule-count-', '')
            condition = rule.split('@')[0].strip()
            if category != 'other':
                rules[category] = condition
            samples[category] = integer_samples(rule)
        numbers = load('cldr-numbers-full', 'main', cldr, 'numbers.json')['main'][cldr]['numbers']
        system = numbers['defaultNumberingSystem']
        symbols = numbers['symbols-numberSystem-' + system]
        primary, secondary = group_sizes(numbers['decimalFormats-numberSystem-' + system]['standard'])
        locales[code] = {
            'cldr': cldr,
            'plurals': rules,
            'samples': samples,
            'group': symbols['group'],
            'decimal': symbols['decimal'],
            'primaryGroup': primary,
            'secondaryGroup': secondary,
            'minimumGrouping': int(numbers.get('minimumGroupingDigits', '1')),
            'digits': systems[system]['_digits'],
        }
    version = load('cldr-core', 'package.json')['version']
    doc = {'format': 1, 'cldr': version, 'locales': locales}
    with open(OUT, 'w', encoding='utf-8') as f:
        json.dump(doc, f, ensure_ascii=False, separators=(',', ':'), sort_keys=False)
        f.write('\n')
    print(f'wrote {os.path.relpath(OUT)}: {len(locales)} languages from CLDR {version}')


if __name__ == '__main__':
    sys.exit(main())
