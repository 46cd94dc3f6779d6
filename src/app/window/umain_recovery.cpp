// The document's safety nets: recovery copies of unsaved work, offered back after a crash, and
// no silent overwrite of a file that someone else has changed.
#include <QDateTime>
#include <QPlainTextEdit>

#include "app/editor/EditorLines.h"
#include "app/recovery/RecoveryKeeper.h"
#include "app/window/UserDialogs.h"
#include "app/window/umain.h"

using konturin::app::DocumentToKeep;
using konturin::app::RecoveryAnswer;
using konturin::app::RecoveryKeeper;
using konturin::document::DiskChange;
using konturin::document::RecoveryFolder;

namespace {

QString RecoveryQuestion(const konturin::document::RecoveryCopy& copy) {
  const QString name = copy.file_name.empty() ? QStringLiteral("Новый документ")
                                              : QString::fromStdString(copy.file_name);
  const QString when =
      QDateTime::fromMSecsSinceEpoch(copy.saved_ms).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
  return QStringLiteral("Найден несохранённый текст документа «%1» от %2. Восстановить?")
      .arg(name, when);
}

}  // namespace

void TForm1::KeepRecoveryCopies(const QString& folder) {
  recovery_.reset();
  recovery_ = std::make_unique<RecoveryKeeper>(
      folder,
      [this]() -> std::optional<DocumentToKeep> {
        if (!MemoChanged) return std::nullopt;
        return DocumentToKeep{lines_->Blocks(), FileName, disk_stamp_};
      },
      nullptr);
}

void TForm1::OfferRecoveredDocuments() {
  for (RecoveryFolder::Orphan& orphan : recovery_->Folder().ClaimOrphans()) {
    const RecoveryAnswer answer = dialogs_->AskRecovery(this, RecoveryQuestion(orphan.copy));
    if (answer == RecoveryAnswer::Delete) RecoveryFolder::Discard(orphan);
    // A kept copy's claim ends with this call, so the next start offers it again.
    if (answer != RecoveryAnswer::Restore) continue;
    Memo1->setPlainText(QString::fromStdString(orphan.copy.text));
    disk_stamp_ = orphan.copy.on_disk;
    ShowDocument(QString::fromStdString(orphan.copy.file_name), true);
    // The work is this window's to keep now; the old copy goes only once the new one is on disk.
    recovery_->KeepNow();
    recovery_->Wait();
    RecoveryFolder::Discard(orphan);
    // The window holds one document: any other copies are offered at the next start.
    return;
  }
}

bool TForm1::MayOverwrite(const QString& path) {
  if (!disk_stamp_ || AbsoluteName(path) != FileName) return true;
  if (konturin::document::CompareWithDisk(path, *disk_stamp_) != DiskChange::kChanged) {
    return true;
  }
  return dialogs_->AskYesNo(
      this, QStringLiteral("Файл «%1» изменён другой программой. Перезаписать?").arg(FileName));
}
