// The canvas: the engine's cells drawn with the game's font, as large as the page allows with the
// aspect kept, centred, in the screen's own pixels at any device pixel ratio. A page too small to
// read the cells in says how much room the game needs instead.
//
// Each frame is drawn from prepared glyphs: a cell's glyph, in its colour, on the background,
// drawn once into an atlas and copied from there, which a software canvas does far faster than
// it lays out text. A glyph covers its whole cell, so a later character hides an earlier one at
// the same place; a blank cell is drawn only where something earlier lies under it (elsewhere the
// cleared canvas shows the background already).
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
    this.atlas = null;
    // Per whole cell of the grid: the draw (numbered from 1) that last laid a glyph reaching it.
    this.laid = new Uint32Array(0);
    this.draws = 0;
    // What the page measures: when each frame was presented (the latest 2000).
    this.frameTimes = [];
    this.framesPresented = 0;
    this.framesDrawn = 0;
    this.firstFrameTime = null;
    // Called when the engine closes the screen: the game is over.
    this.onClose = () => {};
    // Called with the line asking for more room, or null when the page has room.
    this.onRoom = () => {};
  }

  // A new game: nothing drawn yet.
  reset() {
    this.cells.count = 0;
    this.background = 0;
    this.draw();
  }

  // Starts the screen and loads the font from its bytes; resolves to whether the font is in use.
  open(columns, rows, width, height, fontBytes) {
    this.columns = columns;
    this.rows = rows;
    this.design = { width: width, height: height };
    this.laid = new Uint32Array(columns * rows);
    this.layout();
    if (!fontBytes || typeof FontFace === 'undefined') return Promise.resolve(false);
    const face = new FontFace('DelvixCells', fontBytes);
    return face.load().then(
      (loaded) => {
        document.fonts.add(loaded);
        this.family = 'DelvixCells';
        this.layout();
        return true;
      },
      () => false
    );
  }

  close() {
    this.onClose();
  }

  // Sizes the canvas to its box in device pixels and places the grid in it, at the largest scale
  // that fits (not only whole multiples).
  layout() {
    const box = this.canvas.parentElement.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(box.width * ratio));
    const height = Math.max(1, Math.round(box.height * ratio));
    this.canvas.width = width;
    this.canvas.height = height;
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
    this.layoutInfo = {
      originX: Math.floor((width - gridWidth) / 2),
      originY: Math.floor((height - gridHeight) / 2),
      gridWidth: gridWidth,
      gridHeight: gridHeight,
      cellWidth: cellWidth,
      cellHeight: cellHeight,
      font: fontSize + 'px ' + this.family,
    };
    this.atlas = null;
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
    if (this.firstFrameTime === null && view.count > 0) this.firstFrameTime = now;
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

  // The glyphs of the current layout and background, drawn as the frames ask for them: each on
  // the background, in a slot of its own as large as the largest cell.
  glyphAtlas() {
    const layout = this.layoutInfo;
    const backgroundStyle = DelvixScreen.COLORS[this.background] || '#000';
    if (this.atlas && this.atlas.backgroundStyle === backgroundStyle) return this.atlas;
    const slotWidth = Math.ceil(layout.cellWidth) + 1;
    const slotHeight = Math.ceil(layout.cellHeight) + 1;
    const canvas = document.createElement('canvas');
    canvas.width = slotWidth * DelvixScreen.ATLAS_COLUMNS;
    canvas.height = slotHeight;
    const context = canvas.getContext('2d', { alpha: false });
    this.atlas = { canvas: canvas, context: context, backgroundStyle: backgroundStyle, slotWidth: slotWidth, slotHeight: slotHeight, slots: new Map(), used: 0 };
    return this.atlas;
  }

  // Where the glyph of `character` in `color` lies in the atlas (drawn there on first use).
  glyphSlot(atlas, character, color) {
    const key = color * 256 + character;
    let slot = atlas.slots.get(key);
    if (slot !== undefined) return slot;
    slot = atlas.used++;
    const columns = DelvixScreen.ATLAS_COLUMNS;
    const rows = Math.ceil(atlas.used / columns);
    if (rows * atlas.slotHeight > atlas.canvas.height) {
      // Twice the rows, the glyphs drawn so far kept.
      const grown = document.createElement('canvas');
      grown.width = atlas.canvas.width;
      grown.height = atlas.canvas.height * 2;
      const context = grown.getContext('2d', { alpha: false });
      context.drawImage(atlas.canvas, 0, 0);
      atlas.canvas = grown;
      atlas.context = context;
    }
    const layout = this.layoutInfo;
    const context = atlas.context;
    const left = (slot % columns) * atlas.slotWidth;
    const top = Math.floor(slot / columns) * atlas.slotHeight;
    context.save();
    context.beginPath();
    context.rect(left, top, atlas.slotWidth, atlas.slotHeight);
    context.clip();
    context.fillStyle = atlas.backgroundStyle;
    context.fillRect(left, top, atlas.slotWidth, atlas.slotHeight);
    if (character > 32) {
      context.font = layout.font;
      context.textAlign = 'center';
      context.textBaseline = 'middle';
      context.fillStyle = DelvixScreen.COLORS[color] || '#fff';
      context.fillText(String.fromCharCode(character), left + layout.cellWidth / 2, top + layout.cellHeight / 2);
    }
    context.restore();
    atlas.slots.set(key, slot);
    return slot;
  }

  draw() {
    const context = this.context;
    const layout = this.layoutInfo;
    context.fillStyle = '#000';
    context.fillRect(0, 0, this.canvas.width, this.canvas.height);
    if (!layout) return;
    const backgroundStyle = DelvixScreen.COLORS[this.background] || '#000';
    if (backgroundStyle !== '#000000') {
      context.fillStyle = backgroundStyle;
      context.fillRect(layout.originX, layout.originY, layout.gridWidth, layout.gridHeight);
    }
    const atlas = this.glyphAtlas();
    const columns = this.columns;
    const rows = this.rows;
    const laid = this.laid;
    // A fresh number for this frame's draws: what earlier frames laid is gone.
    if (this.draws > 0xffffffff - this.cells.count - 1) {
      laid.fill(0);
      this.draws = 0;
    }
    const first = this.draws + 1;
    const cells = this.cells;
    context.fillStyle = backgroundStyle;
    for (let i = 0; i < cells.count; i++) {
      const x = cells.x[i];
      const y = cells.y[i];
      // Fractional places are kept: the cell's edges land on the nearest whole pixels, so cells
      // side by side tile the grid exactly.
      const left = Math.round(layout.originX + x * layout.cellWidth);
      const top = Math.round(layout.originY + y * layout.cellHeight);
      const width = Math.round(layout.originX + (x + 1) * layout.cellWidth) - left;
      const height = Math.round(layout.originY + (y + 1) * layout.cellHeight) - top;
      if (!(width > 0 && height > 0)) continue;
      // The whole cells this draw reaches: two columns (rows) when it lies between them.
      const column = Math.floor(x);
      const row = Math.floor(y);
      const lastColumn = Math.ceil(x + 1) - 1;
      const lastRow = Math.ceil(y + 1) - 1;
      const tracked = column >= 0 && row >= 0 && lastColumn < columns && lastRow < rows;
      const draw = ++this.draws;
      const character = cells.character[i];
      if (character > 32) {
        const slot = this.glyphSlot(atlas, character, cells.color[i]);
        const slotLeft = (slot % DelvixScreen.ATLAS_COLUMNS) * atlas.slotWidth;
        const slotTop = Math.floor(slot / DelvixScreen.ATLAS_COLUMNS) * atlas.slotHeight;
        context.drawImage(atlas.canvas, slotLeft, slotTop, width, height, left, top, width, height);
        if (tracked) {
          for (let r = row; r <= lastRow; r++) for (let c = column; c <= lastColumn; c++) laid[r * columns + c] = draw;
        }
        continue;
      }
      // A blank: only what earlier draws of this frame laid under it needs covering.
      let under = !tracked;
      for (let r = row; tracked && !under && r <= lastRow; r++) {
        for (let c = column; c <= lastColumn; c++) {
          if (laid[r * columns + c] >= first) {
            under = true;
            break;
          }
        }
      }
      if (under) context.fillRect(left, top, width, height);
    }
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

// The engine's eight colours, by number.
DelvixScreen.COLORS = ['#000000', '#ff0000', '#00ff00', '#ffff00', '#0000ff', '#ff00ff', '#00ffff', '#ffffff'];
// The smallest scale of the design size at which the cells can still be read.
DelvixScreen.LEAST_SCALE = 0.5;
// Glyph slots a row of the atlas.
DelvixScreen.ATLAS_COLUMNS = 32;
