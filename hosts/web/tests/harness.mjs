// Shared by the browser tests: the build's own static server (hosts/web/serve.mjs)
// on a free loopback port, one system Chromium through playwright-core for all
// cases (each case has a fresh context: its own storage and service worker),
// the page's test hooks, and the figures the cases measure.
import { existsSync } from 'node:fs';
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';

export const repo = path.resolve(import.meta.dirname, '../../..');
export const webBuild = process.env.DIFFCASE_WEB_BUILD || path.join(repo, 'build-web');
export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
export const shots = process.env.DIFFCASE_WEB_SHOTS || path.join(webBuild, 'shots');
export const skip = existsSync(path.join(webBuild, 'diffcase.wasm')) && existsSync(path.join(webBuild, 'index.html'))
  ? false : `no web build in ${webBuild} (make web)`;

// The page's patience, shortened so that a stalled or broken download fails in
// seconds rather than the players' quarter of a minute.
export const quickConfig = { stallMs: 1500, attempts: 2, backoffMs: 200, chapterAttempts: 2, chapterPauseMs: 300 };

export function serve(options = {}) { return startServer({ root: webBuild, ...options }); }

// One launch however many cases ask at once (the test runner may run the
// cases' set-up hooks side by side).
let browser = null;
export function sharedBrowser() {
  if (browser) return browser;
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
    '--disable-renderer-backgrounding', '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = chromium.launch({ executablePath: chromiumPath, args, headless: true });
  return browser;
}
export async function closeBrowser() {
  const launched = browser;
  browser = null;
  if (launched) await (await launched).close();
}

const measured = {};
export function measure(key, value) { measured[key] = value; }
export async function writeMeasured() {
  await mkdir(shots, { recursive: true });
  await writeFile(path.join(shots, 'measured.json'), JSON.stringify(measured, null, 2));
}

// A context of its own (fresh storage); `config` becomes window.DiffcaseConfig.
export async function newContext(options = {}, config = null) {
  const b = await sharedBrowser();
  const context = await b.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, ...options });
  if (config) await context.addInitScript((c) => { window.DiffcaseConfig = c; }, config);
  return context;
}

export async function newPage(context) {
  const page = await context.newPage();
  page.on('console', (message) => { if (process.env.DIFFCASE_WEB_LOG) console.log('page:', message.text()); });
  return page;
}

// A server of the build with a fresh context and a page in it, for the cases of
// a file that go on one page; closePage closes the context and the server.
export async function openPage() {
  const server = await serve();
  const context = await newContext();
  return { server, context, page: await newPage(context) };
}
export async function closePage({ server, context }) {
  await context?.close();
  await server?.close();
}

export async function state(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module.ccall('diffcase_test_query', 'number', ['string'], ['state']))));
}

export async function query(page, question) {
  return page.evaluate((q) => JSON.parse(Module.UTF8ToString(Module.ccall('diffcase_test_query', 'number', ['string'], [q]))), question);
}

// Polls until `check(state)` holds; fails after `seconds` naming the last state seen.
export async function waitForState(page, check, what, seconds = 60) {
  const deadline = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < deadline) {
    last = await state(page);
    if (check(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`waited ${seconds} s for ${what}; last state ${JSON.stringify(last)}`);
}

export async function waitFor(page, fn, arg, what, seconds = 60) {
  try {
    return await page.waitForFunction(fn, arg, { timeout: seconds * 1000, polling: 100 });
  } catch (e) {
    throw new Error(`waited ${seconds} s for ${what}: ${e.message.split('\n')[0]}`);
  }
}

export async function waitForGame(page, seconds = 60) {
  await waitFor(page, () => window.Module && Module.diffcase && Module.diffcase.timings.started !== undefined,
    null, 'the game to start', seconds);
}

export const atMainMenu = (x) => x.screen === 'LayerLogin' || x.screen === 'LayerMainUI';

export async function clickCss(page, point) {
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.click(box.x + point.x, box.y + point.y);
}

// Presses the button that leads on from the screen on top until `done` holds.
export async function followRoute(page, done, what, seconds = 90, press = clickCss) {
  const deadline = Date.now() + seconds * 1000;
  let s;
  while (Date.now() < deadline) {
    s = await state(page);
    if (done(s)) return s;
    if (s.route) {
      await page.waitForTimeout(600); // let the screen settle before pressing
      const again = await state(page);
      if (done(again)) return again;
      if (again.route && again.screen === s.screen) await press(page, again.route);
      await page.waitForTimeout(500);
    } else {
      await page.waitForTimeout(150);
    }
  }
  throw new Error(`waited ${seconds} s for ${what}; last state ${JSON.stringify(s)}`);
}

// From the main menu into a level, the daily reward claimed on the way.
export async function playFromMenu(page, mapId, press = clickCss) {
  return followRoute(page, (x) => x.level && x.mapId === mapId && !x.screenOnTop, `the level of map id ${mapId}`, 120, press);
}

// Wins the level on screen: the tutorial's holes and the difference areas clicked.
export async function winLevel(page, onTutorial = null) {
  let s = await state(page);
  const deadline = Date.now() + 150_000;
  let tutorialSeen = false;
  while (s.screen !== 'LayerWin' && s.screen !== 'LayerTaskPass' && Date.now() < deadline) {
    if (s.holes.length) {
      if (!tutorialSeen && onTutorial) { tutorialSeen = true; await page.waitForTimeout(1000); await onTutorial(); }
      await clickCss(page, s.holes[0]);
    } else if (s.level && !s.screenOnTop) for (const area of s.differences) {
      await clickCss(page, area);
      await page.waitForTimeout(700);
    }
    await page.waitForTimeout(700);
    s = await state(page);
  }
  if (s.screen !== 'LayerWin' && s.screen !== 'LayerTaskPass') throw new Error(`no win screen; last state ${JSON.stringify(s)}`);
  return followRoute(page, (x) => x.screen === 'LayerWin', 'the win screen', 30);
}

// Waits until the game has run `seconds` of its own time (a loaded machine
// draws fewer frames, and a frame steps at most a quarter of a second).
export async function waitGameSeconds(page, seconds, deadline = 120) {
  const from = (await state(page)).gameSeconds;
  await waitForState(page, (x) => x.gameSeconds >= from + seconds, `${seconds} s of game time`, deadline);
}
