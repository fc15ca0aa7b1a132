#!/usr/bin/env python3
"""Draws the billboard sprites into Texture/ and the dome mask into
Resource/ as RGBA PNG files.

    scripts/make_textures.py             # writes every picture into its folder
    scripts/make_textures.py --out DIR   # writes them all into DIR instead

ParticleA.png: a white disc whose alpha falls off smoothly from the centre
to the rim (a soft glow), 64 x 64 pixels.
Star.png: the background filter's star: a small opaque white core in a faint
halo with four thin rays along the axes, transparent at the rim; 32 x 32.
DefaultMask.png: the dome of fisheye output, opaque white inside the circle
that touches the edges, black outside, with a two-pixel soft rim; 512 x 512.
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


def star(size):
    rows = []
    centre = (size - 1) / 2.0
    for y in range(size):
        row = []
        for x in range(size):
            dx = (x - centre) / (size / 2.0)
            dy = (y - centre) / (size / 2.0)
            r = math.hypot(dx, dy)
            core = math.exp(-(r / 0.12) ** 2)
            halo = 0.35 * math.exp(-(r / 0.45) ** 2)
            rays = 0.5 * (math.exp(-(dx / 0.04) ** 2) + math.exp(-(dy / 0.04) ** 2)) * max(0.0, 1.0 - r)
            fade = max(0.0, 1.0 - r) ** 0.5
            a = min(1.0, core + halo + rays) * fade
            row.append((255, 255, 255, int(round(a * 255))))
        rows.append(row)
    return rows


def dome_mask(size):
    rows = []
    centre = (size - 1) / 2.0
    for y in range(size):
        row = []
        for x in range(size):
            edge = size / 2.0 - math.hypot(x - centre, y - centre)
            v = int(round(255 * min(max(edge / 2.0, 0.0), 1.0)))
            row.append((v, v, v, 255))
        rows.append(row)
    return rows


SPRITES = {"ParticleA.png": lambda: soft_disc(64), "Star.png": lambda: star(32)}
MASKS = {"DefaultMask.png": lambda: dome_mask(512)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--out", default=None)
    args = parser.parse_args()
    for folder, pictures in (("Texture", SPRITES), ("Resource", MASKS)):
        out = args.out or os.path.join(root, folder)
        os.makedirs(out, exist_ok=True)
        for name, draw in pictures.items():
            write_png(os.path.join(out, name), draw())


if __name__ == "__main__":
    main()
