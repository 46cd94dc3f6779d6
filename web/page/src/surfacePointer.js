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
    // The newest pointer event's position. A click's is rounded to whole CSS pixels, which on a
    // sheet of less than a CSS pixel a picture pixel would miss some of its pixels.
    this.precise = null;
    canvas.addEventListener('pointermove', (event) => this.moved(event));
    // A finger shows its point as soon as it touches, with no move before it as a mouse has.
    canvas.addEventListener('pointerdown', (event) => {
      this.precise = event;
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
    this.precise = event;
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
    const at = this.pixelOf(event);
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
    const { x, y } = this.pixelOf(event);
    this.editor.insertAtCursor(this.core.coordinatesInsertion(x, y, this.zoom()));
  }

  // The pixel of a click, at the position of the pointer event it came with.
  pixelOf(event) {
    const { precise } = this;
    const same = precise && Math.abs(precise.clientX - event.clientX) < 1 &&
      Math.abs(precise.clientY - event.clientY) < 1;
    return this.surface.pixelAt(same ? precise : event);
  }

  // Another picture is on show: a click that waited for another's record is dropped, and after a
  // zoom another pixel stands under a pointer that has not moved.
  pictureChanged() {
    if (this.waitingClick?.picture !== this.view.shown) this.waitingClick = null;
    if (this.over && this.precise) this.at = this.surface.pixelAt(this.precise);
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
