// The page's figures in headless Chromium, as `RESULT key value` lines for scripts/bench.sh:
//   web_transfer_kb     every byte the page fetched before its first frame
//   web_first_frame_ms  from the start of the page's load to its first frame on the canvas
//   web_frame_full_ms   drawing a screen full of characters, measured inside the page
//   web_frame_game_ms   drawing a frame of a run, measured inside the page
//   web_pacing_mean_ms  the mean time between frames over 600 frames
// Run with DELVIX_WEB_DIR naming the web build; --smoke measures for a moment only.
import { serve, launchBrowser, openGame, tap, waitForGrid } from '../../tests/web/harness.mjs';

const smoke = process.argv.includes('--smoke');
const DRAWS = smoke ? 5 : 200;
const PACED_FRAMES = smoke ? 30 : 600;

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

const server = await serve();
const browser = await launchBrowser();
try {
  const page = await openGame(browser, server.url, '?random_seed=1', { countBytes: true });
  await page.waitForFunction(() => window.delvixTest.frames().firstFrame !== null);
  result('web_transfer_kb', page.bytesFetched / 1024);
  result('web_first_frame_ms', await page.evaluate(() => window.delvixTest.frames().firstFrame));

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

  await tap(page, 'KeyP');
  await page.waitForFunction(() => window.delvixTest.awake());
  await tap(page, 'KeyP');
  await waitForGrid(page, (frame) => frame.text.join('\n').includes('Lives 3'), 'a run');
  result('web_frame_game_ms', await drawCost(page, DRAWS));

  // Every cell of the screen holds a character, in all eight colours.
  await page.evaluate(() => {
    const screen = window.delvixTest.screen;
    const count = screen.columns * screen.rows;
    const floats = new Float32Array(count * 4);
    const ints = new Int32Array(floats.buffer);
    for (let i = 0; i < count; i++) {
      floats[i * 4] = i % screen.columns;
      floats[i * 4 + 1] = Math.floor(i / screen.columns);
      ints[i * 4 + 2] = 33 + (i % 94);
      ints[i * 4 + 3] = i % 8;
    }
    screen.keep({ floats: floats, ints: ints, at: 0, count: count }, 0);
  });
  result('web_frame_full_ms', await drawCost(page, DRAWS));
} finally {
  await browser.close();
  server.stop();
}
