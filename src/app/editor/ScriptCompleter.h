#pragma once

#include <QObject>

class QCompleter;
class QKeyEvent;
class QPlainTextEdit;
class QStringListModel;

namespace konturin::app {

// Offers keywords and colour words in a popup while the user types (see CompletionWords.h).
// Tab or Enter puts the chosen word in place of the typed letters as one undoable edit, Escape
// closes the popup, typing on narrows it and it closes when nothing matches. Keys go to the
// editor as always; the text changes only when a word is accepted.
class ScriptCompleter final : public QObject {
  Q_OBJECT

 public:
  // Belongs to the editor.
  explicit ScriptCompleter(QPlainTextEdit* editor);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool OnEditorKey(QKeyEvent* key);
  bool OnPopupKey(QKeyEvent* key);
  // Lets the editor have the key as if nobody had looked at it, then offers what fits.
  void Deliver(QKeyEvent* key);
  bool Open() const;
  void Offer();
  void Accept(const QString& word);
  void AcceptCurrent();
  void Close();

  QPlainTextEdit* editor_;
  QCompleter* completer_;
  QStringListModel* words_;
  bool delivering_ = false;
};

}  // namespace konturin::app
