#!/usr/bin/env python3
"""Sanity checks for the drink data sources in data/ (format described in data/README.md).

Run from anywhere: python3 tools/check_data.py [data-dir]. Exits non-zero on the first
batch of problems, after listing them all.
"""
import glob
import json
import os
import re
import sys

DATA = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
IBA = "IBA Official Cocktails"
# Whole words only: "frozen" must not count as an ounce, nor "Amontillado" as millilitres.
OZ = re.compile(r"\boz\b")
ML = re.compile(r"\bml\b")
errors = []


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        errors.append(f"{path}: {e}")
        return None


def is_text_list(value, allow_empty=False):
    return (isinstance(value, list) and (allow_empty or value)
            and all(isinstance(s, str) and s.strip() for s in value))


categories = load(os.path.join(DATA, "drink_categories.json")) or []
if not is_text_list(categories):
    errors.append("drink_categories.json: not a non-empty array of names")
    categories = []
for c in categories:
    if len(c) > 60:
        errors.append(f"category longer than 60 characters: {c}")
if len(set(categories)) != len(categories):
    errors.append("drink_categories.json: repeated category")

glasses = load(os.path.join(DATA, "glasses.json")) or []
glass_names = set()
for g in glasses:
    if not isinstance(g, dict) or not isinstance(g.get("name"), str) or not isinstance(g.get("image"), str):
        errors.append(f"glasses.json: bad entry {g!r}")
        continue
    glass_names.add(g["name"])
    if not os.path.isfile(os.path.join(DATA, "images", "glasses", g["image"])):
        print(f"note: image missing for glass {g['name']}: {g['image']}")

drink_files = sorted(glob.glob(os.path.join(DATA, "drinks", "*.json")))
if not drink_files:
    errors.append("no files in drinks/")
seen = {}
drink_count = iba_count = 0
for path in drink_files:
    drinks = load(path)
    if drinks is None:
        continue
    if not isinstance(drinks, list):
        errors.append(f"{path}: not an array")
        continue
    for d in drinks:
        where = f"{os.path.basename(path)}: {d.get('name', '?') if isinstance(d, dict) else d!r}"
        if not isinstance(d, dict):
            errors.append(f"{where}: not an object")
            continue
        extra = set(d) - {"name", "glass", "categories", "ingredients", "notes"}
        if extra:
            errors.append(f"{where}: unknown keys {sorted(extra)}")
        name = d.get("name")
        if not isinstance(name, str) or not name.strip():
            errors.append(f"{where}: no name")
            continue
        drink_count += 1
        key = name.casefold()
        if key in seen:
            errors.append(f"{where}: duplicate name (also in {seen[key]})")
        seen[key] = os.path.basename(path)
        if d.get("glass") not in glass_names:
            errors.append(f"{where}: unknown or missing glass {d.get('glass')!r}")
        cats = d.get("categories")
        if not is_text_list(cats):
            errors.append(f"{where}: needs at least one category")
        else:
            for c in cats:
                if c not in categories:
                    errors.append(f"{where}: unknown category {c!r}")
            if len(set(cats)) != len(cats):
                errors.append(f"{where}: repeated category")
            iba_count += IBA in cats
        if not is_text_list(d.get("ingredients")):
            errors.append(f"{where}: needs ingredients")
        else:
            for line in d["ingredients"]:
                if bool(OZ.search(line)) != bool(ML.search(line)):
                    errors.append(f"{where}: measure without both units: {line!r}")
        if "notes" in d and not is_text_list(d["notes"], allow_empty=True):
            errors.append(f"{where}: notes must be a list of lines")

toasts = load(os.path.join(DATA, "toasts.json")) or []
toast_count = 0
toast_cats = set()
for group in toasts:
    if not isinstance(group, dict) or not isinstance(group.get("category"), str) or not is_text_list(group.get("toasts")):
        errors.append(f"toasts.json: bad group {str(group)[:60]!r}")
        continue
    if group["category"] in toast_cats:
        errors.append(f"toasts.json: repeated category {group['category']}")
    toast_cats.add(group["category"])
    toast_count += len(group["toasts"])

print(f"drinks: {drink_count} in {len(drink_files)} files")
print(f"drink categories: {len(categories)}")
print(f"IBA drinks: {iba_count}")
print(f"toasts: {toast_count} in {len(toast_cats)} categories")
if errors:
    print(f"\n{len(errors)} problem(s):")
    for e in errors:
        print("  " + e)
    sys.exit(1)
print("OK")
