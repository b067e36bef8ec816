#!/usr/bin/env python3
"""Draws the careers of `cinnabar-sim --career --curves FILE` against play hours (PIL only).

Left: the player level; right: the stage cities cleared and the cities of the two conquest modes
taken. Each career is a thin line; the bold line is the median over careers, the band the 10th to
90th percentile.

    build/tools/simulator/cinnabar-sim --career --seeds 100 --curves /tmp/curves.json
    python3 tools/simulator/plot_careers.py /tmp/curves.json docs/career-progress.png
"""
import json
import math
import subprocess
import sys

from PIL import Image, ImageDraw, ImageFont

WIDTH, HEIGHT = 1400, 640
PANEL_W, PANEL_H = 560, 440
LEFT, TOP = 90, 110
GAP = 150
INK = (40, 32, 28)
GRID = (222, 214, 200)
PAPER = (250, 246, 236)
SERIES = {"level": (176, 40, 32), "cleared": (176, 40, 32), "country": (40, 96, 150), "three": (60, 130, 60)}


def font(size):
    try:
        path = subprocess.run(["fc-match", "-f", "%{file}", "DejaVu Sans"], capture_output=True, text=True).stdout
        return ImageFont.truetype(path, size)
    except (OSError, FileNotFoundError):
        return ImageFont.load_default()


def quantile(values, q):
    values = sorted(values)
    if not values:
        return None
    k = (len(values) - 1) * q
    lo, hi = math.floor(k), math.ceil(k)
    return values[lo] + (values[hi] - values[lo]) * (k - lo)


def times_to_count(times):
    """The hours at which the k-th of the events happened, k = 1, 2, ..."""
    return sorted(t for t in times if t is not None)


class Panel:
    def __init__(self, draw, x0, title, x_max, y_max, y_step, y_label, fonts):
        self.draw, self.x0, self.x_max, self.y_max = draw, x0, x_max, y_max
        small, big = fonts
        draw.text((x0, TOP - 50), title, fill=INK, font=big)
        for k in range(0, 6):
            hours = x_max * k / 5
            x = self.px(hours, 0)[0]
            draw.line([(x, TOP), (x, TOP + PANEL_H)], fill=GRID)
            draw.text((x - 14, TOP + PANEL_H + 8), "%d" % round(hours), fill=INK, font=small)
        for value in range(0, y_max + 1, y_step):
            y = self.px(0, value)[1]
            draw.line([(x0, y), (x0 + PANEL_W, y)], fill=GRID)
            draw.text((x0 - 44, y - 9), "%d" % round(value), fill=INK, font=small)
        draw.rectangle([x0, TOP, x0 + PANEL_W, TOP + PANEL_H], outline=INK, width=2)
        draw.text((x0 + PANEL_W / 2 - 50, TOP + PANEL_H + 34), "play hours", fill=INK, font=small)
        draw.text((x0 - 80, TOP - 24), y_label, fill=INK, font=small)

    def px(self, hours, value):
        return (self.x0 + hours / self.x_max * PANEL_W, TOP + PANEL_H - value / self.y_max * PANEL_H)

    def steps(self, hours):
        """The staircase that rises by one at each of the hours."""
        points = [self.px(0, 0)]
        for k, t in enumerate(hours):
            points += [self.px(t, k), self.px(t, k + 1)]
        return points

    def faint(self, per_career, color):
        """per_career: for each career, the hours of the 1st, 2nd, ... step."""
        pale = tuple(int(c + (255 - c) * 0.8) for c in color)
        for hours in per_career:
            if hours:
                self.draw.line(self.steps(hours), fill=pale, width=1)

    def bold(self, per_career, color):
        depth = max(len(s) for s in per_career)
        bands = []
        for k in range(depth):
            reached = [s[k] for s in per_career if len(s) > k]
            if len(reached) < len(per_career) / 2:
                break
            bands.append([quantile(reached, q) for q in (0.1, 0.5, 0.9)])
        for q, width in ((0, 2), (2, 2), (1, 5)):
            self.draw.line(self.steps([b[q] for b in bands]), fill=color, width=width)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    careers = json.load(open(sys.argv[1]))["careers"]
    x_max = max(10, math.ceil(max(c["hours"] for c in careers) / 10) * 10)
    small, big = font(18), font(24)
    image = Image.new("RGB", (WIDTH, HEIGHT), PAPER)
    draw = ImageDraw.Draw(image)
    finished = sum(1 for c in careers if c["finished"])
    hours = sorted(c["hours"] for c in careers if c["finished"])
    draw.text((LEFT, 16), "%d careers, %d finished; play hours median %.1f, 10-90 %% %.1f-%.1f, slowest %.1f" % (
        len(careers), finished, quantile(hours, 0.5), quantile(hours, 0.1), quantile(hours, 0.9), hours[-1]),
        fill=INK, font=big)

    levels = Panel(draw, LEFT, "player level", x_max, 140, 20, "level", (small, big))
    level_steps = [times_to_count(c["level"][2:]) for c in careers]
    levels.faint(level_steps, SERIES["level"])
    levels.bold(level_steps, SERIES["level"])

    cities = Panel(draw, LEFT + PANEL_W + GAP, "cities", x_max, 21, 3, "cities", (small, big))
    city_steps = {key: [times_to_count(c[key]) for c in careers] for key in ("cleared", "country", "three")}
    for key, steps in city_steps.items():
        cities.faint(steps, SERIES[key])
    for key, steps in city_steps.items():
        cities.bold(steps, SERIES[key])
    legend_x, legend_y = LEFT + 2 * PANEL_W + GAP - 290, TOP + PANEL_H - 92
    draw.rectangle([legend_x - 10, legend_y - 8, legend_x + 280, legend_y + 78], fill=PAPER, outline=GRID)
    for key, text in (("cleared", "stage cities cleared"), ("country", "country mode taken"),
                      ("three", "three-country mode taken")):
        draw.line([(legend_x, legend_y + 10), (legend_x + 30, legend_y + 10)], fill=SERIES[key], width=5)
        draw.text((legend_x + 40, legend_y), text, fill=INK, font=small)
        legend_y += 26
    image.save(sys.argv[2], optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
