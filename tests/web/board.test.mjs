// The board through its own address in a real (headless) Chromium: the page it serves plays
// "Today's run" to a death, sends it, the board page shows the entry with the replay's result,
// and its link plays the run back in the page.
//   DELVIX_BOARD  the board program (delvix-board)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, openGame, siteDir, tap, waitForLine } from './harness.mjs';

let board;
let browser;
let url;
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'delvix-board-page-'));

function startBoard(site) {
  const server = spawn(process.env.DELVIX_BOARD, ['--listen', '127.0.0.1:0', '--db', path.join(folder, 'board.sqlite'), '--site', site, '--work', folder], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  return new Promise((resolve, reject) => {
    let said = '';
    const timer = setTimeout(() => reject(new Error('the board named no address within 30 s: ' + said)), 30000);
    const listen = (chunk) => {
      said += chunk;
      const address = /listening on (http:\/\/127\.0\.0\.1:\d+\/)/.exec(said);
      if (!address) return;
      clearTimeout(timer);
      resolve({ url: address[1], stop: () => server.kill() });
    };
    server.stdout.on('data', listen);
    server.stderr.on('data', (chunk) => (said += chunk));
    server.on('exit', (status) => reject(new Error('the board stopped (status ' + status + '): ' + said)));
  });
}

function todaysSeed() {
  const day = new Date().toISOString().slice(0, 10);
  return createHash('sha256').update('delvix-daily-' + day).digest().readUInt32BE(0);
}

before(async () => {
  // The page's own folder, as `make web` lays it out: the page's files and nothing of the build.
  board = await startBoard(siteDir);
  url = board.url;
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (board) board.stop();
  fs.rmSync(folder, { recursive: true, force: true });
});

test("today's run is played to a death, sent, shown on the board with the replay's result, and watched from there", async () => {
  const page = await openGame(browser, url, '?frame_time=5');
  await Promise.all([page.waitForURL(/random_seed=/), page.click('#todays-run')]);
  assert.equal(new URL(page.url()).searchParams.get('random_seed'), String(todaysSeed()));
  assert.equal(new URL(page.url()).searchParams.get('frame_time'), '5', 'the page keeps its other settings');
  await page.waitForFunction(() => window.delvixTest && window.delvixTest.frames().presented > 0, null, { timeout: 60000 });

  await tap(page, 'KeyP'); // wakes the sound
  await page.waitForFunction(() => window.delvixTest.awake());
  await tap(page, 'KeyP'); // starts the run
  await tap(page, 'ArrowLeft');
  const died = await waitForLine(page, /^You died/, 90000);
  const [, coins, time, level] = /^You died \u2014 (\d+) coins; (\d+) time survived; (\d+) max level reached\.$/.exec(died);

  const name = '<b>Page</b> & co';
  await page.fill('#board-name', name);
  await page.click('#send-run');
  await page.waitForFunction(() => /^(On the board|Refused)/.test(document.getElementById('board-status').textContent), null, { timeout: 60000 });
  const status = await page.textContent('#board-status');
  const today = new Date().toISOString().slice(0, 10);
  assert.equal(status, 'On the board: ' + coins + ' coins, ' + time + ' time survived, level ' + level + ' (' + today + ').');

  // The board's page: the name as text, the replay's result beside it.
  await page.goto(url + 'board');
  const row = page.locator('tr', { hasText: name });
  assert.equal(await row.count(), 1, await page.content());
  const cells = await row.locator('td').allTextContents();
  assert.deepEqual(cells.slice(1, 5), [name, coins, time, level]);
  assert.equal(await page.locator('b').count(), 0, 'the name is no markup');

  // Its link plays the run back in the page, to the same end.
  page.lines.length = 0;
  await row.locator('a', { hasText: 'watch' }).click();
  await page.waitForFunction(() => document.title === 'Delvix: watching a run', null, { timeout: 60000 });
  await page.waitForFunction(() => window.delvixTest && window.delvixTest.frames().presented > 0, null, { timeout: 60000 });
  for (let faster = 0; faster < 3; ++faster) await tap(page, 'ArrowRight');
  assert.equal(await waitForLine(page, /^You died/, 120000), died);
  assert.deepEqual(page.errors, []);
});
