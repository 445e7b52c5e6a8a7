// Runs inside the module before the game's main, after pre.js: the page keeps the recording of
// every game played in it (in /delvix/runs, named as the desktop names its kept runs), and a run
// the page was given to watch is played back with the watcher's keys. The page reads the
// recording through `page.runs.read`.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var page = Module['delvixPage'];
  if (!page || !page.runs) return;
  var folder = '/delvix/runs';
  FS.mkdirTree(folder);
  ENV['DRAGONFLY_KEEP_RUNS'] = folder;

  // The newest recording in the folder as its bytes, or null when none was made.
  page.runs.read = function () {
    var names = FS.readdir(folder).filter(function (name) {
      return /\.rec$/.test(name);
    });
    if (names.length === 0) return null;
    names.sort();
    var name = names[names.length - 1];
    return { name: name, bytes: FS.readFile(folder + '/' + name) };
  };

  addRunDependency('delvix-watched');
  page.runs.watched.then(function (bytes) {
    if (bytes) {
      FS.writeFile('/delvix/run/watched.rec', bytes);
      ENV['DRAGONFLY_WATCH'] = '/delvix/run/watched.rec';
    }
    removeRunDependency('delvix-watched');
  });
});
