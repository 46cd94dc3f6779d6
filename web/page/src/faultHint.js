// The faulty line's hint under that line in the editor: a note between the lines, not text of
// the document, with what the core's hint table says is wrong and what to try. While the
// learner types on that very line it waits for a pause, or for the cursor to leave the line, so
// that a half-typed command is not told off.
import { StateEffect, StateField } from '@codemirror/state';
import { Decoration, EditorView, ViewPlugin, WidgetType } from '@codemirror/view';

// How long the learner's typing must rest before the line being typed gets its hint.
export const kHintPause = 1500;

// Typing has rested kHintPause since the last edit.
const typingRested = StateEffect.define();

const rested = StateField.define({
  create: () => true,
  update(value, transaction) {
    if (transaction.docChanged) return false;
    return transaction.effects.some((e) => e.is(typingRested)) ? true : value;
  },
});

class HintWidget extends WidgetType {
  constructor(text) {
    super();
    this.text = text;
  }

  eq(other) {
    return other.text === this.text;
  }

  toDOM() {
    const note = document.createElement('div');
    note.className = 'kt-fault-hint';
    note.setAttribute('role', 'note');
    note.textContent = this.text;
    return note;
  }
}

const none = { line: -1, text: '' };

// The hint on show before a transaction, when the transaction left its line where it was and
// as it was: an edit elsewhere asks the core nothing, however long the faulty line.
function keptHint(value, transaction) {
  if (value.line < 0) return null;
  if (!transaction.docChanged) return value;
  const old = transaction.startState.doc.line(value.line + 1);
  if (transaction.changes.touchesRange(old.from, old.to)) return null;
  const from = transaction.changes.mapPos(old.from);
  if (transaction.state.doc.lineAt(from).number !== value.line + 1) return null;
  return { ...value, doc: transaction.state.doc };
}

// The hint on show: { line (zero-based), text, doc }, or none.
function shownHint(core, faultLine, state, kept) {
  const index = state.field(faultLine);
  if (index < 0 || index >= state.doc.lines) return none;
  const cursorIndex = state.doc.lineAt(state.selection.main.head).number - 1;
  if (cursorIndex === index && !state.field(rested)) return none;
  if (kept && kept.line === index) return kept;
  const hint = core.faultHint(state.doc.line(index + 1).text);
  return hint ? { line: index, text: hint.text, doc: state.doc } : none;
}

// The hints for the editor whose remembered faulty line is the state field `faultLine`;
// `onHint(text)` hears each change of the hint on show ('' when there is none), for the page's
// message line.
export function faultHints({ core, faultLine, onHint = () => {} }) {
  const hint = StateField.define({
    create: (state) => shownHint(core, faultLine, state, null),
    update: (value, transaction) =>
      shownHint(core, faultLine, transaction.state, keptHint(value, transaction)),
    provide: (field) => EditorView.decorations.from(field, (value) => {
      if (value.line < 0) return Decoration.none;
      return Decoration.set([
        Decoration.widget({ widget: new HintWidget(value.text), block: true, side: 1 })
          .range(value.doc.line(value.line + 1).to),
      ]);
    }),
  });

  const pause = ViewPlugin.fromClass(class {
    constructor(view) {
      this.timer = 0;
      this.said = '';
      this.tell(view.state);
    }

    update(update) {
      if (update.docChanged) {
        clearTimeout(this.timer);
        this.timer = setTimeout(() => {
          this.timer = 0;
          update.view.dispatch({ effects: typingRested.of(null) });
        }, kHintPause);
      }
      this.tell(update.state);
    }

    tell(state) {
      const { text } = state.field(hint);
      if (text === this.said) return;
      this.said = text;
      onHint(text);
    }

    destroy() {
      clearTimeout(this.timer);
    }
  });

  return [rested, hint, pause];
}
