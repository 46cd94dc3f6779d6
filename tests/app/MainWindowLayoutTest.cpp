// The main window as it opens: caption, state, layout, tool bar, commands and menus.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QSlider>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>

#include "MainWindowFixture.h"

namespace {

using testing::ElementsAre;

// The expected colour is read from the panel's palette, so the comparison follows the style the
// tests run under and needs no fixed value.
QColor FaceColor(QWidget* form) {
  return form->findChild<QWidget*>(QStringLiteral("Panel1"))->palette().color(QPalette::Window);
}

TEST_F(MainWindowTest, OpensUntitledAndEmptyWithItsStartState) {
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Контурин"));
  EXPECT_TRUE(Memo()->toPlainText().isEmpty());
  EXPECT_EQ(Slider()->value(), 1);
  // This object refers to the window and holds no copy, so each call reads the state as it is at
  // that moment.
  const TForm1TestAccess state = State();
  EXPECT_TRUE(state.FileName().isEmpty());
  EXPECT_EQ(state.ProgramName(), QStringLiteral("Контурин"));
  EXPECT_FALSE(state.MemoChanged());
  EXPECT_EQ(state.FillColor(), 0xFFFFFFu);
  EXPECT_EQ(state.ErrorLineNum(), -1);
  EXPECT_EQ(state.ErrorText(), "");
  EXPECT_EQ(state.Scale(), 1.0);
  // A lower bound is used because the window system may ask for more than one paint while the
  // window opens.
  EXPECT_GE(state.Passes(), 1) << "the surface is painted when the window opens";
}

TEST_F(MainWindowTest, SurfaceShowsOnlyThePanelFaceAtStart) {
  // Grabbing the widget paints it into a picture of its own, so the check covers what the paint
  // code draws for an empty script.
  const QImage image = Surface()->grab().toImage();
  const QRgb face = FaceColor(form_).rgb();
  for (int y = 0; y < image.height(); ++y) {
    // ASSERT stops at the first wrong pixel and names its place, where EXPECT would report each of
    // them.
    for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.pixel(x, y), face) << x << "," << y;
  }
}

// Zoom out is enabled at zoom 1 only because nothing has been zoomed yet. After a step in and a
// step back to 1 it is disabled, as MenuItemsRunTheirCommandAndFollowItsEnabledState shows.
TEST_F(MainWindowTest, AllNineCommandsAreEnabledAtStartEvenZoomOutAtZoomOne) {
  for (const char* name :
       {"FileOpenAction", "FileSaveAction", "FileSaveAsAction", "NewDocAction", "HelpAction",
        "RedrawAction", "AboutAction", "ZoomInAction", "ZoomOutAction"}) {
    ASSERT_NE(Action(name), nullptr) << name;
    EXPECT_TRUE(Action(name)->isEnabled()) << name;
  }
}

TEST_F(MainWindowTest, OpensAtItsPlaceWithTheDesignedSizes) {
  EXPECT_EQ(form_->pos(), QPoint(318, 232));
  EXPECT_EQ(form_->width(), 800);
  // The menu bar's height depends on the font and style, so it is taken off before comparing. The
  // remaining 481 pixels are the 28 of the tool bar and the 453 of the panels.
  const int under_menu = form_->height() - form_->menuBar()->height();
  EXPECT_EQ(under_menu, 481);
  auto* tool_bar = form_->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
  EXPECT_EQ(tool_bar->geometry(), QRect(0, form_->menuBar()->height(), 800, 28));
  EXPECT_EQ(form_->findChild<QWidget*>(QStringLiteral("Panel2"))->width(), 237);
  // The widths add up to the window's: 237 for the left panel, 5 for the splitter and 558 for this
  // one make 800. A change to one of these numbers has to be matched in the others.
  EXPECT_EQ(form_->findChild<QWidget*>(QStringLiteral("Panel1"))->size(), QSize(558, 453));
  EXPECT_EQ(form_->findChild<QSplitter*>(QStringLiteral("Splitter1"))->handleWidth(), 5);
  EXPECT_EQ(Memo()->geometry(), QRect(8, 8, 226, 440));
  EXPECT_EQ(Surface()->geometry(), QRect(8, 8, 543, 441));
}

TEST_F(MainWindowTest, ResizingKeepsTheLeftPanelAndTheMargins) {
  // All the added space goes to the right panel's width and to the height of both panels. The left
  // panel and the splitter keep 237 + 5 = 242, which leaves 1000 - 242 = 758, and the height grows
  // from 453 to 553.
  form_->resize(1000, form_->height() + 100);
  Settle();
  auto* left = form_->findChild<QWidget*>(QStringLiteral("Panel2"));
  auto* right = form_->findChild<QWidget*>(QStringLiteral("Panel1"));
  EXPECT_EQ(left->width(), 237);
  EXPECT_EQ(right->size(), QSize(1000 - 242, 553));
  // The margins are those of the opening size: the editor is 11 narrower and 13 lower than its
  // panel, and the surface 15 narrower and 12 lower than its own.
  EXPECT_EQ(Memo()->geometry(), QRect(8, 8, 237 - 11, 553 - 13));
  EXPECT_EQ(Surface()->geometry(), QRect(8, 8, 758 - 15, 553 - 12));
}

TEST_F(MainWindowTest, EditorDoesNotWrapAndShowsScrollBarsOnlyWhenNeeded) {
  EXPECT_EQ(Memo()->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(Memo()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(Memo()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

// What the commands show where the user meets them: the menus carry the captions and keys
// (MenusListTheirItemsInOrder), the tool buttons the hints (below), the keys run the commands
// (MainWindowKeysTest). Here: a picture shows on a command's menu item exactly when the command
// has a tool button, which draws the same picture.
TEST_F(MainWindowTest, OnlyTheToolBarsCommandsShowAPictureInTheMenus) {
  // The commands are matched by caption, because the menu items are separate actions with object
  // names of their own.
  QSet<QString> on_tool_bar;
  for (auto* button : form_->findChildren<QToolButton*>()) {
    // A button without a command, such as one Qt adds to a tool bar itself, has no caption to
    // compare.
    if (button->defaultAction() == nullptr) continue;
    EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
    on_tool_bar.insert(button->defaultAction()->text());
  }
  // The fixed count keeps the loop below from passing with an empty set, and shows that no two
  // buttons share a caption.
  EXPECT_EQ(on_tool_bar.size(), 3);
  for (QAction* title : form_->menuBar()->actions()) {
    for (QAction* item : title->menu()->actions()) {
      if (item->isSeparator()) continue;
      // The item's text may carry its shortcut after a tab: "Перерисовать\tF5" is cut to
      // "Перерисовать", which is how the command is named.
      const QString caption = item->text().section(QLatin1Char('\t'), 0, 0);
      EXPECT_EQ(!item->icon().isNull(), on_tool_bar.contains(caption)) << caption.toStdString();
    }
  }
}

TEST_F(MainWindowTest, ToolBarHoldsItsFiveItemsInOrderWithTheirHints) {
  const char* order[] = {"ToolButton1", "ToolButton4", "ToolButton2", "ToolButton3", "TrackBar1"};
  // The null entry belongs to ToolButton2, whose hint is not checked.
  const char* hints[] = {"Новый", "Сохранить", nullptr, "Перерисовать", "Масштаб"};
  // The positions follow from the widths. A 26-pixel button at 1 puts the next at 27 and the one
  // after at 53; ToolButton2 takes 8 pixels up to 61, and the redraw button's 26 lead to the
  // slider at 87.
  const int x[] = {1, 27, 53, 61, 87};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(order[i]);
    auto* item = form_->findChild<QWidget*>(QString::fromLatin1(order[i]));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parentWidget()->objectName(), QStringLiteral("ToolBar1"));
    EXPECT_EQ(item->x(), x[i]);
    EXPECT_GE(item->y(), 0);
    // QRect::bottom is the last row inside the rectangle, so 27 is the lowest row of a bar 28
    // pixels high.
    EXPECT_LE(item->geometry().bottom(), 27) << "inside the 28-pixel bar";
    if (hints[i] != nullptr) {
      EXPECT_EQ(item->toolTip(), QString::fromUtf8(hints[i]));
    }
  }
  auto* redraw = form_->findChild<QToolButton*>(QStringLiteral("ToolButton3"));
  // The button carries the command itself, not a copy, so it shares the command's enabled state
  // and runs the same code.
  EXPECT_EQ(redraw->defaultAction(), Action("RedrawAction"));
  EXPECT_EQ(redraw->size(), QSize(26, 26));
  EXPECT_EQ(redraw->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST_F(MainWindowTest, NothingOutsideTheToolBarShowsATooltip) {
  for (const char* name : {"Memo1", "PaintBox1", "Panel1", "Panel2", "Splitter1"}) {
    EXPECT_TRUE(form_->findChild<QWidget*>(QString::fromLatin1(name))->toolTip().isEmpty()) << name;
  }
}

TEST_F(MainWindowTest, ZoomSliderRunsFromOneToTenInSteps) {
  QSlider* slider = Slider();
  EXPECT_EQ(slider->orientation(), Qt::Horizontal);
  EXPECT_EQ(slider->minimum(), 1);
  EXPECT_EQ(slider->maximum(), 10);
  EXPECT_EQ(slider->singleStep(), 1);
  EXPECT_EQ(slider->pageStep(), 2);
  EXPECT_EQ(slider->tickInterval(), 1);
  // The marks may be on either side of the slider; the test asks only that there are some.
  EXPECT_NE(slider->tickPosition(), QSlider::NoTicks);
  EXPECT_EQ(slider->size(), QSize(100, 26));
}

// The visible items of a menu: their object names and texts (shortcut after a tab).
std::vector<std::string> Items(QMenu* menu) {
  std::vector<std::string> items;
  for (QAction* item : menu->actions()) {
    // Separators have no text and are listed with a dash, so they count in the order too.
    // "MenuItem13 -" is one, and "MenuItem9 Перерисовать\tF5" is an ordinary item.
    items.push_back(item->objectName().toStdString() + " " +
                    (item->isSeparator() ? std::string("-") : item->text().toStdString()));
  }
  return items;
}

TEST_F(MainWindowTest, MenusListTheirItemsInOrder) {
  QList<QAction*> menus = form_->menuBar()->actions();
  // The indexes below rely on this size, so a different count stops the test here.
  ASSERT_EQ(menus.size(), 3);
  EXPECT_EQ(menus[0]->menu()->objectName(), QStringLiteral("MenuItem1"));
  EXPECT_EQ(menus[0]->text(), QStringLiteral("Файл"));
  EXPECT_EQ(menus[1]->menu()->objectName(), QStringLiteral("MenuItem8"));
  EXPECT_EQ(menus[1]->text(), QStringLiteral("Вид"));
  EXPECT_EQ(menus[2]->menu()->objectName(), QStringLiteral("MenuItem6"));
  EXPECT_EQ(menus[2]->text(), QStringLiteral("Справка"));
  // ElementsAre checks the number of items as well as their order, so adding, moving or renaming
  // an item means changing these lists. The numbers in the object names do not follow the order in
  // the menu.
  EXPECT_THAT(
      Items(menus[0]->menu()),
      ElementsAre("MenuItem2 Новый", "MenuItem3 Открыть\tCtrl+O", "MenuItem4 Сохранить\tCtrl+S",
                  "MenuItem5 Сохранить как", "MenuItem14 Сохранить рисунок…\tCtrl+E",
                  "MenuItem24 -", "MenuItem25 Образец…", "MenuItem26 Убрать образец",
                  "MenuItem28 -", "MenuItem29 Печать…\tCtrl+P"));
  EXPECT_THAT(
      Items(menus[1]->menu()),
      ElementsAre("MenuItem11 Увеличить", "MenuItem12 Уменьшить", "MenuItem13 -",
                  "MenuItem9 Перерисовать\tF5", "MenuItem15 -",
                  "MenuItem16 Показывать строку на рисунке\tCtrl+L", "MenuItem17 -",
                  "MenuItem18 По шагам\tF8", "MenuItem19 Следующая строка\tF10",
                  "MenuItem20 Предыдущая строка\tShift+F10", "MenuItem21 Воспроизвести\tShift+F8",
                  "MenuItem22 -", "MenuItem23 Сетка\tCtrl+G", "MenuItem27 Показывать различия"));
  EXPECT_THAT(Items(menus[2]->menu()),
              ElementsAre("MenuItem10 О программе", "MenuItem7 Помощь\tF1"));
}

TEST_F(MainWindowTest, MenuItemsRunTheirCommandAndFollowItsEnabledState) {
  auto* zoom_out_item = form_->findChild<QAction*>(QStringLiteral("MenuItem12"));
  auto* zoom_in_item = form_->findChild<QAction*>(QStringLiteral("MenuItem11"));
  // The item is triggered instead of the command, which shows that the two are connected: the
  // slider goes from 1 to 2 and back to 1.
  zoom_in_item->trigger();
  EXPECT_EQ(Slider()->value(), 2);
  zoom_out_item->trigger();
  EXPECT_EQ(Slider()->value(), 1);
  // Coming back down to 1 disables the command, and the menu item has to follow it.
  EXPECT_FALSE(Action("ZoomOutAction")->isEnabled());
  EXPECT_FALSE(zoom_out_item->isEnabled());
  auto* save_item = form_->findChild<QAction*>(QStringLiteral("MenuItem4"));
  EXPECT_FALSE(save_item->icon().isNull());
}

// The two modes tick their items; the items that step through the lines wait for step mode,
// and the swatches show only then.
TEST_F(MainWindowTest, TheLineCommandsTickTheirItemsAndTheStepsWaitForStepMode) {
  const auto item = [this](const char* name) {
    return form_->findChild<QAction*>(QString::fromLatin1(name));
  };
  auto* swatches = form_->findChild<QWidget*>(QStringLiteral("Swatches"));
  ASSERT_NE(swatches, nullptr);
  EXPECT_EQ(swatches->parentWidget()->objectName(), QStringLiteral("ToolBar1"));
  // isVisible depends on the parents as well. The fixture has already shown the window, so false
  // here means that the swatches themselves are hidden.
  EXPECT_FALSE(swatches->isVisible());
  for (const char* name : {"MenuItem16", "MenuItem18"}) {
    EXPECT_TRUE(item(name)->isCheckable()) << name;
    EXPECT_FALSE(item(name)->isChecked()) << name;
  }
  // These step and play items have nothing to act on outside step mode, so they start disabled.
  for (const char* name : {"MenuItem19", "MenuItem20", "MenuItem21"}) {
    EXPECT_FALSE(item(name)->isEnabled()) << name;
  }
  // The mode is turned on through the menu item and, further down, off through the command. The
  // tick has to follow on both sides whichever one was used.
  item("MenuItem18")->trigger();
  // Changing the mode may start a pass and lay out the tool bar again, so the loop runs before the
  // swatches are looked at.
  Settle();
  EXPECT_TRUE(Action("StepAction")->isChecked());
  EXPECT_TRUE(item("MenuItem18")->isChecked());
  EXPECT_TRUE(swatches->isVisible());
  for (const char* name : {"MenuItem19", "MenuItem20", "MenuItem21"}) {
    EXPECT_TRUE(item(name)->isEnabled()) << name;
  }
  item("MenuItem16")->trigger();
  EXPECT_TRUE(Action("ShowLineAction")->isChecked());
  Action("StepAction")->trigger();
  Settle();
  EXPECT_FALSE(item("MenuItem18")->isChecked());
  EXPECT_FALSE(item("MenuItem19")->isEnabled());
  EXPECT_FALSE(swatches->isVisible());
}

// The window's real file dialogs are examined here without being opened. Other tests do not reach
// them, because the fixture answers file questions from its queues.
TEST_F(MainWindowTest, FileDialogsFilterTextFilesAndSaveAddsTheSuffixAndAsks) {
  auto* open = form_->findChild<QFileDialog*>(QStringLiteral("OpenDialog1"));
  auto* save = form_->findChild<QFileDialog*>(QStringLiteral("SaveDialog1"));
  ASSERT_NE(open, nullptr);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(open->nameFilters(), QStringList{QStringLiteral("Текстовые файлы (*.txt)")});
  EXPECT_EQ(save->nameFilters(), QStringList{QStringLiteral("Текстовые файлы (*.txt)")});
  EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
  // Open adds nothing to a typed name. Save adds the suffix to a name without one, so "a" becomes
  // "a.txt".
  EXPECT_TRUE(open->defaultSuffix().isEmpty());
  EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(save->defaultSuffix(), QStringLiteral("txt"));
  // With this option off, Qt's dialog asks before it accepts the name of an existing file.
  EXPECT_FALSE(save->testOption(QFileDialog::DontConfirmOverwrite));
}

TEST_F(MainWindowTest, ApplicationCarriesItsNameAndVersion) {
  // The same word is the title of an untitled window and ends the caption of a named one, so a new
  // name has to be changed in those tests as well.
  EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Контурин"));
  EXPECT_EQ(QApplication::applicationVersion(), QStringLiteral("1.1.0.0"));
  EXPECT_FALSE(QApplication::windowIcon().isNull());
}

}  // namespace
