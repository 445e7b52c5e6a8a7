// The page around the game: fetches its files, hands the module the canvas, the keyboard and the
// audio, and shows the runs and the end of the game.
'use strict';

(function () {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const gate = document.getElementById('gate');
  const runs = document.getElementById('runs');
  const ended = document.getElementById('ended');

  // The page address takes the settings file's keys: ?random_seed=7&frame_time=5.
  function settingsFromAddress(search) {
    const lines = [];
    for (const [key, value] of new URLSearchParams(search)) {
      // One setting a line: a line break inside one would smuggle in another.
      if (/[\r\n]/.test(key + value)) {
        console.warn("Config: the page address's setting '" + key.replace(/[\r\n]/g, ' ') + "' holds a line break; ignored");
        lines.push('');
        continue;
      }
      lines.push(key + ' = ' + value);
    }
    return lines.join('\n') + '\n';
  }

  function fetchFile(path) {
    return fetch(path).then(
      (response) => (response.ok ? response.arrayBuffer().then((bytes) => ({ path: path, bytes: new Uint8Array(bytes) })) : null),
      () => null
    );
  }

  // A recording named in the address (?replay_file=level-exits.rec) lies beside the page, as it
  // lies beside the game on the desktop. Only a plain file name is fetched: the game reads any
  // other name from its own folder, where there is none.
  function fetchRecording(search) {
    const name = new URLSearchParams(search).get('replay_file');
    if (!name || !/^[A-Za-z0-9_-][A-Za-z0-9_.-]*$/.test(name)) return Promise.resolve(null);
    return fetchFile(name).then((file) => file && { path: 'run/' + name, bytes: file.bytes });
  }

  // Every file the build put beside the page; one missing is left out, and the game says so.
  function fetchGameFiles() {
    const listed = fetch('files.json')
      .then((response) => (response.ok ? response.json() : []))
      .catch(() => [])
      .then((paths) => Promise.all(paths.map(fetchFile)));
    return Promise.all([listed, fetchRecording(window.location.search)]).then(([files, recording]) =>
      files.concat([recording]).filter((file) => file !== null)
    );
  }

  function addRun(line) {
    const item = document.createElement('li');
    item.textContent = line;
    runs.appendChild(item);
    while (runs.children.length > 10) runs.removeChild(runs.firstChild);
  }

  const screen = new DelvixScreen(canvas);
  const input = new DelvixInput();
  const audio = new DelvixAudio();

  input.onKeyDown.push((event) => {
    if (event.code !== 'F11') return;
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else {
      stage.requestFullscreen().catch(() => {});
    }
  });
  new ResizeObserver(() => screen.layout()).observe(stage);

  // The first key or click wakes the sound; until then the page asks for one.
  function wake() {
    input.gate = null;
    gate.hidden = true;
    audio.resume();
  }
  input.gate = wake;
  gate.addEventListener('click', wake);
  stage.addEventListener('click', () => {
    if (input.gate) wake();
  });

  function showEnd(text) {
    ended.querySelector('.status').textContent = text;
    ended.hidden = false;
    gate.hidden = true;
  }
  screen.onClose = () => showEnd('The game has ended.');

  const delvixPage = {
    files: null, // a promise of the files fetched
    settings: settingsFromAddress(window.location.search),
    screen: screen,
    input: input,
    audio: audio,
    log: (line) => console.log(line),
  };

  // What the page's tests and benchmarks read.
  window.delvixTest = {
    grid: () => screen.grid(),
    audio: () => audio.state(),
    awake: () => !input.gate,
    frames: () => ({ presented: screen.framesPresented, drawn: screen.framesDrawn, times: screen.frameTimes.slice(), firstFrame: screen.firstFrameTime }),
    ended: () => !ended.hidden,
    screen: screen,
  };

  // The page's runs (runs.js): the recording of what is played, and a run to watch.
  if (window.DelvixRuns) window.DelvixRuns.attach(delvixPage, document.getElementById('below'));
  delvixPage.files = fetchGameFiles();
  window.Module = {
    delvixPage: delvixPage,
    canvas: canvas,
    print: (line) => {
      console.log(line);
      if (line.startsWith('You died ')) addRun(line);
    },
    printErr: (line) => console.warn(line),
    // Only a fatal end exits the module; a game that ends as games do closes its screen.
    onExit: (status) => {
      if (status !== 0) showEnd('The game stopped (status ' + status + ').');
    },
  };
  const script = document.createElement('script');
  script.src = 'delvix.js';
  document.body.appendChild(script);

  document.getElementById('again').addEventListener('click', () => window.location.reload());
})();
