// Downloads on a bad connection, against a server of the test's own that breaks
// replies mid-body: the first load stalling (the page must say what failed,
// offer a retry and resume where it stopped), and a later chapter that fails
// and then stalls while a returning player presses PLAY (the page must show the
// chapter's progress and a retry, never a dead button, and the press must lead
// into the level once the chapter is there).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const skip = h.skip;
const MB = 1 << 20;

test('a first load that stalls says what failed, and a retry resumes where it stopped', { skip }, async () => {
  let stalling = true;
  const server = await h.serve({
    fault: (name) => (stalling && name === 'diffcase.data' ? { after: MB, action: 'stall' } : null),
  });
  const context = await h.newContext({}, h.quickConfig);
  try {
    const page = await h.newPage(context);
    await page.goto(server.url + 'index.html');
    await h.waitFor(page, () => !!document.getElementById('retry') && !document.getElementById('retry').hidden, null,
      'the retry button', 60);
    const status = await page.locator('#status').textContent();
    assert.match(status, /could not be loaded: diffcase\.data did not arrive \(nothing arrived for \d+ s\)/);
    const asked = server.sent.requests.filter((r) => r.name === 'diffcase.data');
    assert.ok(asked.length >= 2 && asked[1].range.startsWith(`bytes=${MB}-`), `the second request resumes: ${JSON.stringify(asked)}`);

    stalling = false;
    const before = server.sent.requests.length;
    await page.locator('#retry').click();
    await h.waitForGame(page);
    const retried = server.sent.requests.slice(before).filter((r) => r.name === 'diffcase.data');
    assert.equal(retried.length, 1);
    assert.match(retried[0].range || '', /^bytes=\d+-/, 'the retry asks only for the rest');
    assert.ok(Number(/\d+/.exec(retried[0].range)[0]) >= 2 * MB, `the retry starts past what arrived: ${retried[0].range}`);
    await h.waitForState(page, h.atMainMenu, 'the main menu');
    await page.close();
  } finally {
    await context.close();
    await server.close();
  }
});

test('PLAY at a later chapter shows its progress, says when it fails, and leads into the level once it arrives', { skip }, async () => {
  // chapter-1.data holds map ids 10..19 (earlier builds had every later chapter in chapters.data).
  let mode = 'reset';
  let stalled = 0;
  let page = null;
  // A reset comes once the page has read some of that reply: on a loaded machine the bytes and
  // the broken connection may otherwise reach it together, and a stream that breaks drops what
  // it had not handed on yet (the retry would then rightly start from the beginning).
  // At most 2 s: the page's own count may not pass the range's start (a resumed request counts
  // from it), and a reset that never came would leave the page to call a stall instead.
  const readPast = (from) => page.waitForFunction((f) => (window.DiffcaseChapters.progress[1] || 0) > f, from,
    { timeout: 2_000, polling: 50 }).catch(() => {});
  const rangeStart = (req) => Number((/^bytes=(\d+)-/.exec(req.headers.range || '') || [0, 0])[1]);
  const server = await h.serve({
    fault: (name, req) => {
      if (name !== 'chapter-1.data' && name !== 'chapters.data') return null;
      if (mode === 'reset') return { after: 200_000, action: 'reset', when: readPast(rangeStart(req)) };
      if (mode === 'stall-once' && stalled++ === 0) return { after: 300_000, action: 'stall' };
      return null;
    },
  });
  // A stall is called after 10 s here, not the quick 1.5 s: the resets above wait for the page to
  // read, and a loaded machine may keep the first bytes from it longer than 1.5 s, which the page
  // then rightly reports as nothing having arrived rather than a broken connection.
  const context = await h.newContext({}, { ...h.quickConfig, stallMs: 10_000 });
  try {
    page = await h.newPage(context);
    await page.goto(server.url + 'index.html?screen=720x1280');
    await h.waitForGame(page);
    await h.followRoute(page, (x) => x.screen === 'LayerMainUI', 'the main menu after the daily reward', 90);
    assert.equal(await h.query(page, 'set-map 10'), true);
    const menu = await h.state(page);
    assert.ok(menu.route, 'the main menu leads on with PLAY');
    await h.clickCss(page, menu.route);

    await h.waitFor(page, () => document.getElementById('chapter') && !document.getElementById('chapter').hidden, null,
      'the chapter screen after PLAY', 20);
    assert.equal(await page.locator('#chapter-title').textContent(), 'Chapter 2');
    await h.waitFor(page, () => !document.getElementById('chapter-retry').hidden, null, 'the chapter retry button', 60);
    assert.match(await page.locator('#chapter-status').textContent(), /Chapter 2 could not be loaded: the connection broke/);
    assert.equal((await h.state(page)).screen, 'LayerMainUI', 'the menu waits under the chapter screen');

    mode = 'stall-once';
    const before = server.sent.requests.length;
    await page.locator('#chapter-retry').click();
    await h.waitFor(page, () => /Loading chapter 2: [\d.]+ of [\d.]+ MB/.test(document.getElementById('chapter-status').textContent), null,
      'the chapter\'s progress', 30);
    const s = await h.waitForState(page, (x) => x.mapId === 10 && x.screen !== 'LayerMainUI', 'the press to lead into map 10', 60);
    assert.notEqual(s.screen, 'LayerMainUI');
    assert.equal(await page.locator('#chapter').isVisible(), false, 'the chapter screen is gone');
    // The first request after the retry stalls 300000 bytes in; the next one asks for the rest,
    // from what reached the page: all 300000 bytes, or fewer when the machine is so loaded that
    // not all had reached it when the stall was called.
    const asked = server.sent.requests.slice(before).filter((r) => r.name === 'chapter-1.data');
    const start = (r) => Number((/^bytes=(\d+)-/.exec(r.range || '') || [0, 0])[1]);
    assert.ok(asked.length >= 2 && start(asked[0]) > 0 &&
      start(asked[1]) >= start(asked[0]) && start(asked[1]) <= start(asked[0]) + 300_000,
      `the stalled chapter is asked for again from where it stopped: ${JSON.stringify(asked)}`);
    await h.waitForState(page, (x) => x.level && x.mapId === 10, 'the level of map id 10', 60);
    await page.close();
  } finally {
    await context.close();
    await server.close();
  }
});
