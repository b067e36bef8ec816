// The whole road of a new player in the browser, with touch events: the opening story, the idle
// allowance, the world map and the first stage won. Each step's picture is compared with the
// headless host's picture of the same step (first_stage.txt); then the back key, a hidden tab, a
// reload that finds the saves, a second tab that refuses to start and the game's end.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { decode, difference, read } from './pictures.mjs';
import { launch, nodeCentre, open, saveFiles, sleep, tapDesign, tapNode, waitForGame, waitForNode, waitForNodeGone } from './browser.mjs';
import { startServer, urlOf } from './serve.mjs';

const pageDir = process.env.CINNABAR_PAGE;
const host = process.env.CINNABAR_HOST;
const out = process.env.CINNABAR_WEB_OUT || mkdtempSync(join(tmpdir(), 'cinnabar-web-'));
const seed = 7;
const clock = Date.UTC(2026, 11, 24, 9, 0, 0) / 1000; // first_stage.txt's clock, in UTC
// The browser draws the same frames through WebGL with its own filtering of scaled pictures: a
// picture differs from the host's by a little everywhere (the mean) and by more at edges (the
// worst tile of 24 x 24 pixels). A changed word or number, a missing picture or another page
// passes these by far.
const tolerance = { mean: 6, worstTile: 50 };

let server, browser, reference;
before(async () => {
  rmSync(join(out, 'host'), { recursive: true, force: true }); // a new player: no saves
  mkdirSync(join(out, 'host'), { recursive: true });
  execFileSync(host, ['--headless', '--frame', '720x1280', '--seed', String(seed), '--data', join(out, 'host', 'data'),
                      '--script', join(import.meta.dirname, 'first_stage.txt')],
               { cwd: join(out, 'host'), env: { ...process.env, TZ: 'UTC' }, stdio: 'inherit' });
  reference = (name) => read(join(out, 'host', name));
  server = await startServer(pageDir);
  browser = await launch();
});
after(async () => { await browser?.close(); server?.close(); });

async function matches(page, name, t) {
  const shot = await page.screenshot();
  writeFileSync(join(out, name), shot);
  const d = difference(decode(shot), reference(name));
  const figures = `mean difference ${d.mean.toFixed(2)}, worst tile ${d.worstTile.toFixed(1)}`;
  assert.ok(d.mean <= tolerance.mean && d.worstTile <= tolerance.worstTile,
            `${name} differs from the host's: ${figures} (at most ${tolerance.mean} and ${tolerance.worstTile}; ` +
            `pictures in ${out})`);
  t.diagnostic(`${name}: ${figures}`);
}

test('a new player plays the story, claims the allowance and wins the first stage by touch', async (t) => {
  const page = await open(browser, `${urlOf(server)}?seed=${seed}&clock=${clock}`);
  await waitForGame(page);
  await sleep(1000);
  await matches(page, '01_story.png', t);
  for (let line = 0; line < 9; ++line) {
    await tapDesign(page, 320, 569);
    await sleep(500);
  }
  await waitForNode(page, 'image=login1.png');
  await sleep(2000);
  await matches(page, '02_home.png', t);
  // Each tap opens what the next picture shows; the game settles for 2 s, as in the host's script.
  const steps = [['image=login1.png', '03_allowance.png'], ['image=ok1.png'], ['image=war1.png', '04_map.png'],
                 ['class=Button text=延安府', '05_stages.png']];
  for (const [selector, picture] of steps) {
    await tapNode(page, selector);
    await sleep(picture ? 2000 : 500);
    if (picture) await matches(page, picture, t);
  }
  await tapDesign(page, 320, 709);
  await sleep(500);
  await tapNode(page, 'tag=111');
  await sleep(300);
  await tapNode(page, 'tag=111');
  await waitForNode(page, 'image=ok1.png', 120000);
  await sleep(2000);
  await matches(page, '06_result.png', t);
  assert.deepEqual(page.errors, []);

  await t.test('Escape and the browser\'s back are the back key', async () => {
    await page.keyboard.press('Escape'); // presses the result's OK: the battle goes
    await waitForNodeGone(page, 'tag=111');
    await sleep(500);
    assert.ok(await nodeCentre(page, 'class=MenuItemImage image=close1.png'), 'the stage list is not open');
    await page.goBack(); // closes the stage list, and the page stays
    await waitForNodeGone(page, 'class=MenuItemImage image=close1.png');
    assert.ok(page.url().startsWith(urlOf(server)));
  });

  const saved = await saveFiles(page);
  assert.ok(saved['myhero.json'] && saved['myzhuangbei.json'] && saved['settings.json'], Object.keys(saved).join(' '));

  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);

  // The save file's text as IndexedDB holds it.
  const storedSave = (name) => page.evaluate((n) => new Promise((done) => {
    indexedDB.open('/save').onsuccess = (e) => {
      const get = e.target.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/' + n);
      get.onsuccess = () => done(new TextDecoder().decode(get.result.contents));
    };
  }), name);

  await t.test('a hidden tab stops the game and stores the saves; a shown one goes on', async () => {
    const framesWhile = async (hidden) => {
      await setHidden(hidden);
      const before = await page.evaluate(() => window.cinnabarFrames);
      await sleep(1000);
      return (await page.evaluate(() => window.cinnabarFrames)) - before;
    };
    assert.equal(await framesWhile(true), 0);
    assert.equal(await storedSave('settings.json'), saved['settings.json']);
    assert.ok((await framesWhile(false)) > 10);
  });

  await t.test('a finger down as the tab is hidden and lifted while hidden leaves nothing pressed', async () => {
    const home = await nodeCentre(page, 'image=home1.png');
    await page.touchscreen.touchStart(home.x, home.y);
    await waitForNode(page, 'image=home2.png'); // pressed
    await setHidden(true);
    await page.touchscreen.touchEnd();
    await sleep(200);
    await setHidden(false);
    await waitForNodeGone(page, 'image=home2.png');
    assert.equal(await nodeCentre(page, 'image=login1.png'), null, 'the lift while hidden opened the home page');
  });

  await t.test('a touch the browser cancels taps nothing', async () => {
    const home = await nodeCentre(page, 'image=home1.png');
    const input = await page.createCDPSession();
    await input.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: home.x, y: home.y }] });
    await waitForNode(page, 'image=home2.png'); // pressed
    await input.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    await waitForNodeGone(page, 'image=home2.png');
    await sleep(300);
    assert.equal(await nodeCentre(page, 'image=login1.png'), null, 'the cancelled touch opened the home page');
    await input.detach();
  });

  await t.test('a reload finds the saves and goes straight to the home page', async () => {
    await page.reload();
    await waitForGame(page);
    await waitForNode(page, 'image=login1.png');
    assert.deepEqual(await saveFiles(page), saved);
  });

  await t.test('saves that cannot be read at the start are not played over', async () => {
    const failOnce = await page.evaluateOnNewDocument(() => {
      const open = indexedDB.open.bind(indexedDB);
      let failed = false;
      indexedDB.open = (...args) => {
        if (failed) return open(...args);
        failed = true;
        throw new Error('the storage is not available for a moment');
      };
    });
    await page.reload();
    await page.removeScriptToEvaluateOnNewDocument(failOnce.identifier);
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('存档无法读取'));
    assert.equal(await page.evaluate(() => Boolean(Module.calledRun)), false);
    await page.reload();
    await waitForGame(page);
    await waitForNode(page, 'image=login1.png');
    assert.deepEqual(await saveFiles(page), saved);
  });

  await t.test('the browser\'s back waits until the store of a commit is over; a hidden tab tries a failed one again', async () => {
    await sleep(500); // the home page has just opened
    await tapNode(page, 'image=store1.png');
    await sleep(500);
    // The next store of the saves is held until the test lets it fail.
    await page.evaluate(() => {
      const syncfs = Module.FS.syncfs;
      Module.FS.syncfs = (populate, done) => {
        if (populate) return syncfs.call(Module.FS, populate, done);
        Module.FS.syncfs = syncfs;
        window.releaseStore = () => done(new Error('the storage is full'));
      };
    });
    await tapNode(page, 'image=zhaomu1.png'); // a recruit: its commit is being stored
    await page.waitForFunction(() => window.releaseStore);
    await waitForNode(page, 'class=GetHeroLayer');
    await page.goBack();
    await sleep(300);
    assert.ok(await nodeCentre(page, 'class=GetHeroLayer'), 'the back key ran while the store was on its way');
    await page.evaluate(() => window.releaseStore());
    await waitForNodeGone(page, 'class=GetHeroLayer');
    await setHidden(true);
    await sleep(300);
    assert.equal(await storedSave('myhero.json'), (await saveFiles(page))['myhero.json'], 'the recruit was not stored');
    await setHidden(false);
    await sleep(500);
    await tapNode(page, 'image=home1.png');
    await waitForNode(page, 'image=login1.png');
    await sleep(500);
  });

  await t.test('a second tab refuses to start while the first plays', async () => {
    const second = await open(browser, `${urlOf(server)}?seed=${seed}`);
    await waitForGame(second);
    assert.equal(await second.evaluate(() => window.cinnabarRefused === true && !window.Module.calledRun), true);
    await second.close();
  });

  await t.test('the back key twice on the home page ends the game and the page says so', async () => {
    await page.keyboard.press('Escape');
    await sleep(300);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('游戏已结束'));
    assert.deepEqual(page.errors, []);
    // The page's own history entry goes, so the browser's back now leaves the page.
    await page.waitForFunction(() => history.state === null);
  });
});
