// Web Audio for the engine's sounds and musics. Browsers hold the sound back until the player has
// pressed a key or clicked: the context is suspended until then and resumed by that key, with every
// music already playing in it from the start. The context is made once the first frame is up
// (start()), or at that key if it comes first: nothing can be heard before the key, and making it
// costs the first frame several milliseconds. The compressed files are decoded in it.
//
// The page fetches each file in the form the browser plays: Ogg Opus where it says it can, else
// the WAV. A compressed file the browser decodes here; a WAV the engine reads itself, as on the
// desktop. The music tracks (listed late) are not waited for: the engine is handed a buffer that
// fills when its file arrives, and a music playing by then starts where it would have been.
'use strict';

class DelvixAudio {
  constructor() {
    this.Context = window.AudioContext || window.webkitAudioContext || null;
    this.context = null;
    this.started = new Promise((resolve) => {
      this.begin = resolve;
    });
    this.plays = DelvixAudio.browserPlays();
    // The files the page decodes, by their place in the game's folder: { data, reason, arriving }.
    this.held = new Map();
    this.late = [];
    this.log = () => {};
    this.reset();
  }

  // Which compressed form this browser's audio plays: 'opus' or null.
  static browserPlays() {
    if (typeof Audio === 'undefined') return null;
    return new Audio().canPlayType('audio/ogg; codecs="opus"') !== '' ? 'opus' : null;
  }

  // Forgets the last game's buffers and players (their voices have stopped with it).
  reset() {
    this.buffers = [null];
    this.players = [null];
    for (const held of this.held.values()) held.buffers = [];
  }

  // Makes the context (once), held back even where the browser would allow the sound: the page's
  // first key starts it. The players asked for so far get their voices' volumes.
  start() {
    if (this.context || !this.Context) return;
    this.context = new this.Context();
    this.context.suspend();
    for (const player of this.players) if (player) this.connect(player);
    this.begin();
  }

  resume() {
    this.start();
    return this.context ? this.context.resume() : Promise.resolve();
  }

  // A hidden page is silent; resume() brings the sound back where it was.
  hold() {
    if (this.context) this.context.suspend();
  }

  // Fetches one audio file of the page's list (#delvix-files). A sound resolves once its bytes are in: to
  // the file the game's folder holds ({ path, bytes }), or null when the server has it in no form;
  // a compressed one is decoded behind the first frame. A late file resolves at once to an empty
  // stand-in (the file is on its way) and fills in later.
  fetch(entry, fetchFile) {
    const place = '/delvix/' + entry.path;
    const compressed = this.plays && entry[this.plays];
    const arrive = () =>
      (compressed ? fetchFile(compressed) : Promise.resolve(null)).then((file) =>
        file ? { file: file, compressed: true } : fetchFile(entry.path).then((wav) => wav && { file: wav, compressed: false })
      );
    if (!entry.late) {
      // A sound's bytes come before the first frame; the browser decodes them behind it.
      return arrive().then((got) => {
        if (!got) return null;
        if (got.compressed) {
          const held = { data: null, reason: '', arriving: true, buffers: [] };
          this.held.set(place, held);
          this.decode(got.file.bytes, held).then(() => this.arrived(held));
        }
        return { path: entry.path, bytes: got.file.bytes };
      });
    }
    const held = { data: null, reason: '', arriving: true, buffers: [] };
    this.held.set(place, held);
    // Fetched once the first frame is up (fetchLate), so nothing before it waits behind a track.
    this.late.push(() =>
      arrive().then((got) => {
        if (!got) return this.arrivalFailed(held, 'no such file');
        return this.decode(got.file.bytes, held).then(() => this.arrived(held));
      })
    );
    return Promise.resolve({ path: entry.path, bytes: new Uint8Array(0) });
  }

  // Starts fetching the late files (once).
  fetchLate() {
    const late = this.late;
    this.late = [];
    for (const begin of late) begin();
  }

  decode(bytes, held) {
    if (!this.Context) return Promise.resolve();
    // decodeAudioData takes the bytes it is given: a copy keeps the page's own.
    return this.started.then(() => this.context.decodeAudioData(bytes.slice().buffer)).then(
      (data) => {
        held.data = data;
      },
      () => {
        held.reason = 'not a sound file the browser can read';
      }
    );
  }

  // A file decoded behind the game: its buffers fill, or it says why it cannot be played.
  arrived(held) {
    held.arriving = false;
    if (held.reason) return this.arrivalFailed(held, held.reason);
    for (const buffer of held.buffers) this.filled(buffer);
  }

  // A late file that cannot be played says so once, in the line the engine gives at its start.
  arrivalFailed(held, reason) {
    held.arriving = false;
    held.reason = reason;
    for (const buffer of held.buffers) {
      const kind = buffer.music ? ['RM::loadMusic()', 'music'] : ['RM::loadSound()', 'sound'];
      this.log(kind[0] + ': Error! Cannot load ' + kind[1] + " file '" + buffer.name + "': " + reason);
    }
  }

  // The buffer of a file the page decodes, for the engine: its handle; -1 with `reason` set
  // when it cannot be played; 0 when the page does not hold the file (the engine reads it).
  holding(place, name, music) {
    const held = this.held.get(place);
    if (!held) return { handle: 0, reason: '' };
    if (!held.arriving && !held.data && held.reason) return { handle: -1, reason: held.reason };
    const buffer = { name: name, data: held.data, voices: [], music: music, players: [] };
    if (held.arriving) held.buffers.push(buffer);
    buffer.held = held;
    this.buffers.push(buffer);
    return { handle: this.buffers.length - 1, reason: '' };
  }

  // A late buffer's file has arrived: every player asked to play starts where it would have been.
  filled(buffer) {
    buffer.data = buffer.held.data;
    if (!buffer.data) return;
    for (const player of buffer.players) {
      if (!player.playing || player.source) continue;
      const elapsed = this.context.currentTime - player.askedAt;
      if (!player.loop && elapsed >= buffer.data.duration) {
        player.playing = false;
        continue;
      }
      player.offset = (player.offset + elapsed) % buffer.data.duration;
      this.play(this.players.indexOf(player), player.loop);
    }
  }

  buffer(name, samples, channels, rate) {
    let audioBuffer = null;
    const frames = Math.floor(samples.length / channels);
    // A WAV the engine read itself (a browser without Opus) needs the context at once.
    if (frames > 0) this.start();
    if (this.context && frames > 0) {
      audioBuffer = this.context.createBuffer(channels, frames, rate);
      for (let channel = 0; channel < channels; channel++) {
        const data = audioBuffer.getChannelData(channel);
        for (let i = 0; i < frames; i++) data[i] = samples[i * channels + channel] / 32768;
      }
    }
    this.buffers.push({ name: name, data: audioBuffer, voices: [], players: [] });
    return this.buffers.length - 1;
  }

  // A music's player: one voice whose volume the game turns up and down.
  player(buffer) {
    const player = { buffer: this.buffers[buffer], gain: null, volume: 100, source: null, startedAt: 0, offset: 0, playing: false, loop: false, askedAt: 0 };
    if (player.buffer) player.buffer.players.push(player);
    this.players.push(player);
    if (this.context) this.connect(player);
    return this.players.length - 1;
  }

  // The player's gain, at its volume, in the context.
  connect(player) {
    player.gain = this.context.createGain();
    player.gain.gain.value = player.volume / 100;
    player.gain.connect(this.context.destination);
  }

  play(id, loop) {
    const player = this.players[id];
    if (!player) return;
    this.halt(player);
    player.playing = true;
    player.loop = loop;
    // A track still on its way starts when it arrives, as far in as it would be by then.
    if (this.context) player.askedAt = this.context.currentTime;
    if (!this.context || !player.buffer || !player.buffer.data) return;
    const source = this.context.createBufferSource();
    source.buffer = player.buffer.data;
    source.loop = loop;
    source.connect(player.gain);
    source.onended = () => {
      if (player.source === source) player.playing = false;
    };
    player.source = source;
    player.startedAt = this.context.currentTime - player.offset;
    source.start(0, player.offset);
  }

  // Stops the voice, keeping where it was.
  halt(player) {
    if (player.source) {
      const source = player.source;
      player.source = null;
      source.onended = null;
      source.stop();
    }
    player.playing = false;
  }

  stop(id) {
    const player = this.players[id];
    if (!player) return;
    this.halt(player);
    player.offset = 0;
  }

  pause(id) {
    const player = this.players[id];
    if (player && !player.source) player.playing = false;
    if (!player || !player.source) return;
    const duration = player.buffer.data.duration;
    player.offset = (this.context.currentTime - player.startedAt) % duration;
    this.halt(player);
  }

  playing(id) {
    const player = this.players[id];
    return !!player && player.playing;
  }

  volume(id, volume) {
    const player = this.players[id];
    if (!player) return;
    player.volume = volume;
    if (player.gain) player.gain.gain.value = volume / 100;
  }

  // A sound: each play is a voice of its own, up to `voices` at once; one more stops the oldest.
  voice(buffer, voices, loop) {
    const sound = this.buffers[buffer];
    if (!sound || !this.context || !sound.data) return;
    sound.voices = sound.voices.filter((voice) => voice.playing);
    if (sound.voices.length >= voices) {
      const oldest = sound.voices.shift();
      oldest.source.stop();
    }
    const source = this.context.createBufferSource();
    source.buffer = sound.data;
    source.loop = loop;
    source.connect(this.context.destination);
    const voice = { source: source, playing: true };
    source.onended = () => {
      voice.playing = false;
    };
    sound.voices.push(voice);
    source.start();
  }

  silence(buffer) {
    const sound = this.buffers[buffer];
    if (!sound) return;
    for (const voice of sound.voices) voice.source.stop();
    sound.voices = [];
  }

  // What is heard (for the page's tests): the context's state (a context not made yet holds the
  // sound as a suspended one) and every player's volume, whether its file has arrived, whether it
  // sounds, and how far in it is (seconds).
  state() {
    const now = this.context ? this.context.currentTime : 0;
    const held = this.Context ? 'suspended' : 'none';
    return {
      context: this.context ? this.context.state : held,
      players: this.players.slice(1).map((player) => {
        const data = player.buffer && player.buffer.data;
        return {
          name: player.buffer.name,
          volume: player.volume,
          playing: player.playing,
          arrived: !!data,
          sounding: !!player.source,
          position: player.source && data ? (now - player.startedAt) % data.duration : player.offset,
        };
      }),
    };
  }
}
