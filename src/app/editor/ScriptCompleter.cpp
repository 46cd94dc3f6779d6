/*
 * Filters the key presses of the editor and of the completer's popup. Apart from the popup's
 * navigation keys they meet in OnEditorKey, which either uses a key on the open popup or sends it
 * on to the editor and then makes a new offer. The typed letters are not remembered: each offer
 * and each acceptance reads them from the block at the cursor. delivering_ marks a key on its way
 * to the editor, so that the filter lets it pass and the cursor signal makes no offer of its own.
 */
#include "app/editor/ScriptCompleter.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>
#include <QTextCursor>

#include "app/editor/CompletionWords.h"

namespace konturin::app {
namespace {

// The keypad's Enter carries KeypadModifier, which is masked out; with Shift, Ctrl or Alt held the
// key does not accept.
bool IsAcceptKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (modifiers != Qt::NoModifier) return false;
  return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// The keys that move through the popup's list.
bool IsNavigationKey(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    default:
      return false;
  }
}

// Decides whether a key may open the popup. Keys without text, digits and control characters do
// not.
bool TypesLetters(const QKeyEvent& key) {
  const QString text = key.text();
  if (text.isEmpty()) return false;
  for (const QChar c : text) {
    if (!c.isLetter()) return false;
  }
  return true;
}

// Where the offer's letters begin in the document, after what the cursor stands behind.
struct CursorOffer {
  int prefix_start = 0;
  CompletionOffer offer;
};

// A selection yields an empty offer, which closes the popup. Otherwise the offset in the block
// becomes a document position: a block at 40 with letters from 3 gives 43.
CursorOffer OfferAtCursor(const QTextCursor& cursor) {
  if (cursor.hasSelection()) return {};
  const QTextBlock block = cursor.block();
  CompletionOffer offer = OfferAt(block.text(), cursor.positionInBlock());
  return {block.position() + offer.prefix_start, std::move(offer)};
}

}  // namespace

ScriptCompleter::ScriptCompleter(QPlainTextEdit* editor)
    : QObject(editor),
      editor_(editor),
      completer_(new QCompleter(this)),
      words_(new QStringListModel(this)) {
  completer_->setModel(words_);
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer_->setWidget(editor);
  // Keys reach the popup while it is shown; this filter, installed after the completer's own,
  // sees them first.
  completer_->popup()->installEventFilter(this);
  editor->installEventFilter(this);
  connect(completer_, qOverload<const QString&>(&QCompleter::activated), this,
          &ScriptCompleter::Accept);
  // A click elsewhere in the line, or an edit from a menu, leaves the typed letters behind.
  connect(editor, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    // During a delivery the cursor moves as well, but Deliver makes the offer itself once the key
    // is done.
    if (Open() && !delivering_) Offer();
  });
}

bool ScriptCompleter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (watched == editor_) return OnEditorKey(key);
  if (watched == completer_->popup()) return OnPopupKey(key);
  return false;
}

bool ScriptCompleter::OnEditorKey(QKeyEvent* key) {
  // This is the key Deliver has just sent; returning false lets it reach the editor instead of
  // being delivered again.
  if (delivering_) return false;
  if (!Open()) {
    if (!TypesLetters(*key)) return false;
    Deliver(key);
    return true;
  }
  if (IsAcceptKey(*key)) {
    AcceptCurrent();
  } else if (key->key() == Qt::Key_Escape) {
    Close();
  } else if (IsNavigationKey(*key)) {
    QCoreApplication::sendEvent(completer_->popup(), key);
  } else {
    Deliver(key);
  }
  return true;
}

bool ScriptCompleter::OnPopupKey(QKeyEvent* key) {
  if (IsNavigationKey(*key)) return false;
  // OnEditorKey declines a key when the popup has closed and the key types no letters; the editor
  // then gets it directly. Returning true keeps the completer from handling it a second time.
  if (!OnEditorKey(key)) QCoreApplication::sendEvent(editor_, key);
  return true;
}

void ScriptCompleter::Deliver(QKeyEvent* key) {
  delivering_ = true;
  // sendEvent returns only after the editor has handled the key, so Offer reads the changed text
  // and cursor.
  QCoreApplication::sendEvent(editor_, key);
  delivering_ = false;
  Offer();
}

bool ScriptCompleter::Open() const { return completer_->popup()->isVisible(); }

void ScriptCompleter::Offer() {
  const CursorOffer at = OfferAtCursor(editor_->textCursor());
  if (at.offer.words.isEmpty()) {
    Close();
    return;
  }
  words_->setStringList(at.offer.words);
  QAbstractItemView* popup = completer_->popup();
  // The editor's cursor rectangle is in its viewport, the completer places the popup in the
  // editor.
  QRect under_cursor = editor_->cursorRect().translated(editor_->viewport()->pos());
  under_cursor.setWidth(popup->sizeHintForColumn(0) +
                        popup->verticalScrollBar()->sizeHint().width());
  completer_->complete(under_cursor);
  // The first word is preselected, so Tab or Enter works without an arrow key.
  popup->setCurrentIndex(completer_->completionModel()->index(0, 0));
}

void ScriptCompleter::AcceptCurrent() {
  const QModelIndex current = completer_->popup()->currentIndex();
  const QModelIndex chosen =
      current.isValid() ? current : completer_->completionModel()->index(0, 0);
  Accept(chosen.data().toString());
}

void ScriptCompleter::Accept(const QString& word) {
  // Hidden before the edit, since the cursor movement below would otherwise make a new offer.
  Close();
  QTextCursor cursor = editor_->textCursor();
  const CursorOffer at = OfferAtCursor(cursor);
  // The offer is worked out afresh, and a word that no longer fits the text at the cursor is
  // dropped.
  if (!at.offer.words.contains(word)) return;
  cursor.beginEditBlock();
  // The anchor stays at the cursor while the position moves back, which selects the typed letters:
  // with the cursor at 46 and the prefix at 43, insertText replaces 43 to 46.
  cursor.setPosition(at.prefix_start, QTextCursor::KeepAnchor);
  cursor.insertText(word);
  cursor.endEditBlock();
  editor_->setTextCursor(cursor);
}

void ScriptCompleter::Close() { completer_->popup()->hide(); }

}  // namespace konturin::app
