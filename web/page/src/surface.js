// The drawing surface: a canvas that holds exactly the picture's pixels, shown at a whole number
// of device pixels per picture pixel, so that every picture pixel is a crisp square on any
// screen. The scale is the largest at which the sheet (the picture at zoom 1) fits the pane; on
// a narrow screen, where the surface stands above the editor, the largest at which it fits the
// pane's width. A zoomed picture is larger than the sheet, and the pane scrolls over it.

const narrowScreen = window.matchMedia('(max-width: 799.98px)');
// A picture larger than this many pixels goes on the canvas in bands of about this size, as
// many as fit in this many milliseconds of the page's thread at a time.
const kBandPixels = 1 << 20;
const kBandMs = 8;

export class Surface {
  // `scroller`: the pane's element that scrolls, the canvas's parent; `pane` its parent, whose
  // size (never changed by scroll bars) decides the scale.
  constructor(canvas, pane, onPainted = () => {}) {
    this.canvas = canvas;
    this.onPainted = onPainted;
    // The rest of a large picture's bands, run as a task of its own (a message is one, without
    // the wait a timer adds).
    this.nextBand = null;
    this.bandChannel = new MessageChannel();
    this.bandChannel.port1.onmessage = () => this.nextBand?.();
    this.scroller = canvas.parentElement;
    this.context = canvas.getContext('2d', { alpha: false });
    // The sheet's size in picture pixels, and the pane's in device pixels.
    this.sheet = { width: 1, height: 1 };
    this.pane = { width: 0, height: 0 };
    // Device pixels per picture pixel.
    this.scale = 1;
    // Where a zoom that has not reached the canvas yet keeps its point: { x, y } of the point
    // as a share of the picture, and where it stood in the scroller's view, in CSS pixels.
    this.anchor = null;
    new ResizeObserver((entries) => {
      this.pane = devicePixelSize(entries[entries.length - 1]);
      this.layout();
    }).observe(pane, { box: 'device-pixel-content-box' });
    narrowScreen.addEventListener('change', () => this.layout());
  }

  setSheet(width, height) {
    this.sheet = { width, height };
    this.layout();
  }

  // The scale for the sheet and the pane, and the canvas laid out at it. Nothing is drawn:
  // a new size of the window or of the pane costs no pass.
  layout() {
    const across = Math.floor(this.pane.width / this.sheet.width);
    const down = Math.floor(this.pane.height / this.sheet.height);
    this.scale = Math.max(1, narrowScreen.matches ? across : Math.min(across, down));
    document.documentElement.dataset.scale = String(this.scale);
    this.place();
  }

  // The canvas's size on the screen at the scale, centred in the pane while it is smaller, its
  // corner on a whole device pixel of the screen, where the pane's own may fall between two.
  place() {
    const { canvas, scroller } = this;
    const ratio = window.devicePixelRatio || 1;
    const width = canvas.width * this.scale;
    const height = canvas.height * this.scale;
    canvas.style.width = `${width / ratio}px`;
    canvas.style.height = `${height / ratio}px`;
    const view = scroller.getBoundingClientRect();
    const margin = (start, room, size) => {
      const free = Math.max(0, Math.floor((room * ratio - size) / 2));
      const between = (start * ratio) % 1;
      return (free + (between > 0.001 && between < 0.999 ? 1 - between : 0)) / ratio;
    };
    canvas.style.marginLeft = `${margin(view.left, scroller.clientWidth, width)}px`;
    canvas.style.marginTop = `${margin(view.top, scroller.clientHeight, height)}px`;
  }

  // The next picture of another size (a zoom) keeps the point under `event` where it stands,
  // or the pane's centre without one.
  keepPointOnZoom(event = null) {
    const view = this.scroller.getBoundingClientRect();
    const at = event ? { x: event.clientX - view.left, y: event.clientY - view.top }
      : { x: this.scroller.clientWidth / 2, y: this.scroller.clientHeight / 2 };
    const picture = this.canvas.getBoundingClientRect();
    const share = (offset, size) => (size > 0 ? Math.min(1, Math.max(0, offset / size)) : 0);
    this.anchor = { x: share(at.x + view.left - picture.left, picture.width),
                    y: share(at.y + view.top - picture.top, picture.height), at };
  }

  // Puts a picture on the canvas, pixel for pixel. A large one (a zoomed sheet) goes on in bands,
  // a few milliseconds of the page's thread at a time, so that the page answers meanwhile;
  // `painting` is true until the last band is on, and then `onPainted()` is called. `after()`
  // runs once the whole picture is on; a picture shown before that takes the rest's place.
  show({ rgba, width, height }, after = null) {
    const { canvas } = this;
    const resized = canvas.width !== width || canvas.height !== height;
    if (resized) {
      canvas.width = width;
      canvas.height = height;
      this.place();
    }
    const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4);
    const image = new ImageData(pixels, width, height);
    const rows = Math.max(1, Math.floor(kBandPixels / width));
    let top = 0;
    const bands = () => {
      const started = performance.now();
      while (top < height && performance.now() - started < kBandMs) {
        this.context.putImageData(image, 0, 0, 0, top, width, Math.min(rows, height - top));
        top += rows;
      }
      if (top < height) {
        this.nextBand = bands;
        this.bandChannel.port2.postMessage(null);
        return;
      }
      this.nextBand = null;
      after?.();
      if (painting) this.onPainted();
    };
    const painting = width * height > kBandPixels;
    this.nextBand = null;
    if (resized && painting) {
      // The canvas takes its new memory at its first drawing, tens of milliseconds for a zoomed
      // sheet: a task of its own, before the bands.
      this.context.putImageData(image, 0, 0, 0, 0, 1, 1);
      this.nextBand = bands;
      this.bandChannel.port2.postMessage(null);
    } else {
      bands();
    }
    if (resized && this.anchor) this.scrollToAnchor();
  }

  get painting() {
    return this.nextBand !== null;
  }

  scrollToAnchor() {
    const { anchor, canvas, scroller } = this;
    this.anchor = null;
    const ratio = window.devicePixelRatio || 1;
    const cssWidth = (canvas.width * this.scale) / ratio;
    const cssHeight = (canvas.height * this.scale) / ratio;
    scroller.scrollLeft = canvas.offsetLeft + anchor.x * cssWidth - anchor.at.x;
    scroller.scrollTop = canvas.offsetTop + anchor.y * cssHeight - anchor.at.y;
  }

  // The picture pixel under a pointer event.
  pixelAt(event) {
    const rect = this.canvas.getBoundingClientRect();
    return {
      x: Math.floor(((event.clientX - rect.left) * this.canvas.width) / rect.width),
      y: Math.floor(((event.clientY - rect.top) * this.canvas.height) / rect.height),
    };
  }

  // CSS pixels per picture pixel, for what is drawn on the canvas in CSS sizes (the grid's
  // numbers).
  get cssPixelsPerPixel() {
    return this.scale / (window.devicePixelRatio || 1);
  }
}

// An observed element's content box in device pixels. The browser's own count is exact where
// the edges fall between pixels; an emulated pixel ratio (a test's, a zoomed page's) it may
// not count in.
function devicePixelSize(entry) {
  const ratio = window.devicePixelRatio || 1;
  let width = Math.round(entry.contentRect.width * ratio);
  let height = Math.round(entry.contentRect.height * ratio);
  const box = entry.devicePixelContentBoxSize?.[0];
  if (box && Math.abs(box.inlineSize - width) <= 1 && Math.abs(box.blockSize - height) <= 1) {
    width = box.inlineSize;
    height = box.blockSize;
  }
  return { width, height };
}
