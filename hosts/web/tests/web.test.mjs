// The browser build in a real headless Chromium: from the page's first byte to
// the main menu, a click on play into the first level and its tutorial, the
// level won with clicks on its difference areas, the progress kept over a
// reload. Each step's canvas is compared with the desktop host's picture of
// the same state (docs/web/desktop-*.png); the browser's own pictures are
// written to DIFFCASE_WEB_SHOTS (default build-web/shots) for docs/web.md.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, writeFile, readFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

const shots = process.env.DIFFCASE_WEB_SHOTS || path.join(h.webBuild, 'shots');
const references = path.join(h.repo, 'docs', 'web');
const skip = h.webBuildExists() ? false : `no web build in ${h.webBuild} (make web)`;

let server, browser, context, page;
const measured = {};

before(async () => {
  if (skip) return;
  await mkdir(shots, { recursive: true });
  server = await h.serve(h.webBuild);
  browser = await h.launchBrowser();
  context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2 });
  page = await h.newPhonePage(context);
});

after(async () => {
  if (skip) return;
  await writeFile(path.join(shots, 'measured.json'), JSON.stringify(measured, null, 2));
  await browser?.close();
  await server?.close();
});

// The canvas as drawn (the WebGL buffer is kept), as a PNG file and a data URL.
async function capture(name) {
  const url = await page.evaluate(() => Module.canvas.toDataURL('image/png'));
  await writeFile(path.join(shots, `web-${name}.png`), Buffer.from(url.split(',')[1], 'base64'));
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
  measured[`differing-${name}`] = result.differing;
  assert.ok(result.sameSize, `${name}: the desktop picture has another size`);
  assert.ok(result.differing < tolerance, `${name}: ${(100 * result.differing).toFixed(1)}% of pixels differ from the desktop's`);
}

// Presses the button that leads on from the screen on top until `done` holds.
async function followRoute(done, what, seconds = 90) {
  const deadline = Date.now() + seconds * 1000;
  let s;
  while (Date.now() < deadline) {
    s = await h.state(page);
    if (done(s)) return s;
    if (s.route) {
      await page.waitForTimeout(600); // let the screen settle before pressing
      const again = await h.state(page);
      if (again.route && again.screen === s.screen) await h.clickCss(page, again.route);
      await page.waitForTimeout(500);
    } else {
      await page.waitForTimeout(150);
    }
  }
  throw new Error(`waited ${seconds} s for ${what}; last state ${JSON.stringify(s)}`);
}

test('the page loads with a progress bar and reaches the main menu', { skip }, async () => {
  const began = Date.now();
  await page.goto(server.url + 'index.html');
  const bar = await page.locator('#bar').isVisible();
  await h.waitForGame(page);
  measured.startMs = Date.now() - began;
  const s = await h.waitForState(page, (x) => x.screen === 'LayerLogin' || x.screen === 'LayerMainUI', 'the main menu');
  measured.mainMenuMs = Date.now() - began;
  measured.firstLoadFiles = { ...server.sent.files };
  // The later chapters follow in the background once the game runs.
  measured.firstLoadBytes = Object.entries(server.sent.files)
    .filter(([name]) => !name.startsWith('chapters')).reduce((sum, [, bytes]) => sum + bytes, 0);
  assert.ok(bar, 'the progress bar shows while the assets arrive');
  assert.equal(await page.locator('#loading').isVisible(), false, 'the progress bar is gone once the game runs');
  // A new player's first visit of the day: the daily reward stands over the menu.
  assert.equal(s.screen, 'LayerLogin');
  await page.waitForTimeout(1500);
  await checkPicture('daily-reward');
});

test('play leads through the story and task card to map 0', { skip }, async () => {
  const s = await followRoute((x) => x.level && x.mapId === 0 && !x.screenOnTop, 'the first level');
  assert.equal(s.mapId, 0);
  assert.ok(s.differences.length > 0, 'the level shows its difference areas');
  await page.waitForTimeout(1500);
  await checkPicture('first-level');
});

test('the first difference found opens the tutorial; clicks on the differences win the level', { skip }, async () => {
  let s = await h.state(page);
  const before = s.coins;
  await h.clickCss(page, s.differences[0]);
  // The first level's tutorial: an overlay with touch holes over what it explains.
  s = await h.waitForState(page, (x) => x.holes.length > 0, 'the tutorial', 30);
  await page.waitForTimeout(1000);
  await checkPicture('tutorial');
  const deadline = Date.now() + 120_000;
  while (s.screen !== 'LayerWin' && s.screen !== 'LayerTaskPass' && Date.now() < deadline) {
    if (s.holes.length) await h.clickCss(page, s.holes[0]);
    else if (s.level && !s.screenOnTop) for (const area of s.differences) {
      await h.clickCss(page, area);
      await page.waitForTimeout(700);
    }
    await page.waitForTimeout(700);
    s = await h.state(page);
  }
  assert.ok(s.screen === 'LayerWin' || s.screen === 'LayerTaskPass', `no win screen; last state ${JSON.stringify(s)}`);
  s = await followRoute((x) => x.screen === 'LayerWin', 'the win screen', 30);
  await page.waitForTimeout(2500);
  await checkPicture('win');
  s = await h.state(page);
  measured.coinsAfterWin = s.coins;
  assert.ok(s.coins > before, 'the win credits coins');
});

test('a reload keeps the progress (the save file is in IndexedDB)', { skip }, async () => {
  const won = await h.state(page);
  // The page writes the data folder back within a second of a change.
  await page.waitForTimeout(2500);
  await page.reload();
  await h.waitForGame(page);
  const s = await h.waitForState(page, (x) => x.screen === 'LayerMainUI' || x.screen === 'LayerLogin', 'the main menu after the reload');
  assert.equal(s.coins, won.coins, 'the coins of the win are still there');
  assert.notEqual(s.screen, 'LayerLogin', 'the daily reward was already claimed today');
  const next = await followRoute((x) => x.level, 'the next level', 90);
  assert.equal(next.mapId, 1, 'play goes on with the level after the one won');
});

test('the frame time of the play scene', { skip }, async () => {
  await page.evaluate(() => Module.ccall('diffcase_test_query', 'number', ['string'], ['reset-stats']));
  const rate = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const frame = (t) => { times.push(t); if (times.length < 121) requestAnimationFrame(frame); else resolve(times); };
    requestAnimationFrame(frame);
  }));
  const gaps = rate.slice(1).map((t, i) => t - rate[i]).sort((a, b) => a - b);
  const s = await h.state(page);
  measured.playFrameMs = { animationFrameP50: gaps[gaps.length >> 1], stepMeanMs: s.stepMs };
});
