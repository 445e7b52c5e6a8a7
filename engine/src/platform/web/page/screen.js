// The canvas: the engine's cells drawn with the game's font, as large as the page allows with the
// aspect kept, centred, in the screen's own pixels at any device pixel ratio. A page too small to
// read the cells in says how much room the game needs instead.
//
// A frame is drawn in few calls: every draw no other overlaps goes into a text run with the draws
// beside it at its height and in its colour (a software canvas spends most of a frame per call,
// not per glyph), and only draws that overlap are drawn one by one, in the frame's order, so a
// later character hides an earlier one; a draw that a later one on its very place hides is left
// out. Fractional places are kept. No patch of the background is laid where nothing earlier lies
// under a draw: the cleared canvas shows the background already.
'use strict';

class DelvixScreen {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
    this.columns = 80;
    this.rows = 24;
    this.design = { width: 1024, height: 768 };
    this.family = 'monospace';
    this.cells = { x: new Float32Array(0), y: new Float32Array(0), character: new Int32Array(0), color: new Int32Array(0), count: 0 };
    this.background = 0;
    this.layoutInfo = null;
    // What the canvas was last laid out for (layout()).
    this.laidOut = '';
    // Whether the engine has opened the screen: until then the canvas is left alone (sized and
    // drawn on only once there is a grid to show, with its font).
    this.opened = false;
    // The font the page ships, loaded as it arrives: { place, size, face, loaded } (prepareFont).
    this.prepared = null;
    // Whether the canvas shows nothing but black (as a canvas without alpha is when sized): an
    // empty frame on the black background then needs no drawing.
    this.blank = true;
    // Per draw of the frame: what findOverlaps() found (DelvixScreen.HIDDEN, ...), and the next
    // draw on the same whole cell's list; per whole cell: the first draw of its list.
    this.flags = new Uint8Array(0);
    this.next = new Int32Array(0);
    this.heads = new Int32Array(0);
    // What the page measures: when each frame was presented (the latest 2000).
    this.frameTimes = [];
    this.framesPresented = 0;
    this.framesDrawn = 0;
    this.firstFrameTime = null;
    // Called when the engine closes the screen: the game is over.
    this.onClose = () => {};
    // Called with the line asking for more room, or null when the page has room.
    this.onRoom = () => {};
    // Called once, when the first frame with something in it is presented.
    this.onFirstFrame = () => {};
  }

  // A new game: nothing drawn yet.
  reset() {
    this.cells.count = 0;
    this.background = 0;
    if (this.opened) this.draw();
  }

  // Loads the font the page ships (`bytes`, the game's file at `place`) as soon as it arrives, so
  // a screen that opens with that file needs no wait for it; `face`, when given, is the page's
  // head's face of those bytes.
  prepareFont(place, bytes, face) {
    if (typeof FontFace === 'undefined') return;
    const made = face && face.family === 'DelvixCells' ? face : new FontFace('DelvixCells', bytes);
    const prepared = { place: place, size: bytes.length, face: made, loaded: false };
    this.prepared = prepared;
    prepared.face.load().then(
      () => {
        prepared.loaded = true;
      },
      () => {}
    );
  }

  // Opens the screen at once with the prepared font when the game's font is that file (the game
  // never writes it) and it has loaded; false, and nothing done, otherwise.
  openNow(columns, rows, width, height, place, fontBytes) {
    const prepared = this.prepared;
    if (!prepared || !prepared.loaded || !fontBytes || prepared.place !== place || prepared.size !== fontBytes.length) return false;
    this.setGrid(columns, rows, width, height);
    document.fonts.add(prepared.face);
    this.family = 'DelvixCells';
    this.shown();
    return true;
  }

  // Starts the screen and loads the font from its bytes; resolves to whether the font is in use.
  // The canvas is laid out once, with the font the cells are drawn in.
  open(columns, rows, width, height, fontBytes) {
    this.setGrid(columns, rows, width, height);
    const shown = (loaded) => {
      this.shown();
      return loaded;
    };
    if (!fontBytes || typeof FontFace === 'undefined') return Promise.resolve(shown(false));
    const face = new FontFace('DelvixCells', fontBytes);
    return face.load().then(
      (loaded) => {
        document.fonts.add(loaded);
        this.family = 'DelvixCells';
        return shown(true);
      },
      () => shown(false)
    );
  }

  // The grid the engine opens: its cells, and the design size the canvas keeps the aspect of.
  setGrid(columns, rows, width, height) {
    this.columns = columns;
    this.rows = rows;
    this.design = { width: width, height: height };
  }

  // The screen is open: the canvas is laid out for the grid.
  shown() {
    this.opened = true;
    this.layout();
  }

  close() {
    this.onClose();
  }

  // Sizes the canvas to its box in device pixels and places the grid in it, at the largest scale
  // that fits (not only whole multiples). A layout like the last one (the page's first look at the
  // box's size, just after the screen opened) keeps the canvas as it is.
  layout() {
    if (!this.opened) return;
    const box = this.canvas.parentElement.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const laidOut = [box.width, box.height, ratio, this.family, this.columns, this.rows, this.design.width, this.design.height].join(' ');
    if (laidOut === this.laidOut) return;
    this.laidOut = laidOut;
    const width = Math.max(1, Math.round(box.width * ratio));
    const height = Math.max(1, Math.round(box.height * ratio));
    this.canvas.width = width;
    this.canvas.height = height;
    this.blank = true;
    this.canvas.style.width = width / ratio + 'px';
    this.canvas.style.height = height / ratio + 'px';
    const least = { width: Math.ceil(this.design.width * DelvixScreen.LEAST_SCALE), height: Math.ceil(this.design.height * DelvixScreen.LEAST_SCALE) };
    if (box.width < least.width || box.height < least.height) {
      this.layoutInfo = null;
      this.onRoom('Please make the window at least ' + least.width + ' x ' + least.height + ' (it is ' + Math.floor(box.width) + ' x ' + Math.floor(box.height) + ')');
      this.draw();
      return;
    }
    this.onRoom(null);
    const scale = Math.min(width / this.design.width, height / this.design.height);
    const gridWidth = Math.min(width, Math.round(this.design.width * scale));
    const gridHeight = Math.min(height, Math.round(this.design.height * scale));
    const cellWidth = gridWidth / this.columns;
    const cellHeight = gridHeight / this.rows;
    // DejaVu Sans Mono is 0.602 of its size wide and about 1.17 of it from top to bottom.
    const fontSize = Math.max(1, Math.floor(Math.min(cellWidth / 0.602, cellHeight / 1.17)));
    // The font's advance, which the rows stretch to the cell's width; null where the canvas cannot
    // space letters, and every cell is drawn on its own.
    this.context.font = fontSize + 'px ' + this.family;
    const advance = 'letterSpacing' in this.context ? this.context.measureText('M').width : null;
    this.layoutInfo = {
      advance: advance,
      originX: Math.floor((width - gridWidth) / 2),
      originY: Math.floor((height - gridHeight) / 2),
      gridWidth: gridWidth,
      gridHeight: gridHeight,
      cellWidth: cellWidth,
      cellHeight: cellHeight,
      font: fontSize + 'px ' + this.family,
    };
    this.draw();
  }

  // A frame from the engine; `view` is null when it equals the one shown.
  present(view, background) {
    const now = performance.now();
    this.framesPresented++;
    this.frameTimes.push(now);
    if (this.frameTimes.length > 2000) this.frameTimes.splice(0, this.frameTimes.length - 2000);
    if (!view) return;
    this.keep(view, background);
    this.draw();
    this.framesDrawn++;
    // The first frame counts as shown once it is drawn on the canvas, not when it arrived.
    if (this.firstFrameTime === null && view.count > 0) {
      this.firstFrameTime = performance.now();
      this.onFirstFrame();
    }
  }

  keep(view, background) {
    const count = view.count;
    if (this.cells.x.length < count) {
      const size = Math.max(count, this.cells.x.length * 2);
      this.cells = { x: new Float32Array(size), y: new Float32Array(size), character: new Int32Array(size), color: new Int32Array(size), count: 0 };
    }
    for (let i = 0; i < count; i++) {
      const at = view.at + i * 4;
      this.cells.x[i] = view.floats[at];
      this.cells.y[i] = view.floats[at + 1];
      this.cells.character[i] = view.ints[at + 2];
      this.cells.color[i] = view.ints[at + 3];
    }
    this.cells.count = count;
    this.background = background;
  }

  draw() {
    const context = this.context;
    const layout = this.layoutInfo;
    const backgroundStyle = DelvixScreen.COLORS[this.background] || '#000000';
    const empty = !layout || (this.cells.count === 0 && backgroundStyle === '#000000');
    if (empty && this.blank) return;
    this.blank = empty;
    context.fillStyle = '#000';
    context.fillRect(0, 0, this.canvas.width, this.canvas.height);
    if (!layout) return;
    if (backgroundStyle !== '#000000') {
      context.fillStyle = backgroundStyle;
      context.fillRect(layout.originX, layout.originY, layout.gridWidth, layout.gridHeight);
    }
    context.font = layout.font;
    context.textBaseline = 'middle';
    this.findOverlaps();
    if (layout.advance !== null) this.drawRuns(context, layout);
    this.drawInOrder(context, layout, backgroundStyle);
  }

  // Sorts the frame's draws: `hidden` where a later draw lies on exactly its place (it covers it
  // whole), `under` where an earlier shown draw overlaps it, `overlapped` where any other shown
  // draw does. Draws are found through the whole cells they reach.
  findOverlaps() {
    const count = this.cells.count;
    if (this.flags.length < count) {
      this.flags = new Uint8Array(Math.max(count, this.flags.length * 2));
      this.next = new Int32Array(this.flags.length);
    }
    // The grid's whole cells and a border one cell wide around it, where a draw still shows in part.
    const wide = this.columns + 2;
    if (this.heads.length !== wide * (this.rows + 2)) this.heads = new Int32Array(wide * (this.rows + 2));
    const flags = this.flags;
    const heads = this.heads;
    const next = this.next;
    const xs = this.cells.x;
    const ys = this.cells.y;
    flags.fill(0, 0, count);
    heads.fill(-1);
    // Each draw goes on the list of the whole cell its corner lies in; a draw overlapping it lies
    // on the list of that cell or of one beside it.
    for (let i = 0; i < count; i++) {
      const x = xs[i];
      const y = ys[i];
      const column = Math.floor(x);
      const row = Math.floor(y);
      if (!(column >= -1 && row >= -1 && column <= this.columns && row <= this.rows)) {
        flags[i] = DelvixScreen.OFF_GRID;
        continue;
      }
      this.eachNear(column, row, (j) => {
        if (flags[j] & DelvixScreen.HIDDEN) return;
        if (xs[j] === x && ys[j] === y) {
          flags[j] |= DelvixScreen.HIDDEN;
        } else if (DelvixScreen.overlap(xs[j], ys[j], x, y)) {
          flags[j] |= DelvixScreen.OVERLAPPED;
          flags[i] |= DelvixScreen.OVERLAPPED | DelvixScreen.UNDER;
        }
      });
      const at = (row + 1) * wide + column + 1;
      next[i] = heads[at];
      heads[at] = i;
    }
    // What a draw hidden later overlapped is overlapped by it no more.
    for (let i = 0; i < count; i++) {
      if ((flags[i] & (DelvixScreen.OVERLAPPED | DelvixScreen.HIDDEN | DelvixScreen.OFF_GRID)) !== DelvixScreen.OVERLAPPED) continue;
      let overlapped = false;
      let under = false;
      this.eachNear(Math.floor(xs[i]), Math.floor(ys[i]), (j) => {
        if (j === i || (flags[j] & DelvixScreen.HIDDEN) || !DelvixScreen.overlap(xs[j], ys[j], xs[i], ys[i])) return;
        overlapped = true;
        if (j < i) under = true;
      });
      if (!overlapped) flags[i] &= ~DelvixScreen.OVERLAPPED;
      if (!under) flags[i] &= ~DelvixScreen.UNDER;
    }
  }

  // Calls `visit` with every draw listed at the whole cell (column, row) or one beside it.
  eachNear(column, row, visit) {
    const wide = this.columns + 2;
    for (let r = Math.max(-1, row - 1); r <= row + 1 && r <= this.rows; r++) {
      for (let c = Math.max(-1, column - 1); c <= column + 1 && c <= this.columns; c++) {
        for (let j = this.heads[(r + 1) * wide + c + 1]; j >= 0; j = this.next[j]) visit(j);
      }
    }
  }

  // Whether two draws' cells, a cell wide and high from their places, overlap.
  static overlap(x1, y1, x2, y2) {
    return Math.abs(x1 - x2) < 1 - DelvixScreen.EPSILON && Math.abs(y1 - y2) < 1 - DelvixScreen.EPSILON;
  }

  // The shown draws no other overlaps, in text runs: one a row of draws at the same height and
  // in the same colour, whole cells apart, the font's advance stretched to the cell's width. The
  // runs lie apart from everything else, so their order does not matter.
  drawRuns(context, layout) {
    const cells = this.cells;
    const flags = this.flags;
    const alone = [];
    for (let i = 0; i < cells.count; i++) {
      if (flags[i] & (DelvixScreen.HIDDEN | DelvixScreen.OVERLAPPED | DelvixScreen.OFF_GRID)) continue;
      if (!DelvixScreen.inRun(cells.character[i])) continue;
      flags[i] |= DelvixScreen.IN_RUN;
      alone.push(i);
    }
    alone.sort((a, b) => cells.y[a] - cells.y[b] || cells.color[a] - cells.color[b] || cells.x[a] - cells.x[b]);
    context.textAlign = 'left';
    context.letterSpacing = layout.cellWidth - layout.advance + 'px';
    const codes = [];
    for (let k = 0; k < alone.length; ) {
      const first = alone[k];
      const y = cells.y[first];
      const color = cells.color[first];
      codes.length = 0;
      codes.push(cells.character[first]);
      let last = cells.x[first];
      for (k++; k < alone.length; k++) {
        const i = alone[k];
        const step = cells.x[i] - last;
        const whole = Math.round(step);
        if (cells.y[i] !== y || cells.color[i] !== color || whole < 1 || Math.abs(step - whole) > DelvixScreen.EPSILON) break;
        for (let gap = 1; gap < whole; gap++) codes.push(32);
        codes.push(cells.character[i]);
        last += whole;
      }
      context.fillStyle = DelvixScreen.COLORS[color] || '#ffffff';
      const left = layout.originX + cells.x[first] * layout.cellWidth + (layout.cellWidth - layout.advance) / 2;
      context.fillText(String.fromCharCode.apply(null, codes), left, Math.round(layout.originY + y * layout.cellHeight) + layout.cellHeight / 2);
    }
    context.letterSpacing = '0px';
  }

  // The rest in the frame's order, each over a patch of the background where an earlier one lies
  // under it (elsewhere the cleared canvas shows the background already). Fractional places are
  // kept: the cell's edges land on the nearest whole pixels, so cells side by side tile exactly.
  drawInOrder(context, layout, backgroundStyle) {
    const cells = this.cells;
    const flags = this.flags;
    context.textAlign = 'center';
    for (let i = 0; i < cells.count; i++) {
      const flag = flags[i];
      if (flag & (DelvixScreen.HIDDEN | DelvixScreen.IN_RUN | DelvixScreen.OFF_GRID)) continue;
      const character = cells.character[i];
      if (character <= 32 && !(flag & DelvixScreen.UNDER)) continue;
      const x = cells.x[i];
      const y = cells.y[i];
      const left = Math.round(layout.originX + x * layout.cellWidth);
      const top = Math.round(layout.originY + y * layout.cellHeight);
      const width = Math.round(layout.originX + (x + 1) * layout.cellWidth) - left;
      const height = Math.round(layout.originY + (y + 1) * layout.cellHeight) - top;
      if (!(width > 0 && height > 0)) continue;
      if (flag & DelvixScreen.UNDER) {
        context.fillStyle = backgroundStyle;
        context.fillRect(left, top, width, height);
      }
      if (character <= 32) continue;
      context.fillStyle = DelvixScreen.COLORS[cells.color[i]] || '#ffffff';
      context.fillText(String.fromCharCode(character), left + layout.cellWidth / 2, top + layout.cellHeight / 2);
    }
  }

  // Whether a character can go in a text run: one every monospace font draws a cell wide (the
  // printable ASCII and Latin-1 ones), so the run's places stay on the cells.
  static inRun(character) {
    return (character > 32 && character < 127) || (character >= 160 && character <= 255);
  }

  // The frame shown, as lines of characters and of colour numbers (for the page's tests).
  grid() {
    const lines = [];
    const colors = [];
    for (let row = 0; row < this.rows; row++) {
      lines.push(new Array(this.columns).fill(' '));
      colors.push(new Array(this.columns).fill(this.background));
    }
    for (let i = 0; i < this.cells.count; i++) {
      const column = Math.round(this.cells.x[i]);
      const row = Math.round(this.cells.y[i]);
      if (column < 0 || row < 0 || column >= this.columns || row >= this.rows) continue;
      lines[row][column] = String.fromCharCode(this.cells.character[i]);
      colors[row][column] = this.cells.color[i];
    }
    return { text: lines.map((line) => line.join('')), colors: colors };
  }

  // Offers the canvas as a PNG and the cells as text, as the desktop's F12 saves them.
  download(base, text) {
    this.offer(base + '.png', this.canvas.toDataURL('image/png'));
    const textUrl = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    this.offer(base + '.txt', textUrl);
    setTimeout(() => URL.revokeObjectURL(textUrl), 10000);
  }

  offer(name, url) {
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
  }
}

// The font the page ships, where the game looks for it.
DelvixScreen.FONT_FILE = 'run/df-font.ttf';
// The engine's eight colours, by number.
DelvixScreen.COLORS = ['#000000', '#ff0000', '#00ff00', '#ffff00', '#0000ff', '#ff00ff', '#00ffff', '#ffffff'];
// The smallest scale of the design size at which the cells can still be read.
DelvixScreen.LEAST_SCALE = 0.5;
// What findOverlaps() finds of a draw.
DelvixScreen.HIDDEN = 1;
DelvixScreen.OVERLAPPED = 2;
DelvixScreen.UNDER = 4;
DelvixScreen.OFF_GRID = 8;
DelvixScreen.IN_RUN = 16;
// Boxes closer than this (in cells) to touching only meet: the engine's float places drift so
// far from whole steps.
DelvixScreen.EPSILON = 1e-3;
