// The page and the board (delvix-board, when it serves the page): "Today's run" plays the day's
// seed, the same for every player, and "Send to the board" sends what was played here, the
// recording the page keeps (runs.js), for the board to replay and rank. The board's page links
// each run here as ?watch=/api/runs/ID.rec, which plays it back.
//
// The day's seed is the first four bytes, big-endian, of SHA-256("delvix-daily-YYYY-MM-DD") for
// the day in UTC, as the launcher and the board compute it; the browser's own SHA-256 computes it
// where the page is a secure context (127.0.0.1, HTTPS), and the board's /api/daily elsewhere.
'use strict';

(function () {
  const NAME_CHARACTERS = 24;
  // A busy board says when to come back; the page tries again so often at most.
  const MOST_RETRIES = 10;
  const RECORDING_ADDRESS = /^\/api\/runs\/\d{1,18}\.rec$/;

  function utcDay(now) {
    return now.toISOString().slice(0, 10);
  }

  function daySeed(day) {
    if (window.crypto && window.crypto.subtle) {
      return window.crypto.subtle
        .digest('SHA-256', new TextEncoder().encode('delvix-daily-' + day))
        .then((digest) => new DataView(digest).getUint32(0, false));
    }
    return fetch('/api/daily')
      .then((response) => response.json())
      .then((daily) => daily.seed);
  }

  function bar() {
    const below = document.getElementById('below');
    const row = document.createElement('div');
    row.id = 'board-controls';
    const today = document.createElement('button');
    today.id = 'todays-run';
    today.textContent = "Today's run";
    today.title = "The day's levels, the same for every player (UTC)";
    const name = document.createElement('input');
    name.id = 'board-name';
    name.maxLength = NAME_CHARACTERS;
    name.placeholder = 'your name';
    name.setAttribute('aria-label', 'your name on the board');
    const send = document.createElement('button');
    send.id = 'send-run';
    send.textContent = 'Send to the board';
    const board = document.createElement('a');
    board.href = '/board';
    board.textContent = 'the board';
    const status = document.createElement('span');
    status.id = 'board-status';
    // Buttons and the name take no keys from the game, and give the game none.
    for (const button of [today, send]) button.addEventListener('keydown', (event) => event.preventDefault());
    name.addEventListener('keydown', (event) => event.stopPropagation());
    name.addEventListener('keyup', (event) => event.stopPropagation());
    row.append(today, ' ', name, ' ', send, ' ', board, ' ', status);
    below.prepend(row);
    return { today, name, send, status };
  }

  function say(status, line) {
    status.textContent = line;
  }

  function playToday(status) {
    const day = utcDay(new Date());
    daySeed(day).then(
      (seed) => {
        const settings = new URLSearchParams(window.location.search);
        settings.set('random_seed', String(seed));
        settings.delete('watch');
        settings.delete('replay_file');
        window.location.search = settings.toString();
      },
      () => say(status, "The day's seed cannot be had here.")
    );
  }

  function sendRun(status, name, retries) {
    const run = window.DelvixRuns && window.DelvixRuns.recording();
    if (!run) return say(status, 'Nothing has been recorded in this page yet.');
    if (!name) return say(status, 'A name first: 1 to ' + NAME_CHARACTERS + ' characters.');
    say(status, 'Sending...');
    fetch('/api/runs?name=' + encodeURIComponent(name), {
      method: 'POST',
      headers: { 'Content-Type': 'text/plain' },
      body: run.bytes,
    })
      .then((response) =>
        response.json().then((answer) => {
          if ((response.status === 503 || response.status === 429) && retries < MOST_RETRIES) {
            const wait = Number(response.headers.get('Retry-After')) || 1;
            say(status, 'The board is busy; trying again in ' + wait + ' s.');
            setTimeout(() => sendRun(status, name, retries + 1), wait * 1000);
            return;
          }
          if (!response.ok) return say(status, 'Refused: ' + answer.error);
          say(
            status,
            'On the board: ' + answer.coins + ' coins, ' + answer.time_survived + ' time survived, level ' +
              answer.max_level + ' (' + answer.day + ').'
          );
          status.dataset.run = String(answer.id);
        })
      )
      .catch(() => say(status, 'No board answers here.'));
  }

  // ?watch=/api/runs/ID.rec: the board's run, played back in the page as runs.js plays a chosen one.
  function watchFromBoard(status) {
    const address = new URLSearchParams(window.location.search).get('watch');
    if (!address || !RECORDING_ADDRESS.test(address) || !window.DelvixRuns) return;
    history.replaceState(null, '', window.location.pathname);
    fetch(address)
      .then((response) => (response.ok ? response.blob() : Promise.reject(new Error(String(response.status)))))
      .then((bytes) => window.DelvixRuns.watch(new File([bytes], address.split('/').pop()), (line) => say(status, line)))
      .catch(() => say(status, 'The board has no such run.'));
  }

  const controls = bar();
  controls.today.addEventListener('click', () => playToday(controls.status));
  controls.send.addEventListener('click', () => sendRun(controls.status, controls.name.value.trim(), 0));
  watchFromBoard(controls.status);
})();
