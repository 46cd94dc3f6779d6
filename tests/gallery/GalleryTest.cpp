// The gallery must never go stale: each committed picture is compared pixel for pixel with what
// the built konturin-render draws from its script today.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include "GalleryList.h"
#include "PictureDifference.h"

namespace konturin::testing {
namespace {

const QString kExamples = QStringLiteral(KONTURIN_SOURCE_DIR "/examples");
const char kGalleryList[] = KONTURIN_SOURCE_DIR "/examples/gallery.list";
const QString kRedrawHint = QStringLiteral(
    "; if the change is meant, run scripts/render-examples.sh and look at the pictures");

// The suffix brings its own dot: "house" and ".png" give <examples>/house.png.
QString ExamplePath(const std::string& name, const char* suffix) {
  return kExamples + QLatin1Char('/') + QString::fromStdString(name) + QLatin1String(suffix);
}

TEST(GalleryListTest, NamesEveryExampleScriptOnceAndEachHasItsPicture) {
  const std::vector<GalleryExample> examples = ReadGalleryList(kGalleryList);
  // With an empty list the loops over it would check nothing and pass.
  ASSERT_FALSE(examples.empty()) << kGalleryList << " is missing or lists nothing";
  QSet<QString> listed;
  for (const GalleryExample& example : examples) {
    const QString name = QString::fromStdString(example.name);
    EXPECT_FALSE(listed.contains(name)) << example.name << " is listed twice";
    listed.insert(name);
    EXPECT_TRUE(QFile::exists(ExamplePath(example.name, ".png")))
        << "examples/" << example.name << ".png is missing" << kRedrawHint.toStdString();
  }
  // The other direction: the loop above goes from the list to the folder, this one from the folder
  // to the list, so a script that nobody listed is found too.
  const QStringList scripts = QDir(kExamples).entryList({QStringLiteral("*.txt")}, QDir::Files);
  for (const QString& script : scripts) {
    // Cuts off ".txt", four characters, since the list holds bare names.
    EXPECT_TRUE(listed.contains(script.chopped(4)))
        << "examples/" << script.toStdString() << " is not in examples/gallery.list";
  }
}

TEST(GalleryListTest, ReadmeShowsEveryPicture) {
  QFile readme(QStringLiteral(KONTURIN_SOURCE_DIR "/README.md"));
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  const QByteArray text = readme.readAll();
  for (const GalleryExample& example : ReadGalleryList(kGalleryList)) {
    // A plain search in the bytes of the README: the path has to appear as written here, whether
    // in an image tag or elsewhere.
    EXPECT_TRUE(text.contains(("examples/" + example.name + ".png").c_str()))
        << "README.md does not show examples/" << example.name << ".png";
  }
}

class GalleryPictureTest : public ::testing::TestWithParam<GalleryExample> {};

TEST_P(GalleryPictureTest, IsWhatItsScriptDrawsToday) {
  const GalleryExample& example = GetParam();
  // The fresh picture goes to a folder that is deleted with this object, so a run leaves the
  // committed pictures alone.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString rendered = folder.filePath(QStringLiteral("rendered.png"));
  QStringList arguments;
  for (const std::string& option : example.options) arguments << QString::fromStdString(option);
  // The script and the output path follow the options, in this order.
  arguments << ExamplePath(example.name, ".txt") << rendered;

  QProcess render;
  render.start(QStringLiteral(KONTURIN_RENDER), arguments);
  // The limit is in milliseconds, one minute. The wait also fails when the program could not be
  // started, and the assertion then ends the test before an exit code is read.
  ASSERT_TRUE(render.waitForFinished(60000)) << "konturin-render did not finish";
  // A gallery example shows what works, so it must draw without a faulty line.
  EXPECT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();

  const QImage committed(ExamplePath(example.name, ".png"));
  ASSERT_FALSE(committed.isNull()) << "examples/" << example.name << ".png cannot be read";
  const QImage today(rendered);
  ASSERT_FALSE(today.isNull()) << "konturin-render wrote no picture";
  const QString difference = PictureDifference(committed, today);
  // The hint begins with a semicolon because it is appended to the end of another message, here
  // the difference.
  EXPECT_TRUE(difference.isEmpty())
      << "examples/" << example.name << ".png: " << (difference + kRedrawHint).toStdString();
}

// The list is read to make one test per example, so a new line in it needs no change here.
INSTANTIATE_TEST_SUITE_P(Examples, GalleryPictureTest,
                         ::testing::ValuesIn(ReadGalleryList(kGalleryList)),
                         [](const ::testing::TestParamInfo<GalleryExample>& param_info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and wants each one unique, which limits what an example may be
                           // called: "two-circles" would stop the whole test program.
                           return param_info.param.name;
                         });

}  // namespace
}  // namespace konturin::testing
