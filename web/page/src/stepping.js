// The step mode's commands: while it is on, the surface shows the script up to the cursor's
// line; F10 and Shift+F10 move the cursor a line down or up, and Воспроизвести moves it down at
// about three lines a second until the last line or a key. The line commands do nothing while
// the mode is off.
const kPlayInterval = 1000 / 3;

export class Stepping {
  // `buttons`: { step, previous, next, play }; `onToggle(on)` when the mode goes on or off.
  constructor({ editor, buttons, onToggle }) {
    this.editor = editor;
    this.buttons = buttons;
    this.onToggle = onToggle;
    this.on = false;
    this.player = 0;
    this.showState();
  }

  get playing() {
    return this.player !== 0;
  }

  toggle() {
    this.on = !this.on;
    this.stopPlaying();
    this.showState();
    this.onToggle(this.on);
  }

  next() {
    const line = this.editor.cursorLine();
    if (!this.on || line >= this.editor.lineCount()) return false;
    this.editor.moveCursorToLine(line + 1);
    return true;
  }

  previous() {
    const line = this.editor.cursorLine();
    if (this.on && line > 1) this.editor.moveCursorToLine(line - 1);
  }

  togglePlay() {
    if (this.playing) {
      this.stopPlaying();
    } else if (this.on) {
      this.player = setInterval(() => {
        if (!this.next()) this.stopPlaying();
      }, kPlayInterval);
      this.showState();
    }
  }

  // Any key stops the playback, apart from the key that plays, which toggles it, and a
  // modifier on its own.
  keyPressed(event) {
    if (!this.playing || ['Shift', 'Control', 'Alt', 'Meta'].includes(event.key)) return;
    if (!(event.shiftKey && event.code === 'F8')) this.stopPlaying();
  }

  stopPlaying() {
    if (!this.playing) return;
    clearInterval(this.player);
    this.player = 0;
    this.showState();
  }

  showState() {
    const { step, previous, next, play } = this.buttons;
    step.setAttribute('aria-pressed', String(this.on));
    play.setAttribute('aria-pressed', String(this.playing));
    for (const button of [previous, next, play]) button.disabled = !this.on;
  }
}
