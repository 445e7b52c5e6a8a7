// Web Audio for the engine's sounds and musics, from the samples the engine read. Browsers hold
// the sound back until the player has pressed a key or clicked: the context is suspended until
// then and resumed by that key, with every music already playing in it from the start.
'use strict';

class DelvixAudio {
  constructor() {
    const Context = window.AudioContext || window.webkitAudioContext;
    this.context = Context ? new Context() : null;
    // Held back even where the browser would allow it: the page's first key starts the sound.
    if (this.context) this.context.suspend();
    this.buffers = [null];
    this.players = [null];
  }

  resume() {
    return this.context ? this.context.resume() : Promise.resolve();
  }

  buffer(name, samples, channels, rate) {
    let audioBuffer = null;
    const frames = Math.floor(samples.length / channels);
    if (this.context && frames > 0) {
      audioBuffer = this.context.createBuffer(channels, frames, rate);
      for (let channel = 0; channel < channels; channel++) {
        const data = audioBuffer.getChannelData(channel);
        for (let i = 0; i < frames; i++) data[i] = samples[i * channels + channel] / 32768;
      }
    }
    this.buffers.push({ name: name, data: audioBuffer, voices: [] });
    return this.buffers.length - 1;
  }

  // A music's player: one voice whose volume the game turns up and down.
  player(buffer) {
    const gain = this.context ? this.context.createGain() : null;
    if (gain) gain.connect(this.context.destination);
    this.players.push({ buffer: this.buffers[buffer], gain: gain, volume: 100, source: null, startedAt: 0, offset: 0, playing: false });
    return this.players.length - 1;
  }

  play(id, loop) {
    const player = this.players[id];
    if (!player) return;
    this.halt(player);
    player.playing = true;
    if (!this.context || !player.buffer.data) return;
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

  // What is heard (for the page's tests): the context's state and every player's volume.
  state() {
    return {
      context: this.context ? this.context.state : 'none',
      players: this.players.slice(1).map((player) => ({ name: player.buffer.name, volume: player.volume, playing: player.playing })),
    };
  }
}
