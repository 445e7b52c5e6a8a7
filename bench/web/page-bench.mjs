// The page's figures in headless Chromium, as `RESULT key value` lines for scripts/bench.sh:
//   web_first_kb        bytes on the wire (headers too) until the page's first frame
//   web_total_kb        bytes on the wire for the whole page, once the music has arrived
//   web_first_frame_ms  from the start of the page's load to its first frame on the canvas, the
//                       median of FIRST_LOADS loads, each in a fresh browser context, after one
//                       that warms the browser up
//   web_frame_full_ms   drawing a screen full of characters, measured inside the page
//   web_frame_game_ms   drawing a frame of a run, measured inside the page
//   web_pacing_mean_ms  the mean time between frames over 600 frames
//   peer_rot_full_ms    rot.js (its canvas display, the same font and a 13 x 32 cell) drawing
//   peer_rot_game_ms    the same two screens, in the same Chromium, the pages taking turns
// Run with DELVIX_WEB_DIR naming the web build; --smoke measures for a moment only.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve, launchBrowser, openGame, tap, waitForGrid, siteDir } from '../../tests/web/harness.mjs';

const smoke = process.argv.includes('--smoke');
const DRAWS = smoke ? 5 : 50;
const TURNS = smoke ? 1 : 4;
const PACED_FRAMES = smoke ? 30 : 600;
// A load's time swings by tens of milliseconds with the machine's other work: the median of
// fifteen says more of the page than the median of five.
const FIRST_LOADS = smoke ? 1 : 15;
const here = path.dirname(new URL(import.meta.url).pathname);
const rotScript = path.join(here, '..', '..', 'tests', 'web', 'node_modules', 'rot-js', 'dist', 'rot.min.js');

function result(key, value) {
  console.log('RESULT ' + key + ' ' + value.toFixed(3));
}

// The mean cost of drawing the cells the page holds, `draws` times, each one rasterised (reading a
// pixel back makes the browser finish the drawing).
function drawCost(page, draws) {
  return page.evaluate((count) => {
    const screen = window.delvixTest.screen;
    const started = performance.now();
    for (let i = 0; i < count; i++) {
      screen.draw();
      screen.context.getImageData(0, 0, 1, 1);
    }
    return (performance.now() - started) / count;
  }, draws);
}

// The peer's page: rot.js's display on the game's font, its cells 13 x 32 pixels as ours are at
// the design size (1024 x 768 for 80 x 24), drawing what it is given as its own frame does.
const PEER_PAGE = `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>rot.js</title><script src="rot.min.js"></script></head>
<body style="margin:0;background:#000">
<script>
  'use strict';
  window.peer = new FontFace('DelvixCells', 'url(df-font.ttf)').load().then((face) => {
    document.fonts.add(face);
    const display = new ROT.Display({ width: 80, height: 24, fontSize: 21, fontFamily: 'DelvixCells', spacing: 1, bg: '#000000' });
    const backend = display._backend;
    backend._spacingX = 13;
    backend._spacingY = 32;
    const context = backend._ctx;
    context.canvas.width = 80 * 13;
    context.canvas.height = 24 * 32;
    context.font = ' 21px DelvixCells';
    context.textAlign = 'center';
    context.textBaseline = 'middle';
    document.body.appendChild(display.getContainer());
    return {
      // Takes a frame's cells: [x, y, character code, colour].
      keep(cells) {
        display.clear();
        for (const [x, y, character, color] of cells) display.draw(Math.round(x), Math.round(y), String.fromCharCode(character), color, '#000000');
      },
      // What its animation frame does with a frame marked all dirty: clear, then every cell.
      draw() {
        backend.clear();
        for (const key in display._data) display._draw(key, false);
      },
      context: context,
    };
  });
</script></body></html>
`;

function peerCost(page, draws) {
  return page.evaluate(async (count) => {
    const peer = await window.peer;
    const started = performance.now();
    for (let i = 0; i < count; i++) {
      peer.draw();
      peer.context.getImageData(0, 0, 1, 1);
    }
    return (performance.now() - started) / count;
  }, draws);
}

// The two pages draw in turns, `TURNS` times each, so both meet the machine alike; the mean of each.
async function alternate(ours, theirs) {
  let oursTotal = 0;
  let theirsTotal = 0;
  for (let turn = 0; turn < TURNS; turn++) {
    oursTotal += await ours();
    theirsTotal += await theirs();
  }
  return [oursTotal / TURNS, theirsTotal / TURNS];
}

// Every cell of the screen holding a character, in all eight colours.
function fullScreen(columns, rows) {
  const cells = [];
  for (let i = 0; i < columns * rows; i++) cells.push([i % columns, Math.floor(i / columns), 33 + (i % 94), i % 8]);
  return cells;
}

// Bytes on the wire the page fetched, by the browser's own count: until `before` (ms from the
// start of the load), or all of them.
function transferred(page, before) {
  return page.evaluate((until) => {
    const entries = performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'));
    return entries.filter((entry) => until === null || entry.responseEnd <= until).reduce((sum, entry) => sum + entry.transferSize, 0);
  }, before);
}

const server = await serve();
const peerDir = fs.mkdtempSync(path.join(os.tmpdir(), 'delvix-rot-'));
fs.writeFileSync(path.join(peerDir, 'index.html'), PEER_PAGE);
fs.copyFileSync(rotScript, path.join(peerDir, 'rot.min.js'));
fs.copyFileSync(path.join(siteDir, 'run', 'df-font.ttf'), path.join(peerDir, 'df-font.ttf'));
const peerServer = await serve(peerDir);
const browser = await launchBrowser();
try {
  const firstFrames = [];
  for (let load = 0; load <= FIRST_LOADS; load++) {
    const context = await browser.newContext();
    const fresh = await context.newPage();
    await fresh.goto(server.url + '?random_seed=1');
    await fresh.waitForFunction(() => window.delvixTest && window.delvixTest.frames().firstFrame !== null, null, { timeout: 60000 });
    if (load > 0) firstFrames.push(await fresh.evaluate(() => window.delvixTest.frames().firstFrame));
    await context.close();
  }
  firstFrames.sort((a, b) => a - b);
  result('web_first_frame_ms', firstFrames[Math.floor(firstFrames.length / 2)]);

  const page = await openGame(browser, server.url, '?random_seed=1');
  await page.waitForFunction(() => window.delvixTest.frames().firstFrame !== null);
  const firstFrame = await page.evaluate(() => window.delvixTest.frames().firstFrame);
  result('web_first_kb', (await transferred(page, firstFrame)) / 1024);

  // Frame pacing on the title screen, which the page keeps drawing.
  const paced = await page.evaluate(
    (frames) =>
      new Promise((resolve) => {
        const first = window.delvixTest.frames().presented;
        const poll = () => {
          const seen = window.delvixTest.frames();
          if (seen.presented < first + frames + 1) return setTimeout(poll, 100);
          const times = seen.times.slice(-(seen.presented - first));
          resolve((times[frames] - times[0]) / frames);
        };
        poll();
      }),
    PACED_FRAMES
  );
  result('web_pacing_mean_ms', paced);
  await page.waitForFunction(() => window.delvixTest.audio().players.every((player) => player.arrived), null, { timeout: 60000 });
  result('web_total_kb', (await transferred(page, null)) / 1024);

  await tap(page, 'KeyP');
  await page.waitForFunction(() => window.delvixTest.awake());
  await tap(page, 'KeyP');
  await waitForGrid(page, (frame) => frame.text.join('\n').includes('Lives 3'), 'a run');
  // The loop stops while the screens are measured: each draw is the benchmark's alone.
  const gameCells = await page.evaluate(() => {
    const cells = window.delvixTest.screen.cells;
    const kept = [];
    for (let i = 0; i < cells.count; i++) kept.push([cells.x[i], cells.y[i], cells.character[i], cells.color[i]]);
    return kept;
  });
  // Both measured at the design size, 1024 x 768: cells of 12.8 x 32 pixels.
  await page.evaluate(() => {
    document.getElementById('stage').style.cssText = 'flex: none; width: 1024px; height: 768px';
  });
  await page.waitForFunction(() => window.delvixTest.screen.canvas.width === 1024 && window.delvixTest.screen.canvas.height === 768);
  const layout = await page.evaluate(() => ({ width: window.delvixTest.screen.layoutInfo.cellWidth, height: window.delvixTest.screen.layoutInfo.cellHeight }));
  if (Math.abs(layout.width - 12.8) > 0.01 || layout.height !== 32) throw new Error('the grid is not at its design size: ' + JSON.stringify(layout));

  const peer = await browser.newPage({ viewport: { width: 1100, height: 800 } });
  await peer.goto(peerServer.url);
  const colors = await page.evaluate(() => DelvixScreen.COLORS);
  const peerKeep = (cells) =>
    peer.evaluate(
      async ([given, palette]) => (await window.peer).keep(given.map(([x, y, character, color]) => [x, y, character, palette[color] || '#ffffff'])),
      [cells, colors]
    );
  const ourKeep = (cells) =>
    page.evaluate((given) => {
      const screen = window.delvixTest.screen;
      const floats = new Float32Array(given.length * 4);
      const ints = new Int32Array(floats.buffer);
      given.forEach(([x, y, character, color], i) => {
        floats[i * 4] = x;
        floats[i * 4 + 1] = y;
        ints[i * 4 + 2] = character;
        ints[i * 4 + 3] = color;
      });
      screen.keep({ floats: floats, ints: ints, at: 0, count: given.length }, 0);
      // The game's frames would replace the cells measured: hide the page as a tab in the back.
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, cells);

  const screens = [
    ['game', gameCells],
    ['full', fullScreen(80, 24)],
  ];
  for (const [name, cells] of screens) {
    await ourKeep(cells);
    await peerKeep(cells);
    await page.waitForTimeout(200);
    const [ours, theirs] = await alternate(
      () => drawCost(page, DRAWS),
      () => peerCost(peer, DRAWS)
    );
    result('web_frame_' + name + '_ms', ours);
    result('peer_rot_' + name + '_ms', theirs);
    result('peer_rot_' + name + '_ratio', theirs / ours);
  }
  console.error('game frame: ' + gameCells.length + ' cells');
} finally {
  await browser.close();
  server.stop();
  peerServer.stop();
  fs.rmSync(peerDir, { recursive: true, force: true });
}
