"""The eighteen hit-effect sheets: frames drawn with brush and glow, packed into a PNG with a format-2 plist.

Projectiles are drawn pointing up (the battle rotates them toward the target); in-place effects
are centred on the hit unit.
"""
import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import ink
from ink import SS, canvas, finish

# effect number -> (frame name pattern, frames, projectile)
SHEETS = {
    1: ('100%d.png', 6, False), 2: ('200%d.png', 2, True), 3: ('300%d.png', 1, True), 4: ('400%d.png', 1, True),
    5: ('500%d.png', 1, True), 6: ('600%d.png', 1, True), 7: ('700%d.png', 1, True), 8: ('800%d.png', 1, True),
    9: ('900%d.png', 9, True), 10: ('1000%d.png', 10, False), 11: ('110%d.png', 9, False), 12: ('120%d.png', 4, False),
    13: ('130%d.png', 1, True), 14: ('140%d.png', 6, False), 15: ('150%d.png', 7, False), 16: ('160%d.png', 9, False),
    17: ('170%d.png', 8, False), 18: ('180%d.png', 3, True),
}
IN_PLACE = 160
PROJ = (56, 112)


def glow(img, radius, strength=1.0):
    """Adds a soft halo of the image's own colours under it."""
    halo = img.filter(ImageFilter.GaussianBlur(radius))
    if strength != 1.0:
        a = np.asarray(halo, dtype=np.float32)
        a[..., 3] = np.clip(a[..., 3] * strength, 0, 255)
        halo = Image.fromarray(a.astype(np.uint8), 'RGBA')
    return Image.alpha_composite(halo, img)


def _fade(col, t):
    return col[:3] + (int(col[3] * max(0.0, min(1.0, t))),)


def _fade_out(k, n, start):
    """Opacity of frame k of n: full until start, then falling, the last frame faint but not empty."""
    t = (k + 1) / (n + 1)
    return 1.0 if t < start else (1.0 - t) / (1.0 - start)


def slash(k, n, S):
    img, d = canvas(S, S)
    s = S * SS
    t = (k + 1) / n
    a0 = -150 + 240 * min(1.0, t * 1.5)
    alpha = _fade_out(k, n, 0.7)
    for w, col in ((18, (200, 30, 20, 200)), (8, (255, 245, 230, 255))):
        pts = []
        for a in np.linspace(-150, a0, 24):
            r = s * 0.36
            pts.append((s / 2 + np.cos(np.radians(a)) * r, s / 2 + np.sin(np.radians(a)) * r * 0.7))
        ink.stroke_line(d, pts, w * SS, _fade(col, alpha))
    return glow(finish(img, S, S), 4)


def burst(k, n, S, palette=((255, 240, 200), (255, 150, 40), (190, 40, 20))):
    img, d = canvas(S, S)
    s = S * SS
    t = (k + 1) / n
    r = s * (0.1 + 0.38 * t)
    alpha = _fade_out(k, n, 0.6)
    rr = ink.rng('burst%d' % k)
    d.ellipse((s / 2 - r, s / 2 - r, s / 2 + r, s / 2 + r), fill=palette[2] + (int(160 * alpha),))
    d.ellipse((s / 2 - r * 0.75, s / 2 - r * 0.75, s / 2 + r * 0.75, s / 2 + r * 0.75), fill=palette[1] + (int(200 * alpha),))
    d.ellipse((s / 2 - r * 0.4, s / 2 - r * 0.4, s / 2 + r * 0.4, s / 2 + r * 0.4), fill=palette[0] + (int(255 * alpha),))
    for j in range(14):
        a = rr.uniform(0, 2 * np.pi)
        l0, l1 = r * 0.9, r * (1.2 + rr.uniform(0, 0.4))
        ink.stroke_line(d, [(s / 2 + np.cos(a) * l0, s / 2 + np.sin(a) * l0), (s / 2 + np.cos(a) * l1, s / 2 + np.sin(a) * l1)],
                        5 * SS, palette[1] + (int(230 * alpha),))
    return glow(finish(img, S, S), 5)


def whirl(k, n, S, col=(230, 240, 250)):
    img, d = canvas(S, S)
    s = S * SS
    t = (k + 1) / n
    alpha = _fade_out(k, n, 0.75)
    for arm in range(3):
        pts = []
        for j in range(30):
            u = j / 29
            a = arm * 2 * np.pi / 3 + u * 4 + t * 6
            r = s * (0.05 + 0.4 * u)
            pts.append((s / 2 + np.cos(a) * r, s / 2 + np.sin(a) * r * 0.75))
        ink.stroke_line(d, pts, 9 * SS, col + (int(220 * alpha),))
        ink.stroke_line(d, pts, 3 * SS, (120, 150, 200, int(255 * alpha)))
    return glow(finish(img, S, S), 3)


def impact(k, n, S):
    img, d = canvas(S, S)
    s = S * SS
    t = (k + 1) / n
    alpha = 1.0 if t < 0.75 else 0.5
    r = s * (0.18 + 0.22 * t)
    d.regular_polygon((s / 2, s / 2, r), 8, rotation=22.5 * k, fill=(255, 230, 120, int(230 * alpha)))
    d.regular_polygon((s / 2, s / 2, r * 0.55), 8, rotation=22.5 * k + 11, fill=(255, 255, 240, int(255 * alpha)))
    return glow(finish(img, S, S), 4)


def fire_pillar(k, n, S):
    img, d = canvas(S, S)
    s = S * SS
    t = (k + 1) / n
    rr = ink.rng('fire%d' % k)
    alpha = _fade_out(k, n, 0.7)
    height = s * (0.35 + 0.55 * min(1.0, t * 1.4))
    for j in range(26):
        x = s / 2 + rr.normal(0, s * 0.09)
        y = s * 0.92 - rr.uniform(0, height)
        r = s * rr.uniform(0.04, 0.1) * (1 - (s * 0.92 - y) / (height + 1) * 0.6)
        col = (255, int(rr.uniform(120, 220)), 40, int(220 * alpha))
        d.ellipse((x - r, y - r * 1.4, x + r, y + r), fill=col)
    return glow(finish(img, S, S), 5)


def thunder(k, n, S):
    img, d = canvas(S, S)
    s = S * SS
    t = (k + 1) / n
    rr = ink.rng('bolt%d' % (k // 2))
    alpha = 1.0 if k % 2 == 0 or t < 0.5 else 0.6
    reach = min(1.0, t * 2.2)
    pts = [(s / 2 + rr.normal(0, s * 0.04), 0)]
    for j in range(1, 8):
        y = s * 0.9 * j / 7 * reach
        pts.append((s / 2 + rr.normal(0, s * 0.1), y))
    ink.stroke_line(d, pts, 12 * SS, (180, 160, 255, int(200 * alpha)), taper=False)
    ink.stroke_line(d, pts, 4 * SS, (255, 255, 255, int(255 * alpha)), taper=False)
    if reach >= 1.0:
        r = s * 0.2 * (1.2 - t)
        d.ellipse((s / 2 - r, s * 0.85 - r * 0.5, s / 2 + r, s * 0.85 + r * 0.5), fill=(230, 220, 255, int(200 * alpha)))
    return glow(finish(img, S, S), 6)


def ink_splash(k, n, S):
    img, d = canvas(S, S)
    s = S * SS
    t = (k + 1) / n
    rr = ink.rng('splash')
    alpha = _fade_out(k, n, 0.7)
    grow = min(1.0, t * 1.6)
    d.ellipse((s / 2 - s * 0.2 * grow, s / 2 - s * 0.2 * grow, s / 2 + s * 0.2 * grow, s / 2 + s * 0.2 * grow), fill=(20, 20, 24, int(230 * alpha)))
    for j in range(16):
        a = rr.uniform(0, 2 * np.pi)
        dist = s * rr.uniform(0.18, 0.44) * grow
        r = s * rr.uniform(0.02, 0.06)
        x, y = s / 2 + np.cos(a) * dist, s / 2 + np.sin(a) * dist
        d.ellipse((x - r, y - r, x + r, y + r), fill=(20, 20, 24, int(220 * alpha)))
        ink.stroke_line(d, [(s / 2, s / 2), (x, y)], r * 1.2, (30, 30, 36, int(180 * alpha)))
    return finish(img, S, S)


def claws(k, n, S):
    img, d = canvas(S, S)
    s = S * SS
    t = (k + 1) / n
    alpha = _fade_out(k, n, 0.75)
    reach = min(1.0, t * 1.8)
    for j in range(3):
        x0 = s * (0.28 + 0.16 * j)
        p0 = (x0, s * 0.15)
        p1 = (x0 + (s * 0.12 - x0 * 0.1) * 0.2, s * (0.15 + 0.7 * reach))
        ink.stroke_line(d, [p0, ((p0[0] + p1[0]) / 2 + s * 0.04, (p0[1] + p1[1]) / 2), p1], 12 * SS, (170, 20, 20, int(230 * alpha)))
        ink.stroke_line(d, [p0, ((p0[0] + p1[0]) / 2 + s * 0.04, (p0[1] + p1[1]) / 2), p1], 4 * SS, (255, 230, 220, int(255 * alpha)))
    return glow(finish(img, S, S), 3)


def projectile(kind, k, n):
    w, h = PROJ
    img, d = canvas(w, h)
    W, H = w * SS, h * SS
    c = W / 2
    if kind == 'arrow':
        d.line((c, H * 0.25, c, H * 0.95), fill=(120, 80, 40, 255), width=3 * SS)
        d.polygon([(c, H * 0.05), (c - W * 0.14, H * 0.28), (c + W * 0.14, H * 0.28)], fill=(200, 205, 215, 255), outline=(40, 40, 40, 255))
        for side in (-1, 1):
            d.polygon([(c, H * 0.8), (c + side * W * 0.18, H * 0.95), (c, H * 0.9)], fill=(230, 60, 40, 255))
        if k % 2:
            d.line((c, H * 0.95, c, H), fill=(255, 255, 255, 120), width=6 * SS)
    elif kind == 'spear':
        d.line((c, H * 0.2, c, H), fill=(110, 70, 40, 255), width=4 * SS)
        d.polygon([(c, 0), (c - W * 0.16, H * 0.24), (c, H * 0.3), (c + W * 0.16, H * 0.24)], fill=(214, 218, 226, 255), outline=(30, 30, 30, 255))
        ink.stroke_line(d, [(c, H * 0.3), (c - W * 0.2, H * 0.42)], 4 * SS, (190, 30, 30, 255))
        ink.stroke_line(d, [(c, H * 0.3), (c + W * 0.2, H * 0.42)], 4 * SS, (190, 30, 30, 255))
    elif kind == 'dagger':
        d.polygon([(c, H * 0.2), (c - W * 0.12, H * 0.5), (c + W * 0.12, H * 0.5)], fill=(220, 224, 232, 255), outline=(30, 30, 30, 255))
        d.rectangle((c - W * 0.2, H * 0.5, c + W * 0.2, H * 0.54), fill=(212, 168, 60, 255))
        d.rectangle((c - W * 0.05, H * 0.54, c + W * 0.05, H * 0.68), fill=(110, 70, 40, 255))
        ink.stroke_line(d, [(c, H * 0.7), (c, H * 0.98)], 6 * SS, (255, 255, 255, 90))
    elif kind == 'fireball':
        for j in range(8):
            t = j / 7
            r = W * (0.34 - 0.25 * t)
            y = H * (0.25 + 0.65 * t)
            d.ellipse((c - r, y - r, c + r, y + r), fill=(255, int(220 - 150 * t), 40, int(255 - 180 * t)))
        d.ellipse((c - W * 0.18, H * 0.12, c + W * 0.18, H * 0.36), fill=(255, 250, 220, 255))
    elif kind == 'ice':
        d.polygon([(c, 0), (c - W * 0.22, H * 0.35), (c - W * 0.1, H * 0.9), (c + W * 0.1, H * 0.9), (c + W * 0.22, H * 0.35)],
                  fill=(170, 220, 250, 230), outline=(80, 140, 200, 255))
        d.line((c, H * 0.05, c, H * 0.85), fill=(255, 255, 255, 200), width=2 * SS)
    elif kind == 'axe':
        d.line((c, H * 0.15, c, H * 0.85), fill=(110, 70, 40, 255), width=4 * SS)
        d.chord((c - W * 0.42, H * 0.1, c + W * 0.42, H * 0.5), 180, 360, fill=(214, 218, 226, 255), outline=(30, 30, 30, 255))
        d.arc((0, H * 0.05, W, H * 0.95), 200, 340, fill=(255, 255, 255, 120), width=3 * SS)
    elif kind == 'bolt':
        pts = [(c, 0), (c - W * 0.2, H * 0.35), (c + W * 0.1, H * 0.4), (c - W * 0.15, H * 0.75), (c + W * 0.05, H * 0.72), (c - W * 0.05, H)]
        ink.stroke_line(d, pts, 9 * SS, (160, 140, 255, 220), taper=False)
        ink.stroke_line(d, pts, 3 * SS, (255, 255, 255, 255), taper=False)
    elif kind == 'orb':
        t = k / max(1, n - 1)
        r = W * (0.26 + 0.08 * np.sin(t * np.pi * 2))
        for j in range(6):
            u = j / 5
            d.ellipse((c - r * (1 - u * 0.6), H * (0.3 + 0.55 * u) - r * (1 - u * 0.6), c + r * (1 - u * 0.6), H * (0.3 + 0.55 * u) + r * (1 - u * 0.6)),
                      fill=(150, 90, 255, int(200 - 150 * u)))
        d.ellipse((c - r * 0.5, H * 0.3 - r * 0.5, c + r * 0.5, H * 0.3 + r * 0.5), fill=(240, 230, 255, 255))
    elif kind == 'dart':
        d.regular_polygon((c, H * 0.3, W * 0.3), 4, rotation=45 * k, fill=(200, 205, 215, 255), outline=(30, 30, 30, 255))
        d.ellipse((c - W * 0.07, H * 0.3 - W * 0.07, c + W * 0.07, H * 0.3 + W * 0.07), fill=(40, 40, 40, 255))
        ink.stroke_line(d, [(c, H * 0.45), (c, H * 0.95)], 5 * SS, (255, 255, 255, 90))
    elif kind == 'heal':
        t = k / max(1, n - 1)
        r = W * (0.24 + 0.08 * t)
        for j in range(5):
            u = j / 4
            rr = r * (1 - 0.7 * u)
            d.ellipse((c - rr, H * (0.3 + 0.5 * u) - rr, c + rr, H * (0.3 + 0.5 * u) + rr), fill=(110, 230, 120, int(220 - 160 * u)))
        d.ellipse((c - r * 0.5, H * 0.3 - r * 0.5, c + r * 0.5, H * 0.3 + r * 0.5), fill=(240, 255, 230, 255))
        d.line((c - r * 0.3, H * 0.3, c + r * 0.3, H * 0.3), fill=(60, 160, 70, 255), width=3 * SS)
        d.line((c, H * 0.3 - r * 0.3, c, H * 0.3 + r * 0.3), fill=(60, 160, 70, 255), width=3 * SS)
    return glow(finish(img, w, h), 3)


PAINTERS = {
    1: lambda k, n: slash(k, n, IN_PLACE),
    10: lambda k, n: burst(k, n, IN_PLACE),
    11: lambda k, n: whirl(k, n, IN_PLACE),
    12: lambda k, n: impact(k, n, IN_PLACE),
    14: lambda k, n: fire_pillar(k, n, IN_PLACE),
    15: lambda k, n: thunder(k, n, IN_PLACE),
    16: lambda k, n: ink_splash(k, n, IN_PLACE),
    17: lambda k, n: claws(k, n, IN_PLACE),
    2: lambda k, n: projectile('arrow', k, n), 3: lambda k, n: projectile('spear', k, n),
    4: lambda k, n: projectile('dagger', k, n), 5: lambda k, n: projectile('fireball', k, n),
    6: lambda k, n: projectile('ice', k, n), 7: lambda k, n: projectile('axe', k, n),
    8: lambda k, n: projectile('bolt', k, n), 9: lambda k, n: projectile('orb', k, n),
    13: lambda k, n: projectile('dart', k, n), 18: lambda k, n: projectile('heal', k, n),
}


def frame_names(n):
    pattern, count, _ = SHEETS[n]
    return [pattern % k for k in range(count)]


def sheet(n):
    """The sheet image and its plist text for effect number n."""
    names = frame_names(n)
    frames = [PAINTERS[n](k, len(names)) for k in range(len(names))]
    fw, fh = frames[0].size
    cols = min(len(frames), 5)
    rows = (len(frames) + cols - 1) // cols
    pad = 2
    img = Image.new('RGBA', (cols * (fw + pad), rows * (fh + pad)), (0, 0, 0, 0))
    entries = []
    for k, (name, fr) in enumerate(zip(names, frames)):
        x, y = (k % cols) * (fw + pad), (k // cols) * (fh + pad)
        img.paste(fr, (x, y))
        entries.append((name, x, y, fw, fh))
    return img, plist(entries, 'effect%d.png' % n, img.size)


def plist(entries, texture, size):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for name, x, y, w, h in entries:
        out += ['        <key>%s</key>' % name, '        <dict>',
                '            <key>frame</key>', '            <string>{{%d,%d},{%d,%d}}</string>' % (x, y, w, h),
                '            <key>offset</key>', '            <string>{0,0}</string>',
                '            <key>rotated</key>', '            <false/>',
                '            <key>sourceColorRect</key>', '            <string>{{0,0},{%d,%d}}</string>' % (w, h),
                '            <key>sourceSize</key>', '            <string>{%d,%d}</string>' % (w, h), '        </dict>']
    out += ['    </dict>', '    <key>metadata</key>', '    <dict>',
            '        <key>format</key>', '        <integer>2</integer>',
            '        <key>realTextureFileName</key>', '        <string>%s</string>' % texture,
            '        <key>size</key>', '        <string>{%d,%d}</string>' % size,
            '        <key>textureFileName</key>', '        <string>%s</string>' % texture,
            '    </dict>', '</dict>', '</plist>', '']
    return '\n'.join(out)
