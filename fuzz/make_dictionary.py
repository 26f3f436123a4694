#!/usr/bin/env python3
"""Writes a libFuzzer dictionary of the names designer JSON uses: every key (node keys, field
names), every "type" value and every string that looks like an asset address, each as a JSON
string token, plus the separators the fuzz targets read.

Usage: make_dictionary.py ASSETS_DIR OUTPUT"""
import json
import pathlib
import sys


def walk(value, keys, types, addresses):
    if isinstance(value, dict):
        for key, item in value.items():
            keys.add(key)
            if key == "type" and isinstance(item, str):
                types.add(item)
            walk(item, keys, types, addresses)
    elif isinstance(value, list):
        for item in value:
            walk(item, keys, types, addresses)
    elif isinstance(value, str) and "/" in value and " " not in value and len(value) < 80:
        addresses.add(value)


def token(text):
    # A dictionary entry is a quoted C-like string: the JSON string token itself, escaped.
    quoted = json.dumps(text)
    return '"' + quoted.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    root = pathlib.Path(sys.argv[1])
    keys, types, addresses = set(), set(), set()
    for path in sorted(root.rglob("*.json")):
        addresses.add(path.relative_to(root).with_suffix("").as_posix())
        walk(json.loads(path.read_text(encoding="utf-8")), keys, types, addresses)
    lines = ["# Made by fuzz/make_dictionary.py from the assets; do not edit."]
    for group, names in (("key", keys), ("type", types), ("address", addresses)):
        lines += [f"{group}_{i}={token(name)}" for i, name in enumerate(sorted(names))]
    lines += ['separator_file="\\x0a--- "', 'big_number="1e39"', 'huge_number="1e309"',
              'largest_int="2147483647"', 'largest_int64="9223372036854775807"']
    pathlib.Path(sys.argv[2]).write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
