// The target a learner draws towards: a PNG picture, decoded by the browser and laid on the
// background by the core, whose size becomes the sheet's while it is held, or a script, which a
// worker draws from a fresh state at the surface's size and zoom, again whenever they change. The core holds it; the page keeps what it needs to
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
  // `maxPixels`: the most pixels a target picture may have, the largest sheet's; `drawer` draws
  // a script target off the page's thread (targetDrawer.js); `outcomes`, the core's numbers of
  // a pass's outcomes. `onRedrawn()` when a script target has been drawn again at a new size or
  // zoom, `onDropped()` when it could not be and is held no more.
  constructor({ core, background, maxPixels, drawer, outcomes, onRedrawn, onDropped }) {
    Object.assign(this, { core, background, maxPixels, drawer, outcomes, onRedrawn, onDropped });
    // { kind: 'picture' | 'script', name, text?, pixels, task } while one is
    // held, `pixels` its picture as { rgba, width, height } and `task` the task a task file
    // carries (null for any other target); null when none is held.
    this.loaded = null;
    // The size and zoom a script target was drawn at, and a count of the targets held, which
    // tells the view that another one is there.
    this.drawnAt = '';
    this.version = 0;
    // The size and zoom a script target is being drawn at again; '' when none is.
    this.redrawing = '';
    // Whether a script target is being loaded: until it is, the one held before stays as it
    // is; and a count of the loads, the newest of which wins.
    this.loading = false;
    this.loads = 0;
  }

  // Whether the learner sees the target's ghost and the differences: not in a task that shows
  // only the match.
  get showsTarget() {
    return this.loaded?.task?.showsTarget ?? true;
  }

  // Whether the held target is being drawn again for the picture on show, so that neither its
  // ghost nor its match would fit that picture yet.
  get drawing() {
    return this.redrawing !== '';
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
      this.redrawing = '';
      // A task file is a PNG that also says what to draw and how the learner sees the target.
      this.took({ kind: 'picture', name: file.name, pixels: { rgba, width, height },
                  task: this.core.readTask(file.bytes) });
      return;
    }
    await this.loadScript(this.core.fileToText(file.bytes), file.name, inputs);
  }

  // A script's text (the editor's) as the target. Of two loaded at once, the later one wins.
  async loadScript(text, name, inputs) {
    const load = ++this.loads;
    this.loading = true;
    let drawn = null;
    try {
      while (drawn === null && load === this.loads) drawn = await this.drawScript(text, inputs);
    } finally {
      if (load === this.loads) this.loading = false;
    }
    if (drawn === null) return;
    this.redrawing = '';
    this.took({ kind: 'script', name, text, pixels: drawn, task: null });
    this.drawnAt = key(inputs);
    this.core.holdTargetPicture(drawn.rgba, drawn.width, drawn.height, this.background);
  }

  // The script's picture from the drawer, or null when a newer drawing took its place; a
  // TargetError when a line of it is faulty.
  async drawScript(text, inputs) {
    const drawn = await this.drawer.draw(text, { ...inputs, background: this.background });
    if (drawn === null) return null;
    if (drawn.outcome !== this.outcomes.Completed) {
      throw new TargetError(`в его скрипте ошибка: ${drawn.errorText}`);
    }
    return drawn;
  }

  took(loaded) {
    this.loaded = loaded;
    ++this.version;
  }

  // A script target follows the size and zoom of the picture on show: it is drawn again for
  // them, and meanwhile `drawing` is true.
  fit(inputs) {
    const loaded = this.loaded;
    const wanted = key(inputs);
    if (loaded?.kind !== 'script' || this.loading || this.drawnAt === wanted ||
        this.redrawing === wanted) {
      return;
    }
    this.redrawing = wanted;
    this.drawScript(loaded.text, inputs).then((drawn) => {
      if (drawn === null || this.loaded !== loaded || this.redrawing !== wanted) return;
      this.redrawing = '';
      this.drawnAt = wanted;
      ++this.version;
      this.core.holdTargetPicture(drawn.rgba, drawn.width, drawn.height, this.background);
      loaded.pixels = drawn;
      this.onRedrawn();
    }, (error) => {
      if (!(error instanceof TargetError) || this.loaded !== loaded) throw error;
      this.drop();
      this.onDropped();
    });
  }

  drop() {
    this.core.forgetTarget();
    this.loaded = null;
    this.redrawing = '';
    ++this.version;
  }
}

function key({ width, height, zoom }) {
  return `${width}x${height}@${zoom}`;
}
