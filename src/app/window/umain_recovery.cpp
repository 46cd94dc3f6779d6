// The document's safety nets: recovery copies of unsaved work, offered back after a crash, and
// no silent overwrite of a file that someone else has changed.
#include <QDateTime>
#include <QLocale>
#include <QPlainTextEdit>
#include <cstdint>
#include <iterator>

#include "app/editor/EditorLines.h"
#include "app/recovery/RecoveryKeeper.h"
#include "app/window/UserDialogs.h"
#include "app/window/umain.h"
#include "document/ScriptFile.h"

using konturin::app::DocumentToKeep;
using konturin::app::RecoveryAnswer;
using konturin::app::RecoveryKeeper;
using konturin::document::DiskChange;
using konturin::document::RecoveryFolder;

namespace {

// "2,5 ГБ": how much the copy holds, so that a person knows what Да would open.
QString SizeText(std::uint64_t bytes) {
  const QLocale russian(QLocale::Russian);
  if (bytes < 1024) return QStringLiteral("%1 байт").arg(bytes);
  const char* units[] = {"КБ", "МБ", "ГБ", "ТБ"};
  double size = static_cast<double>(bytes) / 1024;
  std::size_t unit = 0;
  while (size >= 1024 && unit + 1 < std::size(units)) {
    size /= 1024;
    ++unit;
  }
  return russian.toString(size, 'f', 1) + QLatin1Char(' ') + QString::fromUtf8(units[unit]);
}

QString RecoveryQuestion(const konturin::document::RecoveryHead& head) {
  const QString name = head.file_name.empty() ? QStringLiteral("Новый документ")
                                              : QString::fromStdString(head.file_name);
  const QString when =
      QDateTime::fromMSecsSinceEpoch(head.saved_ms).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
  return QStringLiteral("Найден несохранённый текст документа «%1» от %2 (%3). Восстановить?")
      .arg(name, when, SizeText(head.text_size));
}

// Said when Да cannot be done; the copy stays, and is offered again at the next start.
QString NotRestoredText(const QString& why) {
  return QStringLiteral("Текст не восстановлен: %1. Копия оставлена на месте.").arg(why);
}

}  // namespace

void TForm1::KeepRecoveryCopies(const QString& folder) {
  recovery_.reset();
  recovery_failure_.reset();
  recovery_ = std::make_unique<RecoveryKeeper>(
      folder,
      [this]() -> std::optional<DocumentToKeep> {
        if (!MemoChanged) return std::nullopt;
        return DocumentToKeep{lines_->Blocks(), FileName, disk_stamp_};
      },
      [this](const std::optional<QString>& failure) {
        if (failure == recovery_failure_) return;
        recovery_failure_ = failure;
        ShowCoordinates();
      },
      nullptr);
}

// The text of a copy the editor can hold, or nothing, with the reason said in a box.
std::optional<konturin::document::RecoveryCopy> TForm1::LoadRecoveredDocument(
    const RecoveryFolder::Orphan& orphan) {
  if (orphan.head.text_size >
      static_cast<std::uint64_t>(konturin::document::kEditorScript.largest)) {
    ShowError(NotRestoredText(
        QStringLiteral("он занимает %1, а редактор вмещает не больше %2")
            .arg(SizeText(orphan.head.text_size),
                 SizeText(static_cast<std::uint64_t>(konturin::document::kEditorScript.largest)))));
    return std::nullopt;
  }
  QString why;
  std::optional<konturin::document::RecoveryCopy> copy =
      RecoveryFolder::Load(orphan, konturin::document::kEditorScript.largest, &why);
  if (!copy) ShowError(NotRestoredText(why));
  return copy;
}

void TForm1::OfferRecoveredDocuments() {
  for (RecoveryFolder::Orphan& orphan : recovery_->Folder().ClaimOrphans()) {
    const RecoveryAnswer answer = dialogs_->AskRecovery(this, RecoveryQuestion(orphan.head));
    if (answer == RecoveryAnswer::Delete) RecoveryFolder::Discard(orphan);
    // A kept copy's claim ends with this call, so the next start offers it again.
    if (answer != RecoveryAnswer::Restore) continue;
    const std::optional<konturin::document::RecoveryCopy> copy = LoadRecoveredDocument(orphan);
    if (!copy) continue;
    Memo1->setPlainText(QString::fromStdString(copy->text));
    disk_stamp_ = copy->on_disk;
    ShowDocument(QString::fromStdString(copy->file_name), true);
    // The work is this window's to keep now; the old copy goes only once the new one is on disk.
    // When it cannot be written, the old one stays for the next start, and the label says why.
    recovery_->KeepNow();
    recovery_->Wait();
    if (!recovery_->LastFailure()) RecoveryFolder::Discard(orphan);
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
