// What the surface shows: the picture of the pass on the screen, and over it, on the screen
// only, the marks a mode asks for (a line's figure against the faded rest, the current point's
// cross), which the core draws. The picture stays as the pass drew it: Сохранить рисунок…
// saves that.
export class SurfaceView {
  constructor({ core, surface, face }) {
    this.core = core;
    this.surface = surface;
    this.face = face;
    // The pass's result on the screen: { id, request, width, height, rgba, marks, lines? }.
    this.shown = null;
    this.held = null;
    this.drawn = null;
  }

  // A pass's picture, with the line behind each pixel when its pass recorded it; draw() puts it
  // on the screen.
  show(picture) {
    this.shown = picture;
    this.drawn = null;
    this.core?.holdRecord(picture.lines ?? null, picture.width, picture.height);
  }

  // The record of the picture on the screen, which came after it.
  setRecord(lines) {
    this.shown.lines = lines;
    this.core.holdRecord(lines, this.shown.width, this.shown.height);
    this.drawn = null;
  }

  get hasRecord() {
    return Boolean(this.shown?.lines);
  }

  // The line (counted from 1) that wrote a pixel of the picture on the screen; 0: none, or not
  // known.
  lineAt({ x, y }) {
    return this.hasRecord ? this.core.lineAt(x, y) : 0;
  }

  // The picture with the marks: `line`'s figure (0: none), the current point `cross`
  // ({ x, y } or null).
  draw({ line = 0, cross = null }) {
    const shown = this.shown;
    if (!shown) return;
    const marks = `${line} ${cross ? `${cross.x},${cross.y}` : ''}`;
    if (marks === this.drawn) return;
    this.drawn = marks;
    if (!line && !cross) {
      this.surface.show(shown);
      return;
    }
    if (this.held !== shown) {
      this.core.holdPicture(shown.rgba, shown.width, shown.height);
      this.held = shown;
    }
    const rgba = this.core.composeView({ line, face: this.face, cross, width: shown.width,
                                         height: shown.height });
    this.surface.show({ rgba, width: shown.width, height: shown.height });
  }

  // The pass's picture as a PNG, without the marks.
  pictureBlob(done) {
    const shown = this.shown;
    if (!shown) {
      this.surface.canvas.toBlob(done, 'image/png');
      return;
    }
    const canvas = document.createElement('canvas');
    canvas.width = shown.width;
    canvas.height = shown.height;
    canvas.getContext('2d').putImageData(
      new ImageData(new Uint8ClampedArray(shown.rgba.buffer), shown.width, shown.height), 0, 0);
    canvas.toBlob(done, 'image/png');
  }
}
