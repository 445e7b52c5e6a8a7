// The keyboard, as the engine reads it from a window: one press and one release for each key
// (the browser's auto-repeat is ignored), and a page that loses focus forgets the keys held.
'use strict';

class DelvixInput {
  constructor() {
    this.queue = [];
    this.held = new Set();
    // Until the player's first key the page is asleep: that key wakes the sound and goes no further.
    this.gate = null;
    this.onKeyDown = [];
    window.addEventListener('keydown', (event) => this.keyDown(event), true);
    window.addEventListener('keyup', (event) => this.keyUp(event), true);
    window.addEventListener('blur', () => this.focusLost());
    window.addEventListener('focus', () => this.queue.push({ kind: DelvixInput.FOCUS_GAINED, code: '' }));
  }

  keyDown(event) {
    // Keys that scroll, leave or inspect the page belong to the game while it plays.
    if (DelvixInput.PAGE_KEYS.has(event.code)) event.preventDefault();
    if (event.repeat || this.held.has(event.code)) return;
    if (this.gate) {
      const open = this.gate;
      this.gate = null;
      open();
      return;
    }
    this.held.add(event.code);
    for (const listener of this.onKeyDown) listener(event);
    this.queue.push({ kind: DelvixInput.KEY_PRESSED, code: event.code });
  }

  keyUp(event) {
    if (DelvixInput.PAGE_KEYS.has(event.code)) event.preventDefault();
    // A key pressed before the page had it (the one that woke it, say) has no release here.
    if (!this.held.delete(event.code)) return;
    this.queue.push({ kind: DelvixInput.KEY_RELEASED, code: event.code });
  }

  focusLost() {
    this.held.clear();
    this.queue.push({ kind: DelvixInput.FOCUS_LOST, code: '' });
  }

  // A new game starts with no keys queued or held.
  reset() {
    this.queue = [];
    this.held.clear();
  }

  next() {
    return this.queue.shift() || null;
  }
}

// What happened, numbered as the engine reads it (PageCalls.h).
DelvixInput.KEY_PRESSED = 0;
DelvixInput.KEY_RELEASED = 1;
DelvixInput.FOCUS_LOST = 2;
DelvixInput.FOCUS_GAINED = 3;

DelvixInput.PAGE_KEYS = new Set([
  'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Space', 'PageUp', 'PageDown', 'Home', 'End',
  'Tab', 'Backspace', 'F11', 'F12',
]);
