"""Equipment pictures (96 x 96): the item on a round ground tinted by its star count."""
import numpy as np
from PIL import Image, ImageDraw

import ink
import weapons
from ink import GOLD, GOLD_LIGHT, INK, SEAL, SS, canvas, draw_text, finish, font

STAR_RIMS = {0: (150, 140, 120), 1: (120, 100, 80), 2: (70, 130, 90), 3: (60, 110, 170), 4: (140, 70, 170), 5: GOLD}
SLOT_NAMES = {3: '兵', 4: '盔', 5: '甲', 6: '靴', 7: '饰', 8: '骑'}
OUT = INK + (255,)


def _c(col, a=255):
    return tuple(col[:3]) + (a,)


def item(rec):
    w = h = 96
    img, d = canvas(w, h)
    S = w * SS
    star = rec.get('star', 0)
    look = rec.get('look', {})
    shape = look.get('shape', 'slot')
    hue = look.get('hue', 0)
    rim = STAR_RIMS.get(star, STAR_RIMS[1])
    if shape == 'slot':
        d.ellipse((6 * SS, 6 * SS, S - 6 * SS, S - 6 * SS), fill=(236, 222, 186, 150), outline=(150, 130, 100, 220), width=3 * SS)
        draw_text(d, (S / 2, S / 2), SLOT_NAMES[rec['type'] // 100], font('kai', 50 * SS), (150, 130, 100, 200))
        return finish(img, w, h)
    d.ellipse((3 * SS, 3 * SS, S - 3 * SS, S - 3 * SS), fill=_c(rim))
    d.ellipse((8 * SS, 8 * SS, S - 8 * SS, S - 8 * SS), fill=(242, 230, 200, 255))
    body = Image.new('RGBA', (S, S), (0, 0, 0, 0))
    bd = ImageDraw.Draw(body)
    r = S * 0.13
    col = ink.hsv(hue, 0.55, 0.75)
    if shape in weapons_shapes:
        weapons.draw(bd, shape, S * 0.5, S * 0.72, r * 0.9, S, S, hue, p0=(S * 0.74, S * 0.8), p1=(S * 0.3, S * 0.2))
    else:
        draw_gear(bd, shape, S, col, star)
    img.alpha_composite(body)
    d2 = ImageDraw.Draw(img)
    for k in range(star):
        x = S / 2 + (k - (star - 1) / 2) * 14 * SS
        d2.polygon(ink.star_points(x, S - 12 * SS, 7 * SS), fill=GOLD_LIGHT + (255,), outline=(120, 70, 10, 255))
    return finish(img, w, h)


weapons_shapes = {'saber', 'staff', 'dagger', 'spear', 'whip', 'mace', 'guandao', 'sword', 'halberd'}


def draw_gear(d, shape, S, col, star):
    c = S / 2
    dark = ink.mix(col, (0, 0, 0), 0.4)
    metal = (170, 166, 156) if star < 4 else GOLD
    if shape in ('hat', 'helmet', 'crown'):
        if shape == 'hat':
            d.polygon([(c - S * .36, c + S * .08), (c, c - S * .26), (c + S * .36, c + S * .08)], fill=(196, 160, 90, 255), outline=OUT)
            d.ellipse((c - S * .4, c, c + S * .4, c + S * .16), fill=(170, 130, 70, 255), outline=OUT)
        else:
            m = GOLD if shape == 'crown' else metal
            d.chord((c - S * .28, c - S * .3, c + S * .28, c + S * .26), 180, 360, fill=_c(m), outline=OUT, width=2)
            d.rectangle((c - S * .3, c - S * .02, c + S * .3, c + S * .06), fill=_c(dark), outline=OUT)
            if shape == 'crown':
                for k in range(5):
                    x = c - S * .22 + k * S * .11
                    d.polygon([(x - S * .04, c - S * .2), (x, c - S * .34), (x + S * .04, c - S * .2)], fill=GOLD + (255,), outline=OUT)
            else:
                for k in range(5):
                    ink.stroke_line(d, [(c, c - S * .3), (c - S * .15 + k * S * .075, c - S * .18)], S * .04, _c(col))
    elif shape in ('robe', 'armor'):
        pts = [(c - S * .12, c - S * .28), (c + S * .12, c - S * .28), (c + S * .32, c - S * .16), (c + S * .26, c + S * .28),
               (c - S * .26, c + S * .28), (c - S * .32, c - S * .16)]
        d.polygon(pts, fill=_c(col if shape == 'robe' else metal), outline=OUT)
        if shape == 'armor':
            for y in np.arange(c - S * .12, c + S * .26, S * .07):
                for x in np.arange(c - S * .22, c + S * .22, S * .08):
                    d.arc((x - S * .04, y - S * .03, x + S * .04, y + S * .035), 0, 180, fill=_c(dark), width=2)
        d.line((c - S * .1, c - S * .28, c + S * .05, c - S * .05), fill=_c(ink.mix(col, (255, 255, 255), 0.4)), width=int(S * .04))
    elif shape in ('shoe', 'boot', 'talisman'):
        if shape == 'talisman':
            for k in range(2):
                x = c - S * .14 + k * S * .28
                d.rectangle((x - S * .1, c - S * .28, x + S * .1, c + S * .22), fill=(236, 200, 80, 255), outline=OUT)
                ink.stroke_line(d, [(x, c - S * .22), (x - S * .04, c - S * .02), (x + S * .04, c + S * .06), (x, c + S * .18)], S * .03, SEAL + (255,))
        else:
            top = c - (S * .28 if shape == 'boot' else S * .04)
            d.polygon([(c - S * .14, top), (c + S * .06, top), (c + S * .06, c + S * .1), (c + S * .3, c + S * .16),
                       (c + S * .3, c + S * .26), (c - S * .18, c + S * .26)], fill=_c(col if shape == 'boot' else (190, 160, 100)), outline=OUT)
    elif shape in ('amulet', 'jade', 'mirror', 'pearl', 'coin', 'tablet', 'token', 'book'):
        if shape == 'jade':
            d.ellipse((c - S * .24, c - S * .24, c + S * .24, c + S * .24), fill=(110, 170, 130, 255), outline=OUT, width=2)
            d.ellipse((c - S * .08, c - S * .08, c + S * .08, c + S * .08), fill=(242, 230, 200, 255), outline=OUT)
        elif shape == 'mirror':
            d.ellipse((c - S * .25, c - S * .25, c + S * .25, c + S * .25), fill=(180, 150, 80, 255), outline=OUT, width=2)
            d.ellipse((c - S * .19, c - S * .19, c + S * .19, c + S * .19), fill=(220, 226, 230, 255))
        elif shape == 'pearl':
            d.ellipse((c - S * .2, c - S * .2, c + S * .2, c + S * .2), fill=(250, 246, 220, 255), outline=(150, 130, 80, 255), width=2)
            d.ellipse((c - S * .1, c - S * .12, c - S * .02, c - S * .04), fill=(255, 255, 255, 255))
        elif shape == 'coin':
            d.ellipse((c - S * .24, c - S * .24, c + S * .24, c + S * .24), fill=GOLD + (255,), outline=OUT, width=2)
            d.rectangle((c - S * .06, c - S * .06, c + S * .06, c + S * .06), fill=(242, 230, 200, 255), outline=OUT)
        elif shape in ('tablet', 'token'):
            fill = (200, 190, 170) if shape == 'tablet' else (120, 50, 30)
            d.rounded_rectangle((c - S * .16, c - S * .28, c + S * .16, c + S * .28), radius=S * .04, fill=_c(fill), outline=OUT, width=2)
            draw_text(d, (c, c), '券' if shape == 'tablet' else '令', font('kai', S * .26), _c(SEAL if shape == 'tablet' else GOLD))
        elif shape == 'book':
            d.rectangle((c - S * .24, c - S * .2, c + S * .24, c + S * .22), fill=(60, 80, 140, 255), outline=OUT, width=2)
            d.rectangle((c - S * .08, c - S * .16, c + S * .06, c + S * .14), fill=(240, 230, 200, 255))
            draw_text(d, (c - S * .01, c - S * .01), '天', font('kai', S * .14), _c(INK))
        else:
            d.rectangle((c - S * .14, c - S * .26, c + S * .14, c + S * .26), fill=(236, 200, 80, 255), outline=OUT)
            draw_text(d, (c, c), '符', font('kai', S * .24), SEAL + (255,))
    elif shape == 'horse':
        coat = col
        d.ellipse((c - S * .28, c - S * .06, c + S * .18, c + S * .2), fill=_c(coat), outline=OUT, width=2)
        d.polygon([(c + S * .08, c), (c + S * .2, c - S * .3), (c + S * .34, c - S * .26), (c + S * .22, c + S * .04)], fill=_c(coat), outline=OUT)
        for x in (c - S * .22, c - S * .1, c + S * .02, c + S * .12):
            d.line((x, c + S * .14, x, c + S * .32), fill=_c(dark), width=int(S * .04))
        ink.stroke_line(d, [(c + S * .16, c - S * .26), (c + S * .04, c - S * .12), (c - S * .02, c)], S * .05, _c(dark))
        ink.stroke_line(d, [(c - S * .27, c), (c - S * .36, c + S * .16)], S * .05, _c(dark))
