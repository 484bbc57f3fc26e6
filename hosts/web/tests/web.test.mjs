// The browser build in a real headless Chromium, one browser for every case
// (each in a context of its own): the road from the first byte to a level won,
// on a second visit without a connection (road.mjs); the save with two tabs and
// with the site's data cleared (save.mjs); downloads that break or stall
// (downloads.mjs); the frame rate against a floor page, and leaving the game
// (frames.mjs); a phone with touch at three device pixels a CSS pixel (phone.mjs).
// Figures go to DIFFCASE_WEB_SHOTS/measured.json (default build-web/shots).
import { after } from 'node:test';
import * as h from './harness.mjs';
import './road.mjs';
import './save.mjs';
import './downloads.mjs';
import './frames.mjs';
import './phone.mjs';

after(async () => {
  if (h.skip) return;
  await h.writeMeasured();
  await h.closeBrowser();
});
