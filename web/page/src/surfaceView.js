// What the surface shows: the picture of the pass on the screen, and over it, on the screen
// only, the marks a mode asks for (a line's figure against the faded rest, the current point's
// cross, the grid, a target's ghost or the differences from it), which the core draws. The
// picture stays as the pass drew it: Сохранить рисунок… saves that.
import { pictureCanvas } from './pictureCanvas.js';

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
  // ({ x, y } or null); the lesson's layers: `grid` at `zoom`, the target's `ghost`, or the
  // `differences` from the target in place of the picture. `target` names the target held in
  // the core (changes when another is held), so that a new one is drawn.
  draw({ line = 0, cross = null, grid = false, ghost = false, differences = false, zoom = 1,
         target = null }) {
    const shown = this.shown;
    if (!shown) return;
    const marks = [line, cross ? `${cross.x},${cross.y}` : '', grid ? zoom : '', ghost,
                   differences, target].join(' ');
    if (marks === this.drawn) return;
    this.drawn = marks;
    if (!line && !cross && !grid && !ghost && !differences) {
      this.surface.show(shown);
      return;
    }
    this.hold();
    const rgba = this.core.composeView({ line, face: this.face, cross, width: shown.width,
                                         height: shown.height, grid, ghost, differences, zoom });
    // The numbers go over the picture once all of it is on the canvas.
    this.surface.show({ rgba, width: shown.width, height: shown.height },
                      grid ? () => this.drawGridLabels(zoom) : null);
  }

  hold() {
    if (this.held === this.shown) return;
    this.core.holdPicture(this.shown.rgba, this.shown.width, this.shown.height);
    this.held = this.shown;
  }

  // A picture of its own (a target's) with the grid's lines over it at `zoom`, for a page to
  // print; the picture on the screen is held again at its next drawing.
  withGrid(picture, zoom) {
    const { rgba, width, height } = picture;
    this.core.holdPicture(rgba, width, height);
    this.held = null;
    this.drawn = null;
    const composed = this.core.composeView({ face: this.face, width, height, grid: true, zoom });
    return { rgba: composed.slice(), width, height };
  }

  // How the picture on the screen matches the target the core holds.
  matchText() {
    if (!this.shown) return '';
    this.hold();
    return this.core.matchText(this.face);
  }

  // The grid's numbers, which are text and so the canvas's, written as the desktop window
  // writes them (the core's gridLabel style): dark figures on a light box beside their line.
  // The style's sizes are CSS pixels, whatever the sheet's scale on the screen.
  drawGridLabels(zoom) {
    const { width, height } = this.shown;
    const { top, left } = this.core.gridLabels(width, height, zoom);
    const style = this.core.texts().gridLabel;
    const ratio = 1 / this.surface.cssPixelsPerPixel;
    const [pixels, padding, gap] = [style.pixels, style.padding, style.gap].map((v) => v * ratio);
    const context = this.surface.context;
    context.save();
    context.font = `${pixels}px sans-serif`;
    context.textBaseline = 'top';
    const label = (text, x, y) => {
      context.fillStyle = style.box;
      context.fillRect(x, y, context.measureText(text).width + 2 * padding, pixels + 2 * ratio);
      context.fillStyle = style.ink;
      context.fillText(text, x + padding, y + ratio);
    };
    for (const [x, text] of top) label(text, x + gap, 0);
    for (const [y, text] of left) label(text, 0, y + gap);
    context.restore();
  }

  // The pass's picture as a PNG, without the marks.
  pictureBlob(done) {
    const shown = this.shown;
    if (!shown) {
      this.surface.canvas.toBlob(done, 'image/png');
      return;
    }
    pictureCanvas(shown).toBlob(done, 'image/png');
  }
}
