// "Сохранить рисунок…": the surface as it shows, written to a PNG file through the safe write,
// the same picture konturin-render draws from the script; the document is left alone.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <QThreadPool>

#include "MainWindowFixture.h"
#include "support/DiskFull.h"
#include "support/Unprivileged.h"

namespace {

using konturin::testing::ChildResult;
using konturin::testing::DiskFullAt;
using konturin::testing::RunUnprivileged;

const QString kWriteFailed = QStringLiteral("Не удается записать данные в файл ");
constexpr auto kEveryone = QFileDevice::Permissions(0x7777);

// Colours, a fill and a circle at zoom 3: several kilobytes of PNG, far more than
// kRoomOnDisk.
const char kBusyScript[] =
    "Цвет_закраски ЗЕЛЕНЫЙ\n"
    "Прямоугольник 10, 10, 100, 80\n"
    "Закрасить 50, 50, ЧЕРНЫЙ\n"
    "Цвет_рисования КРАСНЫЙ\n"
    "Окружность 120, 90, 40\n"
    "Цвет_рисования СИНИЙ\n"
    "Линия 0, 140, 180, 0\n"
    "Эллипс 20, 100, 170, 140\n";

constexpr rlim_t kRoomOnDisk = 1000;

QImage Pixels(const QString& path) {
  QImage image(path);
  return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

class SavePictureTest : public MainWindowTest {
 protected:
  void TearDown() override {
    // Folders a test locked must open again for QTemporaryDir to clean up.
    QFile::setPermissions(TempPath("locked"), kEveryone);
    MainWindowTest::TearDown();
  }

  // Runs the command with the dialog answering `path` (nothing: cancelled).
  void SavePicture(const std::optional<QString>& path) {
    dialogs_->picture_names.push_back(path);
    Action("SavePictureAction")->trigger();
    Settle();
  }
};

struct PictureCase {
  const char* name;
  const char* script;
  int zoom;
};

const PictureCase kPictures[] = {
    {"BusyAtZoomThree", kBusyScript, 3},
    {"HouseAtZoomOne",
     "Прямоугольник 100, 200, 300, 350\nЛиния 100, 200, 200, 110\nЛиния к 300, 200\n"
     "Цвет_закраски КРАСНЫЙ\nЗакрасить 200, 180, ЧЕРНЫЙ\nОкружность 200, 270, 30\n",
     1},
    // The surface, and konturin-render, stop at the faulty line.
    {"UpToTheFaultyLine", "Окружность 60, 60, 30\nКруг 1, 2, 3\nЛиния 0, 0, 100, 100\n", 2},
};

TEST_F(SavePictureTest, WritesWhatTheSurfaceShowsAsKonturinRenderDrawsIt) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.name);
    SetScript(QString::fromUtf8(c.script));
    Slider()->setValue(c.zoom);
    Settle();
    const QString path = TempPath(QString::fromLatin1(c.name) + ".png");
    SavePicture(path);
    const QImage saved = Pixels(path);
    ASSERT_FALSE(saved.isNull()) << "no PNG written";
    EXPECT_EQ(saved.size(), Surface()->size());
    EXPECT_EQ(saved, Shown())
        << "the file holds exactly the pixels on screen";
    EXPECT_EQ(saved, Rendered()) << "the file holds konturin-render's picture of the script";
    for (const QString& text : dialogs_->ErrorTexts()) {
      EXPECT_FALSE(text.startsWith(kWriteFailed)) << text.toStdString();
    }
  }
}

// A paint before the picture is taken: a surface that changed since it was last painted is
// written as it is now, not as it was.
TEST_F(SavePictureTest, PaintsBeforeItTakesThePicture) {
  SetScript(QString::fromUtf8(kBusyScript));
  Slider()->setValue(3);
  Settle();
  form_->resize(form_->width() + 60, form_->height() + 40);
  const QString path = TempPath(QStringLiteral("grown.png"));
  SavePicture(path);
  EXPECT_EQ(Pixels(path).size(), Surface()->size());
  EXPECT_EQ(Pixels(path), Rendered());
}

TEST_F(SavePictureTest, LeavesTheDocumentItsNameCaptionAndModifiedFlag) {
  const QString script = OpenFile(QStringLiteral("house.txt"), "Окружность 60, 60, 30\r\n");
  const QString caption = form_->windowTitle();
  SavePicture(TempPath(QStringLiteral("clean.png")));
  EXPECT_FALSE(State().MemoChanged());
  SetScript(QStringLiteral("Окружность 70, 70, 30\n"));
  SavePicture(TempPath(QStringLiteral("changed.png")));
  SavePicture(std::nullopt);
  EXPECT_TRUE(State().MemoChanged());
  EXPECT_EQ(State().FileName(), QDir::toNativeSeparators(script));
  EXPECT_EQ(form_->windowTitle(), caption);
  EXPECT_EQ(ReadFile(script), QByteArray("Окружность 60, 60, 30\r\n"));
  EXPECT_TRUE(QFileInfo::exists(TempPath(QStringLiteral("changed.png"))));
  EXPECT_TRUE(dialogs_->ErrorTexts().empty());
}

TEST_F(SavePictureTest, HasItsOwnDialogForPngFiles) {
  auto* dialog = form_->findChild<QFileDialog*>(QStringLiteral("SavePictureDialog1"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Изображения PNG (*.png)")});
  EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("png"));
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
}

TEST_F(SavePictureTest, CtrlEInTheEditorAsksForTheName) {
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
  Memo()->setFocus();
  dialogs_->picture_names.push_back(std::nullopt);
  QTest::keyClick(Memo(), Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(dialogs_->calls.size(), 1u);
  EXPECT_EQ(dialogs_->calls[0].kind, ScriptedDialogs::Call::SavePicture);
  EXPECT_TRUE(Memo()->toPlainText().isEmpty());
}

TEST_F(SavePictureTest, ReadOnlyFolderFailsWithTheWriteErrorAndKeepsTheOldFile) {
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), kEveryone));
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("locked")));
  const QString path = WriteFile(QStringLiteral("locked/picture.png"), "old picture");
  ASSERT_TRUE(QFile::setPermissions(path, kEveryone));
  ASSERT_TRUE(QFile::setPermissions(TempPath("locked"), QFileDevice::Permissions(0x5555)));
  SetScript(QString::fromUtf8(kBusyScript));
  const auto fail_and_check = [&] {
    // Qt paints with helper threads that the fork did not copy: a paint in the child would
    // wait for them forever. Hidden, the window saves the picture it painted last.
    form_->hide();
    if (QFile(TempPath("locked/probe.png")).open(QIODevice::WriteOnly)) {
      ADD_FAILURE() << "the fault is not in place: the folder can be written";
      return false;
    }
    SavePicture(path);
    EXPECT_EQ(dialogs_->ErrorTexts(), std::vector<QString>{kWriteFailed + path});
    EXPECT_EQ(ReadFile(path), QByteArray("old picture"));
    EXPECT_EQ(QDir(TempPath("locked")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("picture.png")})
        << "nothing half-written is left beside it";
    return !::testing::Test::HasFailure();
  };
  // Likewise for the image conversions' threads, which are let go before the fork.
  QThreadPool::globalInstance()->waitForDone();
  EXPECT_EQ(RunUnprivileged(fail_and_check), ChildResult::True);
  EXPECT_EQ(ReadFile(path), QByteArray("old picture")) << "seen from outside the child";
}

TEST_F(SavePictureTest, FullDiskFailsWithTheWriteErrorAndKeepsTheOldFileWhole) {
  SetScript(QStringLiteral("Окружность 60, 60, 30\n"));
  const QString path = TempPath(QStringLiteral("picture.png"));
  SavePicture(path);
  const QByteArray old = ReadFile(path);
  ASSERT_FALSE(QImage::fromData(old).isNull());

  SetScript(QString::fromUtf8(kBusyScript));
  Slider()->setValue(3);
  Settle();
  {
    DiskFullAt full(kRoomOnDisk);
    SavePicture(path);
  }
  EXPECT_EQ(dialogs_->ErrorTexts(), std::vector<QString>{kWriteFailed + path});
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("picture.png")});

  // With room again the same command writes the new picture, too large for the full disk.
  SavePicture(path);
  EXPECT_GT(QFileInfo(path).size(), static_cast<qint64>(kRoomOnDisk));
  EXPECT_EQ(Pixels(path), Rendered());
  EXPECT_EQ(dialogs_->ErrorTexts().size(), 1u);
}

}  // namespace
