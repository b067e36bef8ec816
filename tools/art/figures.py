"""Hero, enemy and story portraits: ink figures on parchment, told apart by colour, emblem and name."""
import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import ink
import weapons
from ink import GOLD, GOLD_LIGHT, INK, SEAL, SS, canvas, draw_text, finish, font

FACES = {'fair': (240, 212, 182), 'tan': (214, 168, 126), 'dark': (124, 86, 62), 'blue': (232, 204, 176),
         'red': (196, 86, 62), 'pale': (248, 236, 224), 'yellow': (226, 198, 124), 'gold': (226, 178, 64)}
HAIR = (30, 26, 24)
ENEMY_LOOKS = {  # figure -> hat, armoured
    'ruffian': ('topknot', False), 'soldier': ('ironhelmet', True), 'officer': ('helmet', True),
    'bandit': ('headband', False), 'hunter': ('fur', False), 'monk': ('bald', False), 'guard': ('scholar', False),
    'servant': ('scholar', False), 'official': ('official', False), 'general': ('helmet', True),
    'executioner': ('headband', False), 'villager': ('topknot', False), 'liao': ('fur', True),
    'sorcerer': ('taoist', False), 'southern': ('turban', True), 'emperor': ('crown', False),
    'statue': ('bald', True),
}


def _c(col, a=255):
    return tuple(col[:3]) + (a,)


def draw_body(d, cx, top, r, W, H, robe, armoured, tattoo):
    """Shoulders and chest from top (the neck line) to the bottom edge."""
    dark = ink.mix(robe, (0, 0, 0), 0.45)
    light = ink.mix(robe, (255, 255, 255), 0.35)
    sh = 2.35 * r
    pts = [(cx - 0.55 * r, top - 0.1 * r), (cx + 0.55 * r, top - 0.1 * r), (cx + sh, top + 1.0 * r),
           (cx + sh + 0.4 * r, H + r), (cx - sh - 0.4 * r, H + r), (cx - sh, top + 1.0 * r)]
    d.polygon(pts, fill=_c(robe), outline=_c(INK))
    ink.stroke_line(d, [pts[5], pts[0]], r * 0.12, _c(INK))
    ink.stroke_line(d, [pts[1], pts[2]], r * 0.12, _c(INK))
    if tattoo:
        for k in range(3):
            y = top + (0.5 + k * 0.45) * r
            ink.stroke_line(d, [(cx - 0.9 * r, y), (cx - 0.4 * r, y - 0.25 * r), (cx, y + 0.1 * r), (cx + 0.5 * r, y - 0.2 * r),
                                (cx + 0.9 * r, y)], r * 0.1, (40, 80, 150, 230))
    # collar crossing right over left
    ink.stroke_line(d, [(cx - 0.7 * r, top), (cx + 0.1 * r, top + 1.6 * r), (cx + 0.35 * r, H)], r * 0.35, _c(light))
    ink.stroke_line(d, [(cx + 0.7 * r, top), (cx - 0.05 * r, top + 1.3 * r)], r * 0.35, _c(light))
    if armoured:
        metal = (150, 146, 134)
        for y in np.arange(top + 1.9 * r, H, 0.42 * r):
            for x in np.arange(cx - 2.3 * r, cx + 2.3 * r, 0.5 * r):
                d.arc((x - 0.26 * r, y - 0.2 * r, x + 0.26 * r, y + 0.22 * r), 0, 180, fill=_c(dark), width=max(1, int(r * 0.06)))
        for side in (-1, 1):
            x0 = cx + side * 1.7 * r
            d.pieslice((x0 - 1.3 * r, top + 0.2 * r, x0 + 1.3 * r, top + 2.6 * r), 180, 360, fill=_c(metal), outline=_c(INK))
            d.pieslice((x0 - 0.9 * r, top + 0.6 * r, x0 + 0.9 * r, top + 2.2 * r), 180, 360, fill=_c(GOLD))
        d.ellipse((cx - 0.55 * r, top + 2.1 * r, cx + 0.55 * r, top + 3.2 * r), fill=_c(GOLD), outline=_c(INK))
        d.ellipse((cx - 0.3 * r, top + 2.35 * r, cx + 0.3 * r, top + 2.95 * r), fill=_c(SEAL))
    else:
        ink.stroke_line(d, [(cx - 2.2 * r, top + 2.9 * r), (cx + 2.2 * r, top + 2.9 * r)], r * 0.28, _c(dark), taper=False)


def draw_head(d, cx, cy, r, look, rr):
    face = FACES.get(look.get('face', 'fair'), FACES['fair'])
    mark = look.get('mark', '')
    hat = look.get('hat', 'topknot')
    beard = look.get('beard', 'none')
    hair = (150, 40, 24) if mark == 'redhair' else HAIR
    outline = max(1, int(r * 0.07))
    wide = 0.92 + 0.16 * rr.random()  # face width
    eye = 0.06 + 0.05 * rr.random()   # eye height: narrow to round
    # hair behind the head
    if hat in ('woman',):
        d.ellipse((cx - 1.25 * r, cy - 1.3 * r, cx + 1.25 * r, cy + 1.6 * r), fill=_c(hair))
    # neck and ears
    d.rectangle((cx - 0.45 * r, cy + 0.6 * r, cx + 0.45 * r, cy + 1.6 * r), fill=_c(ink.mix(face, (0, 0, 0), 0.15)))
    for side in (-1, 1):
        d.ellipse((cx + side * 0.95 * r - 0.22 * r, cy - 0.2 * r, cx + side * 0.95 * r + 0.22 * r, cy + 0.3 * r),
                  fill=_c(face), outline=_c(INK), width=outline)
    d.ellipse((cx - r * wide, cy - 1.15 * r, cx + r * wide, cy + 1.05 * r), fill=_c(face), outline=_c(INK), width=outline)
    if hat == 'woman':
        for side in (-1, 1):
            d.ellipse((cx + side * 0.55 * r - 0.2 * r, cy + 0.15 * r, cx + side * 0.55 * r + 0.2 * r, cy + 0.4 * r), fill=(230, 120, 120, 90))
    if look.get('face') == 'blue':
        d.chord((cx - r * 0.95, cy - 0.9 * r, cx + r * 0.2, cy + 0.9 * r), 100, 260, fill=(60, 120, 130, 170))
    # brows and eyes
    fierce = look.get('fierce', 0.15)
    for side in (-1, 1):
        ex = cx + side * 0.4 * r
        ink.stroke_line(d, [(ex - side * 0.32 * r, cy - 0.34 * r - fierce * r * 0.6), (ex + side * 0.3 * r, cy - 0.4 * r + fierce * r * 0.2)],
                        r * (0.2 if hat != 'woman' else 0.1), _c(hair))
        d.ellipse((ex - 0.2 * r, cy - 0.08 * r - eye * r, ex + 0.2 * r, cy - 0.08 * r + eye * r), fill=(250, 246, 236, 255),
                  outline=_c(INK), width=max(1, int(r * 0.05)))
        d.ellipse((ex - 0.08 * r, cy - 0.08 * r - min(eye, 0.08) * r, ex + 0.08 * r, cy - 0.08 * r + min(eye, 0.08) * r), fill=_c(INK))
    ink.stroke_line(d, [(cx + 0.02 * r, cy + 0.0 * r), (cx - 0.1 * r, cy + 0.3 * r), (cx + 0.08 * r, cy + 0.34 * r)], r * 0.08, _c(ink.mix(face, INK, 0.6)))
    lip = (170, 60, 50) if hat == 'woman' else ink.mix(face, INK, 0.55)
    d.line((cx - 0.22 * r, cy + 0.58 * r, cx + 0.22 * r, cy + 0.58 * r), fill=_c(lip), width=max(1, int(r * 0.09)))
    if mark == 'scar':
        ink.stroke_line(d, [(cx + 0.25 * r, cy - 0.55 * r), (cx + 0.7 * r, cy + 0.45 * r)], r * 0.08, (150, 40, 40, 230))
    if mark == 'horn':
        d.ellipse((cx - 0.25 * r, cy - 1.2 * r, cx + 0.25 * r, cy - 0.75 * r), fill=_c(ink.mix(face, (0, 0, 0), 0.1)), outline=_c(INK))
    # beard
    bc = (110, 40, 120) if mark == 'purplebeard' else ((150, 40, 24) if mark == 'redhair' else hair)
    if beard in ('short', 'long', 'full', 'goatee'):
        ink.stroke_line(d, [(cx - 0.05 * r, cy + 0.45 * r), (cx - 0.35 * r, cy + 0.5 * r), (cx - 0.55 * r, cy + 0.7 * r)], r * 0.14, _c(bc))
        ink.stroke_line(d, [(cx + 0.05 * r, cy + 0.45 * r), (cx + 0.35 * r, cy + 0.5 * r), (cx + 0.55 * r, cy + 0.7 * r)], r * 0.14, _c(bc))
    if beard == 'goatee':
        ink.stroke_line(d, [(cx, cy + 0.8 * r), (cx + 0.05 * r, cy + 1.3 * r)], r * 0.2, _c(bc))
    elif beard == 'short':
        ink.stroke_line(d, [(cx, cy + 0.75 * r), (cx, cy + 1.1 * r)], r * 0.35, _c(bc))
    elif beard == 'long':
        for k in range(5):
            off = (k - 2) * 0.16 * r
            ink.stroke_line(d, [(cx + off, cy + 0.75 * r), (cx + off * 1.3 + 0.05 * r, cy + 1.6 * r), (cx + off * 0.8, cy + 2.5 * r)],
                            r * 0.14, _c(bc))
    elif beard == 'full':
        d.chord((cx - 1.02 * r, cy - 0.4 * r, cx + 1.02 * r, cy + 1.35 * r), 10, 170, fill=_c(bc))
        d.ellipse((cx - 0.3 * r, cy + 0.45 * r, cx + 0.3 * r, cy + 0.72 * r), fill=_c(ink.mix(face, (0, 0, 0), 0.2)))
        for k in range(7):
            a = np.pi * (0.15 + 0.7 * k / 6)
            x = cx + np.cos(a) * 0.95 * r
            y = cy + 0.35 * r + np.sin(a) * 0.95 * r
            ink.stroke_line(d, [(x, y), (x + np.cos(a) * 0.25 * r, y + np.sin(a) * 0.35 * r)], r * 0.12, _c(bc))
    draw_hat(d, cx, cy, r, hat, hair, look, rr)


def draw_hat(d, cx, cy, r, hat, hair, look, rr):
    hue = look.get('hue', 0)
    if hat in ('topknot', 'headband', 'taoist', 'woman', 'hood', 'turban', 'fur', 'fisher'):
        d.chord((cx - 1.05 * r, cy - 1.25 * r, cx + 1.05 * r, cy + 0.5 * r), 180, 360, fill=_c(hair))
    if hat == 'topknot':
        d.ellipse((cx - 0.35 * r, cy - 1.75 * r, cx + 0.35 * r, cy - 1.05 * r), fill=_c(hair))
        d.rectangle((cx - 0.38 * r, cy - 1.22 * r, cx + 0.38 * r, cy - 1.08 * r), fill=_c(ink.hsv(hue, 0.6, 0.7)))
    elif hat == 'headband':
        d.ellipse((cx - 0.3 * r, cy - 1.65 * r, cx + 0.3 * r, cy - 1.05 * r), fill=_c(hair))
        d.rectangle((cx - 1.02 * r, cy - 0.78 * r, cx + 1.02 * r, cy - 0.55 * r), fill=_c(SEAL))
        ink.stroke_line(d, [(cx + 0.95 * r, cy - 0.66 * r), (cx + 1.5 * r, cy - 0.2 * r), (cx + 1.7 * r, cy + 0.3 * r)], r * 0.18, _c(SEAL))
    elif hat == 'taoist':
        d.ellipse((cx - 0.4 * r, cy - 1.6 * r, cx + 0.4 * r, cy - 1.0 * r), fill=_c(hair))
        d.polygon([(cx - 0.45 * r, cy - 1.3 * r), (cx, cy - 1.95 * r), (cx + 0.45 * r, cy - 1.3 * r)], fill=_c(GOLD), outline=_c(INK))
        ink.stroke_line(d, [(cx - 0.9 * r, cy - 1.45 * r), (cx + 0.9 * r, cy - 1.55 * r)], r * 0.1, _c((230, 230, 220)), taper=False)
    elif hat == 'woman':
        d.ellipse((cx - 0.8 * r, cy - 1.9 * r, cx - 0.05 * r, cy - 1.05 * r), fill=_c(hair))
        d.ellipse((cx + 0.05 * r, cy - 1.9 * r, cx + 0.8 * r, cy - 1.05 * r), fill=_c(hair))
        ink.stroke_line(d, [(cx - 1.0 * r, cy - 1.7 * r), (cx + 1.1 * r, cy - 1.3 * r)], r * 0.1, _c(GOLD), taper=False)
        d.ellipse((cx + 0.7 * r, cy - 1.55 * r, cx + 1.1 * r, cy - 1.15 * r), fill=_c(ink.hsv(hue, 0.6, 0.95)))
    elif hat == 'hood':
        d.chord((cx - 1.3 * r, cy - 1.5 * r, cx + 1.3 * r, cy + 1.2 * r), 160, 380, fill=_c((60, 56, 50)))
    elif hat == 'turban':
        for k in range(3):
            y = cy - (1.25 - k * 0.22) * r
            d.ellipse((cx - 1.1 * r, y - 0.2 * r, cx + 1.1 * r, y + 0.25 * r), fill=_c(ink.hsv(hue + 20 * k, 0.35, 0.92)), outline=_c(INK))
    elif hat == 'fur':
        d.ellipse((cx - 1.2 * r, cy - 1.6 * r, cx + 1.2 * r, cy - 0.55 * r), fill=_c((150, 110, 70)), outline=_c(INK))
        for k in range(9):
            x = cx - 1.1 * r + k * 0.275 * r
            ink.stroke_line(d, [(x, cy - 0.65 * r), (x + 0.05 * r, cy - 0.4 * r)], r * 0.12, _c((120, 84, 50)))
    elif hat == 'fisher':
        d.polygon([(cx - 1.9 * r, cy - 0.75 * r), (cx, cy - 1.75 * r), (cx + 1.9 * r, cy - 0.75 * r)], fill=_c((196, 160, 90)), outline=_c(INK))
        for k in range(-3, 4):
            ink.stroke_line(d, [(cx, cy - 1.7 * r), (cx + k * 0.55 * r, cy - 0.8 * r)], r * 0.05, _c((150, 120, 60)), taper=False)
    elif hat in ('scholar', 'official'):
        d.chord((cx - 1.05 * r, cy - 1.5 * r, cx + 1.05 * r, cy + 0.3 * r), 180, 360, fill=_c(INK))
        d.rounded_rectangle((cx - 0.75 * r, cy - 1.85 * r, cx + 0.75 * r, cy - 0.9 * r), radius=0.3 * r, fill=_c(INK))
        span = 2.4 if hat == 'official' else 1.5
        for side in (-1, 1):
            d.rounded_rectangle((min(cx + side * 0.6 * r, cx + side * span * r), cy - 1.45 * r,
                                 max(cx + side * 0.6 * r, cx + side * span * r), cy - 1.25 * r), radius=0.08 * r, fill=_c(INK))
    elif hat in ('helmet', 'ironhelmet', 'crown'):
        metal = GOLD if hat in ('helmet', 'crown') else (130, 128, 120)
        d.chord((cx - 1.12 * r, cy - 1.65 * r, cx + 1.12 * r, cy + 0.35 * r), 180, 360, fill=_c(metal), outline=_c(INK), width=max(1, int(r * 0.06)))
        d.rectangle((cx - 1.12 * r, cy - 0.72 * r, cx + 1.12 * r, cy - 0.55 * r), fill=_c(ink.mix(metal, (0, 0, 0), 0.35)))
        if hat == 'crown':
            for k in range(5):
                x = cx - 0.8 * r + k * 0.4 * r
                d.polygon([(x - 0.18 * r, cy - 1.45 * r), (x, cy - 2.0 * r), (x + 0.18 * r, cy - 1.45 * r)], fill=_c(GOLD), outline=_c(INK))
            d.ellipse((cx - 0.15 * r, cy - 1.4 * r, cx + 0.15 * r, cy - 1.1 * r), fill=_c(SEAL))
        else:
            d.rectangle((cx - 0.06 * r, cy - 2.0 * r, cx + 0.06 * r, cy - 1.6 * r), fill=_c(INK))
            tassel = ink.hsv(hue, 0.75, 0.8) if hat == 'helmet' else (170, 40, 30)
            for k in range(6):
                ink.stroke_line(d, [(cx, cy - 2.0 * r), (cx - 0.55 * r + k * 0.22 * r, cy - 1.55 * r)], r * 0.14, _c(tassel))
            for side in (-1, 1):
                d.polygon([(cx + side * 1.1 * r, cy - 0.7 * r), (cx + side * 1.25 * r, cy + 0.4 * r), (cx + side * 0.85 * r, cy + 0.2 * r)],
                          fill=_c(metal), outline=_c(INK))
    elif hat == 'bald':
        for k in range(6):
            x = cx - 0.35 * r + (k % 3) * 0.35 * r
            y = cy - 0.95 * r + (k // 3) * 0.22 * r
            d.ellipse((x - 0.05 * r, y - 0.05 * r, x + 0.05 * r, y + 0.05 * r), fill=_c((120, 80, 60)))


def figure_layer(W, H, look, armoured, name, cx=None, cy=None, r=None):
    """The figure alone (weapon, body, head) on a transparent supersampled canvas."""
    rr = ink.rng('fig' + name)
    img = Image.new('RGBA', (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    r = r or W * 0.155
    cx = cx or W * 0.45
    cy = cy or H * 0.43
    hue = look.get('hue', 0)
    robe = ink.hsv(hue, 0.55, 0.62)[:3]
    weapons.draw(d, look.get('weapon', 'none'), cx, cy, r, W, H, hue)
    draw_body(d, cx, cy + 1.35 * r, r, W, H, robe, armoured, look.get('mark') == 'tattoo')
    draw_head(d, cx, cy, r, look, rr)
    return img


def portrait(look, name, subtitle, stamp, five, enemy=False, armoured=False):
    """A 200 x 260 card picture: parchment, colour wash, weapon, figure, name strip and star seal."""
    w, h = 200, 260
    W, H = w * SS, h * SS
    hue = look.get('hue', 0)
    tone = (242, 222, 170) if five else (234, 224, 198)
    if enemy:
        tone = (214, 208, 196)
    img = ink.paper(W, H, 'p' + name, tone=tone, edge=0.5).convert('RGBA')
    wash_col = ink.hsv(hue, 0.5 if not enemy else 0.25, 0.8 if not enemy else 0.5, 150)
    img.alpha_composite(ink.wash(W, H, name, wash_col, density=0.55, scale=40, blur=10))
    img.alpha_composite(ink.mountains(W, H, name, (70, 80, 80) if not enemy else (40, 40, 48), H * 0.42, H * 0.18, layers=2))
    fig = figure_layer(W, H, look, armoured, name)
    img.alpha_composite(ink.shadowed(fig, radius=6, offset=(4, 5), alpha=90))
    d = ImageDraw.Draw(img)
    # name in a strip on the right, the nickname in red beneath it
    n = len(name)
    size = min(34, int(150 / max(3, n))) * SS
    sub = min(18, int(64 / max(2, len(subtitle)))) * SS if subtitle else 0
    strip_x = W - 26 * SS
    top = 40 * SS
    bottom = top + size * n * 1.02 + (sub * len(subtitle) * 1.02 + 6 * SS if subtitle else 0)
    d.rounded_rectangle((strip_x - size * 0.62, top - 6 * SS, strip_x + size * 0.62, bottom + 6 * SS),
                        radius=6 * SS, fill=(250, 242, 222, 215), outline=(120, 70, 40, 255), width=SS)
    ink.vertical_text(d, strip_x, top, name, font('kai', size), _c(INK), spacing=1.02)
    if subtitle:
        ink.vertical_text(d, strip_x, top + size * n * 1.02 + 6 * SS, subtitle, font('kai', sub), (150, 30, 24, 255), spacing=1.02)
    img = finish(img, w, h)
    if stamp:
        img.alpha_composite(ink.seal(38, stamp, 'seal' + name, color=(SEAL if not enemy else (40, 36, 34))), (6, 186))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w - 1, h - 1), outline=(90, 60, 30, 255), width=2)
    if five:
        d.rectangle((3, 3, w - 4, h - 4), outline=GOLD + (255,), width=2)
    return img


def head(look, name, five, enemy=False, armoured=False):
    """A 120 x 120 round medallion with the same face, for lists, the handbook and rewards."""
    w = h = 120
    W, H = w * SS, h * SS
    hue = look.get('hue', 0)
    bg = Image.new('RGBA', (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(bg)
    ring = GOLD if five else (120, 84, 50)
    d.ellipse((2 * SS, 2 * SS, W - 2 * SS, H - 2 * SS), fill=_c(ring))
    inner = Image.new('RGBA', (W, H), (0, 0, 0, 0))
    inner.alpha_composite(ink.paper(W, H, 'h' + name, tone=(244, 230, 196)))
    inner.alpha_composite(ink.wash(W, H, 'h' + name, ink.hsv(hue, 0.55, 0.85, 200), density=0.7, scale=30, blur=8))
    fig = figure_layer(W, H, look, armoured, name, cx=W * 0.5, cy=H * 0.52, r=W * 0.21)
    inner.alpha_composite(fig)
    mask = Image.new('L', (W, H), 0)
    ImageDraw.Draw(mask).ellipse((8 * SS, 8 * SS, W - 8 * SS, H - 8 * SS), fill=255)
    bg.paste(inner, (0, 0), mask)
    return finish(bg, w, h)


def cutout(look, name, w, h, armoured=False):
    """A story portrait: the figure with a soft ink halo on a transparent ground."""
    W, H = w * SS, h * SS
    img = Image.new('RGBA', (W, H), (0, 0, 0, 0))
    halo = ink.wash(W, H, 'halo' + name, ink.hsv(look.get('hue', 0), 0.35, 0.6, 150), density=0.6, scale=20, blur=12)
    m = Image.new('L', (W, H), 0)
    # kept clear of the sides by more than its blur, so the halo fades out before the picture's edge
    ImageDraw.Draw(m).ellipse((W * 0.14, H * 0.05, W * 0.86, H * 1.3), fill=255)
    m = m.filter(ImageFilter.GaussianBlur(W * 0.05))
    img.paste(halo, (0, 0), m)
    fig = figure_layer(W, H, look, armoured, name, cx=W * 0.5, cy=H * 0.36, r=W * 0.16)
    img.alpha_composite(fig)
    fade = Image.new('L', (W, H), 255)
    fd = ImageDraw.Draw(fade)
    for y in range(int(H * 0.85), H):
        fd.line((0, y, W, y), fill=int(255 * (H - y) / (H * 0.15)))
    a = Image.fromarray(np.minimum(np.asarray(img.split()[3]), np.asarray(fade)))
    img.putalpha(a)
    return finish(img, w, h)


def beast(kind, name, hue):
    """An enemy beast card (tiger, wolf, boar): an ink animal head over the parchment."""
    w, h = 200, 260
    W, H = w * SS, h * SS
    img = ink.paper(W, H, 'b' + name, tone=(214, 208, 196), edge=0.5)
    img.alpha_composite(ink.wash(W, H, name, ink.hsv(hue, 0.3, 0.5, 150), density=0.5, scale=40, blur=10))
    d = ImageDraw.Draw(img)
    cx, cy, r = W * 0.46, H * 0.5, W * 0.3
    fur = {'tiger': (214, 140, 50), 'wolf': (130, 130, 136), 'boar': (96, 70, 52)}[kind]
    if kind == 'tiger':
        d.ellipse((cx - r, cy - 0.9 * r, cx + r, cy + 0.9 * r), fill=_c(fur), outline=_c(INK), width=3 * SS)
        for side in (-1, 1):
            d.ellipse((cx + side * 0.75 * r - 0.25 * r, cy - 1.05 * r, cx + side * 0.75 * r + 0.25 * r, cy - 0.55 * r), fill=_c(fur), outline=_c(INK), width=2 * SS)
            for k in range(3):
                y = cy - 0.5 * r + k * 0.3 * r
                ink.stroke_line(d, [(cx + side * 0.98 * r, y), (cx + side * 0.6 * r, y + 0.1 * r)], 0.1 * r, _c(INK))
        for k in range(3):
            ink.stroke_line(d, [(cx - 0.3 * r + k * 0.3 * r, cy - 0.85 * r), (cx - 0.25 * r + k * 0.25 * r, cy - 0.55 * r)], 0.08 * r, _c(INK))
        draw_text(d, (cx, cy - 0.62 * r), '王', font('kai', 0.4 * r), _c(INK))
        d.ellipse((cx - 0.45 * r, cy + 0.05 * r, cx + 0.45 * r, cy + 0.75 * r), fill=(250, 240, 220, 255))
    elif kind == 'wolf':
        d.polygon([(cx - 0.9 * r, cy - 0.3 * r), (cx - 0.6 * r, cy - 1.2 * r), (cx - 0.25 * r, cy - 0.6 * r), (cx + 0.25 * r, cy - 0.6 * r),
                   (cx + 0.6 * r, cy - 1.2 * r), (cx + 0.9 * r, cy - 0.3 * r), (cx + 0.3 * r, cy + 0.9 * r), (cx - 0.3 * r, cy + 0.9 * r)],
                  fill=_c(fur), outline=_c(INK))
    else:
        d.ellipse((cx - r, cy - 0.8 * r, cx + r, cy + 0.8 * r), fill=_c(fur), outline=_c(INK), width=3 * SS)
        d.ellipse((cx - 0.4 * r, cy + 0.1 * r, cx + 0.4 * r, cy + 0.6 * r), fill=(190, 140, 120, 255), outline=_c(INK))
        for side in (-1, 1):
            ink.stroke_line(d, [(cx + side * 0.35 * r, cy + 0.5 * r), (cx + side * 0.6 * r, cy + 0.2 * r)], 0.1 * r, (250, 245, 230, 255))
    for side in (-1, 1):
        ex = cx + side * 0.35 * r
        d.ellipse((ex - 0.12 * r, cy - 0.3 * r, ex + 0.12 * r, cy - 0.08 * r), fill=(250, 220, 60, 255), outline=_c(INK))
        d.ellipse((ex - 0.04 * r, cy - 0.25 * r, ex + 0.04 * r, cy - 0.12 * r), fill=_c(INK))
    d.ellipse((cx - 0.12 * r, cy + 0.02 * r, cx + 0.12 * r, cy + 0.14 * r), fill=_c(INK))
    n = len(name)
    size = min(34, int(190 / max(3, n))) * SS
    ink.vertical_text(d, W - 26 * SS, 44 * SS, name, font('kai', size), _c(INK), spacing=1.02)
    img = finish(img, w, h)
    img.alpha_composite(ink.seal(38, '兽', 'seal' + name, color=(40, 36, 34)), (6, 186))
    ImageDraw.Draw(img).rectangle((0, 0, w - 1, h - 1), outline=(60, 50, 40, 255), width=2)
    return img
