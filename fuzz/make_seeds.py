#!/usr/bin/env python3
"""Seed corpora for the fuzz targets, made from what the game really reads.

  make_seeds.py assets ASSETS_DIR OUT_DIR   one seed a JSON asset: "<address>\\n<its text>"
  make_seeds.py store DATABASE OUT_DIR      one seed a stored key: "<key>\\n<value>", and one
                                            seed with every key, from a store a headless
                                            session of the game wrote"""
import hashlib
import pathlib
import sqlite3
import sys


def write(out, name, data):
    digest = hashlib.sha1(data).hexdigest()[:12]
    (out / f"{name}-{digest}").write_bytes(data)


def assets(root, out):
    for path in sorted(root.rglob("*.json")):
        address = path.relative_to(root).with_suffix("").as_posix()
        write(out, address.replace("/", "_"), address.encode() + b"\n" + path.read_bytes())


def store(database, out):
    connection = sqlite3.connect(f"file:{database}?mode=ro", uri=True)
    rows = connection.execute("SELECT key, value FROM preferences ORDER BY key").fetchall()
    entries = [str(key).encode() + b"\n" + str(value).encode() for key, value in rows]
    for (key, _), entry in zip(rows, entries):
        write(out, "key_" + "".join(c if c.isalnum() else "_" for c in key), entry)
    write(out, "every_key", b"\n--- ".join(entries))


def main():
    kind, source, out = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    out.mkdir(parents=True, exist_ok=True)
    {"assets": assets, "store": store}[kind](source, out)


if __name__ == "__main__":
    main()
