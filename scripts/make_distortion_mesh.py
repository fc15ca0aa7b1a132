#!/usr/bin/env python3
"""Writes Resource/distortion.obj, the warp mesh of fisheye output.

A 4:3 grid of quads whose texture coordinates pull the picture towards the
centre a little (a mild barrel pre-distortion), in the layout the program
reads: three head lines, the vertices and texture coordinates up to the
"s" line, one separator line, then one "f" line of four corners per quad.
"""
import os

COLUMNS, ROWS = 24, 18
HALF_WIDTH, HALF_HEIGHT = 4.0 / 3.0, 1.0
BARREL = 0.12


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "Resource", "distortion.obj")
    lines = ["# Kestrune 3 warp mesh", "# %d x %d quads, 4:3" % (COLUMNS, ROWS), "o warp"]
    for j in range(ROWS + 1):
        for i in range(COLUMNS + 1):
            x = -HALF_WIDTH + 2 * HALF_WIDTH * i / COLUMNS
            z = -HALF_HEIGHT + 2 * HALF_HEIGHT * j / ROWS
            lines.append("v %.6f 0.000000 %.6f" % (x, z))
    for j in range(ROWS + 1):
        for i in range(COLUMNS + 1):
            nx = 2.0 * i / COLUMNS - 1.0
            ny = 2.0 * j / ROWS - 1.0
            f = 1.0 - BARREL * (nx * nx + ny * ny) / 2.0
            u = 0.5 + 0.5 * nx * f
            v = 0.5 - 0.5 * ny * f
            lines.append("vt %.6f %.6f" % (u, v))
    lines.append("vn 0.000000 -1.000000 0.000000")
    lines.append("s off")
    lines.append("g warp")
    for j in range(ROWS):
        for i in range(COLUMNS):
            a = j * (COLUMNS + 1) + i + 1
            corners = [a, a + 1, a + COLUMNS + 2, a + COLUMNS + 1]
            lines.append("f " + " ".join("%d/%d/1" % (c, c) for c in corners))
    with open(path, "w", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
