// Reads the 8-bit RGB and RGBA PNG files konturin-render writes into RGBA pixels, without a
// library, so that the comparison sees the file's own bytes and nothing a decoder adjusts.
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

function unfilter(data, width, height, channels) {
  const stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0, at = 0; y < height; ++y) {
    const filter = data[at++];
    const row = y * stride;
    for (let x = 0; x < stride; ++x, ++at) {
      const a = x >= channels ? out[row + x - channels] : 0;
      const b = y > 0 ? out[row - stride + x] : 0;
      const c = x >= channels && y > 0 ? out[row - stride + x - channels] : 0;
      const predictors = [0, a, b, (a + b) >> 1, paeth(a, b, c)];
      if (filter > 4) throw new Error(`unknown PNG filter ${filter}`);
      out[row + x] = (data[at] + predictors[filter]) & 0xff;
    }
  }
  return out;
}

// { width, height, rgba: Uint8Array }
export function readPng(path) {
  return decodePng(readFileSync(path), path);
}

// A PNG file's bytes (a screenshot's) as { width, height, rgba: Uint8Array }.
export function decodePng(file, path = 'the picture') {
  if (!file.subarray(0, 8).equals(kSignature)) throw new Error(`${path}: not a PNG file`);
  let width = 0;
  let height = 0;
  let channels = 0;
  const compressed = [];
  for (let at = 8; at < file.length; ) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colourType, , , interlace] = body.subarray(8, 13);
      if (depth !== 8 || interlace !== 0 || (colourType !== 2 && colourType !== 6)) {
        throw new Error(`${path}: only 8-bit RGB or RGBA without interlacing is read`);
      }
      channels = colourType === 2 ? 3 : 4;
    } else if (type === 'IDAT') {
      compressed.push(body);
    }
    at += 12 + length;
  }
  const pixels = unfilter(inflateSync(Buffer.concat(compressed)), width, height, channels);
  const rgba = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    rgba[4 * i] = pixels[channels * i];
    rgba[4 * i + 1] = pixels[channels * i + 1];
    rgba[4 * i + 2] = pixels[channels * i + 2];
    rgba[4 * i + 3] = channels === 4 ? pixels[channels * i + 3] : 255;
  }
  return { width, height, rgba };
}

// The first differing pixel of two pictures as "x,y: page RRGGBB, expected RRGGBB", with the
// count of differing pixels; null when they are equal.
export function pictureDifference(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height) {
    return `size ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`;
  }
  let first = null;
  let count = 0;
  for (let i = 0; i < actual.rgba.length; i += 4) {
    for (let k = 0; k < 4; ++k) {
      if (actual.rgba[i + k] !== expected.rgba[i + k]) {
        ++count;
        if (first === null) first = i / 4;
        break;
      }
    }
  }
  if (count === 0) return null;
  const hex = (p, at) => [...p.rgba.subarray(4 * at, 4 * at + 3)]
    .map((v) => v.toString(16).padStart(2, '0')).join('');
  const x = first % actual.width;
  const y = Math.floor(first / actual.width);
  return `${count} pixels differ; first at ${x},${y}: page ${hex(actual, first)}, ` +
    `expected ${hex(expected, first)}`;
}

// The top-left `width` x `height` pixels of a picture.
export function cropPicture(picture, width, height) {
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const from = 4 * y * picture.width;
    rgba.set(picture.rgba.subarray(from, from + 4 * width), 4 * y * width);
  }
  return { width, height, rgba };
}
