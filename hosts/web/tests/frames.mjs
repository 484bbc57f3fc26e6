// Leaving the game (the exit screen's LEAVE shows a page that says so, with a
// button that starts the game again), then the frame loop: one draw for each
// frame the browser shows, and the frame rate and game-time ratio of the main
// menu and of a level against a floor page drawn in the same run on the same
// canvas (clear only, and the same screens of pixels as one texture).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const skip = h.skip;
const kWindowMs = 2000;
let server, context, page;

before(async () => { if (!skip) ({ server, context, page } = await h.openPage()); });
after(async () => { if (!skip) await h.closePage({ server, context }); });

test('LEAVE on the exit screen shows that the game was closed, and its button starts it again', { skip }, async () => {
  await page.goto(server.url + 'index.html?screen=720x1280');
  await h.waitForGame(page);
  await h.followRoute(page, (x) => x.screen === 'LayerMainUI', 'the main menu after the daily reward', 90);
  await page.waitForTimeout(500);
  await page.keyboard.press('Escape');
  const s = await h.waitForState(page, (x) => x.screen === 'LayerAdsCpiExit', 'the exit screen', 20);
  assert.equal(s.screen, 'LayerAdsCpiExit');
  await page.waitForTimeout(800); // its opening effect
  const leave = await h.query(page, 'widget Button_1');
  assert.ok(leave, 'the exit screen has its LEAVE button');
  await h.clickCss(page, leave);
  await h.waitFor(page, () => document.getElementById('closed') && !document.getElementById('closed').hidden, null,
    'the "game was closed" page', 20);
  assert.match(await page.locator('#closed').textContent(), /The game was closed/);
  assert.equal(await page.locator('#canvas').isVisible(), false, 'the frozen picture is not left on the page');

  await page.locator('#restart').click();
  await h.waitForGame(page);
  const again = await h.waitForState(page, h.atMainMenu, 'the main menu after starting again');
  assert.equal(again.screen, 'LayerMainUI', 'the daily reward claimed before leaving stays claimed');
});

// Animation frames the browser showed in `ms`, and (for the game) what the game
// did meanwhile: its draws, steps and seconds of game time.
async function sample(p, ms, game) {
  return p.evaluate(async ([ms, game]) => {
    const read = () => (game ? JSON.parse(Module.UTF8ToString(Module.ccall('diffcase_test_query', 'number', ['string'], ['state']))) : null);
    await new Promise((r) => requestAnimationFrame(() => r()));
    const first = read();
    const began = performance.now();
    let frames = 0;
    await new Promise((resolve) => {
      const tick = (t) => { ++frames; if (t - began < ms) requestAnimationFrame(tick); else resolve(); };
      requestAnimationFrame(tick);
    });
    const seconds = (performance.now() - began) / 1000;
    const last = read();
    const out = { fps: frames / seconds, frames };
    if (game) {
      out.draws = last.frames - first.frames;
      out.steps = last.steps - first.steps;
      out.gameTimeRatio = (last.gameSeconds - first.gameSeconds) / seconds;
    }
    return out;
  }, [ms, game]);
}

// The floor: a page with only a canvas of the game's size, cleared each frame,
// or cleared and covered with one texture of the game's own picture.
async function floor(picture, size, css) {
  const p = await h.newPage(context);
  await p.setContent(`<body style="margin:0;background:#1d1a26;display:flex;justify-content:center">
    <canvas id="c" width="${size[0]}" height="${size[1]}" style="width:${css[0]}px;height:${css[1]}px"></canvas></body>`);
  const result = {};
  for (const mode of ['clear', 'texture']) {
    await p.evaluate(async ([mode, picture]) => {
      const gl = document.getElementById('c').getContext('webgl', { alpha: false, preserveDrawingBuffer: true, antialias: false });
      window.stopFloor?.();
      let draw = () => { gl.clearColor(0.1, 0.1, 0.15, 1); gl.clear(gl.COLOR_BUFFER_BIT); };
      if (mode === 'texture') {
        const image = new Image();
        image.src = picture;
        await image.decode();
        const vs = gl.createShader(gl.VERTEX_SHADER);
        gl.shaderSource(vs, 'attribute vec2 p; varying vec2 uv; void main(){ uv = vec2(p.x, -p.y) * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }');
        gl.compileShader(vs);
        const fs = gl.createShader(gl.FRAGMENT_SHADER);
        gl.shaderSource(fs, 'precision mediump float; uniform sampler2D t; varying vec2 uv; void main(){ gl_FragColor = texture2D(t, uv); }');
        gl.compileShader(fs);
        const program = gl.createProgram();
        gl.attachShader(program, vs); gl.attachShader(program, fs); gl.linkProgram(program); gl.useProgram(program);
        gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
        gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
        gl.enableVertexAttribArray(0);
        gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
        gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, image);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
        const clear = draw;
        draw = () => { clear(); gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4); };
      }
      let running = true;
      window.stopFloor = () => { running = false; };
      const loop = () => { if (!running) return; draw(); requestAnimationFrame(loop); };
      requestAnimationFrame(loop);
    }, [mode, picture]);
    result[mode] = (await sample(p, kWindowMs, false)).fps;
  }
  await p.close();
  return result;
}

test('the game draws once for each frame shown; its frame rate against the floor', { skip }, async () => {
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  const box = await page.locator('#canvas').boundingBox();
  const menu = await sample(page, kWindowMs, true);
  const menuPicture = await page.evaluate(() => Module.canvas.toDataURL('image/png'));
  await h.playFromMenu(page, 0);
  await page.waitForTimeout(1000);
  const level = await sample(page, kWindowMs, true);
  const levelPicture = await page.evaluate(() => Module.canvas.toDataURL('image/png'));
  await page.close();

  const menuFloor = await floor(menuPicture, size, [box.width, box.height]);
  const levelFloor = await floor(levelPicture, size, [box.width, box.height]);
  const round = (x) => Math.round(x * 100) / 100;
  h.measure('frameRate', {
    canvas: `${size[0]}x${size[1]}`,
    menu: { fps: round(menu.fps), gameTimeRatio: round(menu.gameTimeRatio), drawsPerFrame: round(menu.draws / menu.frames),
      stepsPerDraw: round(menu.steps / Math.max(1, menu.draws)) },
    level: { fps: round(level.fps), gameTimeRatio: round(level.gameTimeRatio), drawsPerFrame: round(level.draws / level.frames),
      stepsPerDraw: round(level.steps / Math.max(1, level.draws)) },
    floorClear: round((menuFloor.clear + levelFloor.clear) / 2),
    floorMenuTexture: round(menuFloor.texture),
    floorLevelTexture: round(levelFloor.texture),
  });
  for (const [name, m] of [['menu', menu], ['level', level]]) {
    assert.ok(m.draws > 0, `${name}: the game draws`);
    // At most one draw for each animation frame (one more for the frame the window began in).
    assert.ok(m.draws <= m.frames + 1, `${name}: ${m.draws} draws in ${m.frames} frames shown`);
    assert.ok(m.steps >= m.draws, `${name}: every draw follows at least one step`);
  }
});
