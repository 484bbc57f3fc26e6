// The road of a new player: the first visit loads with a progress bar and
// reaches the main menu; then the server stops, and the second visit (the
// service worker's copy) reaches the main menu, goes through the story and task
// card to map 0, finds the differences and wins, and keeps the progress over a
// reload. Each step's canvas is compared with the desktop host's picture of the
// same state (docs/web/desktop-*.png); the browser's own pictures go to the
// shots folder for docs/web.md.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, writeFile, readFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

const references = path.join(h.repo, 'docs', 'web');
const skip = h.skip;
let server, context, page;

before(async () => {
  if (skip) return;
  await mkdir(h.shots, { recursive: true });
  ({ server, context, page } = await h.openPage());
});
after(async () => { if (!skip) await h.closePage({ server, context }); });

// The canvas as drawn (the WebGL buffer is kept), as a PNG file and a data URL.
async function capture(name) {
  const url = await page.evaluate(() => Module.canvas.toDataURL('image/png'));
  await writeFile(path.join(h.shots, `web-${name}.png`), Buffer.from(url.split(',')[1], 'base64'));
  return url;
}

// Compared in the page: the share of pixels where a channel differs by more than 40.
async function compareWithDesktop(name, webUrl) {
  const file = path.join(references, `desktop-${name}.png`);
  if (!existsSync(file)) return null;
  const desktopUrl = 'data:image/png;base64,' + (await readFile(file)).toString('base64');
  return page.evaluate(async ([a, b]) => {
    const load = (src) => new Promise((resolve, reject) => {
      const image = new Image(); image.onload = () => resolve(image); image.onerror = reject; image.src = src;
    });
    const [one, two] = await Promise.all([load(a), load(b)]);
    const w = one.width, hgt = one.height;
    const pixels = (image) => {
      const c = document.createElement('canvas'); c.width = w; c.height = hgt;
      const g = c.getContext('2d'); g.drawImage(image, 0, 0, w, hgt);
      return g.getImageData(0, 0, w, hgt).data;
    };
    const p = pixels(one), q = pixels(two);
    let differing = 0;
    for (let i = 0; i < p.length; i += 4)
      if (Math.abs(p[i] - q[i]) > 40 || Math.abs(p[i + 1] - q[i + 1]) > 40 || Math.abs(p[i + 2] - q[i + 2]) > 40) ++differing;
    return { differing: differing / (w * hgt), sameSize: one.width === two.width && one.height === two.height };
  }, [webUrl, desktopUrl]);
}

// Pictures match within a small tolerance: animations (a glow, a clock) run on
// their own time in each host, so some pixels differ. The win screen's burst
// turns and its coins fly the whole time, so it gets a little more.
const kTolerance = 0.06;
const kToleranceOf = { win: 0.1 };
async function checkPicture(name) {
  const tolerance = kToleranceOf[name] ?? kTolerance;
  const url = await capture(name);
  const result = await compareWithDesktop(name, url);
  if (!result) return;
  h.measure(`differing-${name}`, result.differing);
  assert.ok(result.sameSize, `${name}: the desktop picture has another size`);
  assert.ok(result.differing < tolerance, `${name}: ${(100 * result.differing).toFixed(1)}% of pixels differ from the desktop's`);
}

// The desktop's pictures are 720x1280: the same screen, at the phone's 2x.
const gameUrl = () => server.url + 'index.html?screen=720x1280';

test('the first visit loads with a progress bar and reaches the main menu', { skip }, async () => {
  const began = Date.now();
  await page.goto(gameUrl());
  const bar = await page.locator('#loading .bar').isVisible();
  await h.waitForGame(page);
  h.measure('startMs', Date.now() - began);
  const s = await h.waitForState(page, h.atMainMenu, 'the main menu');
  h.measure('mainMenuMs', Date.now() - began);
  const first = Object.entries(server.sent.files).filter(([name]) => !name.startsWith('chapter'));
  h.measure('firstLoadFiles', Object.fromEntries(first));
  h.measure('firstLoadBytes', first.reduce((sum, [, bytes]) => sum + bytes, 0));
  assert.ok(bar, 'the progress bar shows while the assets arrive');
  assert.equal(await page.locator('#loading').isVisible(), false, 'the progress bar is gone once the game runs');
  // A new player's first visit of the day: the daily reward stands over the menu.
  assert.equal(s.screen, 'LayerLogin');
  // The code came compressed: fewer bytes than the wasm file itself.
  const wasm = (await readFile(path.join(h.webBuild, 'diffcase.wasm'))).length;
  assert.ok(server.sent.files['diffcase.wasm'] < wasm * 0.6, `diffcase.wasm sent as ${server.sent.files['diffcase.wasm']} of ${wasm} bytes`);
  await h.waitFor(page, () => navigator.serviceWorker.controller !== null, null, 'the service worker to take over', 30);
  await h.waitGameSeconds(page, 1.5);
  await checkPicture('daily-reward');
});

test('without a connection the second visit reaches the main menu from the service worker', { skip }, async () => {
  await server.close();
  const before = server.sent.requests.length;
  await page.reload();
  await h.waitForGame(page);
  await h.waitForState(page, h.atMainMenu, 'the main menu, offline');
  assert.equal(server.sent.requests.length, before, 'nothing reached the stopped server');
});

test('play leads through the story and task card to map 0', { skip }, async () => {
  const s = await h.playFromMenu(page, 0);
  assert.ok(s.differences.length > 0, 'the level shows its difference areas');
  await h.waitGameSeconds(page, 1.5);
  await checkPicture('first-level');
});

test('the first difference found opens the tutorial; clicks on the differences win the level', { skip }, async () => {
  let s = await h.state(page);
  const before = s.coins;
  await h.clickCss(page, s.differences[0]);
  // The first level's tutorial: an overlay with touch holes over what it explains.
  s = await h.waitForState(page, (x) => x.holes.length > 0, 'the tutorial', 30);
  await h.waitGameSeconds(page, 1);
  await checkPicture('tutorial');
  s = await h.winLevel(page);
  await h.waitGameSeconds(page, 2.5);
  await checkPicture('win');
  s = await h.state(page);
  h.measure('coinsAfterWin', s.coins);
  assert.ok(s.coins > before, 'the win credits coins');
});

test('a reload keeps the progress (the save is in IndexedDB)', { skip }, async () => {
  const won = await h.state(page);
  await h.waitFor(page, () => Module.diffcase.saves > 0, null, 'the save to be written', 30);
  await page.waitForTimeout(1500); // the clock's next save, after the win screen's
  await page.reload();
  await h.waitForGame(page);
  const s = await h.waitForState(page, h.atMainMenu, 'the main menu after the reload');
  assert.equal(s.coins, won.coins, 'the coins of the win are still there');
  assert.notEqual(s.screen, 'LayerLogin', 'the daily reward was already claimed today');
  const next = await h.followRoute(page, (x) => x.level, 'the next level', 90);
  assert.equal(next.mapId, 1, 'play goes on with the level after the one won');
});
