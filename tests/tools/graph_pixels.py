#!/usr/bin/env python3
"""Reads a column graph's PNG with PIL, outside the engine: finds the plot from its
drawn axis lines (the leftmost long black vertical line and the lowest long black
horizontal line meet at the plot's corner) and reports the colours where the bar
metrics put each bar, its top and the gap after it.

usage: graph_pixels.py PNG LEFT TOP WIDTH HEIGHT MAX VALUE...
prints: plot X1 Y1 X2 Y2, then per bar: bar J centre R,G,B above R,G,B gap R,G,B
"""
import math
import sys

from PIL import Image


def main():
    path, left, top, width, height, top_value = sys.argv[1], *map(int, sys.argv[2:6]), float(sys.argv[6])
    values = [float(v) for v in sys.argv[7:]]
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
        colour = lambda x, y: ",".join(str(k) for k in px[x, y])
        print("bar", j, "centre", colour(mid_x, (bar_top + y1) // 2), "above", colour(mid_x, bar_top - 3),
              "gap", colour(bar_left + c + int(e) // 2, (bar_top + y1) // 2))


main()
