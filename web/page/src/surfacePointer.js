// The pointer over the surface: the coordinates label, which names the line that wrote the pixel
// once the picture's record of lines is known; Ctrl+click (Cmd+click) puts the editor's cursor
// on that line; a double-click (a long press of a finger) types the pixel's coordinates at the
// cursor. The texts and the rule that turns a pixel into coordinates are the core's.
export class SurfacePointer {
  // `zoom()`: the zoom of the picture on show; `wantRecord()` when the record is needed now
  // (the pointer came over the surface, a click waits for it).
  // `extra()`: what the label shows after the coordinates, and alone while the pointer is
  // elsewhere (the match with a target).
  constructor({ canvas, surface, view, core, editor, label, zoom, wantRecord, extra = () => '' }) {
    Object.assign(this, { surface, view, core, editor, label, zoom, wantRecord, extra });
    // The surface pixel under the pointer, or null.
    this.at = null;
    // A Ctrl+click on a picture whose record is on its way: { picture, x, y }.
    this.waitingClick = null;
    canvas.addEventListener('pointermove', (event) => this.moved(event));
    // A finger shows its point as soon as it touches, with no move before it as a mouse has.
    canvas.addEventListener('pointerdown', (event) => {
      if (event.pointerType !== 'mouse') this.moved(event);
    });
    canvas.addEventListener('pointerleave', () => this.left());
    // Ctrl+click leaves the keyboard where it was, also where no line wrote.
    canvas.addEventListener('mousedown', (event) => {
      if (isCtrlClick(event)) event.preventDefault();
    });
    canvas.addEventListener('click', (event) => this.clicked(event));
    canvas.addEventListener('dblclick', (event) => this.doubleClicked(event));
  }

  get over() {
    return this.at !== null;
  }

  get waiting() {
    return this.waitingClick !== null;
  }

  moved(event) {
    const entered = !this.over;
    this.at = this.surface.pixelAt(event);
    if (entered) this.wantRecord();
    this.showLabel();
  }

  left() {
    this.at = null;
    this.showLabel();
  }

  clicked(event) {
    if (!isCtrlClick(event) || !this.view.shown) return;
    const at = this.surface.pixelAt(event);
    if (this.view.hasRecord) {
      this.goToLineAt(at);
      return;
    }
    this.waitingClick = { picture: this.view.shown, ...at };
    this.wantRecord();
  }

  doubleClicked(event) {
    // The clicks of a Ctrl+double-click go to the line; they type nothing.
    if (!isCtrlClick(event)) this.insertCoordinates(event);
  }

  // Types the coordinates of the pixel under a pointer event at the editor's cursor.
  insertCoordinates(event) {
    const { x, y } = this.surface.pixelAt(event);
    this.editor.insertAtCursor(this.core.coordinatesInsertion(x, y, this.zoom()));
  }

  // Another picture is on show: a click that waited for another's record is dropped.
  pictureChanged() {
    if (this.waitingClick?.picture !== this.view.shown) this.waitingClick = null;
    this.showLabel();
  }

  // The record of the picture on show came: the label names lines, a click that waited goes on.
  recordCame() {
    if (this.waitingClick) this.goToLineAt(this.waitingClick);
    this.waitingClick = null;
    this.showLabel();
  }

  goToLineAt(pixel) {
    const line = this.view.lineAt(pixel);
    if (line > 0) this.editor.moveCursorToLine(line);
  }

  showLabel() {
    // Whether the label can name the line behind a pixel of the picture on show.
    document.documentElement.dataset.record = this.view.hasRecord ? 'known' : 'unknown';
    const { at } = this;
    const coordinates = at
      ? this.core.coordinatesText(at.x, at.y, this.zoom(), this.view.lineAt(at)) : '';
    this.label.textContent = [coordinates, this.extra()].filter(Boolean).join('  ');
  }
}

function isCtrlClick(event) {
  return event.ctrlKey || event.metaKey;
}
