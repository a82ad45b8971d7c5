#!/usr/bin/env python3
"""Writes the GDI sweep cases of tests/data/gdi: filled shapes over random and edge sizes,
mirrored boxes, every pen kind, raster operation and background mode.

  scripts/gdi-sweeps.py            write the sweep_*.ops files
  scripts/gdi-sweeps.py --render [--single] [NAME...]
                                   also draw each (or the named ones) with the reference GDI (the oracle's
                                   oracle.sh, found at $GDI_ORACLE or ../shared/oracles/gdi),
                                   a few shapes per run, twice, and keep the picture as
                                   NAME.ppm.gz only when both agree (--single: one shape
                                   a run, slow, for cases where the reference strays)

Each case is one canvas of cells; the shapes are laid out left to right with room for
the widest pen. The random sizes come from fixed seeds, so the files are reproducible.
"""
import gzip
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "tests", "data", "gdi")
WIDTH = 480
PAD = 7

ROPS = ["R2_BLACK", "R2_NOTMERGEPEN", "R2_MASKNOTPEN", "R2_NOTCOPYPEN", "R2_MASKPENNOT", "R2_NOT",
        "R2_XORPEN", "R2_NOTMASKPEN", "R2_MASKPEN", "R2_NOTXORPEN", "R2_NOP", "R2_MERGENOTPEN",
        "R2_COPYPEN", "R2_MERGEPENNOT", "R2_MERGEPEN", "R2_WHITE"]
PEN = "c0a030"
COSMETIC_PENS = ["pen SOLID 1 " + PEN, "pen DASH 1 " + PEN, "pen DOT 1 " + PEN, "pen DASHDOT 1 " + PEN,
                 "pen DASHDOTDOT 1 " + PEN, "extpen COSMETIC|DASH 1 " + PEN, "extpen COSMETIC|ALTERNATE 1 " + PEN]
WIDE_PENS = ["pen SOLID 2 " + PEN, "pen SOLID 5 " + PEN, "pen INSIDEFRAME 2 " + PEN, "pen INSIDEFRAME 3 " + PEN,
             "pen INSIDEFRAME 4 " + PEN, "pen INSIDEFRAME 7 " + PEN, "pen DASH 3 " + PEN,
             "extpen GEOMETRIC|ENDCAP_FLAT|JOIN_MITER 3 " + PEN, "extpen GEOMETRIC|ENDCAP_FLAT|JOIN_ROUND 2 " + PEN,
             "extpen GEOMETRIC|ENDCAP_FLAT|JOIN_BEVEL 4 " + PEN, "extpen GEOMETRIC|ENDCAP_SQUARE|JOIN_BEVEL 7 " + PEN]


def sizes(seed, count, edges=True):
    """`count` random boxes of 1..40 pixels, some mirrored, then the thin and empty ones."""
    rnd = random.Random(seed)
    out = [(rnd.randint(1, 40), rnd.randint(1, 40), rnd.randint(0, 3)) for _ in range(count)]
    thin = (0, 1, 2, 3, 5) if edges else (0, 1, 3)
    out += [(w, h, 0) for w in thin for h in thin]
    return out


def layout(cells):
    x, y, row, placed = PAD, PAD, 0, []
    for w, h, mirror in cells:
        need = w + 2 * PAD + 2
        if x + need > WIDTH:
            x, y, row = PAD, y + row, 0
        placed.append((x + PAD, y + PAD, w, h, mirror))
        x += need
        row = max(row, h + 2 * PAD + 2)
    return placed, y + row + PAD


def case(setup, prim, groups):
    """One canvas: `setup`, then for each (ops, cells) group its ops and its shapes."""
    cells = [c for _, group in groups for c in group]
    placed, height = layout(cells)
    ops = [f"# size: {WIDTH} {height}", f"fillrect 0 0 {WIDTH} {height} 336699"] + setup
    k = 0
    for group_ops, group in groups:
        ops += group_ops
        for x, y, w, h, mirror in placed[k:k + len(group)]:
            l, t, r, b = x, y, x + w, y + h
            if mirror & 1:
                l, r = r, l
            if mirror & 2:
                t, b = b, t
            colour = " 5a3cf0" if prim in ("fillrect", "framerect") else ""
            ops.append(f"{prim} {l} {t} {r} {b}{colour}")
        k += len(group)
    return ops


def cases():
    out = {}
    brush = "brush SOLID 5a3cf0"
    for prim in ("rect", "ellipse"):
        for i, pen in enumerate(COSMETIC_PENS + WIDE_PENS):
            for bk in ("OPAQUE", "TRANSPARENT"):
                if bk == "TRANSPARENT" and " SOLID " in pen:
                    continue  # a solid pen has no gaps for the mode to show
                setup = ["rop2 R2_XORPEN", "bkcolor 20e040", "bkmode " + bk, brush]
                cells = sizes(100 * i + len(prim), 45)
                if "JOIN_MITER" in pen or "JOIN_BEVEL" in pen:
                    # A 1 x 1 box is a path of one point, which has no direction for a
                    # miter or bevel: the reference fills the half plane left of it.
                    cells = [c for c in cells if c[:2] != (1, 1)]
                out[f"sweep_xor_{prim}_{i:02d}_{bk.lower()}"] = case(setup, prim, [([pen], cells)])
        for j, rop in enumerate(ROPS):
            setup = [f"rop2 {rop}", "bkcolor 20e040", "bkmode OPAQUE", brush]
            pens = ["pen SOLID 1 " + PEN, "pen DASH 1 " + PEN, "pen SOLID 4 " + PEN, "pen INSIDEFRAME 3 " + PEN, "pen NULL 1 000000"]
            out[f"sweep_rop_{prim}_{j:02d}"] = case(setup, prim, [([pen], sizes(1000 + 10 * j + k, 8, edges=False)) for k, pen in enumerate(pens)])
    out.update(dash_cases())
    out.update(thin_cases())
    out.update(polyline_cases())
    out.update(axis_turn_cases())
    for prim in ("fillrect", "framerect"):
        out[f"sweep_{prim}"] = case([], prim, [([], sizes(3000 + len(prim), 60))])
    return out


DASH_STYLES = [("DASH", ""), ("DASHDOT", ""), ("DASHDOTDOT", ""), ("USERSTYLE", " 5 3"), ("USERSTYLE", " 2 7 4"),
               ("DOT", "")]


def dash_cases():
    """Geometric dashed pens on filled rectangles (every end cap and join), on lines in all
    directions and on filled ellipses (every end cap and join), each style at a width of
    2..8 that changes from case to case."""
    out = {}
    for ci, cap in enumerate(("FLAT", "SQUARE", "ROUND")):
        for ji, join in enumerate(("MITER", "BEVEL", "ROUND")):
            k = 3 * ci + ji
            setup = ["rop2 R2_XORPEN", "bkcolor 20e040", "bkmode " + ("OPAQUE" if k % 2 else "TRANSPARENT"),
                     "brush SOLID 5a3cf0"]
            groups = []
            for si, (style, dashes) in enumerate(DASH_STYLES):
                if style == "DOT" and cap != "FLAT":
                    continue  # the reference draws only some of these dots (docs/gdi.md)
                w = 2 + (k + si) % 7
                cells = sizes(5000 + 10 * k + si, 12, edges=False)
                if join != "ROUND":
                    cells = [c for c in cells if c[:2] != (1, 1)]  # a point has no direction (above)
                groups.append(([f"extpen GEOMETRIC|{style}|ENDCAP_{cap}|JOIN_{join} {w} {PEN}{dashes}"], cells))
            out[f"sweep_dash_rect_{cap.lower()}_{join.lower()}"] = case(setup, "rect", groups)
        # Lines in every direction (the mirrored cells run right to left or bottom to top).
        groups = [([f"extpen GEOMETRIC|{style}|ENDCAP_{cap}|JOIN_MITER {2 + (ci + si) % 7} {PEN}{dashes}"],
                   sizes(6000 + 10 * ci + si, 16, edges=False))
                  for si, (style, dashes) in enumerate(DASH_STYLES) if style != "DOT" or cap == "FLAT"]
        out[f"sweep_dash_line_{cap.lower()}"] = case(["rop2 R2_XORPEN"], "line", groups)
        # Ellipses with round joins.
        setup = ["rop2 R2_XORPEN", "bkcolor 20e040", "bkmode TRANSPARENT", "brush SOLID 5a3cf0"]
        groups = [([f"extpen GEOMETRIC|{style}|ENDCAP_{cap}|JOIN_ROUND {2 + (ci + 2 * si) % 7} {PEN}{dashes}"],
                   sizes(7000 + 10 * ci + si, 12, edges=False))
                  for si, (style, dashes) in enumerate(DASH_STYLES) if style != "DOT" or cap == "FLAT"]
        out[f"sweep_dash_ellipse_{cap.lower()}"] = case(setup, "ellipse", groups)
        # Bevel and miter joins.
        groups = []
        for si, (style, dashes) in enumerate(DASH_STYLES):
            if style == "DOT" and cap != "FLAT":
                continue
            join, w = ("BEVEL", "MITER")[si % 2], 2 + (ci + 3 * si) % 7
            groups.append(([f"extpen GEOMETRIC|{style}|ENDCAP_{cap}|JOIN_{join} {w} {PEN}{dashes}"],
                           [c for c in sizes(8000 + 10 * ci + si, 12, edges=False) if c[:2] != (1, 1)]))
        out[f"sweep_dash_ellipse_{cap.lower()}_joins"] = case(setup, "ellipse", groups)
    return out


THIN_PENS = ["extpen GEOMETRIC|ENDCAP_FLAT|JOIN_MITER 1 " + PEN, "extpen GEOMETRIC|INSIDEFRAME|ENDCAP_ROUND 0 " + PEN,
             "extpen GEOMETRIC|DASH|ENDCAP_SQUARE 1 " + PEN, "extpen GEOMETRIC|USERSTYLE|ENDCAP_FLAT 1 " + PEN + " 5 3"]


def thin_cases():
    """Geometric pens of width 1 (and 0), solid and dashed, on filled rectangles and
    ellipses and on lines in every direction."""
    out = {}
    setup = ["rop2 R2_XORPEN", "bkcolor 20e040", "bkmode OPAQUE", "brush SOLID 5a3cf0"]
    for prim in ("rect", "ellipse"):
        groups = [([pen], sizes(7000 + 10 * i + len(prim), 20)) for i, pen in enumerate(THIN_PENS)]
        out[f"sweep_thin_{prim}"] = case(setup, prim, groups)
    groups = [([pen], sizes(7100 + i, 30, edges=False)) for i, pen in enumerate(THIN_PENS)]
    out["sweep_thin_line"] = case(["rop2 R2_XORPEN"], "line", groups)
    return out


POLY_BOX = 40  # the square random polylines' points lie in
POLY_ROOM = 44  # room around those points for caps and miters (at most 5 widths out, widths up to 8)


def random_polyline(rnd):
    """3..6 points in a POLY_BOX square: random turns, and every fourth point going back
    along the segment before it (near or exact reversals, doubling back, crossing)."""
    pts = [(rnd.randint(0, POLY_BOX), rnd.randint(0, POLY_BOX))]
    for _ in range(rnd.randint(2, 5)):
        x, y = pts[-1]
        if len(pts) >= 2 and rnd.random() < 0.25:
            px, py = pts[-2]
            f = rnd.uniform(0.3, 1.2)
            q = (int(x + (px - x) * f) + rnd.randint(-3, 3), int(y + (py - y) * f) + rnd.randint(-3, 3))
            q = (min(max(q[0], 0), POLY_BOX), min(max(q[1], 0), POLY_BOX))
        else:
            q = (rnd.randint(0, POLY_BOX), rnd.randint(0, POLY_BOX))
        if q != (x, y):
            pts.append(q)
    return pts


def polyline_grid(seed, count, stroke):
    """`count` polylines laid out in cells of POLY_BOX plus room, for each end cap; the
    first half copied, the second under XOR (each stroke one region). stroke(rnd, k, cap)
    gives the pen op and the points of the k-th polyline."""
    out = {}
    cell = POLY_BOX + 2 * (POLY_ROOM + PAD)
    per_row = WIDTH // cell
    rows = (count + per_row - 1) // per_row
    for ci, cap in enumerate(("FLAT", "SQUARE", "ROUND")):
        rnd = random.Random(seed + ci)
        ops = [f"# size: {WIDTH} {rows * cell}", f"fillrect 0 0 {WIDTH} {rows * cell} 336699", "brush NULL"]
        for k in range(count):
            if k == count // 2:
                ops.append("rop2 R2_XORPEN")
            pen, pts = stroke(rnd, k, cap)
            ops.append(pen)
            x0, y0 = (k % per_row) * cell + POLY_ROOM + PAD, (k // per_row) * cell + POLY_ROOM + PAD
            ops.append("polyline " + " ".join(f"{x0 + x} {y0 + y}" for x, y in pts))
        out[cap.lower()] = ops
    return out


def polyline_cases():
    """Random slanted wide polylines (sharp turns, reversals, self-crossing) with miter and
    bevel joins, widths 2..8, for each end cap."""
    def stroke(rnd, k, cap):
        join = "MITER" if k % 3 else "BEVEL"
        pen = f"extpen GEOMETRIC|ENDCAP_{cap}|JOIN_{join} {rnd.randint(2, 8)} {PEN}"
        return pen, random_polyline(rnd)
    return {f"sweep_polyline_{cap}": ops for cap, ops in polyline_grid(8000, 24, stroke).items()}


def axis_turn(rnd):
    """A horizontal or vertical segment and a second one turning off it, mostly slightly or
    nearly back (the other end within 3 pixels of its line)."""
    dx, dy = rnd.choice(((1, 0), (-1, 0), (0, 1), (0, -1)))
    first = rnd.randint(4, 16)
    v = (POLY_BOX // 2, POLY_BOX // 2)
    a = (v[0] - dx * first, v[1] - dy * first)
    if rnd.random() < 0.25:
        b = (v[0] + rnd.randint(-16, 16), v[1] + rnd.randint(-16, 16))
    else:
        along, across = rnd.choice((1, 1, -1)) * rnd.randint(4, 16), rnd.choice((-1, 1)) * rnd.randint(1, 3)
        b = (v[0] + dx * along - dy * across, v[1] + dy * along + dx * across)
    return [a, v, b] if b != v else [a, v]


def axis_turn_cases():
    """Wide polylines turning off a horizontal or vertical segment, mostly slightly or
    nearly back, with miter and bevel joins, widths 2..8, for each end cap: solid, and
    dashed so that a dash ends 1 along the second segment (its piece there has no length
    unless that segment is horizontal or vertical) or starts at the vertex, which shows the
    join alone."""
    def stroke(rnd, k, cap):
        pts = axis_turn(rnd)
        first = abs(pts[1][0] - pts[0][0]) + abs(pts[1][1] - pts[0][1])
        pen = f"ENDCAP_{cap}|JOIN_{'MITER' if k % 2 else 'BEVEL'} {rnd.randint(2, 8)} {PEN}"
        dashes = ("", f" {first + 1} 60", f" 1 {first - 1} 60 9")[k % 3]
        return f"extpen GEOMETRIC|{'USERSTYLE|' if dashes else ''}{pen}{dashes}", pts
    return {f"sweep_axis_turns_{cap}": ops for cap, ops in polyline_grid(9000, 40, stroke).items()}


SHAPES = ("rect", "ellipse", "fillrect", "framerect", "line", "polyline")
CHUNK = 8  # shapes per reference run: long runs of filled shapes upset the reference
# Cases the reference draws wrongly even eight shapes a run, the same way twice (thin
# ellipses gain a top row of brush): always drawn one shape a run.
ALONE = {"sweep_thin_ellipse"}


def run_oracle(oracle, lines, size):
    with tempfile.NamedTemporaryFile("w", suffix=".ops") as ops, tempfile.NamedTemporaryFile(suffix=".ppm") as ppm:
        ops.write("\n".join(lines) + "\n")
        ops.flush()
        subprocess.run([oracle, ops.name, ppm.name] + size, check=True, stdout=subprocess.DEVNULL)
        data = open(ppm.name, "rb").read()
    header_end = data.index(b"255\n") + 4
    return data[:header_end], bytearray(data[header_end:])


def render_once(lines, oracle, chunk_size=CHUNK):
    """The case drawn chunk_size shapes at a time, each cell's area taken from its own run."""
    size = lines[0].split()[2:4]
    width, height = int(size[0]), int(size[1])
    state, chunk, picture, header = [], [], None, None

    def flush():
        nonlocal picture, header
        if not chunk:
            return
        header, run = run_oracle(oracle, state + [op for op, _ in chunk], size)
        if picture is None:
            picture = bytearray(run)
        for _, (l, t, r, b) in chunk:
            for y in range(max(0, t - PAD), min(height, b + PAD)):
                lo, hi = max(0, l - PAD) * 3, min(width, r + PAD) * 3
                picture[y * width * 3 + lo:y * width * 3 + hi] = run[y * width * 3 + lo:y * width * 3 + hi]
        chunk.clear()

    for i, line in enumerate(lines):
        words = line.split()
        if words and words[0] in SHAPES and i > 1:  # line 1 fills the background
            if words[0] == "polyline":
                xs, ys = list(map(int, words[1::2])), list(map(int, words[2::2]))
                box = (min(xs) - POLY_ROOM, min(ys) - POLY_ROOM, max(xs) + POLY_ROOM, max(ys) + POLY_ROOM)
            else:
                l, t, r, b = map(int, words[1:5])
                box = (min(l, r), min(t, b), max(l, r), max(t, b))
            chunk.append((line, box))
            if len(chunk) == chunk_size:
                flush()
        else:
            flush()
            state.append(line)
    flush()
    return header + bytes(picture)


def render(name, oracle, chunk_size=CHUNK):
    lines = open(os.path.join(DATA, name + ".ops")).read().splitlines()
    first, second = render_once(lines, oracle, chunk_size), render_once(lines, oracle, chunk_size)
    if first != second:  # some shapes come out differently after others: one at a time
        first, second = render_once(lines, oracle, 1), render_once(lines, oracle, 1)
    if first != second:
        print(f"{name}: the two reference runs disagree; not kept", file=sys.stderr)
        return False
    with gzip.GzipFile(os.path.join(DATA, name + ".ppm.gz"), "wb", mtime=0) as f:
        f.write(first)
    return True


def main():
    oracle = os.environ.get("GDI_ORACLE", os.path.join(HERE, "..", "..", "shared", "oracles", "gdi", "oracle.sh"))
    all_cases = cases()
    for name, ops in all_cases.items():
        with open(os.path.join(DATA, name + ".ops"), "w") as f:
            f.write("\n".join(ops) + "\n")
    if "--render" in sys.argv:
        only = [a for a in sys.argv[1:] if not a.startswith("--")]  # names to redraw, or all
        single = "--single" in sys.argv
        ok = all([render(name, oracle, 1 if single or name in ALONE else CHUNK)
                  for name in all_cases if not only or name in only])
        return 0 if ok else 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
