// The page's runs in a real (headless) Chromium: what is played in the page is kept and offered
// for download as a recording the desktop plays, and "Watch a run" plays a desktop recording in
// the page with the watcher's keys.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serveAndLaunchForTests, openGame, tap, waitForLine, repository } from './harness.mjs';

let server;
let browser;
// The desktop build's game, which plays a downloaded recording back (DELVIX_DESKTOP_GAME).
const desktopGame = process.env.DELVIX_DESKTOP_GAME || path.join(repository, 'build', 'delvix');

serveAndLaunchForTests((served, launched) => {
  server = served;
  browser = launched;
});

async function wake(page) {
  await tap(page, 'KeyP');
  await page.waitForFunction(() => window.delvixTest.awake());
}

// Plays `recording` with the desktop game, headless and as fast as it goes: its status, what it
// printed, and its log.
function replayOnTheDesktop(recording) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'delvix-page-run-'));
  fs.writeFileSync(path.join(folder, 'df-config.txt'), 'display = headless\nframe_time = 0\nreplay_file = ' + recording + '\n');
  let status = 0;
  let printed = '';
  try {
    printed = execFileSync(desktopGame, [], {
      // Beside ../assets, as the desktop game runs.
      cwd: path.dirname(desktopGame),
      encoding: 'utf8',
      env: { ...process.env, DRAGONFLY_CONFIG: path.join(folder, 'df-config.txt'), DRAGONFLY_LOG: path.join(folder, 'game.log'), ALSOFT_DRIVERS: 'null' },
    });
  } catch (failed) {
    status = failed.status;
    printed = String(failed.stdout);
  }
  const log = fs.readFileSync(path.join(folder, 'game.log'), 'utf8');
  fs.rmSync(folder, { recursive: true, force: true });
  return { status, printed, log };
}

async function downloadRun(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-run')]);
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
}

test('a run played in the page downloads as a recording the desktop replays with every checksum equal', async () => {
  const page = await openGame(browser, server.url, '?frame_time=5&random_seed=7');
  await wake(page);
  await tap(page, 'KeyP');
  await tap(page, 'ArrowLeft');
  const died = await waitForLine(page, /^You died/, 60000);

  // In the middle of play: the frames so far, made whole.
  const during = await downloadRun(page);
  assert.match(during.name, /^\d{4}-\d\d-\d\dT\d\d-\d\d-\d\dZ_seed7\.rec$/);
  const kept = Buffer.from(await page.evaluate(() => Array.from(window.DelvixRuns.recording().bytes)));
  assert.ok(kept.length >= during.bytes.length);
  const frames = /\nend (\d+)\n$/.exec(during.bytes.toString('utf8'));
  assert.ok(frames, 'the download ends with its end line');
  assert.equal((during.bytes.toString('utf8').match(/^\d+ sum /gm) || []).length, Number(frames[1]));
  const partial = path.join(os.tmpdir(), 'delvix-partial-' + process.pid + '.rec');
  fs.writeFileSync(partial, during.bytes);
  const playedPartial = replayOnTheDesktop(partial);
  fs.rmSync(partial, { force: true });
  assert.equal(playedPartial.status, 0, playedPartial.log);
  assert.ok(playedPartial.printed.split('\n').includes(died), playedPartial.printed);

  // Q on the title ends the game: the recording the page keeps is the recorder's, end line and all.
  await tap(page, 'KeyQ');
  await page.waitForSelector('#ended', { state: 'visible' });
  const whole = await downloadRun(page);
  const text = whole.bytes.toString('utf8');
  assert.match(text, /^df-recording version 1 seed 7\n/);
  assert.ok(text.startsWith(during.bytes.toString('utf8').replace(/end \d+\n$/, '')), 'the kept recording grew from the one downloaded before');
  const file = path.join(os.tmpdir(), 'delvix-whole-' + process.pid + '.rec');
  fs.writeFileSync(file, whole.bytes);
  const played = replayOnTheDesktop(file);
  fs.rmSync(file, { force: true });
  assert.equal(played.status, 0, played.log);
  const end = /\nend (\d+)\n$/.exec(text)[1];
  assert.match(played.log, new RegExp('Replay of .* finished after ' + end + ' frames'));
  assert.deepEqual(played.printed.split('\n').filter(Boolean), [died]);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a desktop recording chosen in "Watch a run" plays in the page to its end, with the watching keys', async () => {
  const name = 'death-and-second-run';
  const recording = path.join(repository, 'tests', 'replays', name + '.rec');
  const frames = /\nend (\d+)\n$/.exec(fs.readFileSync(recording, 'utf8'))[1];
  const page = await openGame(browser, server.url, '?frame_time=2');
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#watch-run')]);
  await Promise.all([page.waitForEvent('load'), chooser.setFiles(recording)]);
  page.lines.length = 0;
  await page.waitForFunction(() => window.delvixTest && window.delvixTest.frames().presented > 0, null, { timeout: 60000 });
  await waitForLine(page, /^GameManager::startUp\(\): Replaying \/delvix\/run\/watched\.rec: \d+ frames/);
  await wake(page);
  await tap(page, 'Space');
  await waitForLine(page, /^Watch: paused after frame \d+$/);
  await tap(page, 'ArrowRight');
  await tap(page, 'Space');
  await waitForLine(page, /^Watch: playing at 2x after frame \d+$/);
  await waitForLine(page, new RegExp('^GameManager: Replay of /delvix/run/watched\\.rec finished after ' + frames + ' frames$'), 120000);
  const printed = fs.readFileSync(path.join(repository, 'tests', 'replays', name + '.out'), 'utf8').split('\n').filter(Boolean);
  assert.ok(printed.every((line) => page.lines.includes(line)), page.lines.join('\n'));
  assert.ok(!page.lines.some((line) => line.startsWith('Replay: ')), 'no checksum differed');
  await page.waitForSelector('#ended', { state: 'visible' });
  assert.equal(await page.evaluate(() => window.DelvixRuns.recording()), null, 'a watched run is not recorded again');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a recording dropped on the page is watched too', async () => {
  const page = await openGame(browser, server.url, '?frame_time=1');
  const bytes = Array.from(fs.readFileSync(path.join(repository, 'tests', 'replays', 'level-exits.rec')));
  await Promise.all([
    page.waitForEvent('load'),
    page.evaluate((content) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(content)], 'level-exits.rec'));
      window.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, bytes),
  ]);
  page.lines.length = 0;
  await waitForLine(page, /^GameManager: Replay of \/delvix\/run\/watched\.rec finished after \d+ frames$/, 120000);
  await page.close();
});
