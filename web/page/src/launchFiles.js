// Files the installed app is launched with (a script opened with it from the system's files):
// the first one comes to `open(handle)`, to be opened as Open opens a picked file, handle and
// all, so that Save writes back to it. A window holds one document, so the others stay closed.
// Where the browser has no launch queue, nothing comes.
export function receiveLaunchedFiles(open) {
  window.launchQueue?.setConsumer((params) => {
    const handle = params.files?.find((h) => h.kind === 'file');
    if (handle) open(handle);
  });
}
