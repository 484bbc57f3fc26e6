// The save in the browser: two tabs of the game (the second must not put its
// old copy over the first one's progress), and the site's data cleared while
// the game runs (the next change must be saved all the same).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const skip = h.skip;
let server;

before(async () => { if (!skip) server = await h.serve(); });
after(async () => { if (!skip) await server?.close(); });

async function open(context) {
  const page = await h.newPage(context);
  await page.goto(server.url + 'index.html?screen=720x1280');
  await h.waitForGame(page);
  return { page, menu: await h.waitForState(page, h.atMainMenu, 'the main menu') };
}

// Claims the daily reward and moves the player on to map 3; resolves
// with the state once the change is in IndexedDB.
async function makeProgress(page) {
  const saves = await page.evaluate(() => Module.diffcase.saves || 0);
  const s = await h.followRoute(page, (x) => x.screen === 'LayerMainUI', 'the menu after the daily reward', 60);
  s.moved = (await h.query(page, 'set-map 3')) === true;
  // (A build without the counter of writes gets three seconds: it writes every second.)
  const since = await page.evaluate(() => performance.now());
  await h.waitFor(page, ([n, t]) => (Module.diffcase.saves === undefined ? performance.now() > t + 3000 : Module.diffcase.saves > n),
    [saves, since], 'the progress to be saved', 30);
  return s;
}

async function noticeOf(page, pattern, seconds) {
  try {
    await h.waitFor(page, (p) => new RegExp(p).test(document.getElementById('notice')?.textContent || ''), pattern.source,
      `a notice matching ${pattern}`, seconds);
    return true;
  } catch {
    return false;
  }
}

test('a second tab neither writes nor undoes the first tab\'s progress', { skip }, async () => {
  const context = await h.newContext();
  try {
    const first = await open(context);
    const second = await open(context);
    assert.equal(first.menu.screen, 'LayerLogin');
    const secondSaid = await noticeOf(second.page, /open in another tab/, 20);
    const firstSaid = await first.page.locator('#notice').isVisible();

    const won = await makeProgress(first.page);
    // The second tab stays open, idle, past several of its one-second clock turns.
    await second.page.waitForTimeout(2500);
    await first.page.close();
    const secondHeard = await noticeOf(second.page, /other tab was closed/, 20);
    await second.page.close();

    const third = await open(context);
    assert.equal(third.menu.coins, won.coins, 'the coins of the first tab are kept');
    assert.equal(third.menu.screen, 'LayerMainUI', 'the daily reward was claimed in the first tab');
    assert.ok(won.moved, 'the test hook moved the player on');
    assert.equal(third.menu.mapId, 3, 'the first tab\'s level is kept');
    assert.ok(secondSaid, 'the second tab says that the game is open in another tab');
    assert.equal(firstSaid, false, 'the first tab holds the save and says nothing');
    assert.ok(secondHeard, 'the second tab hears that the first one was closed');
    await third.page.close();
  } finally {
    await context.close();
  }
});

test('after the site\'s data is cleared during play the game goes on saving', { skip }, async () => {
  const context = await h.newContext();
  try {
    const { page } = await open(context);
    await page.waitForTimeout(1500); // a save or two into the store
    const cdp = await context.newCDPSession(page);
    await cdp.send('Storage.clearDataForOrigin', { origin: new URL(server.url).origin, storageTypes: 'indexeddb' });
    const won = await makeProgress(page);
    const problem = await page.locator('#notice').isVisible().catch(() => false);
    await page.close();

    const { page: again, menu } = await open(context);
    assert.equal(menu.coins, won.coins, 'the coins claimed after the clearing are saved');
    assert.equal(menu.screen, 'LayerMainUI');
    assert.ok(won.moved);
    assert.equal(menu.mapId, 3);
    assert.equal(problem, false, 'no saving problem is shown');
    await again.close();
  } finally {
    await context.close();
  }
});
