// Shared by the browser tests: a static server for build-web on a loopback
// port, the system Chromium through playwright-core, and the page's test hooks.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const repo = path.resolve(import.meta.dirname, '../../..');
export const webBuild = process.env.DIFFCASE_WEB_BUILD || path.join(repo, 'build-web');
export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

// Serves the folder; counts the bytes sent, so a test can tell the first-load size.
export async function serve(root) {
  const sent = { bytes: 0, files: {} };
  const server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, name);
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    try {
      const info = await stat(file);
      if (!info.isFile()) throw new Error('not a file');
      const body = await readFile(file);
      sent.bytes += body.length;
      sent.files[name] = body.length;
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': body.length, 'Cache-Control': 'no-store' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, sent, close: () => new Promise((r) => server.close(r)) };
}

export function webBuildExists() {
  return existsSync(path.join(webBuild, 'diffcase.wasm')) && existsSync(path.join(webBuild, 'index.html'));
}

export async function launchBrowser() {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // launch() gives every browser a fresh profile of its own.
  return chromium.launch({ executablePath: chromiumPath, args, headless: true });
}

// A phone-shaped page: 360x640 CSS pixels at twice the density, so the canvas
// (720x1280) shows pixel for pixel in a screenshot.
export async function newPhonePage(context) {
  const page = await context.newPage();
  page.on('console', (message) => { if (process.env.DIFFCASE_WEB_LOG) console.log('page:', message.text()); });
  return page;
}

export async function state(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module.ccall('diffcase_test_query', 'number', ['string'], ['state']))));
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

export async function waitForGame(page, seconds = 60) {
  await page.waitForFunction(() => window.Module && Module.diffcase && Module.diffcase.timings.started !== undefined,
    null, { timeout: seconds * 1000 });
}

export async function clickCss(page, point) {
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.click(box.x + point.x, box.y + point.y);
}
