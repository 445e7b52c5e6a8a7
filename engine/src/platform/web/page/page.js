// The page around the game: fetches its files, hands each game the canvas, the keyboard and the
// audio, and shows the runs and the end of the game. The first frame waits for the code, the font,
// the title picture and the sounds; the music tracks arrive behind it. "Play again" starts a fresh
// game in the same page, the run list kept.
'use strict';

(function () {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const gate = document.getElementById('gate');
  const room = document.getElementById('room');
  const runs = document.getElementById('runs');
  const problems = document.getElementById('problems');
  const ended = document.getElementById('ended');
  const address = new URLSearchParams(window.location.search);

  // The page address takes the settings file's keys: ?random_seed=7&frame_time=5.
  function settingsFromAddress() {
    const lines = [];
    for (const [key, value] of address) {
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

  // A file of the site as { path, bytes }, or null when the server has none; the page's head has
  // fetched the ones the first frame waits for already.
  function fetchFile(path) {
    const bytes =
      window.delvixEarly.take(path) ||
      fetch(path).then(
        (response) => (response.ok ? response.arrayBuffer().then((got) => new Uint8Array(got)) : null),
        () => null
      );
    return bytes.then((got) => got && { path: path, bytes: got });
  }

  // A recording named in the address (?replay_file=level-exits.rec) lies beside the page, as it
  // lies beside the game on the desktop. Only a plain file name is fetched: the game reads any
  // other name from its own folder, where there is none.
  function fetchRecording() {
    const name = address.get('replay_file');
    if (!name || !/^[A-Za-z0-9_-][A-Za-z0-9_.-]*$/.test(name)) return Promise.resolve(null);
    return fetchFile(name).then((file) => file && { path: 'run/' + name, bytes: file.bytes });
  }

  const screen = new DelvixScreen(canvas);
  const input = new DelvixInput();
  const audio = new DelvixAudio();

  // What the build lists in the page (#delvix-files): the game's files, and its sounds and musics
  // with their compressed forms. Read once; every game of the page plays the same bytes.
  function readList() {
    const element = document.getElementById('delvix-files');
    try {
      const list = element ? JSON.parse(element.textContent) : null;
      return { files: (list && list.files) || [], audio: (list && list.audio) || [] };
    } catch (malformed) {
      console.warn('Page: the list of the game\'s files is malformed (' + malformed.message + '); the game starts without them');
      return { files: [], audio: [] };
    }
  }
  const listed = Promise.resolve(readList());

  // Resolves to the files the first frame waits for: the game's files, the recording, and each
  // sound in the form the browser plays (the tracks go to the audio, which takes them as they come).
  const gameFiles = listed.then((list) => {
    const files = list.files.map(fetchFile).concat([fetchRecording()]);
    // The font the page ships is loaded for the screen as it arrives.
    const font = list.files.indexOf(DelvixScreen.FONT_FILE);
    if (font >= 0) {
      Promise.all([files[font], window.delvixEarly.face(DelvixScreen.FONT_FILE)]).then(([file, early]) => {
        if (file) screen.prepareFont('/delvix/' + file.path, file.bytes, early && early.bytes === file.bytes ? early.face : null);
      });
    }
    const sounds = list.audio.map((entry) => audio.fetch(entry, fetchFile));
    return Promise.all(files.concat(sounds)).then((all) => all.filter((file) => file !== null));
  });

  function addRun(line) {
    const item = document.createElement('li');
    item.textContent = line;
    runs.appendChild(item);
    while (runs.children.length > 10) runs.removeChild(runs.firstChild);
  }

  // What the game says on standard error costs the player a run or a file (a recording that
  // cannot be written, say): it is shown under the canvas, once for each line.
  function addProblem(line) {
    if (!line || Array.from(problems.children).some((item) => item.textContent === line)) return;
    const item = document.createElement('li');
    item.textContent = line;
    problems.appendChild(item);
    while (problems.children.length > 10) problems.removeChild(problems.firstChild);
    problems.parentElement.hidden = false;
  }

  input.onKeyDown.push((event) => {
    if (event.code !== 'F11') return;
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else {
      stage.requestFullscreen().catch(() => {});
    }
  });
  new ResizeObserver(() => screen.layout()).observe(stage);
  // The music tracks load once the first frame is up, and the sound starts behind it, in a task of
  // their own: the frame goes up first.
  screen.onFirstFrame = () => {
    setTimeout(() => {
      audio.fetchLate();
      audio.start();
    }, 0);
  };
  screen.onRoom = (line) => {
    room.textContent = line || '';
    room.hidden = !line;
  };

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

  // A hidden page pauses the game: its loop waits (no frames, no clock) and the sound is held.
  const shownAgain = [];
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      audio.hold();
      return;
    }
    if (!input.gate) audio.resume();
    while (shownAgain.length) shownAgain.shift()();
  });

  function showEnd(text) {
    ended.querySelector('.status').textContent = text;
    ended.hidden = false;
    gate.hidden = true;
  }
  // A game that ends as games do closes its screen and returns from its main (which, after the
  // loop's sleeps, is no exit the module reports).
  let closed = () => {};
  screen.onClose = () => {
    showEnd('The game has ended.');
    setTimeout(closed, 0);
  };

  let game = null; // the running game: { exited: a promise of its exit }
  let lastLine = '';
  let lastError = '';
  let runsKept = null;

  function startGame() {
    ended.hidden = true;
    input.reset();
    audio.reset();
    screen.reset();
    lastLine = '';
    lastError = '';
    const delvixPage = {
      files: gameFiles,
      settings: settingsFromAddress(),
      screen: screen,
      input: input,
      audio: audio,
      hidden: () => document.hidden,
      whenShown: (callback) => shownAgain.push(callback),
      log: (line) => {
        console.log(line);
        // The engine's closing lines follow the one that says why a game stopped.
        if (line && !/::shutDown\(\)/.test(line)) lastLine = line;
      },
    };
    audio.log = delvixPage.log;
    // The page's runs (runs.js, where present) join the first game; every later one keeps them.
    if (runsKept) {
      delvixPage.runs = runsKept;
    } else if (window.DelvixRuns) {
      window.DelvixRuns.attach(delvixPage, document.getElementById('below'));
      runsKept = delvixPage.runs;
    }
    let exited;
    const exit = new Promise((resolve) => {
      exited = resolve;
    });
    closed = exited;
    const module = {
      delvixPage: delvixPage,
      canvas: canvas,
      print: (line) => {
        console.log(line);
        if (line.startsWith('You died ')) addRun(line);
      },
      printErr: (line) => {
        console.warn(line);
        if (line) lastError = line;
        addProblem(line);
      },
      instantiateWasm: (imports, receive) => {
        // The wasm was fetched and compiled once, as the page loaded; each game instantiates it afresh.
        window.delvixEarly.code
          .then((compiledModule) => WebAssembly.instantiate(compiledModule, imports).then((instance) => receive(instance, compiledModule)))
          .catch((error) => window.delvixFailed('The game could not start: ' + error.message + '.'));
        return {};
      },
      // Only a fatal end shows its status; a game that ends as games do has closed its screen.
      onExit: (status) => {
        if (status !== 0) {
          const reason = lastError || lastLine;
          showEnd('The game stopped (status ' + status + ')' + (reason ? ': ' + reason : '.'));
        }
        exited();
      },
      onAbort: (what) => {
        window.delvixFailed('The game stopped: ' + what + '.');
        exited();
      },
    };
    game = { exited: exit };
    window.createDelvix(module);
  }

  // What the page's tests and benchmarks read.
  window.delvixTest = {
    grid: () => screen.grid(),
    audio: () => audio.state(),
    awake: () => !input.gate,
    frames: () => ({ presented: screen.framesPresented, drawn: screen.framesDrawn, times: screen.frameTimes.slice(), firstFrame: screen.firstFrameTime }),
    ended: () => !ended.hidden,
    screen: screen,
  };

  document.getElementById('again').addEventListener('click', () => {
    const previous = game;
    game = null;
    if (previous) previous.exited.then(startGame);
  });

  // The page draws only in its window: a display the page cannot show would leave it black.
  const display = (address.get('display') || '').trim();
  if (display === 'headless') {
    window.delvixFailed('display = headless draws nothing in a page: the page shows the game in its window (display = window).');
    return;
  }

  // delvix.js, which runs before this script, makes the game's constructor.
  if (typeof window.createDelvix !== 'function') {
    window.delvixFailed('The page could not start the game: delvix.js is damaged.');
    return;
  }
  startGame();
})();
