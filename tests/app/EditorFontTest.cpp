// The script editor's font size: Ctrl+wheel and Ctrl+= / Ctrl+- / Ctrl+0 while it has focus,
// and the gutter following the font.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>

#include "MainWindowFixture.h"
#include "app/editor/ScriptEditor.h"

namespace {

using konturin::app::ScriptEditor;

// Sends made-up key and wheel events to a script editor and measures its font's point size after
// each step. The fixture gives every test a new window with the editor focused, and records the
// starting font, so expected sizes are offsets from that default and not fixed numbers. Wheel
// events go straight to the editor's viewport and key clicks to the widget that is meant to have
// the focus. The later tests move the focus elsewhere, put window shortcuts on the same keys, or
// repeat the keys in the main window, where the zoom slider and the editor's place must not
// change.
void Wheel(QWidget* editor_viewport, int angle_delta, Qt::KeyboardModifiers modifiers) {
  const QPointF at(10, 10);
  // The pixel delta stays null, so the angle delta alone carries the movement. It is in eighths of
  // a degree: 120 is one notch of a common wheel, and a negative value turns towards the user.
  QWheelEvent event(at, editor_viewport->mapToGlobal(at), QPoint(), QPoint(0, angle_delta),
                    Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(editor_viewport, &event);
}

// An editor beside a line edit in a window of their own; the editor has the focus.
class EditorFontTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    // The layout is installed on the window, so widgets added to it become the window's children
    // and are deleted with it. The raw pointers of the fixture own nothing.
    auto* layout = new QVBoxLayout(window_.get());
    editor_ = new ScriptEditor();
    other_ = new QLineEdit();
    layout->addWidget(editor_);
    layout->addWidget(other_);
    window_->resize(360, 300);
    window_->show();
    window_->activateWindow();
    // A widget has keyboard focus only in an active window, so this wait must come before the
    // focus is set and checked. A fatal failure in SetUp also skips the test body.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    editor_->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(editor_->hasFocus());
    default_font_ = editor_->font();
    default_size_ = default_font_.pointSizeF();
    // With a default on a limit, a step beyond it would change nothing. A font sized in pixels
    // reports -1 point and stops here too.
    ASSERT_GT(default_size_, 6);
    ASSERT_LT(default_size_, 48);
  }

  qreal Size() const { return editor_->font().pointSizeF(); }
  // Ctrl is the default modifier, so Key(Qt::Key_0) alone means Ctrl+0.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(editor_, key, modifiers);
  }

  std::unique_ptr<QWidget> window_;
  ScriptEditor* editor_ = nullptr;
  QLineEdit* other_ = nullptr;
  QFont default_font_;
  qreal default_size_ = 0;
};

TEST_F(EditorFontTest, KeysStepTheSizeByOnePointAndCtrl0RestoresTheDefault) {
  struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int step;
  };
  // The same step can arrive with extra modifiers: Shift where plus shares a key with =, and
  // KeypadModifier from the number pad. Comparing the modifiers with plain Ctrl would miss those
  // cases.
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers shift = Qt::ControlModifier | Qt::ShiftModifier;
  const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;
  for (const KeyCase& c :
       {KeyCase{"Ctrl+=", Qt::Key_Equal, ctrl, 1}, KeyCase{"Ctrl++", Qt::Key_Plus, shift, 1},
        KeyCase{"Ctrl+Shift+=", Qt::Key_Equal, shift, 1},
        KeyCase{"Ctrl+keypad +", Qt::Key_Plus, keypad, 1},
        KeyCase{"Ctrl+-", Qt::Key_Minus, ctrl, -1},
        KeyCase{"Ctrl+keypad -", Qt::Key_Minus, keypad, -1}}) {
    SCOPED_TRACE(c.name);
    Key(c.key, c.modifiers);
    EXPECT_DOUBLE_EQ(Size(), default_size_ + c.step);
    // The second press shows that steps add up: from a default of 10, plus gives 11 and then 12,
    // minus 9 and then 8.
    Key(c.key, c.modifiers);
    EXPECT_DOUBLE_EQ(Size(), default_size_ + 2 * c.step);
    Key(Qt::Key_0);
    // The whole font is compared, not just its size, and the reset also gives the next case its
    // starting point.
    EXPECT_EQ(editor_->font(), default_font_);
  }
  EXPECT_TRUE(editor_->toPlainText().isEmpty()) << "no key may type into the text";
}

TEST_F(EditorFontTest, SizeStaysWithinSixAndFortyEightPoints) {
  // The range spans 42 points, so 60 presses reach the limit from any default and then push
  // against it. The way down likewise has 18 presses to spare.
  for (int i = 0; i < 60; ++i) Key(Qt::Key_Equal);
  EXPECT_DOUBLE_EQ(Size(), 48);
  for (int i = 0; i < 60; ++i) Key(Qt::Key_Minus);
  EXPECT_DOUBLE_EQ(Size(), 6);
  Key(Qt::Key_0);
  EXPECT_DOUBLE_EQ(Size(), default_size_);
}

TEST_F(EditorFontTest, CtrlWheelStepsTheSizeOneNotchAtATime) {
  QWidget* viewport = editor_->viewport();
  Wheel(viewport, 120, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Size(), default_size_ + 1);
  // A fine wheel reports a notch in parts.
  Wheel(viewport, 60, Qt::ControlModifier);
  // Half a notch changes nothing yet but has to be remembered: the next 60 completes 120 and gives
  // the step.
  EXPECT_DOUBLE_EQ(Size(), default_size_ + 1);
  Wheel(viewport, 60, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Size(), default_size_ + 2);
  // One event can hold several notches: -360 is three steps down, from default + 2 to default - 1.
  Wheel(viewport, -360, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Size(), default_size_ - 1);
  // Wheel and keys are one size: the key's default undoes the wheel's steps.
  Key(Qt::Key_0);
  EXPECT_EQ(editor_->font(), default_font_);
}

TEST_F(EditorFontTest, WheelWithoutCtrlScrollsAndKeepsTheSize) {
  editor_->setPlainText(QStringLiteral("Линия к 1, 2\n").repeated(500));
  QScrollBar* scroll = editor_->verticalScrollBar();
  const int before = scroll->value();
  Wheel(editor_->viewport(), -120, Qt::NoModifier);
  EXPECT_GT(scroll->value(), before);
  EXPECT_DOUBLE_EQ(Size(), default_size_);

  const int scrolled = scroll->value();
  // The bar is still far from its end after one notch, so an unchanged value cannot come from a
  // lack of room.
  Wheel(editor_->viewport(), -120, Qt::ControlModifier);
  EXPECT_EQ(scroll->value(), scrolled) << "Ctrl+wheel sizes the font rather than scrolls";
}

TEST_F(EditorFontTest, KeysDoNothingWhenAnotherWidgetHasTheFocus) {
  other_->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(other_->hasFocus());
  for (const Qt::Key key : {Qt::Key_Equal, Qt::Key_Minus, Qt::Key_Minus, Qt::Key_0}) {
    QTest::keyClick(other_, key, Qt::ControlModifier);
  }
  EXPECT_DOUBLE_EQ(Size(), default_size_);
}

// A shortcut of the window on the same keys neither takes them from the editor nor loses them
// while another widget has the focus.
TEST_F(EditorFontTest, EditorTakesItsKeysBeforeTheWindowsShortcuts) {
  int triggered = 0;
  for (const QKeySequence& keys :
       {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Minus),
        QKeySequence(Qt::CTRL | Qt::Key_0)}) {
    auto* action = new QAction(window_.get());
    action->setShortcut(keys);
    // An action's shortcut works only once the action is added to a widget; by default it then
    // covers that widget's whole window.
    window_->addAction(action);
    QObject::connect(action, &QAction::triggered, [&triggered] { ++triggered; });
  }
  Key(Qt::Key_Equal);
  Key(Qt::Key_Equal);
  Key(Qt::Key_Minus);
  EXPECT_DOUBLE_EQ(Size(), default_size_ + 1);
  Key(Qt::Key_0);
  EXPECT_DOUBLE_EQ(Size(), default_size_);
  // Qt offers a key to the focused widget as a shortcut override before it matches shortcuts, and
  // QTest's widget key clicks do the same. A count of zero means that no action got the keys.
  EXPECT_EQ(triggered, 0);

  other_->setFocus();
  for (const Qt::Key key : {Qt::Key_Equal, Qt::Key_Minus, Qt::Key_0}) {
    QTest::keyClick(other_, key, Qt::ControlModifier);
  }
  EXPECT_EQ(triggered, 3);
  EXPECT_DOUBLE_EQ(Size(), default_size_);
}

TEST_F(EditorFontTest, GutterFollowsTheFont) {
  editor_->setPlainText(QStringLiteral("Линия к 1, 2\n").repeated(40));
  // The text has 41 lines, counting the empty last one, so the digits stay at two and only the
  // font can change the width.
  const int narrow = editor_->Gutter()->width();
  for (int i = 0; i < 6; ++i) Key(Qt::Key_Equal);
  EXPECT_GT(editor_->Gutter()->width(), narrow);
  EXPECT_EQ(editor_->viewport()->geometry().left(), editor_->Gutter()->geometry().right() + 1);

  // Grabbing paints the gutter at once, so the labels read next belong to the enlarged font.
  editor_->Gutter()->grab();
  const auto& labels = editor_->Gutter()->LastLabels();
  ASSERT_FALSE(labels.empty());
  for (const auto& label : labels) {
    const QTextBlock block = editor_->document()->findBlockByNumber(label.number - 1);
    const QRect text = editor_->cursorRect(QTextCursor(block));
    EXPECT_GE(label.rect.height(), text.height() - 2) << "numbers in the text's size";
    EXPECT_GE(text.center().y(), label.rect.top()) << label.number;
    EXPECT_LE(text.center().y(), label.rect.bottom()) << label.number;
  }

  Key(Qt::Key_0);
  EXPECT_EQ(editor_->Gutter()->width(), narrow);
}

// In the window the keys size the editor's font only while the editor has the focus, and the
// editor keeps its place whatever its font.
class WindowEditorFontTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // The base SetUp has to run first, since form_ is used right after it.
    MainWindowTest::SetUp();
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
  }
};

TEST_F(WindowEditorFontTest, KeysSizeTheEditorOnlyWhileItHasTheFocus) {
  const qreal default_size = Memo()->font().pointSizeF();
  const QRect editor_place = Memo()->geometry();
  const int zoom = Slider()->value();
  // The cast gives both list elements the same pointer type, which the braced list needs.
  for (QWidget* focus : {static_cast<QWidget*>(Slider()), Surface()}) {
    SCOPED_TRACE(focus->objectName().toStdString());
    focus->setFocus();
    for (const Qt::Key key : {Qt::Key_Equal, Qt::Key_Equal, Qt::Key_Minus, Qt::Key_0}) {
      QTest::keyClick(focus, key, Qt::ControlModifier);
    }
    EXPECT_DOUBLE_EQ(Memo()->font().pointSizeF(), default_size);
    EXPECT_EQ(Slider()->value(), zoom);
  }

  Memo()->setFocus();
  Settle();
  ASSERT_TRUE(Memo()->hasFocus());
  QTest::keyClick(Memo(), Qt::Key_Equal, Qt::ControlModifier);
  QTest::keyClick(Memo(), Qt::Key_Equal, Qt::ControlModifier);
  Settle();
  EXPECT_DOUBLE_EQ(Memo()->font().pointSizeF(), default_size + 2);
  EXPECT_EQ(Memo()->geometry(), editor_place);
  EXPECT_FALSE(State().MemoChanged()) << "sizing the font is no edit";
  QTest::keyClick(Memo(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Memo()->font().pointSizeF(), default_size);
}

}  // namespace
