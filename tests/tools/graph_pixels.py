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
    "pie up-right R,G,B down-right R,G,B left R,G,B" at half its radius;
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
    inside = [(x, y) for y in range(top, top + height) for x in range(left, left + width)
              if px[x, y] not in ((0, 0, 0), (255, 255, 255))]
    xs, ys = [p[0] for p in inside], [p[1] for p in inside]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    half = (max(xs) - min(xs)) / 4
    d = half / math.sqrt(2)
    print("pie up-right", colour(px, int(cx + d), int(cy - d)), "down-right", colour(px, int(cx + d), int(cy + d)),
          "left", colour(px, int(cx - half), int(cy)))


def fill(args):
    path, wanted = args[0], tuple(int(k) for k in args[1].split(","))
    image = Image.open(path).convert("RGB")
    px = image.load()
    inside = [(x, y) for y in range(image.size[1]) for x in range(image.size[0]) if px[x, y] == wanted]
    x0, y0 = min(p[0] for p in inside), min(p[1] for p in inside)
    x1, y1 = max(p[0] for p in inside), max(p[1] for p in inside)
    mid_x, mid_y = (x0 + x1) // 2, (y0 + y1) // 2
    print("fill", x0, y0, x1, y1, "left", colour(px, x0 - 1, mid_y), "top", colour(px, mid_x, y0 - 1))


def columns(args):
    path, left, top, width, height, top_value = args[0], *map(int, args[1:5]), float(args[5])
    values = [float(v) for v in args[6:]]
    image = Image.open(path).convert("RGB")
    px = image.load()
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


def main():
    job = []
    for word in sys.argv[1:] + ["--"]:
        if word != "--":
            job.append(word)
            continue
        {"columns": columns, "pie": pie, "fill": fill}[job[0]](job[1:])
        job = []


main()
