// Unsaved work survives the window: a recovery copy follows the typing, goes once the work is
// saved or dropped, and comes back after the window died without closing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QUuid>

#include "MainWindowFixture.h"
#include "app/recovery/RecoveryKeeper.h"
#include "document/RecoveryCopy.h"
#include "document/RecoveryFolder.h"
#include "support/DiskFull.h"

namespace {

using konturin::app::Answer;
using konturin::app::RecoveryAnswer;
using konturin::app::RecoveryKeeper;
using konturin::document::DecodeRecoveryCopy;
using konturin::document::EncodeRecoveryCopy;
using konturin::document::RecoveryCopy;
using konturin::document::RecoveryFolder;
using konturin::testing::DiskFullAt;

class RecoveryCopyTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    folder_ = TempPath("recovery");
    State().KeepRecoveryCopiesIn(folder_);
  }

  QStringList Copies() const {
    return QDir(folder_).entryList({QStringLiteral("*.copy")}, QDir::Files);
  }

  std::optional<RecoveryCopy> OnlyCopy() const {
    const QStringList copies = Copies();
    if (copies.size() != 1) return std::nullopt;
    const QByteArray bytes = ReadFile(QDir(folder_).filePath(copies.front()));
    return DecodeRecoveryCopy(bytes.toStdString());
  }

  // Types as a person does: the change handler runs for every character.
  void Type(const QString& text) {
    for (const QChar character : text) Memo()->insertPlainText(QString(character));
  }

  // A copy left by a window that is no longer running: nobody holds its lock.
  QString LeaveOrphan(const RecoveryCopy& copy) {
    QDir().mkpath(folder_);
    const QString path =
        QDir(folder_).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + ".copy");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string bytes = EncodeRecoveryCopy(copy);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }

  QString folder_;
};

TEST_F(RecoveryCopyTest, ACopyFollowsThePauseInTyping) {
  Type(QStringLiteral("Линия 1, 2, 3, 4"));
  Type(QStringLiteral("\n"));
  Type(QStringLiteral("Эллипс"));
  EXPECT_TRUE(Copies().isEmpty()) << "a copy while the typing goes on";
  // The pause, and room for a busy machine to write.
  const bool came = QTest::qWaitFor([&] { return !Copies().isEmpty(); },
                                    static_cast<int>(RecoveryKeeper::kPause.count()) + 5000);
  ASSERT_TRUE(came);
  State().WaitForRecoveryWriter();
  const std::optional<RecoveryCopy> copy = OnlyCopy();
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(QString::fromStdString(copy->text), Memo()->toPlainText());
  EXPECT_EQ(copy->text, "Линия 1, 2, 3, 4\nЭллипс");
  EXPECT_TRUE(copy->file_name.empty());
}

TEST_F(RecoveryCopyTest, TheCopyGoesWhenTheWorkIsSavedReplacedOrDropped) {
  const QString other = WriteFile("other.txt", "Линия 5, 5, 6, 6\r\n");
  const struct {
    const char* how;
    std::function<void()> act;
  } endings[] = {
      {"Save",
       [&] {
         dialogs_->save_names.push_back(TempPath("saved.txt"));
         form_->FileSaveActionExecute(nullptr);
       }},
      {"New",
       [&] {
         dialogs_->yes_no.push_back(true);
         form_->NewDocActionExecute(nullptr);
       }},
      {"Open",
       [&] {
         dialogs_->yes_no_cancel.push_back(Answer::No);
         dialogs_->open_names.push_back(other);
         form_->FileOpenActionExecute(nullptr);
       }},
      {"closing with No",
       [&] {
         dialogs_->yes_no_cancel.push_back(Answer::No);
         form_->close();
       }},
  };
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.how);
    form_->show();
    Type(QStringLiteral("// несохранённое"));
    State().KeepRecoveryCopyNow();
    ASSERT_EQ(Copies().size(), 1);
    ending.act();
    Settle();
    State().WaitForRecoveryWriter();
    EXPECT_TRUE(Copies().isEmpty());
  }
}

TEST_F(RecoveryCopyTest, AFullDiskForTheCopyDisturbsNeitherTypingNorSaving) {
  const QString saved = TempPath("saved.txt");
  dialogs_->save_names.push_back(saved);
  Type(QStringLiteral("Линия 1, 1, 2, 2"));
  ASSERT_TRUE(form_->FileSaveActionExecute(nullptr));
  dialogs_->calls.clear();
  {
    // Room for the script, not for the copy, which also holds the file's name and more.
    const QByteArray script = "Линия 1, 1, 2, 2 // дальше\r\n";
    DiskFullAt full(static_cast<rlim_t>(script.size()) + 4);
    Type(QStringLiteral(" // дальше"));
    State().KeepRecoveryCopyNow();
    EXPECT_TRUE(Copies().isEmpty());
    EXPECT_TRUE(dialogs_->calls.empty()) << "a failed copy is not the user's business";
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("Линия 1, 1, 2, 2 // дальше"));
    ASSERT_TRUE(form_->FileSaveActionExecute(nullptr));
    EXPECT_EQ(ReadFile(saved), script);
  }
  // The next change tries again, with room on the disk now.
  Type(QStringLiteral("!"));
  State().KeepRecoveryCopyNow();
  EXPECT_EQ(Copies().size(), 1);
}

TEST_F(RecoveryCopyTest, YesPutsTheWorkBackAsItWas) {
  const QString path = WriteFile("рисунок.txt", "Линия 1, 1, 2, 2\r\n");
  RecoveryCopy copy{.file_name = QDir::toNativeSeparators(path).toStdString(),
                    .saved_ms = 1'765'890'000'000,
                    .on_disk = std::nullopt,
                    .text = "Линия 1, 1, 2, 2\nЭллипс 5, 5, 20, 20\n"};
  const QString orphan = LeaveOrphan(copy);
  dialogs_->recover.push_back(RecoveryAnswer::Restore);
  form_->OfferRecoveredDocuments();
  Settle();

  ASSERT_EQ(dialogs_->calls.size(), 1u);
  EXPECT_EQ(
      dialogs_->calls[0].text,
      QStringLiteral("Найден несохранённый текст документа «%1» от %2. Восстановить?")
          .arg(QDir::toNativeSeparators(path), QDateTime::fromMSecsSinceEpoch(copy.saved_ms)
                                                   .toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
  EXPECT_EQ(Memo()->toPlainText().toStdString(), copy.text);
  EXPECT_EQ(State().FileName(), QDir::toNativeSeparators(path));
  EXPECT_EQ(form_->windowTitle(), QDir::toNativeSeparators(path) + " - Контурин");
  EXPECT_TRUE(State().MemoChanged());
  // The window keeps the work now, under a copy of its own.
  EXPECT_FALSE(QFile::exists(orphan));
  const std::optional<RecoveryCopy> kept = OnlyCopy();
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->text, copy.text);

  // Save goes to the document's own file, without a dialog.
  ASSERT_TRUE(form_->FileSaveActionExecute(nullptr));
  EXPECT_EQ(ReadFile(path), "Линия 1, 1, 2, 2\r\nЭллипс 5, 5, 20, 20\r\n");
}

TEST_F(RecoveryCopyTest, NoDropsTheCopyAndTheNewestIsAskedFirst) {
  const QString older =
      LeaveOrphan({.file_name = "", .saved_ms = 1000, .on_disk = std::nullopt, .text = "старый"});
  const QString newer =
      LeaveOrphan({.file_name = "", .saved_ms = 2000, .on_disk = std::nullopt, .text = "новый"});
  // A copy of a window that still runs is not offered at all.
  RecoveryFolder running(folder_);
  ASSERT_TRUE(
      running.Write({.file_name = "", .saved_ms = 3000, .on_disk = std::nullopt, .text = "чужой"}));
  // Nor a damaged one, which stays for a person to look at.
  const QString damaged = TempPath("recovery/damaged.copy");
  QFile damaged_file(damaged);
  ASSERT_TRUE(damaged_file.open(QIODevice::WriteOnly));
  damaged_file.write("konturin-recovery-copy 1 1 0");
  damaged_file.close();

  dialogs_->recover = {RecoveryAnswer::Delete, RecoveryAnswer::Delete};
  form_->OfferRecoveredDocuments();
  Settle();
  ASSERT_EQ(dialogs_->calls.size(), 2u);
  const QString untitled = QStringLiteral("«Новый документ»");
  EXPECT_TRUE(dialogs_->calls[0].text.contains(untitled));
  EXPECT_TRUE(dialogs_->calls[0].text.contains(
      QDateTime::fromMSecsSinceEpoch(2000).toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
  EXPECT_FALSE(QFile::exists(older));
  EXPECT_FALSE(QFile::exists(newer));
  EXPECT_TRUE(QFile::exists(running.OwnCopyPath()));
  EXPECT_TRUE(QFile::exists(damaged));
  EXPECT_TRUE(Memo()->toPlainText().isEmpty());
  EXPECT_FALSE(State().MemoChanged());
}

TEST_F(RecoveryCopyTest, AKeptCopyStaysAndIsOfferedAgainAtTheNextStart) {
  const QString older = LeaveOrphan(
      {.file_name = "", .saved_ms = 1000, .on_disk = std::nullopt, .text = "// старый"});
  const QString newer =
      LeaveOrphan({.file_name = "", .saved_ms = 2000, .on_disk = std::nullopt, .text = "// новый"});
  // Escape at the newer copy, then No at the older: the questions go on after a kept copy.
  dialogs_->recover = {RecoveryAnswer::Keep, RecoveryAnswer::Delete};
  form_->OfferRecoveredDocuments();
  Settle();
  EXPECT_EQ(dialogs_->calls.size(), 2u);
  EXPECT_TRUE(QFile::exists(newer));
  EXPECT_FALSE(QFile::exists(older));
  EXPECT_TRUE(Memo()->toPlainText().isEmpty());

  dialogs_->calls.clear();
  dialogs_->recover = {RecoveryAnswer::Restore};
  form_->OfferRecoveredDocuments();
  Settle();
  ASSERT_EQ(dialogs_->calls.size(), 1u);
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("// новый"));
  EXPECT_FALSE(QFile::exists(newer));
}

}  // namespace
