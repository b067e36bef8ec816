"""Weapon emblems drawn behind a figure; each hero's weapon is one of their marks of recognition."""
import numpy as np

import ink
from ink import GOLD, INK, SEAL, draw_text, font

WOOD = (110, 70, 40, 255)
STEEL = (214, 218, 226, 255)
STEEL_DARK = (110, 116, 128, 255)
OUT = INK + (255,)


def _along(p0, p1, t):
    return (p0[0] + (p1[0] - p0[0]) * t, p0[1] + (p1[1] - p0[1]) * t)


def _perp(p0, p1):
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    n = np.hypot(dx, dy) or 1.0
    return (-dy / n, dx / n), (dx / n, dy / n)


def _pole(d, p0, p1, wid, color=WOOD):
    d.line((p0, p1), fill=OUT, width=int(wid + 4))
    d.line((p0, p1), fill=color, width=int(wid))


def _blade(d, base, tip, half, color=STEEL):
    (nx, ny), _ = _perp(base, tip)
    pts = [(base[0] + nx * half, base[1] + ny * half), tip, (base[0] - nx * half, base[1] - ny * half)]
    d.polygon(pts, fill=color, outline=OUT)


def _tassel(d, at, r, color):
    for k in range(7):
        a = np.pi * (0.35 + 0.3 * k / 6)
        ink.stroke_line(d, [at, (at[0] + np.cos(a) * r * 0.2 - r * 0.3, at[1] + np.sin(a) * r)], r * 0.12, color)


def draw(d, kind, cx, cy, r, W, H, hue, p0=None, p1=None):
    """The weapon of the kind; long arms run from p0 (the hand end) to p1 (the head)."""
    p0 = p0 or (W * 0.70, H * 0.98)
    p1 = p1 or (W * 0.10, H * 0.10)
    wid = r * 0.16
    (nx, ny), (ux, uy) = _perp(p0, p1)
    if kind in ('spear', 'hookspear', 'halberd', 'guandao', 'staff', 'mace', 'fork', 'oar', 'banner'):
        _pole(d, p0, p1, wid)
    if kind in ('spear', 'hookspear', 'halberd'):
        base = _along(p0, p1, 0.9)
        tip = (p1[0] + ux * r * 0.9, p1[1] + uy * r * 0.9)
        _blade(d, base, tip, r * 0.22)
        _tassel(d, base, r, SEAL + (255,))
        if kind == 'hookspear':
            hk = _along(p0, p1, 0.86)
            d.arc((hk[0] - r * 0.5, hk[1] - r * 0.5, hk[0] + r * 0.5, hk[1] + r * 0.5), 200, 340, fill=STEEL_DARK, width=int(wid))
        if kind == 'halberd':
            c = _along(p0, p1, 0.93)
            d.chord((c[0] - r * 0.6, c[1] - r * 0.45, c[0] + r * 0.15, c[1] + r * 0.45), 90, 270, fill=STEEL, outline=OUT)
            d.chord((c[0] - r * 0.15, c[1] - r * 0.45, c[0] + r * 0.6, c[1] + r * 0.45), 270, 450, fill=STEEL, outline=OUT)
    elif kind == 'guandao':
        base = _along(p0, p1, 0.78)
        c = (p1[0] + nx * r * 0.3, p1[1] + ny * r * 0.3)
        d.chord((c[0] - r * 0.75, c[1] - r * 0.9, c[0] + r * 0.75, c[1] + r * 1.2), 150, 330, fill=STEEL, outline=OUT, width=2)
        d.ellipse((base[0] - r * 0.22, base[1] - r * 0.22, base[0] + r * 0.22, base[1] + r * 0.22), fill=GOLD + (255,), outline=OUT)
        ink.stroke_line(d, [(c[0] - r * 0.4, c[1] + r * 0.3), (c[0] + r * 0.2, c[1] - r * 0.4)], r * 0.1, (60, 130, 90, 255))
    elif kind == 'staff':
        top = p1
        d.ellipse((top[0] - r * 0.35, top[1] - r * 0.35, top[0] + r * 0.35, top[1] + r * 0.35), outline=GOLD + (255,), width=int(wid * 0.6))
        for k in range(3):
            a = k * 2.1
            x, y = top[0] + np.cos(a) * r * 0.35, top[1] + np.sin(a) * r * 0.35
            d.ellipse((x - r * 0.1, y - r * 0.1, x + r * 0.1, y + r * 0.1), outline=GOLD + (255,), width=int(wid * 0.3))
    elif kind == 'mace':
        c = p1
        d.ellipse((c[0] - r * 0.4, c[1] - r * 0.55, c[0] + r * 0.4, c[1] + r * 0.55), fill=(70, 66, 60, 255), outline=OUT)
        for k in range(10):
            a = k * np.pi / 5
            x, y = c[0] + np.cos(a) * r * 0.45, c[1] + np.sin(a) * r * 0.6
            d.polygon([(x - r * 0.06, y), (x + np.cos(a) * r * 0.2, y + np.sin(a) * r * 0.2), (x + r * 0.06, y)], fill=STEEL)
    elif kind == 'fork':
        base = _along(p0, p1, 0.88)
        d.line((base[0] - nx * r * 0.45, base[1] - ny * r * 0.45, base[0] + nx * r * 0.45, base[1] + ny * r * 0.45), fill=STEEL_DARK, width=int(wid))
        for k in (-1, 0, 1):
            b = (base[0] + nx * r * 0.42 * k, base[1] + ny * r * 0.42 * k)
            _blade(d, b, (b[0] + ux * r * 0.9, b[1] + uy * r * 0.9), r * 0.09)
    elif kind == 'oar':
        base = _along(p0, p1, 0.75)
        _blade(d, (base[0] - ux * r * 0.1, base[1] - uy * r * 0.1), (p1[0] + ux * r * 0.5, p1[1] + uy * r * 0.5), r * 0.35, (170, 120, 70, 255))
    elif kind == 'banner':
        top = _along(p0, p1, 0.95)
        pts = [top, (top[0] + r * 1.6, top[1] + r * 0.2), (top[0] + r * 1.3, top[1] + r * 1.2), (top[0] + r * 0.1, top[1] + r * 1.6)]
        d.polygon(pts, fill=SEAL + (255,), outline=OUT)
        draw_text(d, (top[0] + r * 0.75, top[1] + r * 0.75), '帅', font('kai', r * 0.8), GOLD + (255,))
    elif kind in ('sword', 'saber'):
        b0, b1 = _along(p0, p1, 0.28), p1
        if kind == 'sword':
            d.line((b0, b1), fill=OUT, width=int(wid * 1.3 + 4))
            d.line((b0, b1), fill=STEEL, width=int(wid * 1.3))
        else:
            mid = _along(b0, b1, 0.5)
            bulge = (mid[0] - nx * r * 0.35, mid[1] - ny * r * 0.35)
            d.polygon([b0, (b0[0] + nx * r * 0.15, b0[1] + ny * r * 0.15), bulge, b1, (mid[0] + nx * r * 0.1, mid[1] + ny * r * 0.1)], fill=STEEL, outline=OUT)
        g = b0
        d.line((g[0] - nx * r * 0.45, g[1] - ny * r * 0.45, g[0] + nx * r * 0.45, g[1] + ny * r * 0.45), fill=GOLD + (255,), width=int(wid * 1.2))
        hilt = _along(p0, p1, 0.16)
        d.line((hilt, g), fill=WOOD, width=int(wid * 1.1))
        _tassel(d, hilt, r * 0.8, ink.hsv(hue, 0.7, 0.8))
    elif kind in ('dagger', 'axe', 'whip'):
        for side in (-1, 1):
            a0 = (cx + side * r * 2.6, cy + r * 2.4)
            a1 = (cx - side * r * 1.5, cy - r * 1.6)
            if kind == 'dagger':
                a0 = (cx + side * r * 2.1, cy + r * 1.2)
                _pole(d, a0, _along(a0, a1, 0.3), wid, WOOD)
                _blade(d, _along(a0, a1, 0.3), a1, r * 0.16)
            elif kind == 'axe':
                _pole(d, a0, a1, wid)
                c = _along(a0, a1, 0.92)
                d.chord((c[0] - r * 0.6, c[1] - r * 0.55, c[0] + r * 0.6, c[1] + r * 0.55), 180 if side > 0 else 0, 360 if side > 0 else 180,
                        fill=STEEL, outline=OUT, width=2)
            else:
                for k in range(8):
                    s0, s1 = _along(a0, a1, k / 8), _along(a0, a1, (k + 0.85) / 8)
                    d.line((s0, s1), fill=STEEL_DARK if k else WOOD, width=int(wid * (1.3 if k else 1.0)))
    elif kind == 'bow':
        c = (cx - r * 2.0, cy + r * 0.3)
        d.arc((c[0] - r * 0.8, c[1] - r * 2.2, c[0] + r * 0.8, c[1] + r * 2.2), 90, 270, fill=WOOD, width=int(wid * 1.1))
        d.line((c[0], c[1] - r * 2.2, c[0], c[1] + r * 2.2), fill=(240, 240, 230, 255), width=2)
        for k in range(3):
            x = cx + r * (1.6 + 0.25 * k)
            d.line((x, cy - r * 1.4, x + r * 0.3, cy + r * 2.2), fill=WOOD, width=int(wid * 0.5))
            d.polygon([(x - r * 0.12, cy - r * 1.3), (x + r * 0.12, cy - r * 1.35), (x, cy - r * 1.7)], fill=(220, 60, 40, 255))
    elif kind == 'stones':
        for k in range(4):
            x = cx - r * (2.0 - 0.3 * k) + k * r * 0.9
            y = cy - r * (1.6 + (k % 2) * 0.4)
            d.ellipse((x - r * 0.28, y - r * 0.24, x + r * 0.28, y + r * 0.24), fill=(120, 120, 116, 255), outline=OUT)
    elif kind == 'fan':
        c = (cx - r * 2.1, cy - r * 0.8)
        d.pieslice((c[0] - r * 1.1, c[1] - r * 1.4, c[0] + r * 1.1, c[1] + r * 0.8), 200, 340, fill=(246, 246, 240, 255), outline=OUT)
        for k in range(7):
            a = np.radians(200 + k * 140 / 6)
            d.line((c[0], c[1] - r * 0.3, c[0] + np.cos(a) * r * 1.1, c[1] - r * 0.3 + np.sin(a) * r * 1.1), fill=(160, 160, 150, 255), width=2)
        d.line((c[0], c[1] - r * 0.3, c[0] + r * 0.3, c[1] + r * 1.2), fill=WOOD, width=int(wid))
    elif kind in ('flute', 'brush'):
        a0, a1 = (cx - r * 2.4, cy + r * 1.6), (cx + r * 1.8, cy - r * 2.2)
        col = (60, 60, 64, 255) if kind == 'flute' else (150, 100, 60, 255)
        d.line((a0, a1), fill=OUT, width=int(wid * 1.4 + 4))
        d.line((a0, a1), fill=col, width=int(wid * 1.4))
        if kind == 'flute':
            for k in range(6):
                p = _along(a0, a1, 0.45 + k * 0.08)
                d.ellipse((p[0] - r * 0.04, p[1] - r * 0.04, p[0] + r * 0.04, p[1] + r * 0.04), fill=(10, 10, 10, 255))
        else:
            _blade(d, _along(a0, a1, 0.97), (a1[0] + r * 0.5, a1[1] - r * 0.55), r * 0.2, (20, 20, 20, 255))
    elif kind == 'abacus':
        x0, y0 = cx - r * 3.0, cy - r * 2.4
        d.rectangle((x0, y0, x0 + r * 1.8, y0 + r * 1.2), fill=(120, 70, 40, 255), outline=OUT, width=2)
        for k in range(5):
            x = x0 + r * (0.25 + 0.32 * k)
            d.line((x, y0 + r * 0.1, x, y0 + r * 1.1), fill=(60, 40, 20, 255), width=2)
            for j in range(3):
                y = y0 + r * (0.25 + 0.3 * j + (0.1 if j else 0))
                d.ellipse((x - r * 0.1, y - r * 0.07, x + r * 0.1, y + r * 0.07), fill=(30, 20, 10, 255))
    elif kind == 'cannon':
        a0, a1 = (cx - r * 2.8, cy - r * 0.6), (cx - r * 0.8, cy - r * 2.5)
        d.line((a0, a1), fill=(50, 50, 52, 255), width=int(r * 0.6))
        d.ellipse((a1[0] - r * 0.45, a1[1] - r * 0.45, a1[0] + r * 0.45, a1[1] + r * 0.45), fill=(200, 200, 200, 120))
        d.ellipse((a1[0] - r * 0.2, a1[1] - r * 1.0, a1[0] + r * 0.6, a1[1] - r * 0.3), fill=(230, 90, 40, 160))
    elif kind == 'medicine':
        c = (cx - r * 2.2, cy - r * 1.0)
        d.ellipse((c[0] - r * 0.5, c[1] - r * 0.1, c[0] + r * 0.5, c[1] + r * 0.9), fill=(190, 140, 60, 255), outline=OUT)
        d.ellipse((c[0] - r * 0.32, c[1] - r * 0.6, c[0] + r * 0.32, c[1] + r * 0.05), fill=(190, 140, 60, 255), outline=OUT)
        d.line((c[0] - r * 0.45, c[1] - r * 0.05, c[0] + r * 0.45, c[1] - r * 0.05), fill=SEAL + (255,), width=int(wid * 0.6))
        for k in range(3):
            ink.stroke_line(d, [(c[0] + r * 0.6, c[1] + r * 0.8 - k * r * 0.3), (c[0] + r * 1.1, c[1] + r * 0.5 - k * r * 0.35)], r * 0.12, (60, 130, 70, 255))
    elif kind == 'talisman':
        for k in range(3):
            x, y = cx - r * (2.4 - 0.5 * k), cy - r * (2.0 - 0.5 * k)
            d.rectangle((x - r * 0.25, y - r * 0.6, x + r * 0.25, y + r * 0.6), fill=(236, 200, 80, 255), outline=OUT)
            ink.stroke_line(d, [(x, y - r * 0.45), (x - r * 0.1, y), (x + r * 0.1, y + r * 0.2), (x, y + r * 0.45)], r * 0.07, SEAL + (255,))
    elif kind == 'seal':
        x, y = cx - r * 2.3, cy - r * 1.6
        d.rectangle((x - r * 0.4, y - r * 0.3, x + r * 0.4, y + r * 0.5), fill=(90, 140, 110, 255), outline=OUT)
        d.ellipse((x - r * 0.3, y - r * 0.75, x + r * 0.3, y - r * 0.2), fill=(90, 140, 110, 255), outline=OUT)
    elif kind == 'shield':
        c = (cx - r * 2.0, cy + r * 0.6)
        d.ellipse((c[0] - r * 1.2, c[1] - r * 1.2, c[0] + r * 1.2, c[1] + r * 1.2), fill=(150, 110, 60, 255), outline=OUT, width=3)
        d.ellipse((c[0] - r * 0.4, c[1] - r * 0.4, c[0] + r * 0.4, c[1] + r * 0.4), fill=GOLD + (255,), outline=OUT)
        for k in range(8):
            a = k * np.pi / 4
            d.line((c[0] + np.cos(a) * r * 0.5, c[1] + np.sin(a) * r * 0.5, c[0] + np.cos(a) * r * 1.1, c[1] + np.sin(a) * r * 1.1), fill=STEEL_DARK, width=3)
    elif kind == 'pagoda':
        x, y = cx - r * 2.1, cy - r * 2.2
        for k in range(5):
            ww = r * (0.9 - 0.14 * k)
            yy = y + r * (1.6 - 0.4 * k)
            d.rectangle((x - ww * 0.6, yy - r * 0.25, x + ww * 0.6, yy + r * 0.05), fill=(200, 190, 170, 255), outline=OUT)
            d.polygon([(x - ww, yy - r * 0.25), (x, yy - r * 0.5), (x + ww, yy - r * 0.25)], fill=GOLD + (255,), outline=OUT)
        d.line((x, y - r * 0.4, x, y + r * 0.1), fill=GOLD + (255,), width=int(wid * 0.6))
