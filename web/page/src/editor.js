// The script editor: line numbers, the interpreter's colouring, completion from its tables,
// and the mark of the line the drawing stopped at.
import { acceptCompletion, autocompletion, completionKeymap } from '@codemirror/autocomplete';
import { defaultKeymap, history, historyKeymap, insertTab, isolateHistory } from '@codemirror/commands';
import { EditorSelection, EditorState, StateEffect, StateField, RangeSet } from '@codemirror/state';
import {
  Decoration,
  EditorView,
  GutterMarker,
  drawSelection,
  gutterLineClass,
  keymap,
  lineNumbers,
} from '@codemirror/view';

import { scriptColouring } from './colouring.js';
import { scriptCompletions } from './completion.js';
import { faultHints } from './faultHint.js';

const setFaultLine = StateEffect.define();

class FaultLineNumber extends GutterMarker {
  constructor() {
    super();
    this.elementClass = 'kt-fault-line';
  }
}
const faultLineNumber = new FaultLineNumber();
const faultLineTint = Decoration.line({ class: 'kt-fault-line' });

// The zero-based number of the remembered faulty line, or -1.
const faultLine = StateField.define({
  create: () => -1,
  update(value, transaction) {
    for (const effect of transaction.effects) {
      if (effect.is(setFaultLine)) value = effect.value;
    }
    return value;
  },
});

function lineStart(state, index) {
  return index >= 0 && index < state.doc.lines ? state.doc.line(index + 1).from : -1;
}

const faultDecorations = EditorView.decorations.compute([faultLine], (state) => {
  const at = lineStart(state, state.field(faultLine));
  return at < 0 ? Decoration.none : Decoration.set([faultLineTint.range(at)]);
});

const faultGutter = gutterLineClass.compute([faultLine], (state) => {
  const at = lineStart(state, state.field(faultLine));
  return at < 0 ? RangeSet.empty : RangeSet.of([faultLineNumber.range(at)]);
});

// The line of the main cursor, counted from 1.
function cursorLine(state) {
  return state.doc.lineAt(state.selection.main.head).number;
}

// `onChange(changes)` after each edit, with its change set; `onRedraw()` for Ctrl+Enter;
// `onCursorLine(line)` when the cursor comes to another line (counted from 1), after the edit
// that took it there; `onHint(text)` when the faulty line's hint on show changes ('' for none).
export function createEditor({ parent, core, text, onChange, onRedraw, onCursorLine = () => {},
                               onHint = () => {} }) {
  let lastLine = 0;
  const view = new EditorView({
    parent,
    state: EditorState.create({
      doc: text,
      extensions: [
        lineNumbers(),
        history(),
        drawSelection(),
        faultLine,
        faultDecorations,
        faultGutter,
        faultHints({ core, faultLine, onHint }),
        scriptColouring(core),
        autocompletion({
          override: [scriptCompletions(core)],
          icons: false,
          defaultKeymap: false,
          // The desktop editor takes Enter as soon as the list shows.
          interactionDelay: 0,
        }),
        keymap.of([
          { key: 'Mod-Enter', run: () => (onRedraw(), true) },
          // Tab takes the chosen word while the list shows, and types a tab otherwise; Escape
          // and then Tab leave the editor (the editor's own way out, told by #editor-keys).
          { key: 'Tab', run: (view) => acceptCompletion(view) || insertTab(view) },
          ...completionKeymap,
          ...historyKeymap,
          ...defaultKeymap,
        ]),
        EditorView.updateListener.of((update) => {
          if (update.docChanged) onChange(update.changes);
          const line = cursorLine(update.state);
          if (line !== lastLine) {
            lastLine = line;
            onCursorLine(line);
          }
        }),
        EditorView.contentAttributes.of({ spellcheck: 'false', 'aria-label': 'Скрипт',
                                          'aria-describedby': 'editor-keys' }),
      ],
    }),
  });
  lastLine = cursorLine(view.state);
  return {
    view,
    text: () => view.state.doc.toString(),
    setText(newText) {
      view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: newText } });
    },
    setFaultLine(index) {
      if (view.state.field(faultLine) !== index) view.dispatch({ effects: setFaultLine.of(index) });
    },
    // An edit of its own: one undo takes back exactly the insertion, not the typing before it.
    insertAtCursor(insert) {
      view.dispatch({
        ...view.state.replaceSelection(insert),
        annotations: isolateHistory.of('full'),
        userEvent: 'input.coordinates',
      });
      view.focus();
    },
    focus: () => view.focus(),
    cursorLine: () => cursorLine(view.state),
    lineCount: () => view.state.doc.lines,
    // The cursor to the start of a line (counted from 1), in view, and the editor focused.
    moveCursorToLine(number) {
      const at = view.state.doc.line(number).from;
      view.dispatch({ selection: EditorSelection.cursor(at), scrollIntoView: true,
                      userEvent: 'select' });
      view.focus();
    },
  };
}
