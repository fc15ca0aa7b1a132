#!/usr/bin/env python3
"""Draws the program's icons into ICONS/ as RGBA PNG files.

Every icon is a small drawing made of simple shapes (polygons, circles,
rings, thick lines, rectangles) described in a 16 x 16 design grid and
rendered with 8 x 8 subsamples per pixel, which gives antialiased edges on a
transparent background. Only the Python standard library is used.

    scripts/make_icons.py                 # writes every icon into ICONS/
    scripts/make_icons.py --out DIR       # writes them into DIR instead
    scripts/make_icons.py --only Play.png # writes one icon
    scripts/make_icons.py --sheet s.png   # also writes an enlarged overview

To change an icon, edit its drawing function below and run the script again.
"""

import argparse
import math
import os
import struct
import sys
import zlib

SUBSAMPLES = 8  # per pixel and axis
DESIGN = 16.0   # the drawings use a 16 x 16 grid whatever the icon size


# --------------------------------------------------------------------------
# Colours (r, g, b, a) with components 0..1


def rgb(hexstr, a=1.0):
    hexstr = hexstr.lstrip("#")
    return (int(hexstr[0:2], 16) / 255.0, int(hexstr[2:4], 16) / 255.0,
            int(hexstr[4:6], 16) / 255.0, a)


INK = rgb("26303a")
WHITE = rgb("ffffff")
GREY = rgb("8c9196")
LIGHT_GREY = rgb("c3c7cb")
PALE_GREY = rgb("dde0e3")
BLUE = rgb("2f6fd0")
DARK_BLUE = rgb("1d4a91")
SKY = rgb("8fc3f2")
GREEN = rgb("2e9e4a")
DARK_GREEN = rgb("1f6e33")
RED = rgb("d8393a")
ORANGE = rgb("f09a24")
YELLOW = rgb("f7d23e")
CYAN = rgb("29b6c9")
PURPLE = rgb("8a4fc7")
BROWN = rgb("9a6a3a")
FOLDER = rgb("f2c14e")
FOLDER_DARK = rgb("c98f1e")


def grey_of(color, lift=0.35):
    """A pale grey of the colour's brightness, for switched-off looks."""
    r, g, b, a = color
    v = 0.30 * r + 0.59 * g + 0.11 * b
    v = v + (1.0 - v) * lift
    return (v, v, v, a)


# --------------------------------------------------------------------------
# Canvas with subsamples


class Canvas:
    """A width x height icon; the design grid is 16 units across the width
    and as many units down as keep the pixels square."""

    def __init__(self, size):
        self.width, self.height = (size, size) if isinstance(size, int) else size
        self.n = self.width * SUBSAMPLES   # subsamples per row
        self.ny = self.height * SUBSAMPLES  # subsample rows
        self.scale = self.n / DESIGN  # subsamples per design unit
        # premultiplied r, g, b, a per subsample
        self.buf = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.n * self.ny)]

    def _fill(self, inside, bbox, color):
        """Paints color over every subsample whose centre (in design units)
        satisfies inside(x, y); bbox limits the search."""
        x0, y0, x1, y1 = bbox
        s = self.scale
        i0 = max(0, int(math.floor(x0 * s)) - 1)
        i1 = min(self.n, int(math.ceil(x1 * s)) + 1)
        j0 = max(0, int(math.floor(y0 * s)) - 1)
        j1 = min(self.ny, int(math.ceil(y1 * s)) + 1)
        cr, cg, cb, ca = color
        for j in range(j0, j1):
            y = (j + 0.5) / s
            row = j * self.n
            for i in range(i0, i1):
                x = (i + 0.5) / s
                if inside(x, y):
                    p = self.buf[row + i]
                    k = 1.0 - ca
                    p[0] = cr * ca + p[0] * k
                    p[1] = cg * ca + p[1] * k
                    p[2] = cb * ca + p[2] * k
                    p[3] = ca + p[3] * k

    def clear(self, inside, bbox):
        """Makes the covered subsamples transparent again (cut-outs)."""
        x0, y0, x1, y1 = bbox
        s = self.scale
        for j in range(max(0, int(y0 * s) - 1), min(self.ny, int(math.ceil(y1 * s)) + 1)):
            y = (j + 0.5) / s
            for i in range(max(0, int(x0 * s) - 1), min(self.n, int(math.ceil(x1 * s)) + 1)):
                x = (i + 0.5) / s
                if inside(x, y):
                    self.buf[j * self.n + i] = [0.0, 0.0, 0.0, 0.0]

    # Shapes, all in design units ------------------------------------------

    def polygon(self, pts, color):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]

        def inside(x, y):
            c = False
            m = len(pts)
            for k in range(m):
                ax, ay = pts[k]
                bx, by = pts[(k + 1) % m]
                if (ay > y) != (by > y):
                    if x < (bx - ax) * (y - ay) / (by - ay) + ax:
                        c = not c
            return c

        self._fill(inside, (min(xs), min(ys), max(xs), max(ys)), color)

    def rect(self, x0, y0, x1, y1, color):
        self._fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, (x0, y0, x1, y1), color)

    def rect_outline(self, x0, y0, x1, y1, w, color):
        def inside(x, y):
            if not (x0 <= x < x1 and y0 <= y < y1):
                return False
            return x < x0 + w or x >= x1 - w or y < y0 + w or y >= y1 - w
        self._fill(inside, (x0, y0, x1, y1), color)

    def round_rect(self, x0, y0, x1, y1, r, color):
        def inside(x, y):
            if not (x0 <= x < x1 and y0 <= y < y1):
                return False
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        self._fill(inside, (x0, y0, x1, y1), color)

    def ellipse(self, cx, cy, rx, ry, color):
        self._fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                   (cx - rx, cy - ry, cx + rx, cy + ry), color)

    def circle(self, cx, cy, r, color):
        self.ellipse(cx, cy, r, r, color)

    def ring(self, cx, cy, r, w, color, a0=None, a1=None):
        """A ring of mean radius r and width w; optionally only the angles
        from a0 to a1 (degrees, counter-clockwise on screen, 0 = right)."""
        ro, ri = r + w / 2.0, r - w / 2.0

        def inside(x, y):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if d2 > ro * ro or d2 < ri * ri:
                return False
            if a0 is None:
                return True
            a = math.degrees(math.atan2(cy - y, x - cx)) % 360.0
            lo, hi = a0 % 360.0, a1 % 360.0
            return lo <= a <= hi if lo <= hi else (a >= lo or a <= hi)

        self._fill(inside, (cx - ro, cy - ro, cx + ro, cy + ro), color)

    def line(self, x0, y0, x1, y1, w, color, cap=True):
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy
        h = w / 2.0

        def inside(x, y):
            t = ((x - x0) * dx + (y - y0) * dy) / ll if ll > 0 else 0.0
            if not cap and (t < 0.0 or t > 1.0):
                return False
            t = min(1.0, max(0.0, t))
            px, py = x0 + t * dx - x, y0 + t * dy - y
            return px * px + py * py <= h * h

        self._fill(inside, (min(x0, x1) - h, min(y0, y1) - h, max(x0, x1) + h,
                            max(y0, y1) + h), color)

    def polyline(self, pts, w, color):
        for a, b in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], w, color)

    def shaded_circle(self, cx, cy, r, base, light=(0.35, 0.3)):
        """A sphere: the colour brightens toward a highlight up and left."""
        hx, hy = cx - r * light[0], cy - r * light[1]
        br, bg, bb, ba = base
        s = self.scale
        for j in range(max(0, int((cy - r) * s) - 1), min(self.ny, int((cy + r) * s) + 2)):
            y = (j + 0.5) / s
            for i in range(max(0, int((cx - r) * s) - 1), min(self.n, int((cx + r) * s) + 2)):
                x = (i + 0.5) / s
                if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
                    continue
                d = math.sqrt((x - hx) ** 2 + (y - hy) ** 2) / (1.6 * r)
                k = max(0.0, 1.0 - d)
                f = 0.55 + 0.45 * (1.0 - d)
                c = (min(1.0, br * f + k * k * 0.8), min(1.0, bg * f + k * k * 0.8),
                     min(1.0, bb * f + k * k * 0.8), ba)
                p = self.buf[j * self.n + i]
                q = 1.0 - c[3]
                p[0] = c[0] * c[3] + p[0] * q
                p[1] = c[1] * c[3] + p[1] * q
                p[2] = c[2] * c[3] + p[2] * q
                p[3] = c[3] + p[3] * q

    # Result ----------------------------------------------------------------

    def pixels(self):
        """The icon's pixels as rows of (r, g, b, a) bytes."""
        rows = []
        ss = SUBSAMPLES
        area = float(ss * ss)
        for py in range(self.height):
            row = []
            for px in range(self.width):
                acc = [0.0, 0.0, 0.0, 0.0]
                for j in range(py * ss, py * ss + ss):
                    base = j * self.n + px * ss
                    for i in range(base, base + ss):
                        p = self.buf[i]
                        acc[0] += p[0]
                        acc[1] += p[1]
                        acc[2] += p[2]
                        acc[3] += p[3]
                a = acc[3] / area
                if a <= 0.0:
                    row.append((0, 0, 0, 0))
                    continue
                row.append(tuple(int(round(min(1.0, c / acc[3]) * 255)) for c in acc[:3])
                           + (int(round(a * 255)),))
            rows.append(row)
        return rows


# --------------------------------------------------------------------------
# PNG output


def png_bytes(rows):
    height = len(rows)
    width = len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        for px in row:
            raw.extend(px)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def write_png(path, rows):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(png_bytes(rows))
    os.replace(tmp, path)


# --------------------------------------------------------------------------
# Play controls (24 x 24)


def tri_right(c, x0, x1, color, top=3.5, bottom=12.5):
    c.polygon([(x0, top), (x1, (top + bottom) / 2.0), (x0, bottom)], color)


def tri_left(c, x0, x1, color, top=3.5, bottom=12.5):
    c.polygon([(x1, top), (x0, (top + bottom) / 2.0), (x1, bottom)], color)


def draw_play(c):
    tri_right(c, 4.5, 12.5, INK, 2.5, 13.5)
    tri_right(c, 5.6, 10.6, GREEN, 4.6, 11.4)


def draw_play_back(c):
    tri_left(c, 3.5, 11.5, INK, 2.5, 13.5)
    tri_left(c, 5.4, 10.4, GREEN, 4.6, 11.4)


def draw_step_forward(c):
    tri_right(c, 3.5, 10.5, BLUE)
    c.rect(10.8, 3.5, 12.8, 12.5, INK)


def draw_step_backward(c):
    c.rect(3.2, 3.5, 5.2, 12.5, INK)
    tri_left(c, 5.5, 12.5, BLUE)


def draw_start_point(c):
    c.rect(1.5, 3.5, 3.3, 12.5, INK)
    tri_left(c, 3.5, 9.0, DARK_BLUE)
    tri_left(c, 8.5, 14.0, DARK_BLUE)


def draw_end_point(c):
    tri_right(c, 2.0, 7.5, DARK_BLUE)
    tri_right(c, 7.0, 12.5, DARK_BLUE)
    c.rect(12.7, 3.5, 14.5, 12.5, INK)


# --------------------------------------------------------------------------
# Key arrows of the parameter rows


def arrow_left(c, fill, back=None):
    if back:
        c.circle(8, 8, 7.2, back)
    c.polygon([(11.5, 2.5), (3.5, 8), (11.5, 13.5)], INK if fill != LIGHT_GREY else GREY)
    c.polygon([(10.2, 4.8), (5.6, 8), (10.2, 11.2)], fill)


def arrow_right(c, fill, back=None):
    if back:
        c.circle(8, 8, 7.2, back)
    c.polygon([(4.5, 2.5), (12.5, 8), (4.5, 13.5)], INK if fill != LIGHT_GREY else GREY)
    c.polygon([(5.8, 4.8), (10.4, 8), (5.8, 11.2)], fill)


def draw_left(c):
    arrow_left(c, SKY)


def draw_left_disabled(c):
    arrow_left(c, LIGHT_GREY)


def draw_left_hover(c):
    arrow_left(c, YELLOW, rgb("ffe9b0", 0.9))


def draw_right(c):
    arrow_right(c, SKY)


def draw_right_disabled(c):
    arrow_right(c, LIGHT_GREY)


def draw_right_hover(c):
    arrow_right(c, YELLOW, rgb("ffe9b0", 0.9))


# --------------------------------------------------------------------------
# Zoom


def magnifier(c):
    c.line(10.0, 10.0, 14.2, 14.2, 2.6, BROWN)
    c.circle(6.5, 6.5, 5.2, rgb("e8f3fd"))
    c.ring(6.5, 6.5, 4.6, 1.4, INK)


def draw_zoom_in(c):
    magnifier(c)
    c.rect(3.9, 5.8, 9.1, 7.2, DARK_GREEN)
    c.rect(5.8, 3.9, 7.2, 9.1, DARK_GREEN)


def draw_zoom_out(c):
    magnifier(c)
    c.rect(3.9, 5.8, 9.1, 7.2, RED)


def draw_zoom_narrow(c):
    # Two arrows closing on a narrow band: a smaller range shown wider.
    c.rect(7.1, 2.0, 8.9, 14.0, BLUE)
    c.polygon([(0.8, 5.0), (5.8, 8.0), (0.8, 11.0)], INK)
    c.polygon([(15.2, 5.0), (10.2, 8.0), (15.2, 11.0)], INK)


# --------------------------------------------------------------------------
# Curve graph toggles


def graph_axes(c, color):
    c.round_rect(0.5, 0.5, 15.5, 15.5, 1.5, color)
    c.rect(1.5, 1.5, 14.5, 14.5, WHITE)
    c.rect(2.5, 2.5, 3.5, 13.5, color)
    c.rect(2.5, 12.5, 13.5, 13.5, color)


def draw_graph_p(c):
    graph_axes(c, INK)
    pts = []
    for k in range(21):
        x = 3.5 + k * 0.5
        pts.append((x, 11.5 - 8.0 * (0.5 - 0.5 * math.cos(math.pi * k / 20.0))))
    c.polyline(pts, 1.5, RED)
    c.circle(3.5, 11.5, 1.1, BLUE)
    c.circle(13.5, 3.5, 1.1, BLUE)


def draw_graph_n(c):
    graph_axes(c, GREY)
    c.line(3.5, 8.0, 13.5, 8.0, 1.5, LIGHT_GREY)


# --------------------------------------------------------------------------
# Folders of the timeline


def draw_folder_open(c):
    c.polygon([(1, 3), (6, 3), (7.5, 4.5), (14, 4.5), (14, 13.5), (1, 13.5)], FOLDER_DARK)
    c.rect(2, 5.5, 13, 8, WHITE)
    c.polygon([(3.2, 7.5), (15.6, 7.5), (13.6, 13.5), (1.0, 13.5)], FOLDER)
    c.line(3.2, 7.5, 15.6, 7.5, 0.7, FOLDER_DARK)


def draw_folder_closed(c):
    c.polygon([(1, 3), (6, 3), (7.5, 4.5), (15, 4.5), (15, 13.5), (1, 13.5)], FOLDER_DARK)
    c.rect(1.9, 5.6, 14.1, 12.6, FOLDER)


# --------------------------------------------------------------------------
# Link state of a parameter group


def chain_piece(c, cx, cy, color):
    # An elongated ring at 45 degrees, hollow in the middle.
    a = math.radians(-45)
    ux, uy = math.cos(a) * 2.3, math.sin(a) * 2.3
    c.line(cx - ux, cy - uy, cx + ux, cy + uy, 4.6, color)
    c.clear(lambda x, y: _capsule_dist(x, y, cx - ux, cy - uy, cx + ux, cy + uy) <= 0.9,
            (cx - 4, cy - 4, cx + 4, cy + 4))


def _capsule_dist(x, y, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x0 + t * dx - x, y0 + t * dy - y)


def draw_linked(c):
    chain_piece(c, 5.3, 10.7, DARK_BLUE)
    chain_piece(c, 10.7, 5.3, BLUE)
    # the two pieces overlap in the middle: redraw a short bar that joins them
    c.line(6.6, 9.4, 9.4, 6.6, 1.3, DARK_BLUE)


def draw_unlinked(c):
    chain_piece(c, 4.2, 11.8, GREY)
    chain_piece(c, 11.8, 4.2, GREY)
    c.line(7.0, 6.0, 7.6, 4.0, 0.9, RED)
    c.line(9.0, 10.0, 8.4, 12.0, 0.9, RED)
    c.line(6.0, 7.0, 4.0, 7.6, 0.9, RED)
    c.line(10.0, 9.0, 12.0, 8.4, 0.9, RED)


# --------------------------------------------------------------------------
# Kilroy toggle of the time strips: a face peeking over a wall, or the wall


def wall(c):
    c.rect(0.5, 9.5, 15.5, 15.0, rgb("b5643c"))
    for y in (11.3, 13.1):
        c.rect(0.5, y, 15.5, y + 0.4, rgb("e6c2a8"))
    for x, y0 in ((4.0, 9.5), (10.0, 9.5), (7.0, 11.7), (13.0, 11.7), (4.0, 13.5), (10.0, 13.5)):
        c.rect(x, y0, x + 0.4, y0 + 1.8, rgb("e6c2a8"))


def draw_kilroy_here(c):
    c.ellipse(8, 9.5, 5.2, 5.6, rgb("f3d2b0"))
    c.ring(8, 9.5, 5.2, 1.0, INK, 0, 180)
    c.circle(5.9, 7.6, 1.1, WHITE)
    c.circle(10.1, 7.6, 1.1, WHITE)
    c.circle(6.1, 7.9, 0.6, INK)
    c.circle(10.3, 7.9, 0.6, INK)
    wall(c)
    c.ellipse(8, 10.8, 1.1, 2.0, rgb("e9b994"))  # the nose over the wall
    c.ellipse(1.8, 9.6, 1.3, 1.0, rgb("f3d2b0"))  # fingers
    c.ellipse(14.2, 9.6, 1.3, 1.0, rgb("f3d2b0"))


def draw_kilroy_there(c):
    for a in range(0, 180, 30):  # a dashed hint of where the face was
        c.ring(8, 9.5, 5.2, 0.8, LIGHT_GREY, a, a + 18)
    wall(c)


# --------------------------------------------------------------------------
# Time dependence of a parameter row


def clock(c, face, rim, hands):
    c.circle(8, 8, 6.8, face)
    c.ring(8, 8, 6.2, 1.2, rim)
    for k in range(12):
        a = math.radians(k * 30)
        c.line(8 + 4.4 * math.cos(a), 8 + 4.4 * math.sin(a), 8 + 5.0 * math.cos(a),
               8 + 5.0 * math.sin(a), 0.6, rim)
    if hands:
        c.line(8, 8, 8, 3.6, 1.2, hands)
        c.line(8, 8, 11.0, 9.8, 1.2, hands)
        c.circle(8, 8, 0.9, hands)


def draw_time_p(c):
    clock(c, rgb("fff2c8"), ORANGE, INK)


def draw_time_n(c):
    clock(c, WHITE, GREY, None)
    c.line(4.6, 8, 11.4, 8, 1.3, GREY)  # constant: a flat line in place of hands


def draw_time_d(c):
    clock(c, rgb("f4f5f6", 0.8), LIGHT_GREY, None)


# --------------------------------------------------------------------------
# Visibility of a parameter group


def draw_eye_p(c):
    c.polygon(_eye_outline(), INK)
    c.polygon(_eye_outline(0.9), WHITE)
    c.circle(8, 8, 2.9, BLUE)
    c.circle(8, 8, 1.3, INK)
    c.circle(7.0, 7.0, 0.6, WHITE)


def _eye_outline(inset=0.0):
    pts = []
    for k in range(25):
        t = math.pi * k / 24.0
        pts.append((1.0 + inset + (14.0 - 2 * inset) * k / 24.0, 8 - (4.8 - inset) * math.sin(t)))
    for k in range(25):
        t = math.pi * k / 24.0
        pts.append((15.0 - inset - (14.0 - 2 * inset) * k / 24.0, 8 + (4.8 - inset) * math.sin(t)))
    return pts


def draw_eye_n(c):
    # A closed eye: the lower lid curve with lashes.
    pts = [(1.5 + 13.0 * k / 20.0, 7.5 + 3.0 * math.sin(math.pi * k / 20.0)) for k in range(21)]
    c.polyline(pts, 1.4, GREY)
    for k in (4, 8, 12, 16):
        x, y = pts[k]
        c.line(x, y, x + (k - 10) * 0.12, y + 2.6, 1.0, GREY)


# --------------------------------------------------------------------------
# Tool windows


def draw_camera(c):
    c.round_rect(1.0, 4.5, 15.0, 13.5, 1.5, INK)
    c.rect(4.0, 2.8, 8.5, 5.0, INK)
    c.rect(11.3, 3.4, 13.8, 5.0, RED)
    c.round_rect(2.0, 5.5, 14.0, 12.5, 1.0, rgb("59636d"))
    c.circle(8.2, 9.0, 3.6, INK)
    c.circle(8.2, 9.0, 2.7, rgb("3a78c4"))
    c.circle(7.3, 8.1, 0.9, rgb("d6e8fa"))
    c.rect(2.6, 6.2, 4.4, 7.2, LIGHT_GREY)


def draw_light_source(c):
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        c.line(8 + 5.0 * math.cos(a), 8 + 5.0 * math.sin(a), 8 + 7.2 * math.cos(a),
               8 + 7.2 * math.sin(a), 1.3, ORANGE)
    c.circle(8, 8, 4.3, ORANGE)
    c.circle(8, 8, 3.4, YELLOW)
    c.circle(7.0, 7.0, 1.1, rgb("fff6c8"))


def draw_spot_light(c):
    c.polygon([(5.5, 5.5), (15.5, 11.0), (15.5, 15.5), (9.0, 15.5)], rgb("f7d23e", 0.55))
    c.polygon([(1.0, 2.5), (4.0, 0.8), (8.0, 6.8), (5.0, 8.5)], INK)
    c.polygon([(4.6, 7.2), (7.6, 5.4), (8.4, 6.8), (5.4, 8.6)], YELLOW)
    c.line(3.0, 5.5, 3.0, 9.5, 1.0, GREY)
    c.rect(1.0, 9.5, 5.0, 10.5, GREY)


def draw_stereogram(c):
    # Red/cyan glasses.
    c.line(1.0, 6.0, 3.0, 5.0, 1.0, INK)
    c.line(13.0, 5.0, 15.0, 6.0, 1.0, INK)
    c.round_rect(1.5, 5.0, 7.5, 11.0, 1.5, INK)
    c.round_rect(8.5, 5.0, 14.5, 11.0, 1.5, INK)
    c.round_rect(2.5, 6.0, 6.5, 10.0, 1.0, RED)
    c.round_rect(9.5, 6.0, 13.5, 10.0, 1.0, CYAN)
    c.rect(7.0, 6.5, 9.0, 7.5, INK)


def draw_color(c):
    c.circle(8, 5.6, 4.2, rgb("e53935", 0.85))
    c.circle(5.4, 10.2, 4.2, rgb("43a047", 0.85))
    c.circle(10.6, 10.2, 4.2, rgb("1e88e5", 0.85))


def draw_preference(c):
    # A gear: eight teeth around a wheel with a hole in the middle.
    for color, grow in ((INK, 0.7), (GREY, 0.0)):
        for k in range(8):
            a = math.radians(k * 45)
            c.line(8 + 3.0 * math.cos(a), 8 + 3.0 * math.sin(a), 8 + (6.3 + grow / 2) * math.cos(a),
                   8 + (6.3 + grow / 2) * math.sin(a), 2.6 + grow, color, cap=False)
        c.circle(8, 8, 5.0 + grow / 2, color)
    c.ring(8, 8, 2.6, 0.8, INK)
    c.clear(lambda x, y: (x - 8) ** 2 + (y - 8) ** 2 <= 2.2 ** 2, (5, 5, 11, 11))


def draw_povray(c):
    # A shaded sphere over a checkered floor: a ray-traced scene.
    for i in range(4):
        for j in range(2):
            col = INK if (i + j) % 2 == 0 else WHITE
            x0, x1 = i * 4.0, i * 4.0 + 4.0
            c.polygon([(x0, 11.0 + j * 2.5), (x1, 11.0 + j * 2.5), (x1, 13.5 + j * 2.5),
                       (x0, 13.5 + j * 2.5)], col)
    c.ellipse(8.8, 12.2, 4.6, 1.2, rgb("000000", 0.35))
    c.shaded_circle(8.0, 6.8, 5.0, rgb("d32f2f"))


def draw_scene(c):
    # A clapperboard.
    c.rect(1.5, 6.5, 14.5, 14.5, INK)
    c.rect(2.5, 8.5, 13.5, 13.5, rgb("59636d"))
    for y in (10.0, 11.8):
        c.rect(3.5, y, 12.5, y + 0.7, LIGHT_GREY)
    c.polygon([(1.2, 4.0), (14.0, 0.8), (14.7, 3.4), (1.9, 6.6)], INK)
    for k in range(4):
        x = 3.0 + k * 3.1
        c.polygon([(x, 4.9 - k * 0.78), (x + 1.5, 4.5 - k * 0.78), (x + 2.6, 5.6 - k * 0.78 - 0.4),
                   (x + 1.1, 6.0 - k * 0.78 - 0.4)], WHITE)


def draw_texture(c):
    for i in range(4):
        for j in range(4):
            col = rgb("7b4fb3") if (i + j) % 2 == 0 else rgb("f0c96a")
            c.rect(1.0 + i * 3.5, 1.0 + j * 3.5, 4.5 + i * 3.5, 4.5 + j * 3.5, col)
    c.rect_outline(1.0, 1.0, 15.0, 15.0, 0.8, INK)


def draw_periodic(c):
    # The central box and its periodic copies around it, each with the same particle.
    cell = 14.0 / 3.0
    for i in range(3):
        for j in range(3):
            x0, y0 = 1.0 + i * cell, 1.0 + j * cell
            central = (i == 1 and j == 1)
            c.rect(x0, y0, x0 + cell, y0 + cell, WHITE if central else rgb("dfe7ef"))
            c.rect_outline(x0, y0, x0 + cell, y0 + cell, 0.7, INK if central else GREY)
            c.circle(x0 + 1.7, y0 + 2.9, 1.0, BLUE if central else rgb("6fa3dc"))


# --------------------------------------------------------------------------
# View toggles: on in colour, off in grey


def bubble(c, body, edge, lines):
    c.round_rect(1.0, 1.5, 15.0, 11.5, 2.5, edge)
    c.polygon([(4.0, 10.0), (8.0, 10.0), (3.0, 15.0)], edge)
    c.round_rect(2.0, 2.5, 14.0, 10.5, 1.8, body)
    c.polygon([(4.8, 10.0), (7.0, 10.0), (4.4, 12.8)], body)
    for y in (4.5, 7.0):
        c.rect(4.0, y, 12.0, y + 1.0, lines)


def draw_message_on(c):
    bubble(c, WHITE, BLUE, INK)


def draw_message_off(c):
    bubble(c, rgb("f4f5f6"), LIGHT_GREY, LIGHT_GREY)


def cube(c, top, left, right, edge):
    c.polygon([(8, 1.5), (14.5, 4.5), (8, 7.5), (1.5, 4.5)], top)
    c.polygon([(1.5, 4.5), (8, 7.5), (8, 14.5), (1.5, 11.5)], left)
    c.polygon([(8, 7.5), (14.5, 4.5), (14.5, 11.5), (8, 14.5)], right)
    c.polyline([(8, 1.5), (14.5, 4.5), (14.5, 11.5), (8, 14.5), (1.5, 11.5), (1.5, 4.5),
                (8, 1.5)], 0.8, edge)
    c.polyline([(1.5, 4.5), (8, 7.5), (14.5, 4.5)], 0.8, edge)
    c.line(8, 7.5, 8, 14.5, 0.8, edge)


def draw_item_on(c):
    cube(c, rgb("ffd27a"), ORANGE, rgb("c9701a"), INK)


def draw_item_off(c):
    cube(c, rgb("eceef0"), PALE_GREY, LIGHT_GREY, GREY)


def grid(c, color, back):
    c.rect(1.0, 1.0, 15.0, 15.0, back)
    for k in range(5):
        v = 1.0 + k * 3.5
        c.line(v, 1.0, v, 15.0, 0.9, color, cap=False)
        c.line(1.0, v, 15.0, v, 0.9, color, cap=False)


def draw_grid_on(c):
    grid(c, GREEN, rgb("e9f6ec", 0.8))


def draw_grid_off(c):
    grid(c, LIGHT_GREY, rgb("f4f5f6", 0.5))


def axes(c, cx, cy, colors):
    # x to the right, y up, z toward the viewer (down and left)
    ex, ey, ez = colors
    c.line(cx, cy, 14.0, cy, 1.3, ex)
    c.polygon([(15.5, cy), (12.5, cy - 1.8), (12.5, cy + 1.8)], ex)
    c.line(cx, cy, cx, 2.0, 1.3, ey)
    c.polygon([(cx, 0.5), (cx - 1.8, 3.5), (cx + 1.8, 3.5)], ey)
    c.line(cx, cy, 2.6, 13.4, 1.3, ez)
    c.polygon([(1.2, 14.8), (1.9, 11.5), (4.5, 14.1)], ez)
    c.circle(cx, cy, 1.3, INK if ex != LIGHT_GREY else GREY)


def draw_navigator_on(c):
    axes(c, 6.0, 10.0, (RED, GREEN, BLUE))


def draw_navigator_off(c):
    axes(c, 6.0, 10.0, (LIGHT_GREY, LIGHT_GREY, LIGHT_GREY))


# The manipulator buttons of the views: light drawings (the view tints them,
# nearly white when active, dark otherwise) on a transparent background.
def draw_translation(c):
    w = 1.5
    c.line(8.0, 2.8, 8.0, 13.2, w, WHITE)
    c.line(2.8, 8.0, 13.2, 8.0, w, WHITE)
    for tip, b1, b2 in (((8.0, 0.8), (5.6, 3.8), (10.4, 3.8)),
                        ((8.0, 15.2), (5.6, 12.2), (10.4, 12.2)),
                        ((0.8, 8.0), (3.8, 5.6), (3.8, 10.4)),
                        ((15.2, 8.0), (12.2, 5.6), (12.2, 10.4))):
        c.polygon([tip, b1, b2], WHITE)
    c.circle(8.0, 8.0, 1.7, WHITE)


def draw_rotation(c):
    # Most of a circle, its end an arrow head pointing on anticlockwise.
    c.ring(8.0, 8.0, 5.4, 1.6, WHITE, 40.0, 330.0)
    c.polygon([(12.3, 1.4), (14.6, 7.0), (9.0, 5.9)], WHITE)
    c.circle(8.0, 8.0, 1.4, WHITE)


def draw_scale(c):
    # A small box in a larger one's corner, with a diagonal arrow outwards.
    c.rect_outline(1.2, 6.8, 9.2, 14.8, 1.3, WHITE)
    c.rect(1.2, 10.6, 5.4, 14.8, WHITE)
    c.line(6.0, 10.0, 12.6, 3.4, 1.5, WHITE)
    c.polygon([(15.0, 1.0), (14.2, 6.8), (9.2, 1.8)], WHITE)


PARTICLES = [(3.0, 4.0, 1.6), (7.5, 2.8, 1.2), (12.2, 4.6, 1.8), (5.2, 8.6, 1.9),
             (10.0, 8.8, 1.4), (13.6, 11.6, 1.2), (3.2, 13.0, 1.3), (8.4, 13.0, 1.7)]


def draw_data_on(c):
    colors = [BLUE, RED, GREEN, ORANGE, PURPLE, CYAN, RED, BLUE]
    for (x, y, r), col in zip(PARTICLES, colors):
        c.shaded_circle(x, y, r, col)


def draw_data_off(c):
    for x, y, r in PARTICLES:
        c.circle(x, y, r, LIGHT_GREY)
        c.ring(x, y, r - 0.3, 0.6, GREY)


# --------------------------------------------------------------------------
# Layouts of the view panels


def panels(c, cuts):
    c.rect(1.0, 2.0, 15.0, 14.0, INK)
    c.rect(2.0, 3.0, 14.0, 13.0, rgb("a9cdf0"))
    for x0, y0, x1, y1 in cuts:
        c.rect(x0, y0, x1, y1, INK)
    c.rect(2.0, 3.0, 14.0, 4.2, rgb("5d8fc9"))


def draw_split_v(c):
    panels(c, [(7.5, 3.0, 8.5, 13.0)])


def draw_split_h(c):
    panels(c, [(2.0, 7.5, 14.0, 8.5)])


def draw_split_4(c):
    panels(c, [(7.5, 3.0, 8.5, 13.0), (2.0, 7.5, 14.0, 8.5)])


# --------------------------------------------------------------------------
# Knobs of the time strips: the point at the bottom stands on the centre
# column, over the current-time line.


def knob(c, grips):
    h = c.height * DESIGN / c.width  # design units down
    c.polygon([(0.4, 0.4), (15.6, 0.4), (15.6, h * 0.64), (8.0, h - 0.2), (0.4, h * 0.64)], INK)
    c.polygon([(1.7, 1.7), (14.3, 1.7), (14.3, h * 0.64 - 0.5), (8.0, h - 2.0),
               (1.7, h * 0.64 - 0.5)], BLUE)
    c.rect(1.7, 1.7, 14.3, h * 0.22, SKY)
    for x in grips:
        c.line(x, h * 0.25, x, h * 0.55, 1.1, WHITE)


def draw_time_slider(c):
    knob(c, (5.0, 8.0, 11.0))


def draw_time_slider_small(c):
    knob(c, (8.0,))


def draw_img_sequence(c):
    # A strip of film with three frames: a numbered sequence of outputs.
    c.rect(0.5, 3.0, 15.5, 13.0, INK)
    for k in range(3):
        x0 = 1.5 + k * 4.8
        c.rect(x0, 5.2, x0 + 4.0, 10.8, SKY if k != 1 else YELLOW)
        c.circle(x0 + 2.0, 8.0, 1.0, BLUE if k != 1 else ORANGE)
    for k in range(7):
        x0 = 1.2 + k * 2.1
        c.rect(x0, 3.7, x0 + 1.1, 4.5, WHITE)
        c.rect(x0, 11.5, x0 + 1.1, 12.3, WHITE)


def draw_numerical(c):
    # A keypad under a display with a number on it: numerical input.
    c.round_rect(2.0, 0.5, 14.0, 15.5, 1.8, INK)
    c.round_rect(3.2, 1.7, 12.8, 5.6, 0.8, rgb("cfe8c8"))
    for x0 in (8.2, 10.4):
        c.rect(x0, 2.5, x0 + 1.2, 4.8, INK)
    c.rect(6.8, 4.0, 7.6, 4.8, INK)
    for j in range(3):
        for i in range(3):
            col = ORANGE if (i, j) == (2, 2) else PALE_GREY
            x0, y0 = 3.4 + i * 3.2, 6.8 + j * 2.9
            c.round_rect(x0, y0, x0 + 2.6, y0 + 2.3, 0.5, col)


# --------------------------------------------------------------------------
# File name -> (size in pixels, or (width, height), drawing)

ICONS = {
    "Play.png": (24, draw_play),
    "PlayBack.png": (24, draw_play_back),
    "StepForward.png": (24, draw_step_forward),
    "StepBackward.png": (24, draw_step_backward),
    "StartPoint2.png": (24, draw_start_point),
    "EndPoint2.png": (24, draw_end_point),
    "left.png": (16, draw_left),
    "leftDisabled.png": (16, draw_left_disabled),
    "leftHover.png": (16, draw_left_hover),
    "right.png": (16, draw_right),
    "rightDisabled.png": (16, draw_right_disabled),
    "rightHover.png": (16, draw_right_hover),
    "ZoomOut.png": (16, draw_zoom_out),
    "ZoomIm.png": (16, draw_zoom_narrow),
    "ZoomIn.png": (16, draw_zoom_in),
    "GraphP.png": (16, draw_graph_p),
    "GraphN.png": (16, draw_graph_n),
    "open.png": (16, draw_folder_open),
    "close.png": (16, draw_folder_closed),
    "Linked.png": (16, draw_linked),
    "UnLinked.png": (16, draw_unlinked),
    "KilroyHere.png": (16, draw_kilroy_here),
    "KilroyThere.png": (16, draw_kilroy_there),
    "timeP.png": (16, draw_time_p),
    "timeN.png": (16, draw_time_n),
    "timeD.png": (16, draw_time_d),
    "eyeP.png": (16, draw_eye_p),
    "eyeN.png": (16, draw_eye_n),
    "Camera.png": (16, draw_camera),
    "LightSource.png": (16, draw_light_source),
    "SpotLight.png": (16, draw_spot_light),
    "StereoGram.png": (16, draw_stereogram),
    "Color.png": (16, draw_color),
    "Preference.png": (16, draw_preference),
    "PovRay.png": (16, draw_povray),
    "Scene.png": (16, draw_scene),
    "Texture.png": (16, draw_texture),
    "PeriodicBoundary.png": (16, draw_periodic),
    "MessageOn.png": (16, draw_message_on),
    "MessageOff.png": (16, draw_message_off),
    "ItemOn.png": (16, draw_item_on),
    "ItemOff.png": (16, draw_item_off),
    "GridOn.png": (16, draw_grid_on),
    "GridOff.png": (16, draw_grid_off),
    "NavigatorOn.png": (16, draw_navigator_on),
    "NavigatorOff.png": (16, draw_navigator_off),
    "DataOn.png": (16, draw_data_on),
    "DataOff.png": (16, draw_data_off),
    "splitV.png": (16, draw_split_v),
    "splitH.png": (16, draw_split_h),
    "split4.png": (16, draw_split_4),
    "TimeSlider.png": ((15, 18), draw_time_slider),
    "TimeSliderSmall.png": ((9, 11), draw_time_slider_small),
    "Numerical.png": (16, draw_numerical),
    "Translation.png": (22, draw_translation),
    "Rotation.png": (22, draw_rotation),
    "Scale.png": (22, draw_scale),
    "ImgSequence.png": (16, draw_img_sequence),
}


def render(name):
    size, draw = ICONS[name]
    canvas = Canvas(size)
    draw(canvas)
    return canvas.pixels()


def contact_sheet(images, zoom=4, columns=8):
    """All icons enlarged on a checkerboard, with a gap between them."""
    cell = 24 * zoom + 8
    rows_n = (len(images) + columns - 1) // columns
    w, h = columns * cell, rows_n * cell
    sheet = [[(200, 200, 200, 255) if ((x // 8) + (y // 8)) % 2 else (245, 245, 245, 255)
              for x in range(w)] for y in range(h)]
    for k, (_, pix) in enumerate(images):
        ox, oy = (k % columns) * cell + 4, (k // columns) * cell + 4
        for y, row in enumerate(pix):
            for x, (r, g, b, a) in enumerate(row):
                for yy in range(zoom):
                    for xx in range(zoom):
                        br, bg, bb, _ = sheet[oy + y * zoom + yy][ox + x * zoom + xx]
                        f = a / 255.0
                        sheet[oy + y * zoom + yy][ox + x * zoom + xx] = (
                            int(r * f + br * (1 - f)), int(g * f + bg * (1 - f)),
                            int(b * f + bb * (1 - f)), 255)
    return sheet


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "ICONS"))
    parser.add_argument("--only", action="append", help="file name of one icon (repeatable)")
    parser.add_argument("--sheet", help="also write an enlarged overview to this PNG file")
    args = parser.parse_args(argv)

    names = args.only or list(ICONS)
    unknown = [n for n in names if n not in ICONS]
    if unknown:
        print("unknown icon: " + ", ".join(unknown), file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    images = []
    for name in names:
        pix = render(name)
        write_png(os.path.join(args.out, name), pix)
        images.append((name, pix))
    if args.sheet:
        write_png(args.sheet, contact_sheet(images))
    print("wrote %d icons to %s" % (len(images), os.path.normpath(args.out)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
