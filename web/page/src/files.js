// Script files in the browser: opening from the picker or a drop, saving back to the opened
// file where the browser allows it (File System Access) and as a download elsewhere. The bytes
// go through the core's file format, the desktop program's own.

const kTextTypes = [{ description: 'Текстовые файлы (*.txt)', accept: { 'text/plain': ['.txt'] } }];

export function canWriteFiles() {
  return typeof window.showOpenFilePicker === 'function';
}

// { name, bytes, handle } of the file the user picks, or null when the choice is cancelled.
export async function pickFile() {
  if (canWriteFiles()) {
    try {
      const [handle] = await window.showOpenFilePicker({ types: kTextTypes });
      return readHandle(handle);
    } catch (error) {
      if (error.name === 'AbortError') return null;
      throw error;
    }
  }
  return pickWithInput('.txt,text/plain');
}

// { name, bytes, handle: null } of a target the user picks (a PNG or a script), or null.
export function pickTargetFile() {
  return pickWithInput('.png,.txt,image/png,text/plain');
}

async function pickWithInput(accept) {
  const input = document.createElement('input');
  input.type = 'file';
  input.accept = accept;
  const file = await new Promise((resolve) => {
    input.addEventListener('change', () => resolve(input.files[0] ?? null));
    input.addEventListener('cancel', () => resolve(null));
    input.click();
  });
  return file ? readFile(file, null) : null;
}

export async function readHandle(handle) {
  return readFile(await handle.getFile(), handle);
}

export async function readFile(file, handle) {
  return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()), handle };
}

// The file of a drop: its handle when the browser gives one, so that Save can write it back.
// The drop's items are readable only during the event, so both are asked for at once.
export async function droppedFile(dataTransfer) {
  const item = [...dataTransfer.items].find((i) => i.kind === 'file');
  if (!item) return null;
  const file = item.getAsFile();
  const handle = await item.getAsFileSystemHandle?.().catch(() => null);
  if (handle?.kind === 'file') return readHandle(handle);
  return file ? readFile(file, null) : null;
}

// Writes the bytes to the handle; false when the browser or the user does not allow it.
export async function writeToHandle(handle, bytes) {
  try {
    if ((await handle.requestPermission?.({ mode: 'readwrite' })) === 'denied') return false;
    const writable = await handle.createWritable();
    await writable.write(bytes);
    await writable.close();
    return true;
  } catch {
    return false;
  }
}

export function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}
