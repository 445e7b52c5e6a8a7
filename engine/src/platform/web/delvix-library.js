// The engine's calls into the page (PageCalls.h). The page hands its screen, keyboard and audio
// to the module as Module.delvixPage; without a page (the build for node) the screen and the
// keyboard are idle and the audio is silent.
mergeInto(LibraryManager.library, {
  $DelvixPage: {
    page: function () {
      return Module['delvixPage'] || null;
    },
  },

  delvix_screen_open__deps: ['$DelvixPage', '$PATH_FS'],
  delvix_screen_open: function (columns, rows, width, height, fontPath) {
    var page = DelvixPage.page();
    if (!page) return 1;
    var path = UTF8ToString(fontPath);
    var bytes = null;
    try {
      bytes = FS.readFile(path);
    } catch (missing) {
      bytes = null;
    }
    // The font the page loaded as it arrived opens the screen at once (but for the call that ends
    // a wait, which must end it).
    if (Asyncify.state !== Asyncify.State.Rewinding && page.screen.openNow(columns, rows, width, height, PATH_FS.resolve(path), bytes)) return 1;
    // Any other font the first frame waits for: the loop yields to the browser until it is in.
    return Asyncify.handleAsync(function () {
      return page.screen.open(columns, rows, width, height, bytes).then(function (loaded) {
        return loaded ? 1 : 0;
      });
    });
  },

  delvix_screen_close__deps: ['$DelvixPage'],
  delvix_screen_close: function () {
    var page = DelvixPage.page();
    if (page) page.screen.close();
  },

  delvix_screen_present__deps: ['$DelvixPage'],
  delvix_screen_present: function (cells, count, background, changed) {
    var page = DelvixPage.page();
    if (!page) return;
    // Each cell: x and y as 32-bit floats, the character and the colour as 32-bit integers.
    page.screen.present(changed ? { floats: HEAPF32, ints: HEAP32, at: cells >> 2, count: count } : null, background);
  },

  delvix_screen_download__deps: ['$DelvixPage'],
  delvix_screen_download: function (base, text) {
    var page = DelvixPage.page();
    if (page) page.screen.download(UTF8ToString(base), UTF8ToString(text));
  },

  // Once a frame: a frame that has not slept hands the browser its thread for a moment, and a hidden
  // page holds the loop until it is shown again.
  delvix_page_yield__deps: ['$DelvixPage'],
  delvix_page_yield: function (slept) {
    var page = DelvixPage.page();
    if (!page) return;
    var hidden = page.hidden();
    // Coming back from the wait the call must end it, whatever the page is now.
    if (slept && !hidden && Asyncify.state !== Asyncify.State.Rewinding) return;
    return Asyncify.handleSleep(function (wakeUp) {
      if (hidden) {
        page.whenShown(wakeUp);
      } else {
        setTimeout(wakeUp, 0);
      }
    });
  },

  delvix_input_next__deps: ['$DelvixPage'],
  delvix_input_next: function (code, codeSize) {
    var page = DelvixPage.page();
    var event = page ? page.input.next() : null;
    if (!event) return -1;
    stringToUTF8(event.code || '', code, codeSize);
    return event.kind;
  },

  delvix_audio_buffer__deps: ['$DelvixPage'],
  delvix_audio_buffer: function (name, samples, count, channels, rate) {
    var page = DelvixPage.page();
    if (!page) return 0;
    var first = samples >> 1;
    return page.audio.buffer(UTF8ToString(name), HEAP16.subarray(first, first + count), channels, rate);
  },

  delvix_audio_held__deps: ['$DelvixPage', '$PATH_FS'],
  delvix_audio_held: function (path, music, reason, reasonSize) {
    var page = DelvixPage.page();
    if (!page) return 0;
    var name = UTF8ToString(path);
    var held = page.audio.holding(PATH_FS.resolve(name), name, music !== 0);
    if (held.handle < 0) stringToUTF8(held.reason, reason, reasonSize);
    return held.handle;
  },

  delvix_audio_player__deps: ['$DelvixPage'],
  delvix_audio_player: function (buffer) {
    var page = DelvixPage.page();
    return page ? page.audio.player(buffer) : 0;
  },

  delvix_audio_play__deps: ['$DelvixPage'],
  delvix_audio_play: function (player, loop) {
    var page = DelvixPage.page();
    if (page) page.audio.play(player, loop !== 0);
  },

  delvix_audio_stop__deps: ['$DelvixPage'],
  delvix_audio_stop: function (player) {
    var page = DelvixPage.page();
    if (page) page.audio.stop(player);
  },

  delvix_audio_pause__deps: ['$DelvixPage'],
  delvix_audio_pause: function (player) {
    var page = DelvixPage.page();
    if (page) page.audio.pause(player);
  },

  delvix_audio_volume__deps: ['$DelvixPage'],
  delvix_audio_volume: function (player, volume) {
    var page = DelvixPage.page();
    if (page) page.audio.volume(player, volume);
  },

  delvix_audio_voice__deps: ['$DelvixPage'],
  delvix_audio_voice: function (buffer, voices, loop) {
    var page = DelvixPage.page();
    if (page) page.audio.voice(buffer, voices, loop !== 0);
  },

  delvix_audio_silence__deps: ['$DelvixPage'],
  delvix_audio_silence: function (buffer) {
    var page = DelvixPage.page();
    if (page) page.audio.silence(buffer);
  },
});
