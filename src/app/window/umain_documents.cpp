// The script as a document: new, open, save, save as, the modified flag and the close question.
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSlider>
#include <QStringDecoder>
#include <string_view>
#include <vector>

#include "app/editor/EditorLines.h"
#include "app/recovery/RecoveryKeeper.h"
#include "app/surface/PaintBox.h"
#include "app/window/FileMessages.h"
#include "app/window/umain.h"
#include "document/ScriptFile.h"
#include "document/ScriptFormat.h"

using konturin::app::Answer;
using konturin::app::ReadFailedText;
using konturin::app::WriteFailedText;

namespace {

// The editor text whose line list is `lines`: each line followed by a break, as appending
// them one by one would leave it, so that an empty last line survives.
// `clean` tells whether every byte was valid UTF-8, so that the text holds the lines' bytes
// exactly.
QString EditorText(const std::vector<std::string_view>& lines, bool& clean) {
  std::size_t size = 0;
  for (const std::string_view line : lines) size += line.size() + 1;
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(size));
  for (const std::string_view line : lines) {
    bytes.append(line.data(), static_cast<qsizetype>(line.size()));
    bytes.append('\n');
  }
  // A byte-order mark is part of the first line, not a signature to strip.
  QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  QString text = decode(bytes);
  clean = !decode.hasError();
  return text;
}

}  // namespace

void TForm1::Memo1Change(QObject* /*Sender*/) {
  MemoChanged = true;
  ForgetErrorLine();
  recovery_->Changed();
  // In step mode the picture follows the text as it follows the cursor.
  StepToCursor();
}

void TForm1::NewDocActionExecute(QObject* /*Sender*/) {
  if (!dialogs_->AskYesNo(this, QStringLiteral("Вы действительно хотите очистить все данные?"))) {
    return;
  }
  // Clearing an empty editor is no change: an untouched document stays unchanged.
  if (!Memo1->document()->isEmpty()) Memo1->clear();
  PaintBox1->repaint();
  FileName.clear();
  disk_stamp_.reset();
  UpdateCaption();
  ForgetErrorLine();
  recovery_->Drop();
}

void TForm1::FileOpenActionExecute(QObject* Sender) {
  if (!SaveChangesIfWanted(Sender)) return;
  const std::optional<QString> chosen = dialogs_->GetOpenFileName();
  if (chosen) OpenDocument(*chosen);
}

void TForm1::OpenDroppedFile(const QString& path) {
  if (SaveChangesIfWanted(this)) OpenDocument(path);
}

void TForm1::OpenDocument(const QString& path) {
  if (!LoadFromFile(path)) {
    ShowError(ReadFailedText(path));
    return;
  }
  ShowDocument(AbsoluteName(path), false);
  recovery_->Drop();
}

void TForm1::ShowDocument(const QString& name, bool changed) {
  FileName = name;
  UpdateCaption();
  MemoChanged = changed;
  if (TrackBar1->value() == TrackBar1->minimum()) PaintBox1->repaint();
  TrackBar1->setValue(TrackBar1->minimum());
  // After the repaint: a fault it met is reported, but not remembered.
  ForgetErrorLine();
}

bool TForm1::FileSaveActionExecute(QObject* Sender) {
  if (FileName.isEmpty()) return FileSaveAsActionExecute(Sender);
  if (!MayOverwrite(FileName)) return false;
  if (!SaveToFile(FileName)) {
    ShowError(WriteFailedText(FileName));
    return false;
  }
  MemoChanged = false;
  recovery_->Drop();
  return true;
}

bool TForm1::FileSaveAsActionExecute(QObject* /*Sender*/) {
  const std::optional<QString> chosen = dialogs_->GetSaveFileName();
  if (!chosen) return false;
  if (!MayOverwrite(*chosen)) return false;
  if (!SaveToFile(*chosen)) {
    ShowError(WriteFailedText(*chosen));
    return false;
  }
  FileName = AbsoluteName(*chosen);
  UpdateCaption();
  MemoChanged = false;
  recovery_->Drop();
  return true;
}

bool TForm1::LoadFromFile(const QString& TheFileName) {
  // The whole file is read before the editor is touched: a failed read changes nothing.
  QByteArray bytes;
  konturin::document::FileStamp stamp;
  if (!konturin::document::ReadWholeFile(TheFileName, bytes, nullptr,
                                         konturin::document::kEditorScript, &stamp)) {
    return false;
  }
  disk_stamp_ = stamp;
  const auto lines = konturin::document::SplitScriptLines(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  bool clean = false;
  const QString text = EditorText(lines, clean);
  Memo1->setPlainText(text);
  // The file's lines are the UTF-8 the first pass reads: no need to convert the editor's text
  // back, which on a long script costs more than loading it.
  if (clean) lines_->Adopt(lines, text.size());
  return true;
}

bool TForm1::SaveToFile(const QString& TheFileName) {
  std::vector<std::string_view> lines;
  const int count = lines_->Count();
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) lines.push_back(lines_->Line(i));
  const std::string joined = konturin::document::JoinScriptLines(lines);
  const QByteArrayView bytes(joined.data(), static_cast<qsizetype>(joined.size()));
  if (!konturin::document::WriteWholeFile(TheFileName, bytes)) return false;
  disk_stamp_ = konturin::document::StampOfWritten(TheFileName, bytes);
  return true;
}

void TForm1::FormClose(QObject* Sender, TCloseAction& CloseAction) {
  if (!SaveChangesIfWanted(Sender)) {
    CloseAction = TCloseAction::caNone;
    return;
  }
  // Saved, or the user chose to drop the changes.
  recovery_->Drop();
}

bool TForm1::SaveChangesIfWanted(QObject* Sender) {
  if (!MemoChanged) return true;
  switch (dialogs_->AskYesNoCancel(this, QStringLiteral("Сохранить изменения?"))) {
    case Answer::Yes:
      // A cancelled save dialog keeps the changes as surely as a failed save does.
      return FileSaveActionExecute(Sender);
    case Answer::No:
      return true;
    case Answer::Cancel:
      break;
  }
  return false;
}

QString TForm1::AbsoluteName(const QString& name) const {
  return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(name).absoluteFilePath()));
}
