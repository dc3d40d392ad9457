#!/usr/bin/env python3
"""Merges the picture names written by the content tool into the game's
localisation table.

    python3 assets/localization/merge_picture_names.py          # update localization.csv
    python3 assets/localization/merge_picture_names.py --check  # exit 1 when it is out of date

picture_names.csv (written by `nonogram-content names`) holds one row per
picture, "pic_<id>" and its names, under the header key,en,fr,...,pt-PT,...
Its columns are matched to the table's language columns by language code
(letter case and "-" or "_" do not matter; "fr" serves "fr_FR"). In the table
every "pic_" row is replaced by the tool's rows, in the tool's order, after all
other rows; pictures the tool no longer lists lose their row. Other rows are
kept as they are, and the table is written back with RFC 4180 quoting and "\n"
line ends.
"""

import argparse
import csv
import io
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
PICTURE_NOTE = "Picture name (win screen plate)"


def read_rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


def norm(code):
    return code.strip().lower().replace("-", "_")


def column_map(table_header, names_header):
    """For each table language column (index >= 2), the names column that serves it."""
    names = {norm(h): i for i, h in enumerate(names_header) if i > 0}
    mapping = {}
    for t, header in enumerate(table_header):
        if t < 2:
            continue
        code = norm(header)
        if code in names:
            mapping[t] = names[code]
            continue
        same_language = [i for c, i in names.items() if c.split("_")[0] == code.split("_")[0]]
        if len(same_language) != 1:
            sys.exit(f"picture_names.csv has no single column for the table's language {header!r}")
        mapping[t] = same_language[0]
    return mapping


def merged_table(table_rows, names_rows):
    header = table_rows[0]
    mapping = column_map(header, names_rows[0])
    kept = [row for row in table_rows[1:] if not (row and row[0].startswith("pic_"))]
    pictures = []
    for row in names_rows[1:]:
        if not row or not row[0].strip():
            continue
        out = [row[0], PICTURE_NOTE] + [""] * (len(header) - 2)
        for t, n in mapping.items():
            out[t] = row[n] if n < len(row) else ""
        pictures.append(out)
    text = io.StringIO()
    csv.writer(text, lineterminator="\n").writerows([header] + kept + pictures)
    return text.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--table", default=HERE / "localization.csv", type=pathlib.Path)
    parser.add_argument("--names", default=HERE / "picture_names.csv", type=pathlib.Path)
    parser.add_argument("--check", action="store_true", help="only report whether the table is up to date")
    args = parser.parse_args()

    old = args.table.read_text(encoding="utf-8")
    new = merged_table(read_rows(args.table), read_rows(args.names))
    if args.check:
        if old != new:
            print(f"{args.table} is missing picture names; run {pathlib.Path(__file__).name}")
            return 1
        return 0
    if old != new:
        args.table.write_text(new, encoding="utf-8")
        print(f"updated {args.table}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
