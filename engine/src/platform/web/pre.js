// Runs inside the module before the game's main: lays out the game's files as it finds them on
// the desktop (run/ beside assets/), from what the page fetched, with the page address's settings
// as run/df-config.txt and the log going to the browser console. Under node the module reads the
// host's files and environment instead.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (ENVIRONMENT_IS_NODE) {
    Object.assign(ENV, process.env);
    return;
  }
  var page = Module['delvixPage'];
  if (!page) return;
  FS.mkdirTree('/delvix/run');
  FS.mkdirTree('/delvix/assets');
  FS.writeFile('/delvix/run/df-config.txt', page.settings);
  FS.chdir('/delvix/run');
  // The page fetches the game's files while the module loads; main waits for them.
  addRunDependency('delvix-files');
  page.files.then(function (files) {
    files.forEach(function (file) {
      FS.writeFile('/delvix/' + file.path, file.bytes);
    });
    removeRunDependency('delvix-files');
  });

  var line = [];
  FS.createDevice('/dev', 'console-log', null, function (byte) {
    if (byte === null || byte === 10) {
      page.log(UTF8ArrayToString(line, 0));
      line = [];
    } else {
      line.push(byte);
    }
  });
  ENV['DRAGONFLY_LOG'] = '/dev/console-log';
});
