"""Shared drawing toolkit of the art generator: paper, ink, brush text, seals, plaques.

Every picture is drawn at SS times its size and scaled down, which gives smooth edges with
PIL's plain drawing. Randomness always comes from a generator seeded by the picture's name, so
a build makes byte-identical files.
"""
import colorsys
import functools
import os
import zlib

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 2  # supersampling factor

PAPER = (236, 222, 186)
PAPER_DARK = (206, 184, 140)
INK = (28, 24, 22)
SEAL = (178, 34, 30)
GOLD = (212, 168, 60)
GOLD_LIGHT = (246, 214, 120)
LACQUER = (120, 30, 24)
JADE = (70, 120, 96)

FONT_FILES = {'kai': 'ukai.ttc', 'hei': 'wqy-microhei.ttc'}
FONT_DIRS = ['/usr/share/fonts', '/usr/local/share/fonts', os.path.expanduser('~/.fonts')]


def rng(name):
    return np.random.default_rng(zlib.crc32(name.encode('utf-8')))


@functools.lru_cache(maxsize=None)
def font_path(kind):
    wanted = FONT_FILES[kind]
    for root in FONT_DIRS:
        for dirpath, _, files in os.walk(root):
            if wanted in files:
                return os.path.join(dirpath, wanted)
    raise SystemExit('art: font file %s not found (install fonts-arphic-ukai and fonts-wqy-microhei)' % wanted)


@functools.lru_cache(maxsize=None)
def font(kind, size):
    return ImageFont.truetype(font_path(kind), int(size))


def hsv(h, s, v, a=255):
    r, g, b = colorsys.hsv_to_rgb((h % 360) / 360.0, s, v)
    return (int(r * 255), int(g * 255), int(b * 255), a)


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def canvas(w, h, color=(0, 0, 0, 0)):
    """A transparent supersampled canvas and its draw handle."""
    img = Image.new('RGBA', (w * SS, h * SS), color)
    return img, ImageDraw.Draw(img)


def finish(img, w, h):
    return img.resize((w, h), Image.LANCZOS)


def smooth_noise(shape, r, scale, blur):
    """Low-frequency noise in [-1, 1] of the given shape."""
    small = (max(2, shape[0] // scale), max(2, shape[1] // scale))
    n = r.random(small).astype(np.float32)
    im = Image.fromarray((n * 255).astype(np.uint8), 'L').resize((shape[1], shape[0]), Image.BICUBIC)
    if blur:
        im = im.filter(ImageFilter.GaussianBlur(blur))
    a = np.asarray(im, dtype=np.float32) / 127.5 - 1.0
    return np.clip(a, -1, 1)


def paper(w, h, name, tone=PAPER, edge=0.35, fibers=True):
    """Aged parchment: mottled tone, fibres and darker edges. Returns an RGBA image of (w, h)."""
    r = rng('paper' + name)
    base = np.empty((h, w, 3), np.float32)
    base[:] = tone
    mottle = smooth_noise((h, w), r, 24, 3) * 9 + smooth_noise((h, w), r, 6, 1) * 4
    base += mottle[..., None]
    if fibers:
        fib = r.random((h, w)).astype(np.float32)
        base -= ((fib > 0.985) * 18)[..., None]
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    dx = np.minimum(xx, w - 1 - xx) / max(1, w) * 2
    dy = np.minimum(yy, h - 1 - yy) / max(1, h) * 2
    d = np.minimum(dx, dy)
    vign = np.clip(1.0 - d / 0.18, 0, 1) ** 2 * edge
    base = base * (1 - vign[..., None]) + np.array(PAPER_DARK, np.float32) * 0.55 * vign[..., None]
    out = np.dstack([np.clip(base, 0, 255), np.full((h, w), 255, np.float32)]).astype(np.uint8)
    return Image.fromarray(out, 'RGBA')


def wash(w, h, name, color, density=0.5, scale=18, blur=6):
    """A translucent watercolour wash of the colour, as an RGBA image."""
    r = rng('wash' + name)
    n = smooth_noise((h, w), r, scale, blur) * 0.5 + 0.5
    a = np.clip((n - (1 - density)) / max(0.05, density), 0, 1) * color[3] if len(color) == 4 else None
    alpha = a if a is not None else np.clip((n - (1 - density)) / max(0.05, density), 0, 1) * 255
    out = np.zeros((h, w, 4), np.uint8)
    out[..., 0:3] = color[:3]
    out[..., 3] = alpha.astype(np.uint8)
    return Image.fromarray(out, 'RGBA')


def mountains(w, h, name, color, base_y, height, layers=3):
    """Ink-wash ranges rising from base_y (pixels from the top): peaks dark at the ridge and fading
    into mist below, the far ranges paler."""
    r = rng('mtn' + name)
    img = Image.new('RGBA', (w, h), (0, 0, 0, 0))
    xs = np.arange(w, dtype=np.float32)
    yy = np.arange(h, dtype=np.float32)[:, None]
    for k in range(layers):
        far = 1.0 - k / max(1, layers)
        ridge = np.zeros(w, np.float32)
        for _ in range(int(3 + 3 * r.random() + 2 * k)):
            cx = r.uniform(-0.1, 1.1) * w
            sw = r.uniform(0.08, 0.22) * w
            ridge = np.maximum(ridge, r.uniform(0.45, 1.0) * np.exp(-((xs - cx) / sw) ** 2))
        ridge += smooth_noise((1, w), r, max(4, w // 40), 0)[0] * 0.04
        tops = base_y - ridge * height * (0.6 + 0.4 * far) + k * height * 0.22
        depth = (yy - tops[None, :]) / (height * (0.55 + 0.3 * far))
        body = np.clip(1.0 - depth, 0, 1) ** 1.4 * (yy >= tops[None, :])
        edge = np.exp(-np.maximum(depth, 0) * 14) * (yy >= tops[None, :])
        alpha = np.clip(body * (0.3 + 0.45 * (1 - far)) + edge * 0.35, 0, 1)
        layer = np.zeros((h, w, 4), np.uint8)
        layer[..., 0:3] = mix(color, PAPER, 0.5 * far)
        layer[..., 3] = (alpha * 255).astype(np.uint8)
        img = Image.alpha_composite(img, Image.fromarray(layer, 'RGBA'))
    return img.filter(ImageFilter.GaussianBlur(1.0))


def stroke_line(draw, pts, width, color, taper=True):
    """A brush stroke along the points: a chain of circles whose radius swells and tapers."""
    if len(pts) < 2:
        return
    seg = []
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        n = max(2, int(np.hypot(x1 - x0, y1 - y0) / 2))
        for k in range(n):
            t = k / n
            seg.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
    seg.append(pts[-1])
    total = len(seg)
    for k, (x, y) in enumerate(seg):
        t = k / max(1, total - 1)
        f = np.sin(np.pi * min(1.0, 0.15 + 0.85 * t)) ** 0.6 if taper else 1.0
        rad = max(0.6, width * 0.5 * (0.35 + 0.65 * f))
        draw.ellipse((x - rad, y - rad, x + rad, y + rad), fill=color)


def star_points(cx, cy, r, inner=0.435):
    """The ten corners of a five-pointed star, point up."""
    return [(cx + r * (1 if k % 2 == 0 else inner) * np.cos(-np.pi / 2 + k * np.pi / 5),
             cy + r * (1 if k % 2 == 0 else inner) * np.sin(-np.pi / 2 + k * np.pi / 5)) for k in range(10)]


def text_size(text, fnt):
    box = fnt.getbbox(text)
    return box[2] - box[0], box[3] - box[1], box


def draw_text(draw, xy, text, fnt, fill, anchor='mm', stroke=0, stroke_fill=None):
    draw.text(xy, text, font=fnt, fill=fill, anchor=anchor, stroke_width=stroke,
              stroke_fill=stroke_fill if stroke_fill is not None else fill)


def vertical_text(draw, x, y_top, text, fnt, fill, spacing=1.0, stroke=0, stroke_fill=None):
    """Characters stacked top to bottom, centred on x."""
    size = fnt.size
    for k, ch in enumerate(text):
        draw_text(draw, (x, y_top + size * spacing * (k + 0.5)), ch, fnt, fill, stroke=stroke, stroke_fill=stroke_fill)


def fit_font(kind, text, max_w, max_size, min_size=10):
    size = max_size
    while size > min_size and text_size(text, font(kind, size))[0] > max_w:
        size -= 1
    return font(kind, size)


def seal(size, text, name, color=SEAL, round_=False):
    """A red seal stamp with white characters and worn edges, (size x size) RGBA."""
    img, d = canvas(size, size)
    s = size * SS
    m = s * 0.06
    if round_:
        d.ellipse((m, m, s - m, s - m), fill=color)
    else:
        d.rounded_rectangle((m, m, s - m, s - m), radius=s * 0.08, fill=color)
    inner = s - 2 * m
    n = len(text)
    if n == 1:
        draw_text(d, (s / 2, s / 2), text, font('kai', inner * 0.78), (250, 236, 220, 255))
    elif n == 2:
        f = font('kai', inner * 0.46)
        draw_text(d, (s / 2, s / 2 - inner * 0.23), text[0], f, (250, 236, 220, 255))
        draw_text(d, (s / 2, s / 2 + inner * 0.23), text[1], f, (250, 236, 220, 255))
    else:
        f = font('kai', inner * 0.42)
        cols = [text[i:i + 2] for i in range(0, n, 2)]
        for ci, col in enumerate(reversed(cols)):
            cx = m + inner * (0.27 + 0.46 * ci)
            for ri, ch in enumerate(col):
                draw_text(d, (cx, m + inner * (0.27 + 0.46 * ri)), ch, f, (250, 236, 220, 255))
    out = finish(img, size, size)
    return erode(out, name, 0.12)


def erode(img, name, amount):
    """Knocks small speckles out of the alpha channel (worn ink)."""
    r = rng('erode' + name)
    a = np.asarray(img, dtype=np.uint8).copy()
    h, w = a.shape[:2]
    holes = smooth_noise((h, w), r, 2, 0) > (1 - amount * 2)
    a[..., 3] = np.where(holes, a[..., 3] // 3, a[..., 3])
    return Image.fromarray(a, 'RGBA')


def plaque(w, h, name, fill=LACQUER, border=GOLD, radius=0.22, pressed=False, inset=0):
    """A lacquered wooden plaque with a gilt rim: the base of every button."""
    img, d = canvas(w, h)
    s = SS
    x0, y0, x1, y1 = inset * s, inset * s, (w - inset) * s - 1, (h - inset) * s - 1
    rad = min(w, h) * radius * s
    shade = (0, 0, 0, 90)
    if not pressed:
        d.rounded_rectangle((x0 + 2 * s, y0 + 3 * s, x1, y1), radius=rad, fill=shade)
        x1 -= 2 * s
        y1 -= 3 * s
    else:
        x0 += 2 * s
        y0 += 3 * s
    body = mix(fill, (0, 0, 0), 0.25) if pressed else fill
    d.rounded_rectangle((x0, y0, x1, y1), radius=rad, fill=border)
    bw = max(2, int(min(w, h) * 0.06)) * s
    d.rounded_rectangle((x0 + bw, y0 + bw, x1 - bw, y1 - bw), radius=max(1, rad - bw), fill=body + (255,) if len(body) == 3 else body)
    # lacquer sheen on the upper half
    hl, hd = canvas(w, h)
    hd.rounded_rectangle((x0 + bw * 2, y0 + bw * 2, x1 - bw * 2, (y0 + y1) / 2), radius=max(1, rad - bw * 2),
                         fill=(255, 255, 255, 18 if pressed else 34))
    img = Image.alpha_composite(img, hl)
    return finish(img, w, h), (x0 / s, y0 / s, x1 / s, y1 / s)


def label_button(w, h, text, name, pressed=False, fill=LACQUER, color=GOLD_LIGHT, inset=0, kind='kai'):
    img, (x0, y0, x1, y1) = plaque(w, h, name, fill=fill, pressed=pressed, inset=inset)
    d = ImageDraw.Draw(img)
    f = fit_font(kind, text, (x1 - x0) * 0.8, (y1 - y0) * 0.62)
    col = mix(color, (120, 100, 60), 0.35) if pressed else color
    draw_text(d, ((x0 + x1) / 2, (y0 + y1) / 2), text, f, col + (255,), stroke=1, stroke_fill=(60, 20, 10, 255))
    return img


def frame_ring(w, h, outer, inner_rect, color, rim):
    """An opaque frame of (w, h) with a transparent window; outer is the rounded radius."""
    img, d = canvas(w, h)
    s = SS
    d.rounded_rectangle((0, 0, w * s - 1, h * s - 1), radius=outer * s, fill=rim)
    d.rounded_rectangle((3 * s, 3 * s, w * s - 3 * s - 1, h * s - 3 * s - 1), radius=max(1, outer - 3) * s, fill=color)
    x0, y0, x1, y1 = inner_rect
    d.rectangle((x0 * s, y0 * s, x1 * s - 1, y1 * s - 1), fill=(0, 0, 0, 0))
    return finish(img, w, h)


def shadowed(img, radius=4, offset=(3, 4), alpha=110):
    """The image over a soft shadow of itself (same size; the shadow is clipped at the edges)."""
    a = img.split()[3]
    sh = Image.new('RGBA', img.size, (0, 0, 0, 0))
    blk = Image.new('RGBA', img.size, (20, 10, 5, alpha))
    sh.paste(blk, offset, a)
    sh = sh.filter(ImageFilter.GaussianBlur(radius))
    return Image.alpha_composite(sh, img)
