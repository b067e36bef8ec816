#!/usr/bin/env python3
"""Keeps the page's first load small: moves the largest pictures out of the resources that are
packed into game.data, into a folder the page serves file by file and fetches the first time the
game opens one (hosts/web/web-lazy-files.js), until the packed rest fits the budget. Writes the
list of moved files (paths under the resources) as JSON."""
import argparse
import json
import pathlib
import shutil
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--res", type=pathlib.Path, required=True, help="the staged resources")
    parser.add_argument("--out", type=pathlib.Path, required=True, help="the folder of the moved pictures")
    parser.add_argument("--list", type=pathlib.Path, required=True)
    parser.add_argument("--budget", type=int, required=True, help="bytes game.data may hold")
    args = parser.parse_args()

    shutil.rmtree(args.out, ignore_errors=True)
    files = [p for p in args.res.rglob("*") if p.is_file()]
    total = sum(p.stat().st_size for p in files)
    moved = []
    for picture in sorted((p for p in files if p.suffix == ".png"), key=lambda p: -p.stat().st_size):
        if total <= args.budget:
            break
        relative = picture.relative_to(args.res)
        (args.out / relative).parent.mkdir(parents=True, exist_ok=True)
        total -= picture.stat().st_size
        shutil.move(str(picture), str(args.out / relative))
        moved.append(relative.as_posix())
    if total > args.budget:
        print(f"split_resources: the resources other than pictures already take {total} bytes, "
              f"over the budget of {args.budget}", file=sys.stderr)
        return 1
    args.list.write_text(json.dumps(sorted(moved)), encoding="utf-8")
    print(f"split_resources: {len(moved)} pictures fetched on demand, {total / 1e6:.2f} MB packed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
