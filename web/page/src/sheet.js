// The sheet every pass draws on: a fixed size, whatever the screen, so that one script makes one
// picture on every device and in konturin-render. It is the core's default sheet, or a target
// picture's size while one is held, or the size a link or the tab's stored document brought.
// At zoom z a pass draws on a surface z times the sheet.

// The largest surface a pass may draw on: the default sheet at the highest zoom (5430 x 4410,
// about 96 MB for each full picture). The page holds a few pictures of the surface's size at
// once (the worker's, the canvas's, the one the marks are drawn over), so a larger sheet offers
// fewer zoom steps instead of asking a phone's browser for more than it gives a tab.
const kMaxSurfaceSide = 16384;

export class Sheet {
  // `defaults`: the core's { width, height }; `zoomRange`: its { min, max }.
  constructor(defaults, zoomRange) {
    this.defaults = defaults;
    this.zoomRange = zoomRange;
    this.maxPixels = defaults.width * defaults.height * zoomRange.max * zoomRange.max;
    this.target = null;
    this.document = null;
  }

  get size() {
    return this.target ?? this.document ?? this.defaults;
  }

  get width() {
    return this.size.width;
  }

  get height() {
    return this.size.height;
  }

  get isDefault() {
    return this.width === this.defaults.width && this.height === this.defaults.height;
  }

  // A target picture's size, while it is held; null when none is. True when the sheet's size
  // changed with it.
  holdTarget(size) {
    return this.resizedBy(() => {
      this.target = size ? { width: size.width, height: size.height } : null;
    });
  }

  // The size a document came with (a link, the tab's stored document); null: the default. True
  // when the sheet's size changed with it.
  setDocument(size) {
    return this.resizedBy(() => {
      this.document = size && isSheetSize(size) ? { width: size.width, height: size.height } : null;
    });
  }

  resizedBy(change) {
    const { width, height } = this.size;
    change();
    return width !== this.width || height !== this.height;
  }

  // The highest zoom whose surface the page draws on this sheet.
  get maxZoom() {
    const { width, height } = this.size;
    const byArea = Math.floor(Math.sqrt(this.maxPixels / (width * height)));
    const bySide = Math.floor(kMaxSurfaceSide / Math.max(width, height));
    return Math.max(this.zoomRange.min, Math.min(this.zoomRange.max, byArea, bySide));
  }

  // The surface of a pass at `zoom`.
  surface(zoom) {
    return { width: this.width * zoom, height: this.height * zoom };
  }
}

// Whether a size that came from outside (a link, storage) is one a sheet can have.
export function isSheetSize(size) {
  const side = (v) => Number.isInteger(v) && v >= 1 && v <= kMaxSurfaceSide;
  return Boolean(size) && side(size.width) && side(size.height);
}

// '818x683' in a link, and back; null for anything else.
export function sheetSizeText({ width, height }) {
  return `${width}x${height}`;
}

export function parseSheetSize(text) {
  const match = /^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$/.exec(text ?? '');
  if (!match) return null;
  const size = { width: Number(match[1]), height: Number(match[2]) };
  return isSheetSize(size) ? size : null;
}
