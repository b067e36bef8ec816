#!/usr/bin/env python3
"""The content checker names the file and entry of each kind of fault it is meant to catch.

    test_check_content.py --res build/res

Each case links the built resources into a temporary directory, breaks one file and expects a
fault line; the unbroken directory must check out clean.
"""
import json
import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_content  # noqa: E402

RES = None


def run_checker(res):
    c = check_content.Checker(res)
    heroes, enemies, cloth = c.catalogue()
    c.campaign(heroes, enemies, cloth)
    c.layouts()
    c.media(heroes, enemies)
    return c.faults


def edit_json(path, change):
    with open(path, encoding='utf-8') as f:
        doc = json.load(f)
    change(doc)
    os.remove(path)  # a link: write a file of our own in its place
    with open(path, 'w', encoding='utf-8') as f:
        json.dump(doc, f, ensure_ascii=False)


def edit_text(path, change):
    with open(path, encoding='utf-8') as f:
        text = f.read()
    os.remove(path)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(change(text))


def drop_hero(t):
    return lambda d: d.__setitem__('data', [h for h in d['data'] if h['type'] != t])


def first_stage(change):
    return lambda d: change(d['data'][1])


def repeat_city_tag(d):
    d['root']['children'][5]['tag'] = d['root']['children'][4]['tag']


def no_heal_all(d):
    for h in d['data']:
        h['skillsid'] = 201 if h['skillsid'] == 200 else h['skillsid']


def small_town(path):
    os.remove(path)
    os.symlink(os.path.join(RES, 'qi4.png'), path)


def rgba_background(res):
    os.remove(os.path.join(res, 'warbg2.png'))
    os.symlink(os.path.join(RES, 'cardbg.png'), os.path.join(res, 'warbg2.png'))


CASES = [
    # name, file to break, how, pattern the fault line must match
    ('hero missing', 'hero.json', lambda p: edit_json(p, drop_hero(50)), r'^hero\.json: type 50: missing'),
    ('hero type of an enemy', 'hero.json', lambda p: edit_json(p, lambda d: d['data'][40].__setitem__('type', 250)),
     r'^hero\.json: type 250 .*below 200|^hero\.json: type 250 .*from 0 to 199'),
    ('field of the wrong type', 'hero.json', lambda p: edit_json(p, lambda d: d['data'][7].__setitem__('hp', '900')),
     r'^hero\.json: type 7: "hp" is not an integer'),
    ('move class missing', 'hero.json', lambda p: edit_json(p, no_heal_all), r'^hero\.json: -: no hero has a move of the class "heal all"'),
    ('stage names no enemy', 'map_3.json',
     lambda p: edit_json(p, first_stage(lambda s: s['startData'].__setitem__('chaPos1', 999))),
     r'^map_3\.json: stage 1: "chaPos1" = 999 names no enemy'),
    ('drop names no hero', 'map_4.json', lambda p: edit_json(p, first_stage(lambda s: s.__setitem__('card', 150))),
     r'^map_4\.json: stage 1: drop "card" 150 names no hero'),
    ('drop names no item', 'country.json', lambda p: edit_json(p, first_stage(lambda s: s.__setitem__('sword', 999000))),
     r'^country\.json: city 1: drop "sword" 999000 names no item'),
    ('too few stages', 'map_7.json', lambda p: edit_json(p, lambda d: d.__setitem__('data', d['data'][:2])),
     r'^map_7\.json: -: 2 stages'),
    ('equipment under the wrong key', 'cloth.json', lambda p: edit_json(p, lambda d: d.__setitem__('data', d.pop('datas'))),
     r'^cloth\.json: -: the array key is "datas"'),
    ('city tag repeated', 'mapLayer_1.json', lambda p: edit_json(p, repeat_city_tag), r'^mapLayer_1\.json: tag \d+: occurs 2 times'),
    ('page tag missing', 'HeroInfoLayer_1.json',
     lambda p: edit_json(p, lambda d: d['root']['children'].__setitem__(
         slice(None), [w for w in d['root']['children'] if w.get('tag') != 42])),
     r'^HeroInfoLayer_1\.json: tag 42: missing'),
    ('picture missing', 'jiang12.png', os.remove, r'^hero\.json: type 12 \(.*\): missing resource "jiang12\.png"'),
    ('frame missing from its sheet', 'effect7.plist', lambda p: edit_text(p, lambda t: t.replace('<key>7000.png</key>', '<key>7777.png</key>')),
     r'^effect7\.plist: 7000\.png: frame missing'),
    ('town misses its name plate', 'fort.png', small_town, r'^mapLayer_2\.json: tag 1: fort\.png is 56x72: .*name plate'),
    ('sound missing', 'attack3.mp3', os.remove, r'^attack3\.mp3: -: missing sound'),
    ('story too short', 'story.json', lambda p: edit_json(p, lambda d: d.__setitem__('datas', d['datas'][:3])),
     r'^story\.json: -: 3 lines'),
]


class CheckerTest(unittest.TestCase):
    def linked_copy(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        for name in os.listdir(RES):
            os.symlink(os.path.join(RES, name), os.path.join(tmp.name, name))
        return tmp.name

    def test_shipped_content_is_clean(self):
        self.assertEqual(run_checker(RES), [])

    def test_each_fault_is_named(self):
        for label, name, breaks, pattern in CASES:
            with self.subTest(label):
                res = self.linked_copy()
                breaks(os.path.join(res, name))
                faults = run_checker(res)
                self.assertTrue(any(re.search(pattern, f) for f in faults), '%s: no fault like %r in %r' % (label, pattern, faults))

    def test_background_with_alpha_is_named(self):
        res = self.linked_copy()
        rgba_background(res)
        self.assertIn('warbg2.png: -: a full-screen picture is stored without alpha (grey or RGB)', run_checker(res))


if __name__ == '__main__':
    if '--res' in sys.argv:
        i = sys.argv.index('--res')
        RES = sys.argv[i + 1]
        del sys.argv[i:i + 2]
    if not RES:
        sys.exit('usage: test_check_content.py --res DIR')
    unittest.main()
