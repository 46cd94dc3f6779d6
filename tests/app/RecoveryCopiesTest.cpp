// Unsaved work survives the window: a recovery copy follows the typing, goes once the work is
// saved or dropped, and comes back after the window died without closing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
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

  QLabel* Label() const { return form_->findChild<QLabel*>(QStringLiteral("CoordinatesLabel")); }

  // A copy of `size` bytes that takes no room on the disk but its head.
  QString LeaveSparseOrphan(const std::string& start, std::uint64_t size) {
    const QString path = LeaveOrphan({});
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(start.data(), static_cast<qint64>(start.size()));
    EXPECT_TRUE(file.resize(static_cast<qint64>(size)));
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

// A copy that cannot be written is said beside the zoom slider, with the reason, at once and
// for as long as it lasts; no box interrupts the typing, and saving still works.
TEST_F(RecoveryCopyTest, AFullDiskForTheCopyIsSaidButDisturbsNeitherTypingNorSaving) {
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
    Settle();
    EXPECT_TRUE(
        Label()->text().contains(QStringLiteral("Копия для восстановления не записывается")))
        << Label()->text().toStdString();
    EXPECT_TRUE(dialogs_->calls.empty()) << "a box would interrupt the typing at every pause";
    // Still failing: still said.
    State().KeepRecoveryCopyNow();
    Settle();
    EXPECT_TRUE(Label()->text().contains(QStringLiteral("Копия для восстановления")));
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("Линия 1, 1, 2, 2 // дальше"));
    ASSERT_TRUE(form_->FileSaveActionExecute(nullptr));
    EXPECT_EQ(ReadFile(saved), script);
  }
  // The next change tries again, with room on the disk now, and the label says no more.
  Type(QStringLiteral("!"));
  State().KeepRecoveryCopyNow();
  EXPECT_EQ(Copies().size(), 1);
  Settle();
  EXPECT_FALSE(Label()->text().contains(QStringLiteral("Копия для восстановления")));
}

// Folders the copy cannot go into at all: each is said with its reason.
TEST_F(RecoveryCopyTest, AFolderThatIsAFileIsSaid) {
  const QString file = WriteFile("not-a-folder", "x");
  for (const QString& folder : {file, file + QStringLiteral("/recovery")}) {
    SCOPED_TRACE(folder.toStdString());
    State().KeepRecoveryCopiesIn(folder);
    Type(QStringLiteral("// несохранённое"));
    State().KeepRecoveryCopyNow();
    Settle();
    EXPECT_TRUE(
        Label()->text().contains(QStringLiteral("Копия для восстановления не записывается")))
        << Label()->text().toStdString();
  }
  EXPECT_EQ(ReadFile(file), "x");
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
      QStringLiteral("Найден несохранённый текст документа «%1» от %2 (%3 байт). Восстановить?")
          .arg(QDir::toNativeSeparators(path),
               QDateTime::fromMSecsSinceEpoch(copy.saved_ms)
                   .toString(QStringLiteral("dd.MM.yyyy HH:mm")),
               QString::number(copy.text.size())));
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

// Да when the window's own copy cannot be written: the old copy, the only one, stays for the
// next start, and the label says why.
TEST_F(RecoveryCopyTest, YesKeepsTheOldCopyUntilTheNewOneIsOnTheDisk) {
  const RecoveryCopy copy{
      .file_name = "", .saved_ms = 1000, .on_disk = std::nullopt, .text = std::string(4000, '/')};
  const QString orphan = LeaveOrphan(copy);
  dialogs_->recover.push_back(RecoveryAnswer::Restore);
  {
    DiskFullAt full(100);
    form_->OfferRecoveredDocuments();
  }
  Settle();
  EXPECT_EQ(Memo()->toPlainText().toStdString(), copy.text);
  ASSERT_TRUE(QFile::exists(orphan)) << "the only copy is gone";
  EXPECT_EQ(DecodeRecoveryCopy(ReadFile(orphan).toStdString())->text, copy.text);
  EXPECT_TRUE(Label()->text().contains(QStringLiteral("Копия для восстановления не записывается")));
}

// A start with copies of gigabytes (sparse files): damaged ones, whose size is not the one their
// head gives, are not offered and get no lock; a whole one too large for the editor is offered
// with its size, and Да refuses it with a message and leaves it, and the editor, as they were.
TEST_F(RecoveryCopyTest, HugeCopiesAreOfferedWithTheirSizeAndRefused) {
  constexpr std::uint64_t kHuge = std::uint64_t{5} << 29;  // 2.5 GiB
  const std::string short_text =
      EncodeRecoveryCopy({.file_name = "", .saved_ms = 3000, .on_disk = std::nullopt, .text = "x"});
  std::string huge_head = short_text.substr(0, short_text.find('\n') + 1);
  huge_head.replace(huge_head.find(" 0 1 "), 5, " 0 " + std::to_string(kHuge) + " ");
  const QString huge = LeaveSparseOrphan(huge_head, huge_head.size() + kHuge);
  const QString damaged = LeaveSparseOrphan(short_text, kHuge);
  const QString garbage = LeaveSparseOrphan("konturin-recovery-copy 1 ?\n", kHuge);
  SetScript(QStringLiteral("// моё"));
  dialogs_->recover.push_back(RecoveryAnswer::Restore);
  form_->OfferRecoveredDocuments();
  Settle();
  ASSERT_EQ(dialogs_->calls.size(), 2u);
  EXPECT_TRUE(dialogs_->calls[0].text.contains(QStringLiteral("(2,5 ГБ)")))
      << dialogs_->calls[0].text.toStdString();
  EXPECT_EQ(dialogs_->calls[1].kind, ScriptedDialogs::Call::Error);
  EXPECT_TRUE(dialogs_->calls[1].text.startsWith(QStringLiteral("Текст не восстановлен")))
      << dialogs_->calls[1].text.toStdString();
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("// моё"));
  for (const QString& path : {huge, damaged, garbage}) EXPECT_TRUE(QFile::exists(path));
  QStringList locks = QDir(folder_).entryList({QStringLiteral("*.lock")}, QDir::Files);
  locks.removeAll(QFileInfo(huge).completeBaseName() + QStringLiteral(".lock"));
  EXPECT_EQ(locks, QStringList{}) << "a lock beside a damaged copy";
}

}  // namespace
