// What the page's tests and benchmarks share: the page served as `make serve` serves it, on a free
// port of 127.0.0.1, and Debian's Chromium driven by Playwright.
//   DELVIX_WEB_DIR  the web build (default: build-web beside the repository's tests), whose site/
//                   holds the page
//   CHROMIUM        the browser (default: chromium, then chromium-browser, on PATH)
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, after } from 'node:test';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repository = path.resolve(here, '..', '..');
export const webDir = path.resolve(process.env.DELVIX_WEB_DIR || path.join(repository, 'build-web'));
export const siteDir = path.join(webDir, 'site');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH: install Debian\'s chromium or set CHROMIUM');
}

// Serves `dir` through scripts/serve-web.sh; resolves to { url, stop }.
export function serve(dir = siteDir) {
  const server = spawn(path.join(repository, 'scripts', 'serve-web.sh'), [dir], {
    env: { ...process.env, PORT: '0' },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  return new Promise((resolve, reject) => {
    let said = '';
    const timer = setTimeout(() => reject(new Error('the server named no port within 30 s: ' + said)), 30000);
    const listen = (chunk) => {
      said += chunk;
      const port = /port (\d+)/.exec(said);
      if (!port) return;
      clearTimeout(timer);
      resolve({
        url: 'http://127.0.0.1:' + port[1] + '/',
        stop: () => server.kill(),
      });
    };
    server.stdout.on('data', listen);
    server.stderr.on('data', listen);
    server.on('exit', (status) => reject(new Error('the server stopped (status ' + status + '): ' + said)));
  });
}

// Debian's Chromium, headless, kept off the network it does not have.
export function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    args: [
      '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync',
    ],
  });
}

// A copy of the site whose files link to the real ones, for a test that spoils one of them.
export function copyOfBuild() {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'delvix-web-'));
  for (const name of fs.readdirSync(siteDir)) {
    const from = path.join(siteDir, name);
    if (name === 'assets' || name === 'run') {
      fs.mkdirSync(path.join(copy, name));
      for (const file of fs.readdirSync(from)) fs.symlinkSync(path.join(from, file), path.join(copy, name, file));
    } else if (fs.statSync(from).isFile()) {
      fs.symlinkSync(from, path.join(copy, name));
    }
  }
  return copy;
}

// Opens the game at `address` (relative to the server) in a new page and waits for its loop to
// run; the page keeps every console line and page error it gives, and with `countBytes` the bytes
// it fetched until then (page.bytesFetched).
export async function openGame(browser, url, address = '', { countBytes = false } = {}) {
  const page = await browser.newPage({ viewport: { width: 1100, height: 900 } });
  page.lines = [];
  page.errors = [];
  page.bytesFetched = 0;
  const bodies = [];
  if (countBytes) page.on('response', (response) => bodies.push(response.body().then((body) => body.length, () => 0)));
  page.on('console', (message) => {
    page.lines.push(message.text());
    if (message.type() === 'error') page.errors.push(message.text());
  });
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.goto(url + address);
  await page.waitForFunction(() => window.delvixTest && window.delvixTest.frames().presented > 0, null, { timeout: 60000 });
  page.bytesFetched = (await Promise.all(bodies)).reduce((sum, length) => sum + length, 0);
  return page;
}

// Presses and releases a key, as a player does; the game acts on the release.
export async function tap(page, code) {
  await page.keyboard.down(code);
  await page.keyboard.up(code);
}

// The frame on the canvas: { text: [lines], colors: [[colour numbers]] }.
export function grid(page) {
  return page.evaluate(() => window.delvixTest.grid());
}

// Waits until `check(grid)` holds for the frame on the canvas.
export async function waitForGrid(page, check, what, timeout = 30000) {
  const start = Date.now();
  let last = null;
  while (Date.now() - start < timeout) {
    last = await grid(page);
    if (check(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error('the canvas never showed ' + what + '; it shows:\n' + (last ? last.text.join('\n') : '(nothing)'));
}

// Waits until the console has given a line that `match` matches.
export async function waitForLine(page, match, timeout = 30000) {
  const start = Date.now();
  while (Date.now() - start < timeout) {
    const line = page.lines.find((text) => match.test(text));
    if (line) return line;
    await page.waitForTimeout(50);
  }
  throw new Error('the console never said ' + match + '; it said:\n' + page.lines.join('\n'));
}

// Whether the frame shows the title screen, or a run's HUD with its three counters at the start.
export const showsTitle = (frame) => frame.text.some((line) => line.includes('P - play') && line.includes('Q - quit'));
export const showsHud = (frame) => {
  const all = frame.text.join('\n');
  return /Time \d+/.test(all) && all.includes('Lives 3') && all.includes('Coins 0');
};

// The page's first key wakes it; the game has not seen that key.
export async function wake(page) {
  await tap(page, 'KeyP');
  await page.waitForFunction(() => window.delvixTest.awake());
}

// The page served from the site and a browser for a test file's tests, started before the first
// and stopped after the last; `ready` receives them.
export function serveAndLaunchForTests(ready) {
  let server;
  let browser;
  before(async () => {
    server = await serve();
    browser = await launchBrowser();
    ready(server, browser);
  });
  after(async () => {
    if (browser) await browser.close();
    if (server) server.stop();
  });
}
