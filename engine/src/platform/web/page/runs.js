// The runs of the page: the recording of what is played here, offered as "Download this run" (a
// .rec the desktop plays with `delvix watch FILE`), and "Watch a run", which takes a recording the
// player chooses or drops on the page and plays it back: Space pauses, the right arrow doubles the
// speed, the left arrow halves it, Q stops.
//
// The game runs once a page load, so a run to watch is kept in the browser's IndexedDB and the
// page loads again with #watch in its address; that load plays it.
'use strict';

const DelvixRuns = (() => {
  const DATABASE = 'delvix-runs';
  const STORE = 'watch';
  const WATCH_HASH = '#watch';
  // As large as the desktop plays.
  const MAX_RECORDING_BYTES = 256 * 1024 * 1024;

  let page = null;
  // Whether this load was asked to watch the kept run: read as the page's scripts run, since the
  // address gains #watch when this page keeps a run and loads again, and its own game may start
  // after that (it must not take the run the next load plays).
  const loadedToWatch = window.location.hash === WATCH_HASH;
  // Whether this page has kept a run and is loading again to play it.
  let leaving = false;

  function openDatabase() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(DATABASE, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(STORE);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  function stored(mode, act) {
    return openDatabase().then(
      (database) =>
        new Promise((resolve, reject) => {
          const transaction = database.transaction(STORE, mode);
          const request = act(transaction.objectStore(STORE));
          transaction.oncomplete = () => {
            database.close();
            resolve(request.result);
          };
          transaction.onerror = () => reject(transaction.error);
        })
    );
  }

  // The bytes of a recording cut at its last whole frame, made whole: the end line the recorder
  // writes when the game ends, with the number of frames recorded so far. A recording that has its
  // end line is returned as it is.
  function wholeRecording(bytes) {
    const text = new TextDecoder().decode(bytes);
    if (/(^|\n)end \d+\n$/.test(text)) return bytes;
    const frames = (text.match(/^\d+ sum [0-9a-f]{16}$/gm) || []).length;
    const end = new TextEncoder().encode('end ' + frames + '\n');
    const whole = new Uint8Array(bytes.length + end.length);
    whole.set(bytes);
    whole.set(end, bytes.length);
    return whole;
  }

  // The recording of the game played in this page, whole so far: { name, bytes }, or null when
  // nothing is recorded (the page watches a run, or replays one, or keeps none).
  function recording() {
    if (!page || !page.runs.read) return null;
    let kept = null;
    try {
      kept = page.runs.read();
    } catch (unreadable) {
      return null;
    }
    return kept && { name: kept.name, bytes: wholeRecording(kept.bytes) };
  }

  function download() {
    const run = recording();
    if (!run) return false;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([run.bytes], { type: 'application/octet-stream' }));
    link.download = run.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    return true;
  }

  // Keeps the chosen file and loads the page again to watch it.
  function watch(file, say) {
    if (!file) return Promise.resolve(false);
    if (file.size > MAX_RECORDING_BYTES) {
      say(file.name + ' is ' + file.size + ' bytes, more than a recording may be');
      return Promise.resolve(false);
    }
    return file
      .arrayBuffer()
      .then((bytes) => stored('readwrite', (store) => store.put(new Uint8Array(bytes), 'chosen')))
      .then(() => {
        leaving = true;
        window.location.hash = WATCH_HASH;
        window.location.reload();
        return true;
      })
      .catch((error) => {
        say('cannot keep ' + file.name + ' to watch it: ' + error);
        return false;
      });
  }

  // The run this load watches: the bytes kept for it, taken once, or null.
  function watchedBytes() {
    if (!loadedToWatch || leaving) return Promise.resolve(null);
    // Loaded again, the page plays: the address no longer asks to watch.
    history.replaceState(null, '', window.location.pathname + window.location.search);
    return stored('readwrite', (store) => {
      const request = store.get('chosen');
      request.onsuccess = () => store.delete('chosen');
      return request;
    }).catch(() => null);
  }

  function controls(say) {
    const bar = document.createElement('div');
    bar.id = 'run-controls';
    const save = document.createElement('button');
    save.id = 'download-run';
    save.textContent = 'Download this run';
    save.addEventListener('click', () => {
      if (!download()) say('Nothing has been recorded in this page yet.');
    });
    const chooser = document.createElement('input');
    chooser.type = 'file';
    chooser.accept = '.rec';
    chooser.id = 'watch-file';
    chooser.hidden = true;
    chooser.addEventListener('change', () => watch(chooser.files[0], say));
    const open = document.createElement('button');
    open.id = 'watch-run';
    open.textContent = 'Watch a run';
    open.title = 'Choose a .rec file, or drop one on the page. Space pauses, the arrows change the speed, Q stops.';
    open.addEventListener('click', () => chooser.click());
    // Buttons take no keys from the game: Space or Enter would press them again.
    for (const button of [save, open]) button.addEventListener('keydown', (event) => event.preventDefault());
    bar.append(save, open, chooser);
    return bar;
  }

  // Joins the page: `delvix_page` is the module's Module.delvixPage, `below` the element the runs
  // list lies in. The page's keys while a run is watched are its controls.
  function attach(delvix_page, below) {
    page = delvix_page;
    page.runs = { watched: watchedBytes(), read: null };
    const say = (line) => console.warn('Runs: ' + line);
    below.prepend(controls(say));
    window.addEventListener('dragover', (event) => event.preventDefault());
    window.addEventListener('drop', (event) => {
      event.preventDefault();
      const file = event.dataTransfer && event.dataTransfer.files[0];
      watch(file, say);
    });
    page.runs.watched.then((bytes) => {
      if (bytes) document.title = 'Delvix: watching a run';
    });
  }

  return { attach: attach, recording: recording, download: download, wholeRecording: wholeRecording, watch: watch };
})();

window.DelvixRuns = DelvixRuns;
