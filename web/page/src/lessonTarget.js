// The target a learner draws towards: a PNG picture, decoded by the browser and laid on the
// background by the core, whose size becomes the sheet's while it is held, or a script, which
// the core draws from a fresh state at the surface's size and zoom, again whenever they change. The core holds it; the page keeps what it needs to
// draw it again, and its name.

// A file larger than this is refused before it is read into the core: a target is one picture
// of a surface, or a short script.
export const kMaxTargetBytes = 32 * 1024 * 1024;
// Nor a picture wider or taller than this, which no screen's surface is.
export const kMaxTargetSide = 8192;

const kPngSignature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

export class TargetError extends Error {}

function isPng({ name, bytes }) {
  return /\.png$/i.test(name) || kPngSignature.every((b, i) => bytes[i] === b);
}

async function decodePng(bytes, maxPixels) {
  let bitmap;
  try {
    bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                     { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
  } catch {
    throw new TargetError('файл не читается как рисунок PNG');
  }
  const { width, height } = bitmap;
  if (width > kMaxTargetSide || height > kMaxTargetSide) {
    bitmap.close();
    throw new TargetError(`рисунок больше ${kMaxTargetSide} точек в ширину или в высоту`);
  }
  // Its size becomes the sheet's, which must hold at least one pass's surface.
  if (width * height > maxPixels) {
    bitmap.close();
    throw new TargetError(`рисунок больше ${maxPixels.toLocaleString('ru-RU')} точек`);
  }
  const canvas = new OffscreenCanvas(width, height);
  const context = canvas.getContext('2d', { colorSpace: 'srgb' });
  context.drawImage(bitmap, 0, 0);
  bitmap.close();
  return { rgba: context.getImageData(0, 0, width, height).data, width, height };
}

export class LessonTarget {
  // `maxPixels`: the most pixels a target picture may have, the largest sheet's.
  constructor(core, background, maxPixels) {
    this.core = core;
    this.background = background;
    this.maxPixels = maxPixels;
    // { kind: 'picture' | 'script', name, text? } while one is held; null otherwise.
    this.loaded = null;
    // The size and zoom a script target was drawn at, and a count of the targets held, which
    // tells the view that another one is there.
    this.drawnAt = '';
    this.version = 0;
  }

  // Holds the file as the target, drawn for `inputs` ({ width, height, zoom }); throws a
  // TargetError saying why it cannot be one, and then the target held before stays.
  async load(file, inputs) {
    if (file.bytes.length > kMaxTargetBytes) {
      throw new TargetError(`файл больше ${kMaxTargetBytes / 1024 / 1024} МБ`);
    }
    if (isPng(file)) {
      const { rgba, width, height } = await decodePng(file.bytes, this.maxPixels);
      this.core.holdTargetPicture(rgba, width, height, this.background);
      this.took({ kind: 'picture', name: file.name, width, height });
      return;
    }
    this.loadScript(this.core.fileToText(file.bytes), file.name, inputs);
  }

  // A script's text (the editor's) as the target.
  loadScript(text, name, inputs) {
    const fault = this.core.drawTargetScript(text, { ...inputs, background: this.background });
    if (fault !== null) throw new TargetError(`в его скрипте ошибка: ${fault}`);
    this.took({ kind: 'script', name, text });
    this.drawnAt = key(inputs);
  }

  took(loaded) {
    this.loaded = loaded;
    ++this.version;
  }

  // A script target follows the size and zoom of the picture on show; false when it can no
  // longer be drawn (and is dropped).
  fit(inputs) {
    const loaded = this.loaded;
    if (loaded?.kind !== 'script' || this.drawnAt === key(inputs)) return true;
    this.drawnAt = key(inputs);
    ++this.version;
    if (this.core.drawTargetScript(loaded.text, { ...inputs, background: this.background }) === null) {
      return true;
    }
    this.drop();
    return false;
  }

  drop() {
    this.core.forgetTarget();
    this.loaded = null;
    ++this.version;
  }
}

function key({ width, height, zoom }) {
  return `${width}x${height}@${zoom}`;
}
