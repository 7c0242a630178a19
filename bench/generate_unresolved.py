#!/usr/bin/env python3
"""Writes a help source in which every reference and variable is unresolved.

Each name is near many headings' topics (the same length, one or two letters away), so every
lookup's suggestion search has candidates to compare: the worst case for the did-you-mean search.

    generate_unresolved.py --lines 100000 --out DIR      writes DIR/help.txt
"""

import argparse
import os


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lines", type=int, required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    lines = []
    for n in range(args.lines):
        if n % 200 == 0:
            lines.append(b"[page%d.html" % (n // 200))
        if n % 10 == 0:
            lines.append(b"*topic%06d" % n)
        else:
            lines.append(b"See %%topic%06dx%% and %%tpic%06d%% and @var%06d@ here." % (n, n, n))
    with open(os.path.join(args.out, "help.txt"), "wb") as source:
        source.write(b"".join(line + b"\r\n" for line in lines))


if __name__ == "__main__":
    main()
