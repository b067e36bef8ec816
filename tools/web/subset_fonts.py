#!/usr/bin/env python3
"""Cuts the page's font faces down to the glyphs the game's texts use.

The texts are every string literal of the game's and the engine's C++ sources, every string of
the JSON data files, and printable ASCII (numbers and names the game formats at run time). A
character of those texts that a face lacks fails the build: it would draw as a box.
"""
import argparse
import json
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

CODE_FOLDERS = ["app", "core", "rules", "ui", "scenes", "battle", "campaign", "home", "heroes", "equipment", "shop", "engine"]
# The faces the page carries: the brush face every text of the game is set in. The engine falls
# back to the sans face only when this one is missing.
FACES = {"ukai.ttc": 0}


def string_literals(source):
    """The contents of the double-quoted literals of a C++ source, comments skipped."""
    out, i, n = [], 0, len(source)
    while i < n:
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = n if i < 0 else i
        elif source.startswith("/*", i):
            i = source.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif source[i] == "'":
            j = i + 1
            while j < n and source[j] != "'":
                j += 2 if source[j] == "\\" else 1
            i = j + 1
        elif source[i] == '"':
            j, text = i + 1, []
            while j < n and source[j] != '"':
                if source[j] == "\\":
                    j += 1
                text.append(source[j])
                j += 1
            out.append("".join(text))
            i = j + 1
        else:
            i += 1
    return out


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)
    elif isinstance(value, dict):
        for item in value.values():
            yield from json_strings(item)


def text_files(source_root, data_dir):
    files = []
    for folder in CODE_FOLDERS:
        files += sorted(p for p in (source_root / folder).rglob("*") if p.suffix in (".cpp", ".h"))
    return files + sorted(data_dir.glob("*.json"))


def game_characters(files):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in files:
        text = path.read_text(encoding="utf-8")
        chars.update(*(json_strings(json.loads(text)) if path.suffix == ".json" else string_literals(text)))
    return {c for c in chars if c.isprintable() and not c.isspace() or c == " "}


def open_face(path, number):
    if path.suffix == ".ttc":
        return TTCollection(str(path)).fonts[number]
    return TTFont(str(path))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source-root", type=pathlib.Path, required=True)
    parser.add_argument("--data", type=pathlib.Path, required=True)
    parser.add_argument("--fonts", type=pathlib.Path, required=True, help="folder of the whole faces")
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("--depfile", type=pathlib.Path, help="a make-style list of the files read, for TARGET")
    parser.add_argument("--target")
    args = parser.parse_args()

    files = text_files(args.source_root, args.data)
    chars = game_characters(files)
    if args.depfile:
        escaped = [str(f).replace(" ", "\\ ") for f in files]
        args.depfile.write_text(f"{args.target}: " + " \\\n  ".join(escaped) + "\n", encoding="utf-8")
    args.out.mkdir(parents=True, exist_ok=True)
    failed = False
    for name, number in FACES.items():
        face = open_face(args.fonts / name, number)
        cmap = face.getBestCmap()
        missing = sorted(c for c in chars if ord(c) not in cmap and c != " ")
        if missing:
            print(f"subset_fonts: {name} has no glyph for {len(missing)} characters of the game's texts: "
                  + "".join(missing) + " (" + " ".join(f"U+{ord(c):04X}" for c in missing) + ")", file=sys.stderr)
            failed = True
            continue
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=[ord(c) for c in chars])
        subsetter.subset(face)
        # The engine opens the face by the name of the whole file (face 0 of it).
        face.save(str(args.out / name))
        print(f"subset_fonts: {name}: {len(chars)} characters, "
              f"{(args.out / name).stat().st_size // 1024} KiB (whole face {(args.fonts / name).stat().st_size // 1024} KiB)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
