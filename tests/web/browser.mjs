// Debian's chromium, headless, driven over the DevTools protocol: launching it, waiting for the
// game, tapping its nodes with touch events and taking pictures of the canvas.
import puppeteer from 'puppeteer-core';

export const viewport = { width: 720, height: 1280 };

export async function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Software WebGL: the machine has no GPU.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           `--window-size=${viewport.width},${viewport.height}`, '--autoplay-policy=no-user-gesture-required'],
    env: { ...process.env, TZ: 'UTC' },
  });
}

/** A new tab on url, its console in page.log, its errors and failed requests in page.errors. */
export async function open(browser, url, { scale = 1 } = {}) {
  const page = await browser.newPage();
  page.log = [];
  page.errors = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('response', (r) => { if (r.status() >= 400) page.errors.push(`${r.status()} for ${r.url()}`); });
  await page.setViewport({ ...viewport, deviceScaleFactor: scale, hasTouch: true, isMobile: true });
  await page.goto(url);
  return page;
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

/** Waits until the game has drawn its first frame (or the page refused to start). */
export async function waitForGame(page, timeout = 60000) {
  await page.waitForFunction('window.cinnabarFirstFrameAt || window.cinnabarRefused', { timeout });
}

/** The node's centre in page pixels, or null: the host's own selector (docs/host.md). */
export async function nodeCentre(page, selector) {
  return pointFrom(page, 'cinnabar_node_centre', { types: ['string'], values: [selector] });
}

async function pointFrom(page, call, args) {
  const text = await page.evaluate((c, a) => Module.UTF8ToString(Module.ccall(c, 'number', a.types, a.values)),
                                   call, args);
  if (!text) return null;
  const [x, y] = text.split(' ').map(Number);
  return { x, y };
}

/** Taps a design point (origin lower left, y up, as in the host's scripts) with a finger. */
export async function tapDesign(page, x, y) {
  const point = await pointFrom(page, 'cinnabar_page_point', { types: ['number', 'number'], values: [x, y] });
  await page.touchscreen.tap(point.x, point.y);
}

/** Waits for the node, then taps its centre with a finger. */
export async function tapNode(page, selector, timeout = 20000) {
  const until = Date.now() + timeout;
  for (;;) {
    const centre = await nodeCentre(page, selector);
    if (centre) {
      await page.touchscreen.tap(centre.x, centre.y);
      return centre;
    }
    if (Date.now() > until) throw new Error(`no visible node matches ${selector}`);
    await sleep(100);
  }
}

/** Waits until a node matches the selector. */
export async function waitForNode(page, selector, timeout = 20000) {
  const until = Date.now() + timeout;
  while (!(await nodeCentre(page, selector))) {
    if (Date.now() > until) throw new Error(`no visible node matches ${selector}`);
    await sleep(100);
  }
}

/** Waits until no visible node matches the selector. */
export async function waitForNodeGone(page, selector, timeout = 20000) {
  const until = Date.now() + timeout;
  while (await nodeCentre(page, selector)) {
    if (Date.now() > until) throw new Error(`a visible node still matches ${selector}`);
    await sleep(100);
  }
}

/** The save folder's files and their texts, as the page's file system holds them. */
export async function saveFiles(page) {
  return page.evaluate(() => Object.fromEntries(Module.FS.readdir('/save').filter((n) => n[0] !== '.')
    .map((n) => [n, Module.FS.readFile('/save/' + n, { encoding: 'utf8' })])));
}
