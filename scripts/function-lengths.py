#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Lists the functions of the C++ tree by length, longest first.

Reads the sources as clang-format leaves them (a function's opening brace on a line of its
own, at the indentation of its signature) and counts each function from the first line of its
signature to its closing brace, comment and blank lines included. Lambdas and brace-initialised
tables open on the line that names them, so they are not counted as functions.

    scripts/function-lengths.py [--over N] [--top N] [folder ...]
"""
import argparse
import os
import re
import sys

FOLDERS = ["app", "bench", "common", "compiler", "debug", "documents", "fuzz", "link",
           "tests", "tools"]
NOT_FUNCTIONS = re.compile(
    r"^(class|struct|union|enum|namespace|extern|if|else|for|while|do|switch|try|catch|case|"
    r"default|return|template\s*<[^>]*>\s*(class|struct))\b")


def indent(line):
    return len(line) - len(line.lstrip(" "))


def functions(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        if line.strip() != "{" or i == 0:
            continue
        k = indent(line)
        # the signature: back to the line at the brace's indentation
        j = i - 1
        while j > 0 and (not lines[j].strip() or indent(lines[j]) > k):
            j -= 1
        head = lines[j].strip()
        if indent(lines[j]) != k or "(" not in " ".join(lines[j:i]):
            continue
        if NOT_FUNCTIONS.match(head) or head.endswith(("=", ",")) or head.startswith(("#", "//")):
            continue
        end = i + 1
        while end < len(lines) and not (indent(lines[end]) == k and lines[end].startswith(" " * k + "}")):
            end += 1
        name = re.sub(r"\s+", " ", " ".join(l.strip() for l in lines[j:i]))
        yield end - j + 1, j + 1, name[:110]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--over", type=int, default=0, help="only functions longer than N lines")
    parser.add_argument("--top", type=int, default=20, help="at most N rows (0: all)")
    parser.add_argument("folders", nargs="*", default=FOLDERS)
    args = parser.parse_args()
    rows = []
    for folder in args.folders:
        for root, _, files in os.walk(folder):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(root, name)
                    rows += [(n, path, line, sig) for n, line, sig in functions(path)]
    rows = [r for r in rows if r[0] > args.over]
    rows.sort(key=lambda r: -r[0])
    for n, path, line, sig in rows[: args.top or None]:
        print(f"{n:4d}  {path}:{line}  {sig}")
    print(f"{len(rows)} functions" + (f" over {args.over} lines" if args.over else ""),
          file=sys.stderr)


if __name__ == "__main__":
    main()
