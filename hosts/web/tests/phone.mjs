// The page on a phone (390x844 CSS pixels, three device pixels to one, touch)
// and on a desktop window: the canvas fills the phone's screen with the tall
// design resolution at the device's density, the note never covers the game,
// fingers play it, and the page asks nothing of any address but its own.
// Screenshots of both go to the shots folder for docs/web.md.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import * as h from './harness.mjs';

const skip = h.skip;
let server;

before(async () => { if (!skip) server = await h.serve(); });
after(async () => { if (!skip) await server?.close(); });

function overlaps(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

async function tap(page, point) {
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + point.x, box.y + point.y);
}

// Every request to the page's own server, every reply below 400.
function watchRequests(context) {
  const seen = { foreign: [], failed: [] };
  context.on('request', (r) => {
    const url = r.url();
    if (!url.startsWith(server.url) && !/^(data|blob|about):/.test(url)) seen.foreign.push(url);
  });
  context.on('response', (r) => { if (r.status() >= 400) seen.failed.push(`${r.status()} ${r.url()}`); });
  return seen;
}

test('on a phone the game fills the screen at the device\'s density and plays by touch', { skip }, async () => {
  const context = await h.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const seen = watchRequests(context);
  try {
    const page = await h.newPage(context);
    await page.goto(server.url + 'index.html');
    await h.waitForGame(page);
    let s = await h.waitForState(page, h.atMainMenu, 'the main menu');
    const canvas = await page.locator('#canvas').boundingBox();
    const buffer = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const note = await page.locator('#note').boundingBox();
    assert.equal(canvas.width, 390, 'no bands at the sides');
    assert.ok(canvas.y <= 0.5 && canvas.height >= 844 - 20, `no bands above and below: ${JSON.stringify(canvas)}`);
    assert.equal(buffer[0], Math.round(canvas.width * 3), 'the drawing buffer has a pixel for each device pixel');
    assert.ok(Math.abs(buffer[1] - canvas.height * 3) <= 2, `buffer ${buffer} for ${canvas.width}x${canvas.height} CSS pixels`);
    assert.deepEqual(s.design, [720, 1520], 'the tall design resolution, as on a tall phone');
    assert.ok(note && !overlaps(note, canvas), `the note ${JSON.stringify(note)} lies off the game ${JSON.stringify(canvas)}`);
    assert.ok(await page.locator('#canvas').getAttribute('aria-label'), 'the canvas has a label');
    assert.match(await page.locator('#canvas').textContent(), /needs a browser with/);

    await page.waitForTimeout(1000);
    await page.screenshot({ path: path.join(h.shots, 'page-phone.png'), scale: 'css' });
    s = await h.playFromMenu(page, 0, tap);
    assert.ok(s.differences.length > 0);
    await tap(page, s.differences[0]);
    await h.waitForState(page, (x) => x.holes.length > 0 || x.screenOnTop, 'the first difference to be found by a finger', 30);
    assert.deepEqual(seen.foreign, [], 'nothing is asked of any other address');
    assert.deepEqual(seen.failed, [], 'no missing files');
    await page.close();
  } finally {
    await context.close();
  }
});

test('on a desktop window the game keeps a phone\'s shape with the note below it', { skip }, async () => {
  const context = await h.newContext({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 });
  try {
    const page = await h.newPage(context);
    await page.goto(server.url + 'index.html');
    await h.waitForGame(page);
    const s = await h.waitForState(page, h.atMainMenu, 'the main menu');
    const canvas = await page.locator('#canvas').boundingBox();
    const note = await page.locator('#note').boundingBox();
    assert.ok(Math.abs(canvas.height / canvas.width - 16 / 9) < 0.01, `a 9:16 canvas: ${JSON.stringify(canvas)}`);
    assert.deepEqual(s.design, [720, 1280]);
    assert.ok(!overlaps(note, canvas), 'the note lies off the game');
    assert.equal(await page.locator('#fullscreen').isVisible(), true, 'a full-screen button');
    await page.waitForTimeout(1000);
    await page.screenshot({ path: path.join(h.shots, 'page-desktop.png') });
    await page.close();
  } finally {
    await context.close();
  }
});
