// The drawing surface: a canvas exactly the size of its pane in device pixels, so that each of
// the program's pixels is one pixel of the screen, never scaled or smoothed by the browser.

export class Surface {
  // `onResize()` when the pane's size in device pixels changes.
  constructor(canvas, onResize) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
    this.width = 0;
    this.height = 0;
    const observer = new ResizeObserver((entries) => {
      const entry = entries[entries.length - 1];
      const ratio = window.devicePixelRatio || 1;
      let width = Math.round(entry.contentRect.width * ratio);
      let height = Math.round(entry.contentRect.height * ratio);
      // The browser's own count of device pixels is exact where the pane's edges fall between
      // pixels; an emulated pixel ratio (a test's, a zoomed page's) it may not count in.
      const box = entry.devicePixelContentBoxSize?.[0];
      if (box && Math.abs(box.inlineSize - width) <= 1 && Math.abs(box.blockSize - height) <= 1) {
        width = box.inlineSize;
        height = box.blockSize;
      }
      if (width === this.width && height === this.height) return;
      this.width = width;
      this.height = height;
      onResize();
    });
    observer.observe(canvas.parentElement, { box: 'device-pixel-content-box' });
  }

  // Puts a pass's picture on the canvas; a picture of another size than the pane's (the pane
  // changed while it was drawn) is shown all the same until the next pass.
  show({ rgba, width, height }) {
    if (this.canvas.width !== width) this.canvas.width = width;
    if (this.canvas.height !== height) this.canvas.height = height;
    const ratio = window.devicePixelRatio || 1;
    this.canvas.style.width = `${width / ratio}px`;
    this.canvas.style.height = `${height / ratio}px`;
    const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4);
    this.context.putImageData(new ImageData(pixels, width, height), 0, 0);
  }

  // The surface pixel under a pointer event.
  pixelAt(event) {
    const rect = this.canvas.getBoundingClientRect();
    const ratio = this.canvas.width / rect.width || 1;
    return {
      x: Math.floor((event.clientX - rect.left) * ratio),
      y: Math.floor((event.clientY - rect.top) * ratio),
    };
  }
}
