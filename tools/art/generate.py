#!/usr/bin/env python3
"""Generates every picture, sprite sheet and sound of the game into a resource directory.

    generate.py --data res/data --out build/res [--jobs 2] [--lame PATH] [--only NAME ...]

The pictures that belong to catalogue entries (heroes, enemies, equipment, story speakers) are
named by the data files, so adding an entry there adds its picture here. Output is deterministic.
"""
import argparse
import json
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import figures  # noqa: E402
import ink  # noqa: E402
import items  # noqa: E402
import pngfile  # noqa: E402
import scenes  # noqa: E402
import sounds  # noqa: E402
import ui  # noqa: E402

STORY_LOOKS = {
    'story_shuoshu.png': {'weapon': 'fan', 'hat': 'scholar', 'beard': 'long', 'face': 'fair', 'hue': 30},
    'story_chaogai.png': None,  # drawn from hero 108
    'story_gongsun.png': None,  # drawn from hero 3
}
STORY_HEROES = {'story_chaogai.png': 108, 'story_gongsun.png': 3}
# Full-screen pictures are stored without alpha: nothing may show through them.
OPAQUE = {'homebg.png', 'herobg2.png', 'storybg.png', 'worldmap.png'} | {'warbg%d.png' % n for n in range(5)}

_data = {}


def load(data_dir):
    def rows(name, key):
        with open(os.path.join(data_dir, name), encoding='utf-8') as f:
            return json.load(f)[key]
    _data['heroes'] = {h['type']: h for h in rows('hero.json', 'data')}
    _data['enemies'] = {e['type']: e for e in rows('enemy.json', 'data')}
    _data['cloth'] = {c['type']: c for c in rows('cloth.json', 'datas')}
    _data['story'] = rows('story.json', 'datas')
    with open(os.path.join(data_dir, 'mapLayer_1.json'), encoding='utf-8') as f:
        layout = json.load(f)['root']
    _data['cities'] = [(c['x'], c['y']) for c in sorted(layout.get('children', []), key=lambda c: c.get('tag', 0))
                       if 1 <= c.get('tag', 0) <= 21]


def hero_picture(t):
    h = _data['heroes'][t]
    return figures.portrait(h['look'], h['name'], h['exname'], h['starname'][1:2] or h['starname'][:1], h['type'] < 36 or t == 108,
                            armoured=h.get('role') == 'war')


def hero_head(t):
    h = _data['heroes'][t]
    return figures.head(h['look'], h['name'], h['type'] < 36 or t == 108, armoured=h.get('role') == 'war')


def enemy_picture(t):
    e = _data['enemies'][t]
    look = e['look']
    if look['figure'] in ('tiger', 'wolf', 'boar'):
        return figures.beast(look['figure'], e['name'], look['hue'])
    hat, armoured = figures.ENEMY_LOOKS.get(look['figure'], ('topknot', False))
    r = figures.ink.rng('enemy%d' % t)
    fig_look = {'weapon': look['weapon'], 'hat': hat, 'hue': look['hue'], 'fierce': 0.5,
                'beard': ['none', 'short', 'full', 'goatee', 'long'][int(r.integers(0, 5))],
                'face': 'gold' if look['figure'] == 'statue' else ['fair', 'tan', 'dark', 'yellow'][int(r.integers(0, 4))]}
    if hat in ('bald',):
        fig_look['beard'] = 'none' if look['figure'] == 'statue' else fig_look['beard']
    return figures.portrait(fig_look, e['name'], '', '敌', False, enemy=True, armoured=armoured)


def story_portrait(name):
    t = STORY_HEROES.get(name)
    look = _data['heroes'][t]['look'] if t is not None else STORY_LOOKS[name]
    return figures.cutout(look, name, 180, 250, armoured=t is not None and _data['heroes'][t].get('role') == 'war')


def fixed_tasks():
    """Every picture the game's code names, by file name."""
    t = {}
    for stem in ui.TEXT_BUTTONS:
        t[stem + '1.png'] = (ui.text_button, stem, False)
        t[stem + '2.png'] = (ui.text_button, stem, True)
    for stem in ui.MENU_BUTTONS:
        t[stem + '1.png'] = (ui.menu_button, stem, False)
        t[stem + '2.png'] = (ui.menu_button, stem, True)
    # The map's mode buttons stand at w/2, w + 105 and 2w + 100 for a picture w wide: 220 wide
    # with the plate inset by 12 leaves the same 21-unit gap between each pair.
    t['button1.png'] = (ui.plain_button, 220, 64, 'mode', False, 12)
    t['button2.png'] = (ui.plain_button, 220, 64, 'mode', True, 12)
    t['fight1.png'] = (ui.label_text, 130, 60, '出战', 'fight')
    for k in (1, 2, 3):
        t['menu%d.png' % k] = (ui.speed_button, k)
    t['close1.png'] = (ui.close_button, False)
    t['close2.png'] = (ui.close_button, True)
    t['city1.png'] = (ui.city_button, False)
    t['city2.png'] = (ui.city_button, True)
    for c in range(3, 9):
        t['slotbtn%d.png' % c] = (ui.slot_button, c)
    t['add.png'] = (ui.add_slot,)
    t['addbutton.png'] = (ui.add_button,)
    t['headbk3.png'] = (ui.head_frame, False)
    t['headbk4.png'] = (ui.head_frame, True)
    t['cardbg.png'] = (ui.card_frame, True)
    t['cardbg1.png'] = (ui.card_frame, False)
    # herolistbg.png carries yellow, white and magenta labels: indigo under a parchment header
    t['herolistbg.png'] = (ui.page_panel, 640, 780, 'herolistbg.png', None, ink.PAPER, True)
    for name, title in (('tubg.png', '装备'), ('menubg.png', '等级礼包'), ('storebg.png', '聚宝'), ('zhanyi.png', '战役')):
        t[name] = (ui.page_panel, 640, 780, name, title)
    t['infosheet.png'] = (ui.info_sheet,)
    # wide enough to cover the battle's side columns, whose cards would peek out beside it
    t['gameover.png'] = (ui.panel, 604, 560, 'gameover', '战报')
    t['loginbg.png'] = (ui.panel, 520, 400, 'loginbg', None)
    t['tipbg.png'] = (ui.tip_bg,)
    t['chatbg.png'] = (ui.dialogue_box,)
    t['cellbg.png'] = (ui.cell_row, 640, 190, 'cellbg')
    t['scrollbg.png'] = (ui.cell_row, 600, 120, 'scrollbg')
    t['level.png'] = (ui.level_plate,)
    # narrow enough to leave room for ten-digit balances at the home page's two sides
    t['xp1.png'] = (ui.bar, 324, 28, (236, 176, 60), 'xp1')
    t['xp2.png'] = (ui.bar, 336, 40, None, 'xp2', True)
    t['blood.png'] = (ui.bar, 176, 16, (200, 40, 30), 'blood')
    t['bloodmask.png'] = (ui.bar, 180, 20, None, 'bloodmask', True)
    t['heart.png'] = (ui.icon, 'heart', 36)
    t['swordicon.png'] = (ui.icon, 'sword', 36)
    t['fang.png'] = (ui.icon, 'shield', 36)
    t['mofang.png'] = (ui.icon, 'magic', 36)
    t['star.png'] = (ui.icon, 'star', 20)
    t['yuanbao.png'] = (ui.ingot, 64, 48, True)
    t['icon_coin.png'] = (ui.price_coin,)
    t['ui_coin.png'] = (ui.ingot, 56, 44, False)
    t['coin1.png'] = (ui.silver_plaque, False)
    t['coin2.png'] = (ui.silver_plaque, True)
    t['money1.png'] = (ui.gold_plaque,)
    t['coins.png'] = (ui.coin_pile, 100)
    t['coinsbg.png'] = (ui.coins_bar,)
    t['nameplate.png'] = (ui.name_plate,)
    t['inkbar.png'] = (ui.ink_bar,)
    t['cardshadow.png'] = (ui.card_shadow,)
    t['fail.png'] = (ui.fail_seal,)
    t['qi4.png'] = (ui.flag,)
    t['tilebg12.png'] = (ui.tile_plate,)
    t['fort.png'] = (ui.fort,)
    t['lock.png'] = (ui.lock_seal,)
    t['won.png'] = (ui.won_seal,)
    t['pointer.png'] = (ui.pointer,)
    t['pointer2.png'] = (ui.pointer_right,)
    t['reddot.png'] = (ui.red_dot,)
    t['win.png'] = (ui.win_headline,)
    t['dot1.png'] = (ui.page_dot, True)
    t['dot2.png'] = (ui.page_dot, False)
    t['homebg.png'] = (scenes.home,)
    t['herobg2.png'] = (scenes.hero_page,)
    t['storybg.png'] = (scenes.story,)
    for n in range(5):
        t['warbg%d.png' % n] = (scenes.war, n)
    t['worldmap.png'] = (world_map,)
    t['fonts.png'] = (scenes.digits, (250, 210, 80), (150, 20, 10), 'fonts')
    t['greennum.png'] = (scenes.digits, (150, 240, 120), (20, 90, 30), 'greennum')
    for n in effects.SHEETS:
        t['effect%d.plist' % n] = (effects.sheet, n)
    for name in sounds.SOUNDS:
        t[name] = (sounds.make, name, _data.get('lame', 'lame'))
    return t


def world_map():
    return scenes.world_map(_data['cities'])


def all_tasks():
    t = fixed_tasks()

    def add(name, task):
        if name in t and t[name] != task:
            raise SystemExit('art: "%s" is named twice (%s and %s)' % (name, t[name][0].__name__, task[0].__name__))
        t[name] = task
    for k in _data['heroes']:
        add(_data['heroes'][k]['picture'], (hero_picture, k))
        add('head%d.png' % k, (hero_head, k))
    for k in _data['enemies']:
        add(_data['enemies'][k]['picture'], (enemy_picture, k))
    for c in _data['cloth'].values():
        add(c['picture'], (items.item, c))
    for line in _data['story']:
        if line.get('picture'):
            add(line['picture'], (story_portrait, line['picture']))
    return t


def _init(data_dir, lame):
    load(data_dir)
    _data['lame'] = lame


def _run(job):
    name, out = job
    func, *args = all_tasks()[name]
    result = func(*args)
    path = os.path.join(out, name)
    tmp = path + '.tmp'
    if name.endswith('.plist'):
        img, text = result
        png = path[:-len('.plist')] + '.png'
        pngfile.save(img, png + '.tmp')
        os.replace(png + '.tmp', png)
        with open(tmp, 'w', encoding='utf-8') as f:
            f.write(text)
    elif name.endswith('.mp3'):
        with open(tmp, 'wb') as f:
            f.write(result)
    else:
        pngfile.save(result.convert('RGB') if name in OPAQUE else result, tmp)
    os.replace(tmp, path)
    return name


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--data', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--jobs', type=int, default=min(2, os.cpu_count() or 1))
    ap.add_argument('--lame', default='lame', help='the MP3 encoder')
    ap.add_argument('--only', nargs='*')
    ap.add_argument('--list', action='store_true', help='print the file names and exit')
    a = ap.parse_args()
    _init(a.data, a.lame)
    names = sorted(all_tasks())
    if a.list:
        print('\n'.join(names))
        return
    if a.only:
        names = [n for n in names if n in a.only]
    os.makedirs(a.out, exist_ok=True)
    jobs = [(n, a.out) for n in names]
    # Slow jobs (music) first so the pool stays busy to the end.
    jobs.sort(key=lambda j: (not j[0].endswith('.mp3'), j[0]))
    if a.jobs > 1:
        with multiprocessing.Pool(a.jobs, initializer=_init, initargs=(a.data, a.lame)) as pool:
            for _ in pool.imap_unordered(_run, jobs):
                pass
    else:
        for j in jobs:
            _run(j)
    print('art: %d files in %s' % (len(names), a.out))


if __name__ == '__main__':
    main()
