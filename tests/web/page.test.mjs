// The game in its page, in a real (headless) Chromium, as a player meets it: the page served as
// `make serve` serves it, keys from Playwright's keyboard.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { serve, serveAndLaunchForTests, openGame, tap, grid, waitForGrid, waitForLine, copyOfBuild, repository, showsTitle, showsHud, wake } from './harness.mjs';

const MAGENTA = 5;
let server;
let browser;

serveAndLaunchForTests((served, launched) => {
  server = served;
  browser = launched;
});

// Where the magenta p stands, or null.
function player(frame) {
  for (let row = 0; row < frame.text.length; row++) {
    for (let column = 0; column < frame.text[row].length; column++) {
      if (frame.text[row][column] === 'p' && frame.colors[row][column] === MAGENTA) return { column, row };
    }
  }
  return null;
}

async function startRun(page) {
  await wake(page);
  await tap(page, 'KeyP');
  return waitForGrid(page, showsHud, "the HUD's three counters");
}

test('the page loads with no console error and asks for a key over the title; that key starts only the sound', async () => {
  const page = await openGame(browser, server.url);
  await waitForGrid(page, showsTitle, 'the title');
  assert.equal(await page.isVisible('#gate'), true);
  assert.equal(await page.textContent('#gate'), 'Press any key');
  assert.equal((await page.evaluate(() => window.delvixTest.audio())).context, 'suspended');

  // P is the title's key to play, but as the page's first key it only wakes the sound.
  await wake(page);
  assert.equal(await page.isVisible('#gate'), false);
  await page.waitForFunction(() => window.delvixTest.audio().context === 'running');
  await page.waitForTimeout(500);
  assert.ok(showsTitle(await grid(page)), 'the title is still shown');
  assert.deepEqual(page.errors, []);
  await waitForLine(page, /^DisplayManager::finishFrame\(\): First frame shown$/);
  await page.close();
});

test("P shows the HUD's three counters and the arrow keys move the magenta p", async () => {
  const page = await openGame(browser, server.url, '?random_seed=1');
  const start = player(await startRun(page));
  assert.ok(start, 'the player is on the canvas');
  const at = (column, row) => (frame) => {
    const now = player(frame);
    return now !== null && now.column === column && now.row === row;
  };
  // The move comes with the release, as in the window.
  await page.keyboard.down('ArrowLeft');
  await page.waitForTimeout(300);
  assert.ok(at(start.column, start.row)(await grid(page)), 'the p waits for the release');
  await page.keyboard.up('ArrowLeft');
  const moved = await waitForGrid(page, at(start.column - 1, start.row), 'the p one cell to the left');
  await tap(page, 'ArrowRight');
  await waitForGrid(page, at(start.column, start.row), 'the p back where it started');
  // Standing still, the frames are mostly the same: those are not drawn again.
  const before = await page.evaluate(() => window.delvixTest.frames());
  await page.waitForTimeout(2000);
  const later = await page.evaluate(() => window.delvixTest.frames());
  assert.ok(later.presented - before.presented >= 20, 'the loop runs');
  assert.ok(later.drawn - before.drawn <= 4, (later.drawn - before.drawn) + ' of ' + (later.presented - before.presented) + ' frames drawn');
  // A key held while the page loses focus is forgotten: its release moves nothing.
  await page.keyboard.down('ArrowLeft');
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await page.keyboard.up('ArrowLeft');
  await page.waitForTimeout(500);
  assert.ok(at(start.column, start.row)(await grid(page)), 'the p stayed');
  assert.ok(moved);
  // The arrows are the game's: the page does not scroll.
  assert.equal(await page.evaluate(() => window.scrollY), 0);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the heard music follows the player into a tunnel', async () => {
  // Seed 1 starts the player in a room with a tunnel straight above it.
  const page = await openGame(browser, server.url, '?random_seed=1');
  await startRun(page);
  const heard = async () => {
    const state = await page.evaluate(() => window.delvixTest.audio());
    assert.equal(state.context, 'running');
    const volumes = {};
    for (const player of state.players) {
      assert.ok(player.playing, player.name + ' plays from the start');
      volumes[path.basename(player.name)] = player.volume;
    }
    return volumes;
  };
  assert.deepEqual(await heard(), { 'RoomMusic.wav': 100, 'TunnelMusic.wav': 0 });
  for (let step = 0; step < 10; step++) {
    await tap(page, 'ArrowUp');
    await page.waitForTimeout(150);
    if ((await heard())['TunnelMusic.wav'] === 100) break;
  }
  assert.deepEqual(await heard(), { 'RoomMusic.wav': 0, 'TunnelMusic.wav': 100 });
  await page.close();
});

test('a run that ends is listed under the canvas and in the console, in the words the desktop prints', async () => {
  const page = await openGame(browser, server.url, '?frame_time=5&random_seed=7');
  await startRun(page);
  const line = await waitForLine(page, /^You died/, 60000);
  assert.match(line, /^You died \u2014 \d+ coins; \d+ time survived; 1 max level reached\.$/);
  await page.waitForFunction(() => document.querySelectorAll('#runs li').length === 1);
  assert.equal(await page.textContent('#runs li'), line);
  await waitForGrid(page, showsTitle, 'the title after the run');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('Q on the title ends the game; Play again starts another in the same page, the runs list kept', async () => {
  const page = await openGame(browser, server.url, '?frame_time=5&random_seed=7');
  await page.evaluate(() => {
    window.sameLoad = true;
  });
  await startRun(page);
  await waitForLine(page, /^You died/, 60000);
  await waitForGrid(page, showsTitle, 'the title after the run');
  await tap(page, 'KeyQ');
  await page.waitForSelector('#ended', { state: 'visible' });
  assert.equal(await page.textContent('#ended .status'), 'The game has ended.');
  await waitForLine(page, /^GameManager::shutDown\(\): Stopped after \d+ frames$/);
  const starts = page.lines.filter((line) => line === '==Starting Delvix==').length;
  await page.click('#again');
  await page.waitForFunction((before) => !window.delvixTest.ended() && document.querySelectorAll('#runs li').length === 1, starts);
  await waitForLine(page, /^==Starting Delvix==$/);
  while (page.lines.filter((line) => line === '==Starting Delvix==').length === starts) await page.waitForTimeout(50);
  assert.equal(await page.evaluate(() => window.sameLoad), true, 'the page was not loaded again');
  // The new game plays: P starts a run without a second wake-up key.
  await waitForGrid(page, showsTitle, 'the title of the new game');
  await tap(page, 'KeyP');
  await waitForGrid(page, showsHud, "the new run's HUD");
  assert.equal(await page.locator('#runs li').count(), 1);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('F12 offers the screenshot and its text dump for download', async () => {
  const page = await openGame(browser, server.url, '?random_seed=1');
  await startRun(page);
  const downloads = [];
  page.on('download', (download) => downloads.push(download));
  await tap(page, 'F12');
  await waitForLine(page, /^DisplayManager: screenshot offered for download as 'screenshot-001\.png' and 'screenshot-001\.txt'\.$/);
  while (downloads.length < 2) await page.waitForTimeout(50);
  const byName = Object.fromEntries(downloads.map((download) => [download.suggestedFilename(), download]));
  const png = fs.readFileSync(await byName['screenshot-001.png'].path());
  assert.deepEqual([...png.subarray(1, 4)], [...Buffer.from('PNG')]);
  const text = fs.readFileSync(await byName['screenshot-001.txt'].path(), 'utf8');
  assert.equal(text, (await grid(page)).text.join('\n') + '\n');
  await page.close();
});

test('F11 toggles fullscreen', async () => {
  const page = await openGame(browser, server.url);
  await wake(page);
  await tap(page, 'F11');
  await page.waitForFunction(() => document.fullscreenElement && document.fullscreenElement.id === 'stage');
  await tap(page, 'F11');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await page.close();
});

test('settings from the page address are checked as the settings file is', async () => {
  const page = await openGame(browser, server.url, '?frame_time=fast&random_seed=3');
  await waitForLine(page, /^Config: df-config\.txt line 1: bad value 'fast' for key 'frame_time'; default kept$/);
  await waitForLine(page, /^GameManager::startUp\(\): Started, 80 x 24 cells, frame time 33 ms$/);
  await page.close();
});

// Files spoilt on the server (null: removed, a number: cut to that many bytes): each gives the one
// line the desktop gives (or the page's own, for the font and for what the browser decodes), once,
// and the game plays on. Chromium plays Ogg Opus, so the page takes each sound's .opus; without it
// the page falls back to the WAV, which the game reads as the desktop does.
const SPOILT_FILES = [
  {
    spoil: { 'assets/RoomMusic.opus': null, 'assets/RoomMusic.wav': null },
    line: "RM::loadMusic(): Error! Cannot load music file '../assets/RoomMusic.wav': no such file",
  },
  {
    spoil: { 'assets/TunnelMusic.opus': 200 },
    line: "RM::loadMusic(): Error! Cannot load music file '../assets/TunnelMusic.wav': not a sound file the browser can read",
  },
  {
    spoil: { 'assets/PainSound.opus': 44 },
    line: "RM::loadSound(): Error! Cannot load sound file '../assets/PainSound.wav': not a sound file the browser can read",
  },
  {
    spoil: { 'assets/CoinSound.opus': null, 'assets/CoinSound.wav': 44 },
    line: "RM::loadSound(): Error! Cannot load sound file '../assets/CoinSound.wav': cut short: 0 of the 13230 samples its header promises",
  },
  {
    spoil: { 'assets/EatSound.opus': null, 'assets/EatSound.wav': 0 },
    line: "RM::loadSound(): Error! Cannot load sound file '../assets/EatSound.wav': not a sound file SFML can read",
  },
  { spoil: { 'assets/gamestart-spr.txt': null }, line: "RM::loadSprite(): Error! Cannot open sprite file '../assets/gamestart-spr.txt'" },
  {
    spoil: { 'run/df-font.ttf': null },
    line: "DisplayManager: Warning! Font 'df-font.ttf' could not be loaded; using the browser's monospace font.",
  },
  {
    spoil: { 'run/df-font.ttf': 4000 },
    line: "DisplayManager: Warning! Font 'df-font.ttf' could not be loaded; using the browser's monospace font.",
  },
];

// A copy of the site with `spoil` done to it, served; `use` gets the server and the copy's folder.
async function withSpoiltSite(spoil, use) {
  const copy = copyOfBuild();
  for (const [file, keep] of Object.entries(spoil)) {
    const target = path.join(copy, file);
    const whole = fs.readFileSync(target);
    fs.unlinkSync(target);
    if (keep !== null) fs.writeFileSync(target, typeof keep === 'string' ? keep : whole.subarray(0, keep));
  }
  const served = await serve(copy);
  try {
    await use(served, copy);
  } finally {
    served.stop();
    fs.rmSync(copy, { recursive: true, force: true });
  }
}

const spoiltName = (spoil) =>
  Object.entries(spoil)
    .map(([file, keep]) => file + (keep === null ? ' missing' : ' cut to ' + keep + ' bytes'))
    .join(', ');

for (const spoilt of SPOILT_FILES) {
  test(spoiltName(spoilt.spoil) + ' on the server gives one line, and the game plays on', async () => {
    await withSpoiltSite(spoilt.spoil, async (served) => {
      const page = await openGame(browser, served.url);
      await waitForLine(page, /^==Starting Delvix==$/);
      await startRun(page);
      // A track fails when it arrives, after the first frame.
      await waitForLine(page, new RegExp('^' + spoilt.line.replace(/[.*+?^${}()|[\]\\]/g, '\\$&') + '$'));
      await page.waitForTimeout(300);
      assert.equal(page.lines.filter((line) => line === spoilt.line).length, 1, page.lines.join('\n'));
      // The browser's own word on the missing file is the only error.
      assert.deepEqual(page.errors.filter((error) => !/status of 404/.test(error)), []);
      await page.close();
    });
  });
}

// Every recording made on the desktop replays in the page with every checksum equal.
const RECORDINGS = fs
  .readdirSync(path.join(repository, 'tests', 'replays'))
  .filter((file) => file.endsWith('.rec'))
  .map((file) => file.replace(/\.rec$/, ''));

for (const name of RECORDINGS) {
  test('the recording ' + name + ' made on the desktop replays in the page with every checksum equal', async () => {
    const copy = copyOfBuild();
    fs.symlinkSync(path.join(repository, 'tests', 'replays', name + '.rec'), path.join(copy, name + '.rec'));
    const served = await serve(copy);
    try {
      const page = await openGame(browser, served.url, '?frame_time=1&replay_file=' + name + '.rec');
      const frames = /\nend (\d+)\n$/.exec(fs.readFileSync(path.join(repository, 'tests', 'replays', name + '.rec'), 'utf8'))[1];
      await waitForLine(page, new RegExp('^GameManager: Replay of ' + name + '\\.rec finished after ' + frames + ' frames$'), 120000);
      // What the desktop printed, line for line: the end of each run.
      const printed = fs.readFileSync(path.join(repository, 'tests', 'replays', name + '.out'), 'utf8').split('\n').filter(Boolean);
      assert.deepEqual(await page.$$eval('#runs li', (items) => items.map((item) => item.textContent)), printed);
      assert.ok(printed.every((line) => page.lines.includes(line)));
      assert.ok(!page.lines.some((line) => line.startsWith('Replay: ')), 'no checksum differed');
      await page.waitForSelector('#ended', { state: 'visible' });
      await page.close();
    } finally {
      served.stop();
      fs.rmSync(copy, { recursive: true, force: true });
    }
  });
}

test('a recording that is not there stops the game with its one line, and the page says why', async () => {
  const stopped = await browser.newPage();
  const lines = [];
  stopped.on('console', (message) => lines.push(message.text()));
  await stopped.goto(server.url + '?replay_file=nothing.rec');
  await stopped.waitForSelector('#ended', { state: 'visible' });
  assert.equal(await stopped.textContent('#ended .status'), 'The game stopped (status 1): Replay: cannot read nothing.rec: No such file or directory');
  assert.ok(lines.includes('Replay: cannot read nothing.rec: No such file or directory'), lines.join('\n'));
  await stopped.close();
});

test('a recording that cannot be written is said under the canvas, and the game plays on', async () => {
  const page = await openGame(browser, server.url, '?frame_time=5&record_file=/no/such/folder/run.rec');
  const line = 'Recorder: cannot write /no/such/folder/run.rec: No such file or directory; this run is not recorded';
  await page.waitForFunction(() => document.querySelectorAll('#problems li').length === 1);
  assert.equal(await page.textContent('#problems li'), line);
  assert.ok(await page.isVisible('#problems'));
  await waitForGrid(page, showsTitle, 'the title, as ever');
  await page.close();
});
