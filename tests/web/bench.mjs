// The browser build's figures in Debian's headless chromium (software WebGL) at 720 x 1280: the
// time from the start of loading to the first frame drawn, frames per second on the home page and
// in a battle, and memory. A bench, not a test: it prints, it asserts nothing.
// Usage: node bench.mjs PAGE_DIR [SECONDS_PER_MEASURE]
import { launch, nodeCentre, open, sleep, tapDesign, tapNode, waitForGame, waitForNode } from './browser.mjs';
import { startServer, urlOf } from './serve.mjs';

const pageDir = process.argv[2];
const seconds = Number(process.argv[3] || 10);

async function framesPerSecond(page) {
  const before = await page.evaluate(() => [window.cinnabarFrames, performance.now()]);
  await sleep(seconds * 1000);
  const after = await page.evaluate(() => [window.cinnabarFrames, performance.now()]);
  return (after[0] - before[0]) / ((after[1] - before[1]) / 1000);
}

async function memory(page) {
  const jsHeap = (await page.metrics()).JSHeapUsedSize;
  const wasm = await page.evaluate(() => Module.HEAP8.buffer.byteLength);
  return { jsHeap, wasm };
}

const mb = (bytes) => `${(bytes / 1048576).toFixed(1)} MiB`;
const server = await startServer(pageDir);
const browser = await launch();
try {
  const page = await open(browser, `${urlOf(server)}?seed=7`);
  await waitForGame(page);
  const firstFrame = await page.evaluate(() => window.cinnabarFirstFrameAt);
  await sleep(1000);
  for (let line = 0; line < 9; ++line) {
    await tapDesign(page, 320, 569);
    await sleep(500);
  }
  await waitForNode(page, 'image=login1.png');
  await sleep(2000);
  const home = await framesPerSecond(page);
  const homeMemory = await memory(page);
  await tapNode(page, 'image=war1.png');
  await sleep(1000);
  await tapNode(page, 'class=Button text=延安府');
  await sleep(1000);
  await tapDesign(page, 320, 709);
  await sleep(1000);
  const inBattle = Boolean(await nodeCentre(page, 'tag=111'));
  const battle = await framesPerSecond(page);
  const battleMemory = await memory(page);
  console.log(`load to first frame: ${(firstFrame / 1000).toFixed(2)} s (served from 127.0.0.1)`);
  console.log(`home page: ${home.toFixed(1)} frames per second`);
  console.log(`battle${inBattle ? '' : ' (NOT REACHED)'}: ${battle.toFixed(1)} frames per second`);
  console.log(`memory on the home page: wasm heap ${mb(homeMemory.wasm)}, JavaScript heap ${mb(homeMemory.jsHeap)}`);
  console.log(`memory in the battle: wasm heap ${mb(battleMemory.wasm)}, JavaScript heap ${mb(battleMemory.jsHeap)}`);
  if (page.errors.length) console.log(`page errors: ${page.errors.join('; ')}`);
} finally {
  await browser.close();
  server.close();
}
