#!/usr/bin/env python3
"""Reads graphs' PNGs with PIL, outside the engine, one job after another (jobs
apart by "--"):

columns PNG LEFT TOP WIDTH HEIGHT MAX VALUE...
    finds the plot from its drawn axis lines (the leftmost long black vertical line
    and the lowest long black horizontal line meet at the plot's corner) and prints
    "plot X1 Y1 X2 Y2", then per bar where the bar metrics put it:
    "bar J centre R,G,B above R,G,B gap R,G,B" (its middle, 3 pixels above its top,
    the middle of the gap after it);
pie PNG LEFT TOP WIDTH HEIGHT
    finds the coloured disc (neither white nor black) and prints
    "pie up-right R,G,B down-right R,G,B left R,G,B" at half its radius (left: 3
    pixels below the horizontal, where a leader line may run);
areas PNG LEFT TOP WIDTH HEIGHT MIN MAX VALUE...
    finds the plot as columns does and prints "base Y" (the pixel the areas fill down
    to), for an item whose neighbours have none "alone J centre R,G,B beside R,G,B
    R,G,B" (the middle of its narrow area halfway up, and 4 pixels to either side),
    and per pair of neighbouring items "segment J centre R,G,B floor R,G,B below
    R,G,B [above R,G,B]": halfway between them, halfway up under the joining line
    (halfway up the plot when one has no value), just above the base, 2 pixels below
    the plot, and 3 pixels above the line;
points PNG LEFT TOP WIDTH HEIGHT XMIN XMAX YMIN YMAX X Y...
    finds the plot as columns does and prints per point of a scatter graph
    "point J red yes|no drop R,G,B beside R,G,B": whether red (its symbol) lies
    within 4 pixels of it, the colour halfway down to the plot bottom (its drop
    line) and 4 pixels right of there;
overlay PNG LEFT TOP WIDTH HEIGHT MAX SERIES VALUE...
    finds the plot as columns does for a column graph of SERIES ordinary series side
    by side (overlap 0, gap 100 %) with one overlay series of the VALUEs and prints
    per category "overlay J red yes|no left R,G,B right R,G,B": whether red (the
    overlay's line or symbol) lies within 2 pixels of its point over the centre of
    the cluster, and the colours 3 pixels above the plot bottom a quarter cluster
    left and right of that centre (the first and the last bar);
walls PNG LEFT TOP WIDTH HEIGHT
    finds the red (255, 0, 0) pixels of the bars and prints "walls left R,G,B right
    R,G,B": 6 pixels left of the leftmost and right of the rightmost red column, at
    the middle of the red pixels in that column;
fill PNG R,G,B
    finds the box of the pixels of that colour and prints
    "fill X0 Y0 X1 Y1 left R,G,B top R,G,B": the colours one pixel left of and above
    the box, the box's edges (the last pixels inside) included.
"""
import math
import sys

from PIL import Image


def colour(px, x, y):
    return ",".join(str(k) for k in px[x, y])


def pie(args):
    path, left, top, width, height = args[0], *map(int, args[1:5])
    px = Image.open(path).convert("RGB").load()
    # The slices' colours are saturated; the labels' smoothed edges are grey.
    inside = [(x, y) for y in range(top, top + height) for x in range(left, left + width)
              if max(px[x, y]) - min(px[x, y]) > 100]
    xs, ys = [p[0] for p in inside], [p[1] for p in inside]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    half = (max(xs) - min(xs)) / 4
    d = half / math.sqrt(2)
    print("pie up-right", colour(px, int(cx + d), int(cy - d)), "down-right", colour(px, int(cx + d), int(cy + d)),
          "left", colour(px, int(cx - half), int(cy) + 3))   # beside the leader of a slice centred on the left


def fill(args):
    path, wanted = args[0], tuple(int(k) for k in args[1].split(","))
    image = Image.open(path).convert("RGB")
    px = image.load()
    inside = [(x, y) for y in range(image.size[1]) for x in range(image.size[0]) if px[x, y] == wanted]
    x0, y0 = min(p[0] for p in inside), min(p[1] for p in inside)
    x1, y1 = max(p[0] for p in inside), max(p[1] for p in inside)
    mid_x, mid_y = (x0 + x1) // 2, (y0 + y1) // 2
    print("fill", x0, y0, x1, y1, "left", colour(px, x0 - 1, mid_y), "top", colour(px, mid_x, y0 - 1))


def find_plot(px, left, top, width, height):
    """The plot's corners (x1, y1) bottom left and (x2, y2) top right from its drawn
    axis lines, as the drawing's coordinates: x2 and y2 where the lines end."""
    black = (0, 0, 0)

    def run_down(x):
        best, start, length = (0, 0), None, 0
        for y in range(top, top + height):
            if px[x, y] == black:
                start = y if length == 0 else start
                length += 1
                best = max(best, (length, -start))
            else:
                length = 0
        return best[0], -best[1]

    def run_across(y):
        best, start, length = (0, 0), None, 0
        for x in range(left, left + width):
            if px[x, y] == black:
                start = x if length == 0 else start
                length += 1
                best = max(best, (length, start))
            else:
                length = 0
        return best

    x1 = next(x for x in range(left, left + width) if run_down(x)[0] >= height // 2)
    length, run_top = run_down(x1)
    y2 = run_top - 1
    y1 = next(y for y in range(top + height - 1, top, -1) if run_across(y)[0] >= width // 2)
    across, start = run_across(y1)
    x2 = start + across
    print("plot", x1, y1, x2, y2)
    return x1, y1, x2, y2


def columns(args):
    path, left, top, width, height, top_value = args[0], *map(int, args[1:5]), float(args[5])
    values = [float(v) for v in args[6:]]
    image = Image.open(path).convert("RGB")
    px = image.load()
    x1, y1, x2, y2 = find_plot(px, left, top, width, height)

    n = len(values)
    plot = x2 - x1
    u = plot / (2 * n + 1)
    c = math.floor(u)
    e = (plot - n * c) / (n + 1)
    for j, v in enumerate(values, start=1):
        bar_left = int(x1 + e + (j - 1) * (c + e) + 0.5)
        bar_top = y1 - round((y1 - y2) * v / top_value)
        mid_x = bar_left + c // 2
        print("bar", j, "centre", colour(px, mid_x, (bar_top + y1) // 2), "above", colour(px, mid_x, bar_top - 3),
              "gap", colour(px, bar_left + c + int(e) // 2, (bar_top + y1) // 2))


def overlay(args):
    path, left, top, width, height, top_value, series = args[0], *map(int, args[1:5]), float(args[5]), int(args[6])
    values = [float(v) for v in args[7:]]
    px = Image.open(path).convert("RGB").load()
    x1, y1, x2, y2 = find_plot(px, left, top, width, height)
    n, plot = len(values), x2 - x1
    f = math.floor(plot / (series * n + n + 1))
    c = (series - 1) * f + f
    e = (plot - n * c) / (n + 1)
    p = c + e
    for j, v in enumerate(values, start=1):
        x = x1 + int(p + e) // 2 + int((j - 1) * p + 0.5)
        y = pixel(y1, y2, 0, top_value, v)
        red = any(px[x + dx, y + dy] == (255, 0, 0) for dx in range(-2, 3) for dy in range(-2, 3))
        print("overlay", j, "red", "yes" if red else "no", "left", colour(px, x - c // 4, y1 - 3),
              "right", colour(px, x + c // 4, y1 - 3))


def pixel(p1, p2, low, high, v):
    """A value's pixel between the axis ends p1 (low) and p2 (high), rounded away from p1."""
    exact = p1 + (v - low) * (p2 - p1) / (high - low)
    return p1 + int(exact - p1 + (-0.5 if p1 > p2 else 0.5))


def areas(args):
    path, left, top, width, height, low, high = args[0], *map(int, args[1:5]), float(args[5]), float(args[6])
    values = [None if v == "null" else float(v) for v in args[7:]]
    px = Image.open(path).convert("RGB").load()
    x1, y1, x2, y2 = find_plot(px, left, top, width, height)
    # The areas keep a pixel clear of the plot's top and bottom edges.
    bottom, top_edge = y1 - 1, y2 + 1
    # The tic of the last category stands on the plot's right corner and lengthens the
    # axis line by its pixel.
    n, step = len(values), (x2 - 1 - x1 - 1) / (len(values) - 1)
    xs = [x1 + int((j - 1) * step + 0.5) for j in range(1, n + 1)]
    base = pixel(bottom, top_edge, low, high, low if low > 0 else high if high < 0 else 0)
    print("base", base)
    for j, v in enumerate(values, start=1):
        before = values[j - 2] if j > 1 else None
        after = values[j] if j < n else None
        if v is not None and before is None and after is None:
            # The middle of the narrow area an item without neighbours gets.
            x = xs[j - 1] + (2 if j == 1 else -1 if j == n else 0)
            y = (pixel(bottom, top_edge, low, high, v) + base) // 2
            print("alone", j, "centre", colour(px, x, y), "beside", colour(px, x - 4, y), colour(px, x + 4, y))
        if j == 1:
            continue
        mid = (xs[j - 2] + xs[j - 1]) // 2
        ends = [values[j - 2], values[j - 1]]
        line = None if None in ends else pixel(bottom, top_edge, low, high, (ends[0] + ends[1]) / 2)
        probe = (line + base) // 2 if line is not None else (top_edge + base) // 2
        words = ["segment", j, "centre", colour(px, mid, probe), "floor", colour(px, mid, base - 1),
                 "below", colour(px, mid, y1 + 2)]
        if line is not None:
            words += ["above", colour(px, mid, line - 3)]
        print(*words)


def points(args):
    path, left, top, width, height = args[0], *map(int, args[1:5])
    x_low, x_high, y_low, y_high = map(float, args[5:9])
    pairs = [float(v) for v in args[9:]]
    px = Image.open(path).convert("RGB").load()
    x1, y1, x2, y2 = find_plot(px, left, top, width, height)
    # As in areas, the tic of the axis's last value lengthens the line by a pixel; a
    # scatter plot's bottom row is the one above the axis line.
    right, bottom = x2 - 1, y1 - 1
    for j in range(len(pairs) // 2):
        x = pixel(x1, right, x_low, x_high, pairs[2 * j])
        y = pixel(bottom, y2, y_low, y_high, pairs[2 * j + 1])
        red = sum(1 for dx in range(-4, 5) for dy in range(-4, 5) if px[x + dx, y + dy] == (255, 0, 0))
        print("point", j + 1, "red", "yes" if red else "no", "drop", colour(px, x, (y + bottom) // 2), "beside",
              colour(px, x + 4, (y + bottom) // 2))


def walls(args):
    path, left, top, width, height = args[0], *map(int, args[1:5])
    px = Image.open(path).convert("RGB").load()
    red = [(x, y) for y in range(top, top + height) for x in range(left, left + width) if px[x, y] == (255, 0, 0)]
    xs = [p[0] for p in red]

    def middle(x):
        ys = sorted(p[1] for p in red if p[0] == x)
        return ys[len(ys) // 2]

    print("walls left", colour(px, min(xs) - 6, middle(min(xs))), "right", colour(px, max(xs) + 6, middle(max(xs))))


def main():
    job = []
    for word in sys.argv[1:] + ["--"]:
        if word != "--":
            job.append(word)
            continue
        {"columns": columns, "areas": areas, "points": points, "pie": pie, "fill": fill, "walls": walls,
         "overlay": overlay}[job[0]](job[1:])
        job = []


main()
