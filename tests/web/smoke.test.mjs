// The page loads from a local server in headless chromium and draws the game's first frame.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { decode, meanLuminance } from './pictures.mjs';
import { launch, open, sleep, waitForGame } from './browser.mjs';
import { startServer, urlOf } from './serve.mjs';

const pageDir = process.env.CINNABAR_PAGE;
let server, browser;
before(async () => { server = await startServer(pageDir); browser = await launch(); });
after(async () => { await browser?.close(); server?.close(); });

test('the page draws the opening story', async () => {
  const page = await open(browser, `${urlOf(server)}?seed=7`);
  await waitForGame(page);
  await sleep(1500);
  const shot = decode(await page.screenshot());
  assert.equal(shot.width, 720);
  assert.ok(meanLuminance(shot) > 10, 'the canvas stays black');
  assert.deepEqual(page.errors, []);
  assert.ok(!page.log.some((line) => line.startsWith('missing resource')), page.log.join('\n'));
  await page.close(); // the next tab may start
});

test('on a dense screen the canvas has the screen pixels and the game fills it', async () => {
  const page = await open(browser, `${urlOf(server)}?seed=7`, { scale: 2 });
  await waitForGame(page);
  await sleep(1500);
  const size = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight];
  });
  assert.deepEqual(size, [1440, 2560, 720, 1280]);
  const shot = decode(await page.screenshot());
  assert.equal(shot.width, 1440);
  assert.ok(meanLuminance(shot) > 10, 'the canvas stays black');
  assert.deepEqual(page.errors, []);
  await page.close();
});
