"""Buttons, icons, panels and frames of the game's screens."""
import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import ink
from ink import GOLD, GOLD_LIGHT, INK, LACQUER, PAPER, SEAL, SS, canvas, draw_text, finish, font

# Text buttons: file stem -> (width, height, label). Each makes "<stem>1.png" and "<stem>2.png".
TEXT_BUTTONS = {
    'ok': (160, 64, '确定'), 'changhero': (130, 60, '换将'), 'heroup': (130, 60, '升级'),
    'qianghua': (130, 60, '强化'), 'zhuangbei': (150, 70, '装备'), 'yinxiong': (150, 70, '英雄'),
    'login': (150, 70, '俸禄'), 'levelup': (150, 70, '礼包'), 'getmoney': (130, 60, '领取'),
    'chongzhi': (130, 60, '充值'), 'zhaomu': (150, 70, '招募'), 'tianbutton': (160, 64, '天罡'),
    'dibutton': (160, 64, '地煞'), 'shangzhen': (130, 60, '上阵'),
}
# Bottom menu: stem -> (glyph, label); six of them share the 640-unit width.
MENU_BUTTONS = {'home': ('家', '首页'), 'group': ('阵', '布阵'), 'hero': ('将', '英雄'),
                'war': ('战', '征战'), 'tujian': ('鉴', '图鉴'), 'store': ('募', '招募')}
SLOT_KINDS = {3: '兵', 4: '盔', 5: '甲', 6: '靴', 7: '饰', 8: '骑'}


# The level rewards show "getmoney2.png" on a gift that can be claimed and "getmoney1.png" on one
# that cannot yet (and as the pressed look of an open one), so their "1" is the greyed picture.
GREYED_FIRST = {'getmoney'}


def text_button(stem, pressed):
    w, h, label = TEXT_BUTTONS[stem]
    if stem in GREYED_FIRST and not pressed:
        return ink.label_button(w, h, label, stem, pressed=True, fill=(96, 90, 84), color=(200, 192, 176))
    if stem in GREYED_FIRST:
        return ink.label_button(w, h, label, stem)
    return ink.label_button(w, h, label, stem, pressed=pressed)


def menu_button(stem, selected):
    glyph, label = MENU_BUTTONS[stem]
    w = h = 100
    fill = ink.mix(LACQUER, (200, 60, 40), 0.35) if selected else LACQUER
    img, (x0, y0, x1, y1) = ink.plaque(w, h, 'menu' + stem, fill=fill, radius=0.18, pressed=selected)
    d = ImageDraw.Draw(img)
    cx = (x0 + x1) / 2
    draw_text(d, (cx, y0 + (y1 - y0) * 0.40), glyph, font('kai', 50), GOLD_LIGHT + (255,), stroke=1,
              stroke_fill=(70, 20, 10, 255))
    draw_text(d, (cx, y0 + (y1 - y0) * 0.82), label, font('kai', 20), (250, 236, 210, 255))
    return img


def plain_button(w, h, name, pressed, inset):
    img, _ = ink.plaque(w, h, name, pressed=pressed, inset=inset)
    return img


def speed_button(step):
    # the battle centres it at (40, 30): 76 x 52 keeps the whole plate on the screen
    return ink.label_button(76, 52, '速×%d' % step, 'speed%d' % step, fill=(40, 60, 70))


def close_button(pressed):
    w = h = 64
    img, d = canvas(w, h)
    s = SS
    col = ink.mix(SEAL, (0, 0, 0), 0.3) if pressed else SEAL
    d.ellipse((2 * s, 4 * s, 62 * s, 64 * s - 1), fill=(0, 0, 0, 80))
    d.ellipse((2 * s, 2 * s, 60 * s, 60 * s), fill=GOLD + (255,))
    d.ellipse((6 * s, 6 * s, 56 * s, 56 * s), fill=col + (255,))
    white = (250, 236, 220, 255)
    ink.stroke_line(d, [(19 * s, 19 * s), (31 * s, 31 * s), (43 * s, 43 * s)], 7 * s, white)
    ink.stroke_line(d, [(43 * s, 19 * s), (31 * s, 31 * s), (19 * s, 43 * s)], 7 * s, white)
    return finish(img, w, h)


def city_button(pressed):
    w, h = 150, 56
    img, d = canvas(w, h)
    s = SS
    tone = ink.mix(PAPER, (150, 120, 80), 0.35 if pressed else 0.0)
    d.rounded_rectangle((2 * s, 4 * s, 148 * s, 56 * s - 1), radius=10 * s, fill=(40, 20, 10, 90))
    d.rounded_rectangle((0, 0, 146 * s, 52 * s), radius=10 * s, fill=(60, 40, 25, 255))
    d.rounded_rectangle((3 * s, 3 * s, 143 * s, 49 * s), radius=8 * s, fill=tone + (255,))
    d.rounded_rectangle((7 * s, 7 * s, 139 * s, 45 * s), radius=6 * s, outline=(150, 40, 30, 255), width=2 * s)
    return finish(img, w, h)


def slot_button(cat):
    """Equipment slot of the hero page: a category strip on the left and a window 10 units right of centre."""
    w, h = 124, 104
    img, d = canvas(w, h)
    s = SS
    d.rounded_rectangle((0, 0, w * s - 1, h * s - 1), radius=10 * s, fill=(70, 40, 20, 255))
    d.rounded_rectangle((3 * s, 3 * s, w * s - 3 * s, h * s - 3 * s), radius=8 * s, fill=(232, 214, 172, 255))
    d.rectangle((3 * s, 3 * s, 22 * s, h * s - 3 * s), fill=LACQUER + (255,))
    draw_text(d, (12.5 * s, h * s / 2), SLOT_KINDS[cat], font('kai', 18 * s), GOLD_LIGHT + (255,))
    d.rounded_rectangle((26 * s, 6 * s, (w - 6) * s, (h - 6) * s), radius=6 * s, outline=(150, 110, 60, 255), width=2 * s)
    return finish(img, w, h)


def add_slot():
    """Empty formation slot, the footprint of a card at scale 0.7."""
    w, h = 140, 182
    img, d = canvas(w, h)
    s = SS
    d.rounded_rectangle((2 * s, 2 * s, (w - 2) * s, (h - 2) * s), radius=12 * s, fill=(236, 222, 186, 150))
    d.rounded_rectangle((4 * s, 4 * s, (w - 4) * s, (h - 4) * s), radius=12 * s, outline=(120, 80, 40, 230), width=3 * s)
    c = (w * s / 2, h * s / 2)
    ink.stroke_line(d, [(c[0], c[1] - 30 * s), (c[0], c[1] + 30 * s)], 10 * s, SEAL + (230,))
    ink.stroke_line(d, [(c[0] - 30 * s, c[1]), (c[0] + 30 * s, c[1])], 10 * s, SEAL + (230,))
    draw_text(d, (c[0], (h - 22) * s), '上阵', font('kai', 22 * s), (90, 50, 20, 255))
    return finish(img, w, h)


def add_button():
    """An empty equipment slot (100 x 100)."""
    w = h = 100
    img, d = canvas(w, h)
    s = SS
    d.rounded_rectangle((3 * s, 3 * s, 97 * s, 97 * s), radius=12 * s, fill=(236, 222, 186, 200),
                        outline=(120, 80, 40, 255), width=3 * s)
    ink.stroke_line(d, [(50 * s, 28 * s), (50 * s, 72 * s)], 8 * s, (150, 110, 60, 255), taper=False)
    ink.stroke_line(d, [(28 * s, 50 * s), (72 * s, 50 * s)], 8 * s, (150, 110, 60, 255), taper=False)
    return finish(img, w, h)


def _gilt_frame(w, h, gold, radius, window):
    """Rim, bright band, rim and a transparent window of the given inset; returns the canvas."""
    img, d = canvas(w, h)
    s = SS
    rim = (GOLD if gold else (80, 52, 30)) + (255,)
    band = (GOLD_LIGHT if gold else (155, 115, 68)) + (255,)
    d.rounded_rectangle((0, 0, w * s - 1, h * s - 1), radius=radius * s, fill=rim)
    d.rounded_rectangle((4 * s, 4 * s, (w - 4) * s, (h - 4) * s), radius=(radius - 3) * s, fill=band)
    d.rounded_rectangle((7 * s, 7 * s, (w - 7) * s, (h - 7) * s), radius=(radius - 5) * s, fill=rim)
    d.rounded_rectangle((window * s, window * s, (w - window) * s, (h - window) * s), radius=max(0, radius - 8) * s,
                        fill=(0, 0, 0, 0))
    return img, d, band


def head_frame(gold):
    """A round frame over or behind a 120 x 120 head medallion (lists, the handbook and rewards).
    Round like the heads it holds, so that on the result screen it curves away from the OK button
    just below it instead of facing it with a straight edge."""
    w = h = 132
    img, d = canvas(w, h)
    s = SS
    c = w * s / 2
    rim = (GOLD if gold else (80, 52, 30)) + (255,)
    band = (GOLD_LIGHT if gold else (155, 115, 68)) + (255,)

    def disc(r, fill):
        d.ellipse((c - r * s, c - r * s, c + r * s, c + r * s), fill=fill)
    disc(65.5, rim)
    disc(63, band)
    disc(59.5, rim)
    disc(57, (0, 0, 0, 0))
    bead = (SEAL if gold else INK) + (255,)
    for a in range(45, 360, 90):
        x, y = c + 61.2 * s * np.cos(np.radians(a)), c + 61.2 * s * np.sin(np.radians(a))
        d.ellipse((x - 3.4 * s, y - 3.4 * s, x + 3.4 * s, y + 3.4 * s), fill=bead)
    return finish(img, w, h)


def card_frame(gold):
    """Frame over or behind a card picture (200 x 260); slightly larger so its rim shows either way."""
    w, h = 216, 276
    img, d, band = _gilt_frame(w, h, gold, 14, 12)
    s = SS
    corner = (SEAL if gold else (40, 26, 16)) + (255,)
    for cx, cy in ((14, 14), (w - 14, 14), (14, h - 14), (w - 14, h - 14)):
        d.regular_polygon((cx * s, cy * s, 9 * s), 4, rotation=45, fill=corner)
        d.regular_polygon((cx * s, cy * s, 4 * s), 4, rotation=45, fill=band)
    if gold:
        for x in range(40, w - 40, 24):
            d.ellipse(((x - 2) * s, 4.5 * s, (x + 2) * s, 6.5 * s), fill=SEAL + (255,))
            d.ellipse(((x - 2) * s, (h - 6.5) * s, (x + 2) * s, (h - 4.5) * s), fill=SEAL + (255,))
    return finish(img, w, h)


def night_paper(w, h, name):
    """Indigo-dyed paper with faint cloud scrolls: the ground of pages that write yellow and white."""
    base = ink.paper(w, h, name, tone=(44, 48, 70), edge=0.25, fibers=False)
    clouds = ink.wash(w, h, name + 'clouds', (90, 96, 130, 120), density=0.35, scale=30, blur=8)
    base.alpha_composite(clouds)
    return base


def panel(w, h, name, title=None, tone=PAPER, dark=False):
    """A mounted scroll: parchment (or indigo paper under a parchment header) on a brocade border
    with wooden rollers at top and bottom."""
    img = Image.new('RGBA', (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    roller = 22
    if dark:
        body = night_paper(w - 24, h - 2 * roller, name)
        header = ink.paper(w - 24, 120, name + 'header', tone=tone)
        body.paste(header, (0, 0))
        ImageDraw.Draw(body).line((0, 120, w - 24, 120), fill=GOLD + (255,), width=3)
    else:
        body = ink.paper(w - 24, h - 2 * roller, name, tone=tone)
    # a full-width scroll is mounted edge to edge, so the page beneath does not show at its sides
    edge = 0 if w >= 640 else 6
    d.rectangle((edge, roller - 4, w - 1 - edge, h - roller + 3), fill=(96, 40, 30, 255))
    d.rectangle((edge + 3, roller - 1, w - 4 - edge, h - roller), fill=(150, 70, 46, 255))
    img.paste(body, (12, roller))
    d = ImageDraw.Draw(img)
    for y in (2, h - roller - 2):
        d.rounded_rectangle((0, y, w - 1, y + roller), radius=roller // 2, fill=(70, 42, 24, 255))
        d.rounded_rectangle((3, y + 4, w - 4, y + roller // 2), radius=6, fill=(120, 80, 50, 255))
        d.ellipse((0, y - 2, roller + 4, y + roller + 2), fill=GOLD + (255,))
        d.ellipse((w - roller - 5, y - 2, w - 1, y + roller + 2), fill=GOLD + (255,))
    if title:
        f = font('kai', 40)
        draw_text(d, (w // 2, roller + 34), title, f, INK + (255,))
        sw = ink.text_size(title, f)[0]
        d.line((w // 2 - sw // 2 - 40, roller + 62, w // 2 + sw // 2 + 40, roller + 62), fill=(140, 30, 24, 200), width=2)
    return img


# Tall enough for a 20:9 screen (640 x 1422 units): the pages centre these pictures on the window.
SCRIM_HEIGHT = 1440
SCRIM = (22, 16, 12, 130)


def page_panel(w, h, name, title=None, tone=PAPER, dark=False):
    """A full-width scroll over an ink veil that reaches the top and bottom of the tallest screen,
    so that on a screen taller than the scroll the page beneath shows dimmed, as under a pop-up,
    rather than as loose background and buttons that look live."""
    img = Image.new('RGBA', (w, SCRIM_HEIGHT), SCRIM)
    img.alpha_composite(panel(w, h, name, title, tone, dark), (0, (SCRIM_HEIGHT - h) // 2))
    return img


def cell_row(w, h, name):
    """A list row: a strip of paper with a brush-drawn border and margins so stacked rows stay apart."""
    img = Image.new('RGBA', (w, h), (0, 0, 0, 0))
    strip = ink.paper(w - 16, h - 12, name, tone=(240, 228, 196), edge=0.5)
    img.paste(strip, (8, 6))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((8, 6, w - 9, h - 7), radius=8, outline=(120, 70, 40, 255), width=3)
    d.rounded_rectangle((14, 12, w - 15, h - 13), radius=6, outline=(180, 120, 70, 160), width=1)
    return img


def bar(w, h, color, name, frame=False):
    img, d = canvas(w, h)
    s = SS
    if frame:
        d.rounded_rectangle((0, 0, w * s - 1, h * s - 1), radius=h * s / 2, fill=(50, 30, 18, 255))
        d.rounded_rectangle((3 * s, 3 * s, (w - 3) * s, (h - 3) * s), radius=(h - 6) * s / 2, fill=(236, 224, 196, 255))
    else:
        top = ink.mix(color, (255, 255, 255), 0.35)
        for y in range(h * s):
            t = y / (h * s)
            c = ink.mix(top, color, min(1.0, t * 1.6))
            d.line((0, y, w * s, y), fill=c + (255,))
        m = Image.new('L', (w * s, h * s), 0)
        ImageDraw.Draw(m).rounded_rectangle((0, 0, w * s - 1, h * s - 1), radius=h * s / 2, fill=255)
        img.putalpha(m)
    return finish(img, w, h)


def icon(kind, size):
    img, d = canvas(size, size)
    s = size * SS
    if kind == 'heart':
        c = (196, 36, 40, 255)
        d.ellipse((s * .08, s * .14, s * .54, s * .58), fill=c)
        d.ellipse((s * .46, s * .14, s * .92, s * .58), fill=c)
        d.polygon([(s * .11, s * .45), (s * .89, s * .45), (s * .5, s * .92)], fill=c)
        d.ellipse((s * .2, s * .22, s * .36, s * .36), fill=(255, 200, 190, 200))
    elif kind == 'sword':
        ink.stroke_line(d, [(s * .2, s * .82), (s * .82, s * .18)], s * .12, (200, 204, 214, 255), taper=False)
        d.line((s * .2, s * .82, s * .82, s * .18), fill=(90, 96, 110, 255), width=max(1, int(s * .03)))
        ink.stroke_line(d, [(s * .2, s * .55), (s * .45, s * .8)], s * .1, GOLD + (255,), taper=False)
        ink.stroke_line(d, [(s * .08, s * .92), (s * .26, s * .74)], s * .1, (100, 50, 30, 255), taper=False)
    elif kind in ('shield', 'magic'):
        c = (70, 100, 150, 255) if kind == 'shield' else (120, 60, 160, 255)
        pts = [(s * .5, s * .06), (s * .9, s * .2), (s * .84, s * .62), (s * .5, s * .94), (s * .16, s * .62), (s * .1, s * .2)]
        d.polygon(pts, fill=GOLD + (255,))
        inner = [(x * .8 + s * .1, y * .8 + s * .1) for x, y in pts]
        d.polygon(inner, fill=c)
        if kind == 'magic':
            d.regular_polygon((s * .5, s * .5, s * .2), 5, fill=(250, 230, 140, 255))
        else:
            d.line((s * .5, s * .2, s * .5, s * .82), fill=(220, 230, 250, 255), width=max(1, int(s * .06)))
    elif kind == 'star':
        d.regular_polygon((s * .5, s * .54, s * .48), 5, fill=(120, 70, 10, 255))
        d.polygon(ink.star_points(s * .5, s * .52, s * .46), fill=GOLD_LIGHT + (255,), outline=(150, 90, 20, 255))
    return finish(img, size, size)


def ingot(w, h, gold):
    """A yuanbao ingot: gold for the premium currency, silver for silver."""
    img, d = canvas(w, h)
    s = SS
    body = (230, 176, 50) if gold else (200, 204, 212)
    dark = (150, 100, 20) if gold else (110, 116, 130)
    light = (255, 236, 150) if gold else (250, 252, 255)
    W, H = w * s, h * s
    d.ellipse((W * .02, H * .38, W * .98, H * .98), fill=dark + (255,))
    d.ellipse((W * .05, H * .36, W * .95, H * .92), fill=body + (255,))
    d.ellipse((W * .28, H * .08, W * .72, H * .62), fill=dark + (255,))
    d.ellipse((W * .3, H * .1, W * .7, H * .58), fill=body + (255,))
    d.ellipse((W * .38, H * .16, W * .52, H * .32), fill=light + (220,))
    d.ellipse((W * .1, H * .44, W * .28, H * .6), fill=light + (180,))
    return finish(img, w, h)


def round_plaque_with(inner_img, name, pressed=False):
    w = h = 100
    img, d = canvas(w, h)
    s = SS
    off = 3 if pressed else 0
    d.ellipse((4 * s, 6 * s, 98 * s, 100 * s - 1), fill=(0, 0, 0, 80))
    d.ellipse(((2 + off) * s, (2 + off) * s, (96) * s, (96) * s), fill=GOLD + (255,))
    fill = ink.mix(LACQUER, (0, 0, 0), 0.3) if pressed else LACQUER
    d.ellipse(((7 + off) * s, (7 + off) * s, 91 * s, 91 * s), fill=fill + (255,))
    img = finish(img, w, h)
    iw, ih = inner_img.size
    img.alpha_composite(inner_img, ((w - iw) // 2 + off // 2, (h - ih) // 2 + off // 2))
    return img


def coin_pile(size):
    img = Image.new('RGBA', (size, size), (0, 0, 0, 0))
    for k, (x, y) in enumerate(((10, 50), (48, 52), (28, 30), (60, 24))):
        ing = ingot(40, 30, gold=False)
        img.alpha_composite(ing, (int(x * size / 100), int(y * size / 100)))
    return img


def price_coin():
    """The price mark of a store pack: a copper cash coin at the left of a wider picture, so that
    the price the store centres 50 units to the right of the picture's centre starts after it
    (the longest, "300元", reaches 42 units left of its centre: 22 units clear of the coin)."""
    w, h = 84, 36
    img, d = canvas(w, h)
    s = SS
    r, cx, cy = 14, 16, h / 2
    d.ellipse(((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s), fill=(120, 70, 24, 255))
    d.ellipse(((cx - r + 2) * s, (cy - r + 2) * s, (cx + r - 2) * s, (cy + r - 2) * s), fill=(196, 134, 52, 255))
    d.ellipse(((cx - r + 5) * s, (cy - r + 5) * s, (cx + r - 5) * s, (cy + r - 5) * s), outline=(130, 80, 28, 255), width=s)
    d.rectangle(((cx - 4) * s, (cy - 4) * s, (cx + 4) * s, (cy + 4) * s), fill=(0, 0, 0, 0), outline=(110, 62, 20, 255), width=s)
    return finish(img, w, h)


def coins_bar():
    """The shop's premium balance bar. The shop centres the picture 50 units left of the middle and
    the balance 20 units right of that, so the bar is drawn off-centre in a wider picture: it runs
    from 200 units left of the picture's centre (the ingot there) to 150 right of it, short of the
    store button beside it, and holds a ten-digit balance at size 48 after the ingot."""
    w, h = 400, 72
    bar = 350
    img, d = canvas(w, h)
    s = SS
    d.rounded_rectangle((0, 6 * s, bar * s - 1, (h - 6) * s), radius=30 * s, fill=(60, 30, 20, 220))
    d.rounded_rectangle((4 * s, 10 * s, (bar - 4) * s, (h - 10) * s), radius=26 * s, outline=GOLD + (255,), width=2 * s)
    img = finish(img, w, h)
    img.alpha_composite(ingot(62, 46, True), (12, 13))
    return img


def level_plate():
    w, h = 220, 100
    img, d = canvas(w, h)
    s = SS
    d.rounded_rectangle((0, 0, w * s - 1, h * s - 1), radius=46 * s, fill=GOLD + (255,))
    d.rounded_rectangle((5 * s, 5 * s, (w - 5) * s, (h - 5) * s), radius=42 * s, fill=LACQUER + (255,))
    d.ellipse((8 * s, 8 * s, 92 * s, 92 * s), fill=SEAL + (255,), outline=GOLD_LIGHT + (255,), width=3 * s)
    draw_text(d, (50 * s, 50 * s), '级', font('kai', 54 * s), (250, 236, 220, 255))
    return finish(img, w, h)


def name_plate():
    w, h = 360, 70
    img, d = canvas(w, h)
    s = SS
    pts = [(0, h * s / 2), (30 * s, 0), ((w - 30) * s, 0), (w * s - 1, h * s / 2), ((w - 30) * s, h * s - 1), (30 * s, h * s - 1)]
    d.polygon(pts, fill=GOLD + (255,))
    inner = [(x * 0.96 + w * s * 0.02, y * 0.84 + h * s * 0.08) for x, y in pts]
    d.polygon(inner, fill=(244, 230, 196, 255))
    return finish(img, w, h)


def ink_bar():
    """A dry-brush stroke under a section title."""
    w, h = 260, 56
    r = ink.rng('inkbar')
    img, d = canvas(w, h)
    s = SS
    for k in range(7):
        y = (30 + r.normal(0, 4)) * s
        pts = [(x * s, y + r.normal(0, 1.5) * s) for x in np.linspace(8, 250 - r.uniform(0, 50), 12)]
        ink.stroke_line(d, pts, r.uniform(4, 9) * s, (150, 40, 30, int(r.uniform(60, 140))))
    return finish(img, w, h)


def info_sheet():
    """Ground of the hero details sheet (640 x 1920): yellow and white text sit on it."""
    w, h = 640, 1920
    img = night_paper(w, h, 'infosheet')
    d = ImageDraw.Draw(img)
    d.rectangle((6, 6, w - 7, h - 7), outline=GOLD + (200,), width=2)
    # a rule above each section title of HeroInfoLayer_1.json (sheet y 1236, 950 and 440)
    for y in (684, 970, 1480):
        d.line((30, y, w - 30, y), fill=GOLD + (120,), width=1)
    return img


def card_shadow():
    w, h = 440, 560
    img = Image.new('RGBA', (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((20, 20, w - 20, h - 20), radius=24, fill=(40, 20, 10, 120))
    return img.filter(ImageFilter.GaussianBlur(10))


def tip_bg():
    """The fading notice's plate: opaque ink (its red and white words need a dark ground, and the
    fade already lets the page through) in a soft dark halo that quiets a busy page around it."""
    pw, ph, m = 560, 90, 24
    w, h = pw + 2 * m, ph + 2 * m
    img, d = canvas(w, h)
    s = SS
    d.rounded_rectangle(((m - 6) * s, (m - 6) * s, (w - m + 6) * s, (h - m + 6) * s), radius=26 * s, fill=(10, 8, 8, 150))
    img = img.filter(ImageFilter.GaussianBlur(8 * s))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((m * s, m * s, (w - m) * s - 1, (h - m) * s - 1), radius=20 * s, fill=(26, 22, 24, 255))
    d.rounded_rectangle(((m + 5) * s, (m + 5) * s, (w - m - 5) * s, (h - m - 5) * s), radius=16 * s, outline=GOLD + (230,), width=3 * s)
    return finish(img, w, h)


def fail_seal():
    """The defeat line of the result: written upright in the brush face like the victory's two
    lines of rewards (and centred where they stand), with a brush rule between, rather than a
    turned rubber stamp that would speak another language than the victory beside it."""
    w, h = 360, 240
    img, d = canvas(w, h)
    s = SS
    draw_text(d, (w * s / 2, 92 * s), '战败', font('kai', 96 * s), SEAL + (255,))
    img = ink.erode(finish(img, w, h), 'fail', 0.06)
    d = ImageDraw.Draw(img)
    r = ink.rng('fail-rule')
    ink.stroke_line(d, [(x, 158 + r.normal(0, 0.8)) for x in np.linspace(70, 290, 9)], 4, (140, 30, 24, 200), taper=False)
    draw_text(d, (w / 2, 194), '胜败乃兵家常事', font('kai', 32), (90, 40, 30, 255))
    return img


def flag():
    w, h = 56, 72
    img, d = canvas(w, h)
    s = SS
    d.line((8 * s, 4 * s, 8 * s, 70 * s), fill=(70, 40, 20, 255), width=3 * s)
    d.polygon([(9 * s, 6 * s), (52 * s, 12 * s), (44 * s, 26 * s), (54 * s, 40 * s), (9 * s, 38 * s)], fill=SEAL + (255,))
    draw_text(d, (28 * s, 23 * s), '义', font('kai', 24 * s), GOLD_LIGHT + (255,))
    return finish(img, w, h)


def tile_plate():
    w, h = 140, 40
    img, d = canvas(w, h)
    s = SS
    d.rounded_rectangle((0, 0, w * s - 1, h * s - 1), radius=8 * s, fill=(70, 44, 26, 230))
    d.rounded_rectangle((3 * s, 3 * s, (w - 3) * s, (h - 3) * s), radius=6 * s, fill=(238, 224, 190, 255))
    return finish(img, w, h)


def fort():
    """A walled town of the conquest maps, drawn in the middle of a canvas large enough that the
    widget's touch area also covers the name plate the game hangs 40 units below its centre."""
    w, h = 140, 120
    img, d = canvas(w, h)
    s = SS

    def r(x0, y0, x1, y1):  # the town's own 96 x 76 coordinates, centred on the canvas
        return ((x0 + 22) * s, (y0 + 22) * s, (x1 + 22) * s, (y1 + 22) * s)

    def p(pts):
        return [((x + 22) * s, (y + 22) * s) for x, y in pts]

    wall = (126, 116, 104, 255)
    out = INK + (255,)
    d.rectangle(r(26, 40, 94, 70), fill=wall, outline=out, width=2 * s)
    for x in range(28, 92, 10):
        d.rectangle(r(x, 34, x + 6, 41), fill=wall, outline=out, width=1 * s)
    d.rectangle(r(60, 26, 84, 40), fill=(150, 60, 40, 255), outline=out, width=1 * s)
    d.polygon(p([(56, 27), (72, 16), (88, 27)]), fill=(80, 40, 30, 255), outline=out)
    # the gate tower
    d.rectangle(r(2, 30, 34, 74), fill=wall, outline=out, width=2 * s)
    d.rounded_rectangle(r(10, 52, 26, 74), radius=8 * s, fill=out)
    d.rectangle(r(4, 16, 32, 30), fill=(170, 60, 40, 255), outline=out, width=1 * s)
    d.polygon(p([(0, 17), (18, 2), (36, 17)]), fill=LACQUER + (255,), outline=out)
    return finish(img, w, h)


def dialogue_box():
    w, h = 640, 280
    img = Image.new('RGBA', (w, h), (0, 0, 0, 0))
    body = ink.paper(w - 20, h - 20, 'chat', tone=(240, 228, 198))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=18, fill=(60, 30, 20, 255))
    d.rounded_rectangle((4, 4, w - 5, h - 5), radius=15, fill=GOLD + (255,))
    mask = Image.new('L', body.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, body.size[0] - 1, body.size[1] - 1), radius=12, fill=255)
    img.paste(body, (10, 10), mask)
    return img


def label_text(w, h, text, name):
    return ink.label_button(w, h, text, name)


def silver_plaque(pressed):
    return round_plaque_with(ingot(66, 50, gold=False), 'silver', pressed)


def gold_plaque():
    return round_plaque_with(ingot(66, 50, gold=True), 'gold')


def lock_seal():
    """A locked city's seal: a dark red square stamp with 封 (sealed) that hangs on its plate."""
    img = ink.seal(44, '封', 'lock', color=(110, 26, 22, 255))
    return ink.shadowed(img, radius=2, offset=(1, 2), alpha=120)


def won_seal():
    """A won stage's round red stamp with 胜 (won), slightly turned like a hand-set seal."""
    img = ink.seal(64, '胜', 'won', round_=True).rotate(-12, resample=Image.BICUBIC)
    return img


def pointer():
    """The pointer that shows where to go next: a gold-rimmed vermilion arrow pointing down."""
    w, h = 44, 56
    img, d = canvas(w, h)
    s = SS
    body = [(14 * s, 2 * s), (30 * s, 2 * s), (30 * s, 26 * s), (42 * s, 26 * s), (22 * s, 54 * s), (2 * s, 26 * s), (14 * s, 26 * s)]
    d.polygon(body, fill=GOLD + (255,))
    inner = [(17 * s, 5 * s), (27 * s, 5 * s), (27 * s, 29 * s), (35 * s, 29 * s), (22 * s, 48 * s), (9 * s, 29 * s), (17 * s, 29 * s)]
    d.polygon(inner, fill=SEAL + (255,))
    return ink.shadowed(finish(img, w, h), radius=2, offset=(1, 2), alpha=110)


def pointer_right():
    """The pointer turned to point right, for a button with no room above it."""
    return pointer().rotate(90, expand=True)


def red_dot():
    """The badge of a button with something to claim: a bright red dot in a white ring."""
    size = 24
    img, d = canvas(size, size)
    s = SS
    d.ellipse((1 * s, 1 * s, 23 * s, 23 * s), fill=(255, 250, 240, 255))
    d.ellipse((4 * s, 4 * s, 20 * s, 20 * s), fill=(226, 30, 24, 255))
    d.ellipse((7 * s, 6 * s, 12 * s, 10 * s), fill=(255, 150, 140, 200))
    return finish(img, size, size)


def win_headline():
    """The victory line of the result, as strong as the defeat's: 大捷 in the brush face."""
    w, h = 300, 96
    img, d = canvas(w, h)
    s = SS
    draw_text(d, (w * s / 2, h * s / 2), '大捷', font('kai', 80 * s), SEAL + (255,), stroke=2 * s, stroke_fill=GOLD + (255,))
    return ink.erode(finish(img, w, h), 'win', 0.04)


def page_dot(current):
    """A dot of the hero page's page row: filled for the page shown, hollow for the others."""
    size = 16
    img, d = canvas(size, size)
    s = SS
    if current:
        d.ellipse((1 * s, 1 * s, 15 * s, 15 * s), fill=SEAL + (255,), outline=GOLD + (255,), width=2 * s)
    else:
        d.ellipse((2 * s, 2 * s, 14 * s, 14 * s), fill=(236, 222, 186, 200), outline=(120, 80, 40, 230), width=2 * s)
    return finish(img, size, size)
