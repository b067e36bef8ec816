#!/usr/bin/env python3
"""Checks the game's resource directory: catalogue, campaign, story, layouts, pictures, sheets, sounds.

    check_content.py --res build/res

Prints one line per fault ("<file>: <entry>: <fault>") and exits with 1 when there is any.
Only the standard library is used, so any python3 runs it.
"""
import argparse
import json
import os
import struct
import sys
import xml.etree.ElementTree as ET

# Pictures and sounds the game's code names directly (everything else is named by data).
CODE_PICTURES = """
homebg.png home1.png home2.png group1.png group2.png hero1.png hero2.png war1.png war2.png
tujian1.png tujian2.png store1.png store2.png tipbg.png close1.png close2.png cardbg.png cardbg1.png
storybg.png chatbg.png bloodmask.png blood.png fonts.png greennum.png menu1.png menu2.png menu3.png
gameover.png ok1.png ok2.png fail.png headbk4.png button1.png button2.png qi4.png tilebg12.png
zhanyi.png cellbg.png level.png xp1.png xp2.png zhuangbei1.png zhuangbei2.png coin1.png coin2.png
money1.png yinxiong1.png yinxiong2.png login1.png login2.png levelup1.png levelup2.png menubg.png
getmoney1.png getmoney2.png yuanbao.png loginbg.png herobg2.png changhero1.png changhero2.png
shangzhen1.png shangzhen2.png
heroup1.png heroup2.png qianghua1.png qianghua2.png herolistbg.png headbk3.png heart.png
swordicon.png add.png coins.png star.png addbutton.png tubg.png fang.png mofang.png storebg.png
coinsbg.png zhaomu1.png zhaomu2.png ui_coin.png chongzhi1.png chongzhi2.png icon_coin.png
tianbutton1.png tianbutton2.png dibutton1.png dibutton2.png scrollbg.png fight1.png
""".split() + ['warbg%d.png' % n for n in range(5)]
# Full-screen pictures, stored without alpha so nothing beneath shows through.
OPAQUE = ['homebg.png', 'herobg2.png', 'storybg.png'] + ['warbg%d.png' % n for n in range(5)]
CODE_SOUNDS = ['attack%d.mp3' % n for n in range(6)] + ['warbg%d.mp3' % n for n in range(4)] + ['menubg.mp3', 'gameover.mp3']
# effect number -> (frame name pattern, frames)
EFFECTS = {1: ('100%d.png', 6), 2: ('200%d.png', 2), 3: ('300%d.png', 1), 4: ('400%d.png', 1), 5: ('500%d.png', 1),
           6: ('600%d.png', 1), 7: ('700%d.png', 1), 8: ('800%d.png', 1), 9: ('900%d.png', 9), 10: ('1000%d.png', 10),
           11: ('110%d.png', 9), 12: ('120%d.png', 4), 13: ('130%d.png', 1), 14: ('140%d.png', 6), 15: ('150%d.png', 7),
           16: ('160%d.png', 9), 17: ('170%d.png', 8), 18: ('180%d.png', 3)}
HERO_INTS = ['type', 'hp', 'ap', 'skillsid', 'attackid', 'magic', 'number', 'card']
HERO_TEXTS = ['name', 'exname', 'starname', 'picture', 'skillsname', 'des']
ENEMY_INTS = ['type', 'hp', 'ap', 'skillsid', 'attackid', 'defend', 'magicdefend']
CLOTH_INTS = ['type', 'defend', 'magic', 'star', 'hp', 'ap']
# Move classes of the battle by attack id, for the player's side and for enemies.
HERO_MOVES = [('always one damage', lambda i: i == 9), ('single target', lambda i: i < 10 and i != 9),
              ('heal one', lambda i: i == 10), ('single heavy', lambda i: 11 <= i <= 99),
              ('all enemies', lambda i: 100 <= i <= 199), ('heal all', lambda i: i == 200),
              ('front row', lambda i: 201 <= i <= 299), ('back row', lambda i: 300 <= i <= 399),
              ('target and the one behind', lambda i: 400 <= i <= 499), ('nothing', lambda i: i >= 500)]
ENEMY_MOVES = [('single target', lambda i: i < 10), ('single heavy', lambda i: 10 <= i <= 99),
               ('whole side', lambda i: 100 <= i <= 200), ('front row', lambda i: 201 <= i <= 299),
               ('back row', lambda i: 300 <= i <= 399), ('target and the one behind', lambda i: 400 <= i <= 499)]
WIDGET_CLASSES = {'Layout', 'Button', 'ImageView', 'Text', 'ScrollView', 'PageView'}
IMAGE_KEYS = ('backgroundImage', 'normal', 'pressed', 'disabled', 'image')


class Checker:
    def __init__(self, res):
        self.res = res
        self.faults = []

    def fault(self, where, entry, text):
        self.faults.append('%s: %s: %s' % (where, entry, text))

    def exists(self, name):
        return bool(name) and os.path.isfile(os.path.join(self.res, name))

    def need_file(self, where, entry, name):
        if not isinstance(name, str) or not name:
            self.fault(where, entry, 'no file named')
        elif not self.exists(name):
            self.fault(where, entry, 'missing resource "%s"' % name)

    def json(self, name):
        path = os.path.join(self.res, name)
        try:
            with open(path, encoding='utf-8') as f:
                return json.load(f)
        except FileNotFoundError:
            self.fault(name, '-', 'file missing')
        except (ValueError, UnicodeDecodeError) as e:
            self.fault(name, '-', 'not valid JSON (%s)' % e)
        return None

    def array(self, name, key):
        doc = self.json(name)
        if doc is None:
            return []
        if not isinstance(doc, dict) or not isinstance(doc.get(key), list):
            self.fault(name, '-', 'no array "%s"' % key)
            return []
        return doc[key]

    def fields(self, where, entry, rec, ints, texts):
        ok = True
        for k in ints:
            if not isinstance(rec.get(k), int) or isinstance(rec.get(k), bool):
                self.fault(where, entry, '"%s" is not an integer' % k)
                ok = False
        for k in texts:
            if not isinstance(rec.get(k), str) or not rec.get(k):
                self.fault(where, entry, '"%s" is not a non-empty text' % k)
                ok = False
        return ok

    def records(self, where, rows, ints, texts):
        out = {}
        for i, rec in enumerate(rows):
            if not isinstance(rec, dict):
                self.fault(where, 'element %d' % i, 'not an object')
                continue
            entry = 'type %s' % rec.get('type')
            if not self.fields(where, entry, rec, ints, texts):
                continue
            if rec['type'] in out:
                self.fault(where, entry, 'type repeated (only the first counts)')
                continue
            out[rec['type']] = rec
        return out

    # --- catalogue -------------------------------------------------------------------------
    def catalogue(self):
        heroes = self.records('hero.json', self.array('hero.json', 'data'), HERO_INTS, HERO_TEXTS)
        for t in range(109):
            if t not in heroes:
                self.fault('hero.json', 'type %d' % t, 'missing (types 0 to 107 and 108 are required)')
        pictures = dict((p, 'the game itself') for p in CODE_PICTURES)
        for t, h in heroes.items():
            entry = 'type %d (%s)' % (t, h['name'])
            if not 0 <= t < 200:
                self.fault('hero.json', entry, 'hero types lie from 0 to 199 (200 and up are enemies)')
            if t < 36 and not h['starname'].startswith('天'):
                self.fault('hero.json', entry, 'types 0 to 35 are the Heavenly Spirits (天…星)')
            if 36 <= t < 108 and not h['starname'].startswith('地'):
                self.fault('hero.json', entry, 'types 36 to 107 are the Earthly Fiends (地…星)')
            if h['hp'] <= 0 or h['ap'] < 0:
                self.fault('hero.json', entry, 'health must be positive and attack not negative')
            if h['picture'] in pictures:
                self.fault('hero.json', entry, 'picture "%s" already used by %s' % (h['picture'], pictures[h['picture']]))
            pictures[h['picture']] = 'hero type %d' % t
            self.need_file('hero.json', entry, h['picture'])
            self.need_file('hero.json', entry, 'head%d.png' % t)
        ids = [h[k] for h in heroes.values() for k in ('attackid', 'skillsid')]
        for label, test in HERO_MOVES:
            if not any(test(i) for i in ids):
                self.fault('hero.json', '-', 'no hero has a move of the class "%s"' % label)

        enemies = self.records('enemy.json', self.array('enemy.json', 'data'), ENEMY_INTS, ['name', 'picture'])
        for t, e in enemies.items():
            entry = 'type %d (%s)' % (t, e['name'])
            if e['picture'] in pictures:
                self.fault('enemy.json', entry, 'picture "%s" already used by %s' % (e['picture'], pictures[e['picture']]))
            pictures[e['picture']] = 'enemy type %d' % t
            if t < 0:
                self.fault('enemy.json', entry, 'enemy types are not negative (a stage names them as type + 200)')
            if e['hp'] <= 0:
                self.fault('enemy.json', entry, 'health must be positive')
            self.need_file('enemy.json', entry, e['picture'])
        ids = [e[k] for e in enemies.values() for k in ('attackid', 'skillsid')]
        for label, test in ENEMY_MOVES:
            if not any(test(i) for i in ids):
                self.fault('enemy.json', '-', 'no enemy has a move of the class "%s"' % label)

        doc = self.json('cloth.json')
        if isinstance(doc, dict) and 'datas' not in doc:
            self.fault('cloth.json', '-', 'the array key is "datas"')
        cloth = self.records('cloth.json', self.array('cloth.json', 'datas') if isinstance(doc, dict) and 'datas' in doc else [],
                             CLOTH_INTS, ['name', 'picture'])
        for t, c in cloth.items():
            entry = 'type %d (%s)' % (t, c['name'])
            if c['picture'] in pictures:
                self.fault('cloth.json', entry, 'picture "%s" already used by %s' % (c['picture'], pictures[c['picture']]))
            pictures[c['picture']] = 'item type %d' % t
            if not 3 <= t // 100 <= 8:
                self.fault('cloth.json', entry, 'the category (type / 100) lies from 3 to 8')
            if t % 100 and not 1 <= c['star'] <= 5:
                self.fault('cloth.json', entry, 'a real item has 1 to 5 stars')
            self.need_file('cloth.json', entry, c['picture'])
        for cat in range(3, 9):
            if cat * 100 not in cloth:
                self.fault('cloth.json', 'type %d' % (cat * 100), 'missing empty-slot placeholder')
            real = [t for t in cloth if t // 100 == cat and t % 100]
            if len(real) < 8:
                self.fault('cloth.json', 'category %d' % cat, 'only %d items (at least 8)' % len(real))
        return heroes, enemies, cloth

    # --- campaign --------------------------------------------------------------------------
    def stage(self, where, entry, rec, heroes, enemies, cloth, named):
        if not isinstance(rec, dict):
            self.fault(where, entry, 'not an object')
            return
        if named and (not isinstance(rec.get('name'), str) or not rec['name']):
            self.fault(where, entry, '"name" is not a non-empty text')
        for k in ('xp', 'coin', 'card', 'sword', 'chalevel'):
            if not isinstance(rec.get(k), int) or isinstance(rec.get(k), bool):
                self.fault(where, entry, '"%s" is not an integer' % k)
                return
        if rec['xp'] < 0 or rec['coin'] < 0 or rec['chalevel'] < 0:
            self.fault(where, entry, '"xp", "coin" and "chalevel" are not negative')
        card = rec['card']
        if card not in (-1, 108, 109) and card not in heroes:
            self.fault(where, entry, 'drop "card" %d names no hero (use a hero type, 108, 109 or -1)' % card)
        sword = rec['sword']
        if sword != -1 and (sword // 1000 not in cloth or (sword // 1000) % 100 == 0):
            self.fault(where, entry, 'drop "sword" %d names no item (item type x 1000, or -1)' % sword)
        sd = rec.get('startData')
        if not isinstance(sd, dict):
            self.fault(where, entry, '"startData" is not an object')
            return
        count = 0
        for k in range(1, 7):
            key = 'chaPos%d' % k
            if key not in sd:
                continue
            v = sd[key]
            if not isinstance(v, int) or isinstance(v, bool) or v - 200 not in enemies:
                self.fault(where, entry, '"%s" = %r names no enemy (enemy type + 200)' % (key, v))
            else:
                count += 1
        for key in sd:
            if key not in ['chaPos%d' % k for k in range(1, 7)]:
                self.fault(where, entry, '"startData" member "%s" is not read (chaPos1 to chaPos6)' % key)
        if count == 0:
            self.fault(where, entry, 'no enemy: the battle would be won at once')

    def campaign(self, heroes, enemies, cloth):
        for i in range(21):
            name = 'map_%d.json' % i
            rows = self.array(name, 'data')
            if not 3 <= len(rows) <= 8:
                self.fault(name, '-', '%d stages (3 to 8)' % len(rows))
            for k, rec in enumerate(rows):
                self.stage(name, 'stage %d' % k, rec, heroes, enemies, cloth, True)
        for name in ('country.json', 'threecountry.json'):
            rows = self.array(name, 'data')
            if len(rows) != 21:
                self.fault(name, '-', '%d records (one per city: 21)' % len(rows))
            for k, rec in enumerate(rows):
                self.stage(name, 'city %d' % k, rec, heroes, enemies, cloth, False)
        lines = self.array('story.json', 'datas')
        if not 6 <= len(lines) <= 12:
            self.fault('story.json', '-', '%d lines (6 to 12)' % len(lines))
        for k, line in enumerate(lines):
            if isinstance(line, dict) and self.fields('story.json', 'line %d' % k, line, [], ['name', 'msg', 'picture']):
                self.need_file('story.json', 'line %d' % k, line['picture'])

    # --- layouts ---------------------------------------------------------------------------
    def widgets(self, where, node, path, out):
        if not isinstance(node, dict):
            self.fault(where, path, 'widget is not an object')
            return
        cls = node.get('class')
        if cls not in WIDGET_CLASSES:
            self.fault(where, path, 'unknown class %r' % cls)
        out.append(node)
        for k in IMAGE_KEYS:
            if k in node and node[k]:
                self.need_file(where, '%s "%s"' % (path, k), node[k])
        for i, child in enumerate(node.get('children', [])):
            self.widgets(where, child, '%s/%s' % (path, child.get('name', i) if isinstance(child, dict) else i), out)

    def layout(self, name):
        doc = self.json(name)
        if doc is None:
            return []
        if not isinstance(doc, dict) or doc.get('version') != 1 or 'root' not in doc:
            self.fault(name, '-', 'not a layout (version 1 with a root widget)')
            return []
        out = []
        self.widgets(name, doc['root'], doc['root'].get('name', 'root') if isinstance(doc['root'], dict) else 'root', out)
        return out

    def tags(self, name, nodes, wanted, classes, touch=False, once=False):
        """Each wanted tag occurs (exactly once when once), with one of the classes."""
        for tag in wanted:
            found = [n for n in nodes if n.get('tag') == tag]
            if not found:
                self.fault(name, 'tag %d' % tag, 'missing')
                continue
            if once and len(found) > 1:
                self.fault(name, 'tag %d' % tag, 'occurs %d times (once)' % len(found))
            w = found[0]
            if classes and w.get('class') not in classes:
                self.fault(name, 'tag %d' % tag, 'is a %s (wanted %s)' % (w.get('class'), ' or '.join(classes)))
            if touch and not (w.get('touchEnabled') or (w.get('class') == 'Button' and w.get('touchEnabled', True))):
                self.fault(name, 'tag %d' % tag, 'must take touches ("touchEnabled": true)')

    def plate_covered(self, nodes, cities):
        """A conquest-map town takes a tap on its name: the plate the game hangs 40 units below the
        widget's centre lies inside the widget's picture, which is its touch area."""
        plate = self.png_size('tilebg12.png') if self.exists('tilebg12.png') else None
        for n in nodes:
            image = n.get('image')
            size = self.png_size(image) if n.get('tag') in cities and image and self.exists(image) else None
            if plate and size and (size[0] < plate[0] or size[1] / 2 < 40 + plate[1] / 2):
                self.fault('mapLayer_2.json', 'tag %d' % n['tag'], '%s is %dx%d: its touch area misses the name plate '
                           '(%dx%d, 40 units below its centre)' % ((image,) + size + plate))

    def layouts(self):
        cities = range(1, 22)
        self.tags('mapLayer_1.json', self.layout('mapLayer_1.json'), cities, ['Button'], touch=True, once=True)
        conquest = self.layout('mapLayer_2.json')
        self.tags('mapLayer_2.json', conquest, cities, None, touch=True, once=True)
        self.plate_covered(conquest, cities)
        hero = self.layout('HeroLayer_1.json')
        self.tags('HeroLayer_1.json', hero, [2], ['ImageView'], touch=True, once=True)
        self.tags('HeroLayer_1.json', hero, range(3, 9), ['Button'], once=True)
        self.tags('HeroLayer_1.json', hero, [9, 10, 11], ['Text'], once=True)
        order = [n.get('tag') for n in hero]
        if 2 in order and any(t in order for t in range(3, 9)) and order.index(2) > min(order.index(t) for t in range(3, 9) if t in order):
            self.fault('HeroLayer_1.json', 'tag 2', 'the card image must come before the slot buttons (they are retagged 0 to 5)')
        info = self.layout('HeroInfoLayer_1.json')
        self.tags('HeroInfoLayer_1.json', info, [3], ['ImageView'], once=True)
        self.tags('HeroInfoLayer_1.json', info, list(range(32, 38)) + [41, 42, 43], ['Text'], once=True)
        self.tags('HeroInfoLayer_1.json', info, [51, 52, 53], None, once=True)

    # --- pictures, sheets and sounds ---------------------------------------------------------
    def png_size(self, name):
        try:
            with open(os.path.join(self.res, name), 'rb') as f:
                head = f.read(24)
        except OSError:
            return None
        if len(head) < 24 or head[:8] != b'\x89PNG\r\n\x1a\n' or head[12:16] != b'IHDR':
            self.fault(name, '-', 'not a PNG file')
            return None
        return struct.unpack('>II', head[16:24])

    def png_color_type(self, name):
        with open(os.path.join(self.res, name), 'rb') as f:
            head = f.read(26)
        return head[25] if len(head) == 26 else None

    def media(self, heroes, enemies):
        for name in CODE_PICTURES:
            if self.exists(name):
                self.png_size(name)
            else:
                self.fault(name, '-', 'missing picture the game names')
        for name in CODE_SOUNDS:
            path = os.path.join(self.res, name)
            if not self.exists(name):
                self.fault(name, '-', 'missing sound the game names')
                continue
            with open(path, 'rb') as f:
                head = f.read(3)
            if head != b'ID3' and not (len(head) >= 2 and head[0] == 0xFF and head[1] & 0xE0 == 0xE0):
                self.fault(name, '-', 'not an MP3 file')
        for name in OPAQUE:
            if self.exists(name) and self.png_size(name) and self.png_color_type(name) not in (0, 2):
                self.fault(name, '-', 'a full-screen picture is stored without alpha (grey or RGB)')
        for name in ('fonts.png', 'greennum.png'):
            size = self.png_size(name) if self.exists(name) else None
            if size and (size[1] != 60 or size[0] % 42 or size[0] // 42 < 10):
                self.fault(name, '-', 'digit atlas %dx%d: 42 x 60 cells from "0" to "9"' % size)
        self.fits(heroes, enemies)
        for n, (pattern, count) in EFFECTS.items():
            self.sheet('effect%d.plist' % n, [pattern % k for k in range(count)])

    def fits(self, heroes, enemies):
        """Sizes that make tidy 640-wide screens where the game places the pictures."""
        widths = [self.png_size(s + '1.png') for s in ('home', 'group', 'hero', 'war', 'tujian', 'store')]
        if all(widths) and sum(w for w, _ in widths) + 5 * 5 > 640:
            self.fault('home1.png', '-', 'the six bottom buttons with their spacing exceed 640 units')
        for where, rows in (('hero.json', heroes), ('enemy.json', enemies)):
            for t, rec in rows.items():
                size = self.png_size(rec['picture']) if self.exists(rec['picture']) else None
                if size and (size[0] * 0.7 > 210 or size[1] * 0.7 > 200):
                    self.fault(where, 'type %d' % t, '%s is %dx%d: at scale 0.7 a unit must fit 210 x 200' % ((rec['picture'],) + size))
                if size and where == 'hero.json' and size[0] * 1.6 > 640:
                    self.fault(where, 'type %d' % t, '%s at scale 1.6 is wider than the hero page' % rec['picture'])
        cell = self.png_size('cellbg.png') if self.exists('cellbg.png') else None
        if cell and (cell[0] > 640 or cell[1] > 193):
            self.fault('cellbg.png', '-', 'a row is at most 640 x 193 (the stage list cell)')

    def sheet(self, name, frames):
        path = os.path.join(self.res, name)
        if not os.path.isfile(path):
            self.fault(name, '-', 'missing sprite sheet')
            return
        try:
            root = ET.parse(path).getroot()
        except ET.ParseError as e:
            self.fault(name, '-', 'not an XML property list (%s)' % e)
            return
        top = root.find('dict')
        doc = plist_value(top) if top is not None else None
        if not isinstance(doc, dict) or not isinstance(doc.get('frames'), dict):
            self.fault(name, '-', 'no "frames" dictionary')
            return
        meta = doc.get('metadata', {})
        if meta.get('format') not in (2, 3):
            self.fault(name, '-', 'format %r (2 or 3)' % meta.get('format'))
        texture = meta.get('textureFileName') or meta.get('realTextureFileName') or name[:-len('.plist')] + '.png'
        texture = os.path.join(os.path.dirname(name), texture)
        size = self.png_size(texture) if self.exists(texture) else None
        if size is None:
            self.fault(name, '-', 'texture "%s" missing' % texture)
        for f in frames:
            rec = doc['frames'].get(f)
            if not isinstance(rec, dict):
                self.fault(name, f, 'frame missing')
                continue
            rect = parse_rect(rec.get('frame') or rec.get('textureRect') or '')
            if rect is None:
                self.fault(name, f, 'no frame rectangle')
            elif size and (rect[0] < 0 or rect[1] < 0 or rect[0] + rect[2] > size[0] or rect[1] + rect[3] > size[1]):
                self.fault(name, f, 'frame rectangle %r outside the %dx%d texture' % (rect, size[0], size[1]))


def plist_value(node):
    if node.tag == 'dict':
        out, key = {}, None
        for child in node:
            if child.tag == 'key':
                key = child.text or ''
            else:
                out[key] = plist_value(child)
        return out
    if node.tag == 'integer':
        return int(node.text)
    if node.tag in ('true', 'false'):
        return node.tag == 'true'
    if node.tag == 'array':
        return [plist_value(c) for c in node]
    return node.text or ''


def parse_rect(text):
    nums = text.replace('{', ' ').replace('}', ' ').replace(',', ' ').split()
    try:
        vals = [int(float(v)) for v in nums]
    except ValueError:
        return None
    return tuple(vals) if len(vals) == 4 else None


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--res', required=True, help='the built resource directory')
    a = ap.parse_args()
    c = Checker(a.res)
    heroes, enemies, cloth = c.catalogue()
    c.campaign(heroes, enemies, cloth)
    c.layouts()
    c.media(heroes, enemies)
    for line in c.faults:
        print('content: ' + line)
    if c.faults:
        print('content: %d faults' % len(c.faults))
        return 1
    print('content: all resources check out')
    return 0


if __name__ == '__main__':
    sys.exit(main())
