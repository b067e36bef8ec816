"""Full-screen backgrounds (640 x 960), the world map and the digit atlases."""
import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import ink
from ink import GOLD, GOLD_LIGHT, INK, PAPER, SEAL, SS, canvas, draw_text, finish, font

W, H = 640, 960


def _hall(d, hx, hy):
    """The gathering hall on the ridge: a stone terrace, red pillars and a double roof with
    upturned eaves, in the dark ink of the near mountains."""
    roof, wall, red = (34, 26, 22, 245), (70, 48, 36, 235), (150, 40, 30, 235)
    d.polygon([(hx - 96, hy), (hx + 96, hy), (hx + 86, hy - 12), (hx - 86, hy - 12)], fill=(96, 90, 84, 235))
    d.rectangle((hx - 66, hy - 48, hx + 66, hy - 12), fill=wall)
    for x in range(-54, 60, 27):
        d.rectangle((hx + x - 3, hy - 48, hx + x + 3, hy - 12), fill=red)
    d.rectangle((hx - 16, hy - 40, hx + 16, hy - 12), fill=(24, 18, 16, 240))

    def eaves(y, half, rise, lift):
        d.polygon([(hx - half - 12, y - lift), (hx - half + 8, y - 4), (hx, y - rise), (hx + half - 8, y - 4),
                   (hx + half + 12, y - lift), (hx + half - 14, y + 6), (hx - half + 14, y + 6)], fill=roof)
    eaves(hy - 48, 104, 34, 14)
    d.rectangle((hx - 40, hy - 96, hx + 40, hy - 74), fill=wall)
    d.rectangle((hx - 12, hy - 92, hx + 12, hy - 78), fill=(200, 160, 70, 235))
    eaves(hy - 96, 64, 30, 12)


def _pine(d, x, y, h, color):
    d.line((x, y, x, y - h), fill=color, width=max(2, int(h * 0.06)))
    for k in range(5):
        yy = y - h * (0.3 + 0.15 * k)
        ww = h * (0.45 - 0.07 * k)
        d.polygon([(x - ww, yy), (x, yy - h * 0.22), (x + ww, yy)], fill=color)


def home():
    img = ink.paper(W, H, 'homebg', tone=(238, 226, 194), edge=0.45)
    img.alpha_composite(ink.mountains(W, H, 'home-far', (90, 100, 110), 620, 260, layers=3))
    img.alpha_composite(ink.mountains(W, H, 'home-near', (40, 44, 48), 860, 200, layers=2))
    d = ImageDraw.Draw(img)
    # a hall on the ridge: the gathering hall of the band
    _hall(d, 320, 600)
    img.alpha_composite(ink.wash(W, H, 'home-mist', (250, 244, 230, 150), density=0.35, scale=30, blur=14))
    # dry-brush strokes under the two balances, which the home page writes in white 180 units
    # above the middle: 300 pixels from the top of a 960-unit screen, but the picture is stretched
    # to the screen's height while the labels are not, so the band spans where they land from a
    # 4:3 screen (about 278) to a 21:9 one (about 374); below the labels the home page's first
    # buttons hide it on the shorter screens
    d = ImageDraw.Draw(img)
    r = ink.rng('home-strokes')
    for cx in (75, W - 75):
        for k in range(12):
            y = 268 + k * 10 + r.normal(0, 2)
            pts = [(x, y + r.normal(0, 1.5)) for x in np.linspace(cx - 72 + r.uniform(0, 8), cx + 72 - r.uniform(0, 8), 10)]
            ink.stroke_line(d, pts, 16, (40, 32, 30, 235))
    # The game stretches this picture to every screen shape, so nothing round: the red mark is
    # the band's square seal, stamped last in the lower corner where no page puts a widget.
    # The 780-unit scroll of every page and pop-up stays 780 units high and centred while the
    # picture stretches, so the seal's bottom (720, 240 above the picture's foot) must stretch
    # to above the scroll's: on a 21:9 screen (1493 units) it lands at 373, the scroll ends at 357.
    img.alpha_composite(ink.seal(96, '聚义', 'home-seal'), (520, 624))
    return img


def hero_page():
    img = ink.paper(W, H, 'herobg2', tone=(232, 218, 182), edge=0.5)
    d = ImageDraw.Draw(img)
    for inset, col in ((10, (96, 40, 30, 255)), (18, GOLD + (255,))):
        d.rectangle((inset, inset, W - 1 - inset, H - 1 - inset), outline=col, width=4)
    # square studs on the border: the page stretches this picture to the screen, which would turn
    # round ones oval
    for y in range(40, H - 40, 60):
        for x in (12, W - 21):
            d.rectangle((x, y, x + 8, y + 8), fill=SEAL + (255,))
            d.rectangle((x + 3, y + 3, x + 5, y + 5), fill=GOLD_LIGHT + (255,))
    return img


def story():
    img = Image.new('RGBA', (W, H), (0, 0, 0, 255))
    top = np.array([18, 22, 44], np.float32)
    bottom = np.array([70, 70, 88], np.float32)
    t = np.linspace(0, 1, H)[:, None, None]
    grad = top * (1 - t) + bottom * t
    arr = np.broadcast_to(grad, (H, W, 3)).astype(np.uint8)
    img = Image.fromarray(np.dstack([arr, np.full((H, W), 255, np.uint8)]), 'RGBA')
    d = ImageDraw.Draw(img)
    r = ink.rng('stars')
    for _ in range(160):
        x, y = r.uniform(0, W), r.uniform(0, H * 0.55)
        s = r.uniform(0.6, 1.8)
        d.ellipse((x - s, y - s, x + s, y + s), fill=(255, 250, 230, int(r.uniform(90, 230))))
    dipper = [(150, 150), (220, 130), (280, 165), (340, 200), (360, 280), (450, 300), (470, 220)]
    for a, b in zip(dipper, dipper[1:]):
        d.line((a, b), fill=(240, 210, 120, 120), width=2)
    # four-pointed glints rather than disks, which the stretch to the screen would turn oval
    for x, y in dipper:
        d.polygon([(x, y - 9), (x + 2.2, y - 2.2), (x + 9, y), (x + 2.2, y + 2.2), (x, y + 9), (x - 2.2, y + 2.2),
                   (x - 9, y), (x - 2.2, y - 2.2)], fill=(255, 236, 160, 255))
        d.rectangle((x - 2, y - 2, x + 2, y + 2), fill=(255, 250, 224, 255))
    img = img.filter(ImageFilter.GaussianBlur(0.6))
    # moonlight behind a bank of cloud rather than a moon disk, which a stretch would turn oval
    glow = Image.new('RGBA', (W, H), (0, 0, 0, 0))
    ImageDraw.Draw(glow).ellipse((450, 40, 610, 180), fill=(250, 240, 210, 150))
    img.alpha_composite(glow.filter(ImageFilter.GaussianBlur(34)))
    clouds = Image.new('RGBA', (W, H), (0, 0, 0, 0))
    cd = ImageDraw.Draw(clouds)
    r = ink.rng('story-clouds')
    for k in range(3):
        y = 104 + k * 22
        x0 = 440 + r.uniform(-30, 30) + k * 18
        x1 = x0 + r.uniform(110, 170)
        pts = [(x, y + 6 * np.sin((x - x0) / 28.0 + k * 1.7)) for x in np.linspace(x0, x1, 16)]
        ink.stroke_line(cd, pts, 12 - 3 * k, (214, 210, 200, 170 - 40 * k))
    img.alpha_composite(clouds.filter(ImageFilter.GaussianBlur(3)))
    img.alpha_composite(ink.mountains(W, H, 'story', (10, 10, 16), 820, 300, layers=3))
    d = ImageDraw.Draw(img)
    for k in range(6):
        _pine(d, 60 + k * 110 + (k % 2) * 30, 940, 120 + (k % 3) * 30, (8, 8, 12, 255))
    return img


def war(n):
    """Battlefield n: quiet in the middle band where the two front rows face each other."""
    tones = [(200, 196, 180), (190, 200, 196), (196, 186, 170), (226, 230, 236), (196, 200, 170)]
    img = ink.paper(W, H, 'warbg%d' % n, tone=tones[n], edge=0.55)
    d = ImageDraw.Draw(img)
    if n == 0:  # mountain pass
        img.alpha_composite(ink.mountains(W, H, 'war0', (60, 64, 70), 300, 260, layers=3))
        img.alpha_composite(ink.mountains(W, H, 'war0b', (50, 50, 56), 1000, 220, layers=2))
    elif n == 1:  # river bank
        band = np.asarray(ink.wash(W, H, 'river', (90, 120, 140, 160), density=0.9, scale=60, blur=20)).copy()
        m = Image.new('L', (W, H), 0)
        ImageDraw.Draw(m).rectangle((0, 420, W, 540), fill=255)
        band[..., 3] = (band[..., 3].astype(np.float32) * np.asarray(m.filter(ImageFilter.GaussianBlur(20))) / 255).astype(np.uint8)
        img.alpha_composite(Image.fromarray(band, 'RGBA'))
        # ripples: short gently waving strokes, thicker in the middle, drawn at twice the size and
        # laid over the water (not cut into it)
        ripples = Image.new('RGBA', (2 * W, 2 * H), (0, 0, 0, 0))
        rd = ImageDraw.Draw(ripples)
        r = ink.rng('ripples')
        for y in range(436, 536, 16):
            x0 = r.uniform(20, 420)
            length = r.uniform(70, 180)
            pts = [(2 * (x0 + length * t / 8), 2 * (y + 2.5 * np.sin(np.pi * t / 4))) for t in range(9)]
            rd.line(pts, fill=(236, 242, 246, 140), width=3, joint='curve')
            rd.line(pts[2:7], fill=(236, 242, 246, 140), width=5, joint='curve')
        img.alpha_composite(ripples.resize((W, H), Image.LANCZOS).filter(ImageFilter.GaussianBlur(0.6)))
        img.alpha_composite(ink.mountains(W, H, 'war1', (70, 80, 90), 240, 200, layers=2))
    elif n == 2:  # before a city wall: coursed stone, battlements, the gate and its tower
        stone, mortar = (118, 110, 100, 235), (84, 78, 72, 235)
        top, bottom = 140, 248
        d.rectangle((0, top, W, bottom), fill=stone)
        for k, y in enumerate(range(top, bottom, 18)):
            d.line((0, y, W, y), fill=mortar, width=2)
            for x in range(-40 + (k % 2) * 24, W, 48):
                d.line((x, y, x, min(y + 18, bottom)), fill=mortar, width=2)
        d.rectangle((0, top - 8, W, top + 2), fill=(96, 90, 82, 240))
        for x in range(0, W, 40):
            d.rectangle((x, top - 26, x + 24, top - 6), fill=stone, outline=mortar)
        d.rectangle((276, 190, 364, bottom), fill=(34, 26, 22, 255))
        d.chord((276, 162, 364, 218), 180, 360, fill=(34, 26, 22, 255))
        _hall(d, 320, top - 4)
    elif n == 3:  # snow field
        img.alpha_composite(ink.mountains(W, H, 'war3', (120, 130, 150), 260, 200, layers=2))
        d = ImageDraw.Draw(img)
        for k, (x, y) in enumerate(((40, 260), (600, 240), (30, 940), (610, 930), (90, 960), (560, 960))):
            _pine(d, x, y, 110 + (k % 3) * 20, (50, 60, 60, 230))
        r = ink.rng('snow')
        for _ in range(220):
            x, y = r.uniform(0, W), r.uniform(0, H)
            s = r.uniform(1, 2.5)
            d.ellipse((x - s, y - s, x + s, y + s), fill=(255, 255, 255, 200))
    else:  # reed marsh
        img.alpha_composite(ink.wash(W, H, 'war4', (90, 120, 90, 120), density=0.5, scale=40, blur=14))
        d = ImageDraw.Draw(img)
        r = ink.rng('reeds')
        for _ in range(90):
            x = r.uniform(0, W)
            base = r.choice([r.uniform(930, 960), r.uniform(250, 300)])
            hgt = r.uniform(60, 140)
            ink.stroke_line(d, [(x, base), (x + r.uniform(-12, 12), base - hgt)], 3, (60, 80, 50, 200))
    return img


def _marsh(img, cx, cy, name):
    """The Liangshan marsh around the city of 水泊梁山 (city 15): soft-edged water and reeds, wide
    enough to show around the city's name plate."""
    S = img.size[0]
    water = Image.new('RGBA', img.size, (0, 0, 0, 0))
    ImageDraw.Draw(water).ellipse((cx - 120, cy - 70, cx + 120, cy + 80), fill=(100, 130, 150, 130))
    img.alpha_composite(water.filter(ImageFilter.GaussianBlur(14)))
    d = ImageDraw.Draw(img)
    r = ink.rng(name)
    for _ in range(26):
        a = r.uniform(0, 2 * np.pi)
        x, y = cx + np.cos(a) * r.uniform(80, 112), cy + 5 + np.sin(a) * r.uniform(44, 70)
        if 0 <= x < S:
            ink.stroke_line(d, [(x, y), (x + r.uniform(-4, 4), y - r.uniform(12, 22))], 2, (70, 90, 60, 190))


def world_map(cities):
    """The 1024 x 1024 map of the realm with a red road through the cities (positions from the layout)."""
    S = 1024
    img = ink.paper(S, S, 'worldmap', tone=(232, 216, 176), edge=0.5)
    img.alpha_composite(ink.mountains(S, S, 'map-north', (80, 84, 80), 170, 140, layers=2))
    d = ImageDraw.Draw(img)
    r = ink.rng('map')
    for k in range(24):
        x, y = r.uniform(40, 980), r.uniform(60, 980)
        for j in range(3):
            w = r.uniform(18, 34)
            d.polygon([(x + j * w * 0.7 - w, y), (x + j * w * 0.7, y - w * 1.1), (x + j * w * 0.7 + w, y)], fill=(90, 96, 90, 70))
    # the Yellow River and the Yangtze
    for base, amp, width in ((690, 50, 10), (120, 40, 12)):
        pts = [(x, base + amp * np.sin(x / 90.0) + 20 * np.sin(x / 31.0)) for x in range(0, S + 20, 20)]
        ink.stroke_line(d, pts, width, (90, 120, 140, 170), taper=False)
    if len(cities) > 15:
        _marsh(img, cities[15][0], S - cities[15][1], 'liangshan')
        d = ImageDraw.Draw(img)
    if cities:
        road = [(x, S - y) for x, y in cities]
        for a, b in zip(road, road[1:]):
            n = int(np.hypot(b[0] - a[0], b[1] - a[1]) / 14)
            for k in range(n):
                if k % 2 == 0:
                    p = (a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n)
                    d.ellipse((p[0] - 3, p[1] - 3, p[0] + 3, p[1] + 3), fill=SEAL + (200,))
    # cartouche and compass
    # in the corners the road leaves free: the title at the lower right, the compass at the lower left
    d.rounded_rectangle((770, 930, 1014, 1010), radius=10, fill=(244, 232, 200, 230), outline=(120, 60, 30, 255), width=3)
    draw_text(d, (892, 970), '大宋江山图', font('kai', 44), INK + (255,))
    cx, cy = 80, 950
    d.ellipse((cx - 50, cy - 50, cx + 50, cy + 50), outline=(120, 60, 30, 220), width=3)
    for a, ch in ((-90, '北'), (90, '南'), (0, '东'), (180, '西')):
        x, y = cx + np.cos(np.radians(a)) * 34, cy + np.sin(np.radians(a)) * 34
        draw_text(d, (x, y), ch, font('kai', 22), SEAL + (255,))
    return img


def digits(color, dark, name):
    """A digit atlas: ten 42 x 60 cells '0' to '9' in brush-style numerals with an outline."""
    cw, ch = 42, 60
    img, d = canvas(cw * 10, ch)
    f = font('hei', 52 * SS)
    for k in range(10):
        cx = (k + 0.5) * cw * SS
        draw_text(d, (cx, ch * SS * 0.52), str(k), f, color + (255,), stroke=4 * SS, stroke_fill=dark + (255,))
    return finish(img, cw * 10, ch)
