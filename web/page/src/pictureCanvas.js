// A pass's picture ({ rgba, width, height }) on a canvas of its own, pixel for pixel: what
// Сохранить рисунок… encodes and Печать… prints.
export function pictureCanvas({ rgba, width, height }) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4);
  canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
  return canvas;
}
