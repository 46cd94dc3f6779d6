// The line under the surface holds two kinds of message: a faulty line's, which a pass sets and a
// completed pass takes away, and the page's own word about a command (a target or a link refused,
// a link copied), which no pass touches: it stays until the script is edited, another command
// speaks, or a new fault comes, each newer than it.
export class MessageLine {
  constructor(element) {
    this.element = element;
    this.fault = '';
    this.notice = '';
  }

  // The pass's message: the faulty line's, or '' once a pass completes.
  setFault(text) {
    if (text && text !== this.fault) this.notice = '';
    this.fault = text;
    this.show();
  }

  // What a command has to say.
  notify(text) {
    this.notice = text;
    this.show();
  }

  // The script changed: a word about what came before it is old.
  dropNotice() {
    if (!this.notice) return;
    this.notice = '';
    this.show();
  }

  show() {
    this.element.textContent = this.notice || this.fault;
  }
}
