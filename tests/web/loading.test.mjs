// The page as it loads, draws, fills the screen and keeps going, in a real (headless) Chromium:
// the site folder served as `make serve` serves it, the music held back on the way, files of the
// page spoilt, frames drawn by hand, windows of every size, a tab hidden and shown again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { serve, serveAndLaunchForTests, openGame, tap, grid, waitForGrid, waitForLine, copyOfBuild, siteDir, showsTitle, showsHud, wake } from './harness.mjs';

let server;
let browser;

serveAndLaunchForTests((served, launched) => {
  server = served;
  browser = launched;
});

const frames = (page) => page.evaluate(() => window.delvixTest.frames().presented);

// Every file under `dir`, as paths relative to it.
function filesUnder(dir, prefix = '') {
  return fs.readdirSync(path.join(dir, prefix), { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? filesUnder(dir, path.join(prefix, entry.name)) : [path.join(prefix, entry.name)]
  );
}

test('the site holds exactly the files the page fetches, and the server gives nothing else', async () => {
  const page = await browser.newPage();
  const fetched = new Set();
  page.on('request', (request) => {
    const url = new URL(request.url());
    if (url.origin + '/' === server.url) fetched.add(decodeURIComponent(url.pathname.slice(1)) || 'index.html');
  });
  await page.goto(server.url);
  await page.waitForFunction(() => window.delvixTest && window.delvixTest.audio().players.length === 2 && window.delvixTest.audio().players.every((player) => player.arrived));
  const site = filesUnder(siteDir).sort();
  // Chromium plays Ogg Opus: each WAV stays on the site as the fallback of other browsers.
  const fallbacks = site.filter((file) => file.endsWith('.wav') && site.includes(file.replace(/\.wav$/, '.opus')));
  // The font's licence travels beside it for the reader, not for the page.
  const licences = site.filter((file) => file.endsWith('-LICENSE.txt'));
  assert.deepEqual(licences, ['run/df-font-LICENSE.txt']);
  assert.deepEqual([...fetched].sort(), site.filter((file) => !fallbacks.includes(file) && !licences.includes(file)));
  assert.ok(fallbacks.length >= 7, fallbacks.join(' '));
  for (const name of ['CMakeCache.txt', 'compile_commands.json', 'assets/', 'run/', '../CMakeCache.txt', '%2e%2e/CMakeCache.txt', '.hidden', 'src/delvix_node.js']) {
    const response = await page.request.get(server.url + name);
    assert.equal(response.status(), 404, name);
  }
  // The code goes gzipped to a browser that takes it.
  const wasm = await page.request.get(server.url + 'delvix.wasm', { headers: { 'Accept-Encoding': 'gzip' } });
  assert.equal(wasm.headers()['content-encoding'], 'gzip');
  assert.equal(wasm.headers()['content-type'], 'application/wasm');
  await page.close();
});

test('the first frame does not wait for the music: the tracks start when they arrive, in step', async () => {
  const page = await browser.newPage();
  page.lines = [];
  page.on('console', (message) => page.lines.push(message.text()));
  const held = [];
  await page.route(/Music\.(opus|wav)$/, (route) => held.push(route));
  await page.goto(server.url + '?random_seed=1');
  await page.waitForFunction(() => window.delvixTest && window.delvixTest.frames().firstFrame !== null);
  await waitForGrid(page, showsTitle, 'the title while the music is on its way');
  while (held.length < 2) await page.waitForTimeout(50);
  await wake(page);
  await tap(page, 'KeyP');
  await waitForGrid(page, showsHud, 'a run while the music is on its way');
  let state = await page.evaluate(() => window.delvixTest.audio());
  const tracks = (players) => players.map((player) => [path.basename(player.name), player.playing, player.arrived]).sort();
  assert.deepEqual(tracks(state.players), [
    ['RoomMusic.wav', true, false],
    ['TunnelMusic.wav', true, false],
  ]);
  await page.waitForTimeout(1000);
  for (const route of held) await route.continue();
  await page.waitForFunction(() => window.delvixTest.audio().players.every((player) => player.arrived && player.sounding));
  state = await page.evaluate(() => window.delvixTest.audio());
  // Both started as far in as they would be had they played from the start: together.
  const room = state.players.find((player) => player.name.endsWith('RoomMusic.wav'));
  const tunnel = state.players.find((player) => player.name.endsWith('TunnelMusic.wav'));
  assert.ok(room.position > 0.9, 'the room track starts a second in: ' + room.position);
  assert.ok(Math.abs(room.position - tunnel.position) < 0.1, room.position + ' ' + tunnel.position);
  assert.deepEqual([room.volume, tunnel.volume], [100, 0]);
  assert.ok(!page.lines.some((line) => /Cannot load music/.test(line)), page.lines.join('\n'));
  await page.close();
});

test("the sound's context is made behind the first frame and held until the first key", async () => {
  const page = await browser.newPage();
  // Each context the page makes, stamped with when it was made.
  await page.addInitScript(() => {
    const Made = window.AudioContext;
    window.contextsMade = [];
    window.AudioContext = class extends Made {
      constructor(...options) {
        super(...options);
        window.contextsMade.push(performance.now());
      }
    };
  });
  await page.goto(server.url + '?random_seed=1');
  await page.waitForFunction(() => window.delvixTest && window.delvixTest.frames().firstFrame !== null);
  await page.waitForFunction(() => window.contextsMade.length > 0);
  const made = await page.evaluate(() => ({ at: window.contextsMade, first: window.delvixTest.frames().firstFrame, state: window.delvixTest.audio().context }));
  assert.equal(made.at.length, 1);
  assert.ok(made.at[0] > made.first, 'made at ' + made.at[0] + ' ms, the first frame at ' + made.first + ' ms');
  assert.equal(made.state, 'suspended');
  await wake(page);
  await page.waitForFunction(() => window.delvixTest.audio().context === 'running');
  assert.equal(await page.evaluate(() => window.contextsMade.length), 1);
  await page.close();
});

test('the first frame is drawn in the font the page ships', async () => {
  const page = await openGame(browser, server.url, '?random_seed=1');
  await page.waitForFunction(() => window.delvixTest.frames().firstFrame !== null);
  const font = await page.evaluate(() => ({ layout: window.delvixTest.screen.layoutInfo.font, loaded: document.fonts.check('16px DelvixCells') }));
  assert.match(font.layout, /^\d+px DelvixCells$/);
  assert.ok(font.loaded);
  assert.ok(!page.lines.some((line) => /Font .* could not be loaded/.test(line)), page.lines.join('\n'));
  await page.close();
});

test('frame_time=0 keeps the page responsive and the game playable', async () => {
  const page = await openGame(browser, server.url, '?frame_time=0&random_seed=1');
  await waitForLine(page, /frame time 0 ms$/);
  const before = await frames(page);
  // The page answers at once while the loop runs flat out.
  for (let i = 0; i < 5; i++) {
    const asked = Date.now();
    await page.evaluate(() => 1);
    assert.ok(Date.now() - asked < 2000, 'the page answered in ' + (Date.now() - asked) + ' ms');
  }
  await wake(page);
  await tap(page, 'KeyP');
  await waitForGrid(page, showsHud, 'a run at frame time 0');
  await page.waitForTimeout(500);
  assert.ok((await frames(page)) > before + 20, 'the loop runs');
  await page.close();
});

// What the page says when it cannot start: each a copy of the site with one file spoilt.
const DEAD_ENDS = [
  { what: 'delvix.wasm missing', spoil: { 'delvix.wasm': null }, line: /^The game could not start: delvix\.wasm could not be fetched \(404 .*\)\.$/ },
  { what: 'delvix.wasm damaged', spoil: { 'delvix.wasm': 'not wasm' }, line: /^The game could not start: delvix\.wasm is damaged \(.+\)\.$/ },
  { what: 'delvix.js missing', spoil: { 'delvix.js': null }, line: /^The page could not load delvix\.js\.$/ },
  { what: 'delvix.js damaged', spoil: { 'delvix.js': 'var createDelvix = (function ( {' }, line: /^The page stopped: delvix\.js failed \(.*SyntaxError.*\)\.$/ },
  { what: "the page's scripts missing", spoil: { 'delvix-page.js': null }, line: /^The page could not load delvix-page\.js\.$/ },
  { what: "the page's scripts damaged", spoil: { 'delvix-page.js': "'use strict'; (function () { const x = ; })();" }, line: /^The page stopped: delvix-page\.js failed \(.*SyntaxError.*\)\.$/ },
];

for (const deadEnd of DEAD_ENDS) {
  test(deadEnd.what + ' shows one line saying so', async () => {
    const copy = copyOfBuild();
    for (const [file, content] of Object.entries(deadEnd.spoil)) {
      fs.unlinkSync(path.join(copy, file));
      if (content !== null) fs.writeFileSync(path.join(copy, file), content);
    }
    const served = await serve(copy);
    try {
      const page = await browser.newPage();
      await page.goto(served.url);
      await page.waitForSelector('#failed', { state: 'visible', timeout: 30000 });
      assert.match(await page.textContent('#failed'), deadEnd.line);
      assert.equal(await page.isVisible('#gate'), false);
      await page.close();
    } finally {
      served.stop();
      fs.rmSync(copy, { recursive: true, force: true });
    }
  });
}

test('display=headless shows one line instead of a black page', async () => {
  const page = await browser.newPage();
  await page.goto(server.url + '?display=headless');
  await page.waitForSelector('#failed', { state: 'visible' });
  assert.equal(
    await page.textContent('#failed'),
    'display = headless draws nothing in a page: the page shows the game in its window (display = window).'
  );
  await page.close();
});

// The grid's place on the canvas, in CSS pixels, and the stage's size.
function placement(page) {
  return page.evaluate(() => {
    const screen = window.delvixTest.screen;
    const layout = screen.layoutInfo;
    const ratio = window.devicePixelRatio;
    const stage = document.getElementById('stage').getBoundingClientRect();
    return {
      stage: { width: stage.width, height: stage.height },
      canvas: { width: screen.canvas.width, height: screen.canvas.height },
      grid: layout && { left: layout.originX / ratio, top: layout.originY / ratio, width: layout.gridWidth / ratio, height: layout.gridHeight / ratio },
      room: document.getElementById('room').hidden ? null : document.getElementById('room').textContent,
    };
  });
}

test('a 1920 x 1080 screen is filled edge to edge but for the letterbox, sharp at any pixel ratio', async () => {
  for (const ratio of [1, 2, 1.25]) {
    const page = await browser.newPage({ viewport: { width: 1920, height: 1080 }, deviceScaleFactor: ratio });
    await page.goto(server.url);
    await page.waitForFunction(() => window.delvixTest && window.delvixTest.frames().firstFrame !== null);
    await wake(page);
    // Fullscreen: the stage is the whole screen.
    await tap(page, 'F11');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.waitForFunction(() => document.getElementById('stage').getBoundingClientRect().height === 1080);
    // The canvas and the grid follow the stage at its next layout.
    const settled = (at) => at.grid && at.canvas.height === Math.round(1080 * ratio) && Math.abs(at.grid.height - 1080) <= 1;
    let at = await placement(page);
    for (let tries = 0; tries < 100 && !settled(at); ++tries) {
      await page.waitForTimeout(50);
      at = await placement(page);
    }
    assert.deepEqual(at.canvas, { width: Math.round(1920 * ratio), height: Math.round(1080 * ratio) }, 'one canvas pixel a screen pixel');
    assert.ok(Math.abs(at.grid.height - 1080) <= 1 && Math.abs(at.grid.width - 1440) <= 1, JSON.stringify(at.grid));
    assert.ok(Math.abs(at.grid.left - 240) <= 1 && at.grid.top <= 1, JSON.stringify(at.grid));
    await tap(page, 'F11');
    await page.waitForFunction(() => document.fullscreenElement === null);
    // In the page the grid fills the stage's height, the runs list below it.
    await page.waitForFunction(() => document.getElementById('stage').getBoundingClientRect().height < 1080);
    // The grid follows the stage at its next layout, a frame or so later.
    for (let tries = 0; tries < 100; ++tries) {
      at = await placement(page);
      if (at.grid && Math.abs(at.grid.height - at.stage.height) <= 1) break;
      await page.waitForTimeout(50);
    }
    assert.ok(Math.abs(at.grid.height - at.stage.height) <= 1, JSON.stringify(at));
    assert.ok(at.grid.width > 1024, 'larger than the design size: ' + at.grid.width);
    await page.close();
  }
});

test('a window too small to read the cells in asks for more room, and the game goes on', async () => {
  const page = await browser.newPage({ viewport: { width: 500, height: 420 } });
  await page.goto(server.url);
  await page.waitForFunction(() => window.delvixTest && window.delvixTest.frames().presented > 0);
  let at = await placement(page);
  assert.equal(at.grid, null);
  assert.match(at.room, /^Please make the window at least 512 x 384 \(it is 500 x \d+\)$/);
  assert.ok(await page.isVisible('#room'));
  await page.setViewportSize({ width: 800, height: 700 });
  await page.waitForFunction(() => document.getElementById('room').hidden);
  at = await placement(page);
  assert.ok(at.grid.width > 512, JSON.stringify(at.grid));
  await waitForGrid(page, showsTitle, 'the title');
  await page.close();
});

// Headless Chromium never hides a page: the test hides it as a browser does when the tab goes to
// the background, through the same document state and event.
function setHidden(page, hidden) {
  return page.evaluate((hide) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hide });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hide ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a hidden tab pauses the game, its frames and its sound, and it resumes with the same frame count', async () => {
  const page = await openGame(browser, server.url, '?random_seed=1');
  await wake(page);
  await tap(page, 'KeyP');
  const run = await waitForGrid(page, showsHud, 'a run');
  await page.waitForFunction(() => window.delvixTest.audio().context === 'running');
  await setHidden(page, true);
  await page.waitForFunction(() => window.delvixTest.audio().context === 'suspended');
  await page.waitForTimeout(300);
  const paused = await frames(page);
  await page.waitForTimeout(2000);
  assert.equal(await frames(page), paused, 'no frames while hidden');
  const time = (frame) => /Time (\d+)/.exec(frame.text.join('\n'))[1];
  assert.equal(time(await grid(page)), time(run), 'the clock stands');
  await setHidden(page, false);
  await page.waitForFunction((count) => window.delvixTest.frames().presented > count, paused);
  await page.waitForFunction(() => window.delvixTest.audio().context === 'running');
  const after = await page.evaluate(() => window.delvixTest.frames());
  assert.ok(after.presented - paused <= 5, 'the count goes on from where it stood: ' + paused + ' then ' + after.presented);
  const lines = page.lines.filter((line) => /Time|shutDown|Error/.test(line));
  assert.deepEqual(lines, []);
  await page.close();
});

// Frames drawn by hand on the canvas of a paused game, each { draws: [[x, y, character, colour]],
// asked: [[x, y]] }; for each cell asked, its pixels and their ink (what is not background): how
// many pixels and their mean column within the cell.
function drawFrames(page, frames) {
  return page.evaluate((frameList) => {
    const screen = window.delvixTest.screen;
    return frameList.map(({ draws, asked }) => {
      const floats = new Float32Array(draws.length * 4);
      const ints = new Int32Array(floats.buffer);
      draws.forEach(([x, y, character, color], i) => {
        floats[i * 4] = x;
        floats[i * 4 + 1] = y;
        ints[i * 4 + 2] = character.charCodeAt(0);
        ints[i * 4 + 3] = color;
      });
      screen.keep({ floats: floats, ints: ints, at: 0, count: draws.length }, 0);
      screen.draw();
      const layout = screen.layoutInfo;
      return asked.map(([x, y]) => {
        const left = Math.round(layout.originX + x * layout.cellWidth);
        const top = Math.round(layout.originY + y * layout.cellHeight);
        const width = Math.round(layout.originX + (x + 1) * layout.cellWidth) - left;
        const height = Math.round(layout.originY + (y + 1) * layout.cellHeight) - top;
        const pixels = screen.context.getImageData(left, top, width, height).data;
        let ink = 0;
        let columns = 0;
        for (let i = 0; i < pixels.length; i += 4) {
          if (pixels[i] + pixels[i + 1] + pixels[i + 2] === 0) continue;
          ink++;
          columns += (i / 4) % width;
        }
        return { ink: ink, column: ink ? columns / ink : null, pixels: Array.from(pixels).join(',') };
      });
    });
  }, frames);
}

test('every drawing rule holds: a later character hides an earlier one, fractional places are kept', async () => {
  const page = await openGame(browser, server.url);
  await waitForGrid(page, showsTitle, 'the title');
  // The game paused, its frames leave the canvas to the test.
  await setHidden(page, true);
  await page.evaluate(() => {
    document.getElementById('stage').style.cssText = 'flex: none; width: 1024px; height: 768px';
  });
  await page.waitForFunction(() => window.delvixTest.screen.canvas.width === 1024);
  const WHITE = 7;
  const RED = 1;
  const [[over], [alone], [blanked], [halfCovered, whole], [shifted, unshifted], run, [single]] = await drawFrames(page, [
    { draws: [[5, 5, '#', WHITE], [5, 5, '@', RED]], asked: [[5, 5]] },
    { draws: [[5, 5, '@', RED]], asked: [[5, 5]] },
    { draws: [[5, 5, '#', WHITE], [5, 5, ' ', WHITE]], asked: [[5, 5]] },
    { draws: [[10, 5, '#', WHITE], [10.5, 5, ' ', WHITE], [20, 5, '#', WHITE]], asked: [[10, 5], [20, 5]] },
    { draws: [[30.5, 5, 'I', WHITE], [40, 5, 'I', WHITE]], asked: [[30.5, 5], [40, 5]] },
    { draws: [[50, 7, 'I', WHITE], [51, 7, 'I', WHITE], [52, 7, 'I', WHITE], [54, 7, 'I', WHITE]], asked: [[50, 7], [51, 7], [52, 7], [54, 7]] },
    { draws: [[50, 7, 'I', WHITE]], asked: [[50, 7]] },
  ]);
  // The @ over the # shows as the @ alone does; a blank over a character leaves the background.
  assert.ok(alone.ink > 0);
  assert.equal(over.pixels, alone.pixels);
  assert.equal(blanked.ink, 0);
  // A blank half a cell over a # hides the #'s right half.
  assert.ok(halfCovered.ink > 0 && halfCovered.ink < whole.ink * 0.75, halfCovered.ink + ' of ' + whole.ink);
  // Half a cell to the right, the I sits in its cell as it does on a whole one.
  assert.ok(Math.abs(shifted.column - unshifted.column) < 0.75, shifted.column + ' ' + unshifted.column);
  // Cells drawn together sit in their cells exactly as a cell drawn alone.
  for (const cell of run) assert.ok(Math.abs(cell.column - single.column) < 0.75, cell.column + ' ' + single.column);
  await page.close();
});
