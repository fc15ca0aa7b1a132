#!/usr/bin/env python3
"""Draws the billboard sprites into Texture/ as RGBA PNG files.

    scripts/make_textures.py             # writes every sprite into Texture/
    scripts/make_textures.py --out DIR   # writes them into DIR instead

ParticleA.png: a white disc whose alpha falls off smoothly from the centre
to the rim (a soft glow), 64 x 64 pixels.
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_icons import write_png  # noqa: E402


def soft_disc(size):
    rows = []
    centre = (size - 1) / 2.0
    for y in range(size):
        row = []
        for x in range(size):
            r = math.hypot(x - centre, y - centre) / (size / 2.0)
            a = 0.0 if r >= 1.0 else (1.0 - r * r) ** 2
            row.append((255, 255, 255, int(round(a * 255))))
        rows.append(row)
    return rows


SPRITES = {"ParticleA.png": lambda: soft_disc(64)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--out", default=os.path.join(root, "Texture"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, draw in SPRITES.items():
        write_png(os.path.join(args.out, name), draw())


if __name__ == "__main__":
    main()
