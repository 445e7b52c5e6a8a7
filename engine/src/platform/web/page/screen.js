// The canvas: the engine's cells drawn with the game's font, as large as the page allows, whole
// multiples of the design size where one fits, centred with the aspect kept.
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
    // What the page measures: when each frame was presented (the latest 2000).
    this.frameTimes = [];
    this.framesPresented = 0;
    this.framesDrawn = 0;
    this.firstFrameTime = null;
    // Called when the engine closes the screen: the game is over.
    this.onClose = () => {};
  }

  // Starts the screen and loads the font from its bytes; resolves to whether the font is in use.
  open(columns, rows, width, height, fontBytes) {
    this.columns = columns;
    this.rows = rows;
    this.design = { width: width, height: height };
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

  // Sizes the canvas to its box in device pixels and places the grid in it.
  layout() {
    const box = this.canvas.parentElement.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.floor(box.width * ratio));
    const height = Math.max(1, Math.floor(box.height * ratio));
    this.canvas.width = width;
    this.canvas.height = height;
    this.canvas.style.width = width / ratio + 'px';
    this.canvas.style.height = height / ratio + 'px';
    let scale = Math.min(width / this.design.width, height / this.design.height);
    // Whole multiples keep every glyph on the same pixels; smaller pages scale down smoothly.
    if (scale >= 1) scale = Math.floor(scale);
    const gridWidth = Math.floor(this.design.width * scale);
    const gridHeight = Math.floor(this.design.height * scale);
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

  draw() {
    const layout = this.layoutInfo;
    if (!layout) return;
    const context = this.context;
    context.fillStyle = '#000';
    context.fillRect(0, 0, this.canvas.width, this.canvas.height);
    const backgroundStyle = DelvixScreen.COLORS[this.background] || '#000';
    context.fillStyle = backgroundStyle;
    context.fillRect(layout.originX, layout.originY, layout.gridWidth, layout.gridHeight);
    context.font = layout.font;
    context.textAlign = 'center';
    context.textBaseline = 'middle';
    const width = Math.ceil(layout.cellWidth);
    const height = Math.ceil(layout.cellHeight);
    let style = null;
    for (let i = 0; i < this.cells.count; i++) {
      // Fractional places are kept; the cell lands on the nearest whole pixel.
      const left = Math.round(layout.originX + this.cells.x[i] * layout.cellWidth);
      const top = Math.round(layout.originY + this.cells.y[i] * layout.cellHeight);
      // Each character hides what lay under it: a patch of the background first.
      if (style !== backgroundStyle) context.fillStyle = style = backgroundStyle;
      context.fillRect(left, top, width, height);
      const character = this.cells.character[i];
      if (character <= 32) continue;
      const color = DelvixScreen.COLORS[this.cells.color[i]] || '#fff';
      if (style !== color) context.fillStyle = style = color;
      context.fillText(String.fromCharCode(character), left + layout.cellWidth / 2, top + layout.cellHeight / 2);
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
