// The real error box and the script line it quotes: a line of megabytes is shown by the start
// of the message and its end with the line number (laying out all of it would take minutes),
// and markup in a line is shown as written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "app/window/UserDialogs.h"

namespace {

struct ShownBox {
  QString text = QStringLiteral("<no box>");
  bool as_markup = true;  // whether the box's label reads its text as HTML
};

// Shows the error box through the real dialogs and returns what it showed.
ShownBox ShowErrorBox(const QString& message) {
  konturin::app::QtUserDialogs dialogs(nullptr, nullptr, nullptr, nullptr);
  ShownBox shown;
  // Fires inside the box's own event loop, once the box is up.
  QTimer::singleShot(0, [&shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shown.text = box->text();
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label != nullptr) {
      shown.as_markup = label->textFormat() == Qt::RichText ||
                        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    }
    box->accept();
  });
  dialogs.ShowErrorBox(nullptr, message);
  return shown;
}

QString TextOfErrorBox(const QString& message) { return ShowErrorBox(message).text; }

TEST(LongErrorTextTest, ShortMessagesAreShownWhole) {
  const QString message = QStringLiteral("Неизвестная команда КРУГ 1, 2, 3 (строка 4)");
  EXPECT_EQ(TextOfErrorBox(message), message);
}

TEST(LongErrorTextTest, AHugeLineIsShownByItsStartAndItsLineNumber) {
  const QString start = QStringLiteral("Неизвестная команда ");
  const QString end = QStringLiteral(" (строка 1)");
  const QString message = start + QString(200 * 1024, QChar(u'Ж')) + end;
  const QString shown = TextOfErrorBox(message);
  EXPECT_LE(shown.size(), 4000);
  EXPECT_TRUE(shown.startsWith(start + QStringLiteral("ЖЖЖ")));
  EXPECT_TRUE(shown.endsWith(QStringLiteral("ЖЖЖ") + end)) << "the line number must stay";
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << "an ellipsis marks what was left out";
}

TEST(LongErrorTextTest, MarkupInTheQuotedLineIsShownAsWritten) {
  const QString message = QStringLiteral("Неизвестная команда <B>ЖИРНЫЙ</B> <TABLE> (строка 2)");
  const ShownBox shown = ShowErrorBox(message);
  EXPECT_EQ(shown.text, message);
  EXPECT_FALSE(shown.as_markup);
}

}  // namespace
