// The main window's commands, one row each: adding a command is a row here and its handler.
#include <QKeySequence>
#include <span>

#include "app/window/CommandRow.h"
#include "app/window/umain.h"

using konturin::app::CommandRow;
using konturin::app::Execute;
using konturin::app::MenuRow;

// Describes the window's menus and commands as constant data: one table names the menus, the other
// ties each command's texts, shortcut and handler to its places in a menu and on the tool bar. The
// tables are joined by name alone: a command's menu container repeats the name of a menu row, so
// renaming one means changing both. Each table is a function-local static, built on the first call
// and shared by later ones.
std::span<const MenuRow> TForm1::Menus() {
  static const MenuRow kMenus[] = {
      {.name = "MenuItem1", .caption = "Файл"},
      {.name = "MenuItem8", .caption = "Вид"},
      {.name = "MenuItem6", .caption = "Справка"},
  };
  // The span only points at the array and takes its length from it, so a new row needs no count;
  // without static storage it would dangle on return.
  return kMenus;
}

// In the order of the window's action list; menus and the tool bar order their items by `after`.
std::span<const CommandRow> TForm1::Commands() {
  // Row order and shown order differ, and `after` may name an item from a later row: Open follows
  // MenuItem2, which the New row further down brings. Followed through, the first menu reads
  // MenuItem2, 3, 4, 5, 14, and the tool bar ToolButton1, 4, 3, with ToolButton2 as the separator
  // named by the last. A row without `after` starts its chain. The picture row sets no `action`
  // member, so code that reads the rows has to allow for that. Designated initializers must keep
  // the order in which the struct declares its fields.
  static const CommandRow kCommands[] = {
      {.action = &TForm1::FileOpenAction,
       .name = "FileOpenAction",
       .caption = "Открыть",
       .hint = "Открыть",
       .shortcut = QKeySequence(Qt::CTRL | Qt::Key_O),
       .execute = Execute<&TForm1::FileOpenActionExecute>,
       .menu = {.container = "MenuItem1", .item = "MenuItem3", .after = "MenuItem2"}},
      {.action = &TForm1::FileSaveAction,
       .name = "FileSaveAction",
       .caption = "Сохранить",
       .hint = "Сохранить",
       .icon = ":/icons/save.svg",
       .shortcut = QKeySequence(Qt::CTRL | Qt::Key_S),
       .execute = Execute<&TForm1::FileSaveActionExecute>,
       .menu = {.container = "MenuItem1", .item = "MenuItem4", .after = "MenuItem3"},
       .tool_bar = {.container = "ToolBar1", .item = "ToolButton4", .after = "ToolButton1"}},
      {.action = &TForm1::FileSaveAsAction,
       .name = "FileSaveAsAction",
       .caption = "Сохранить как",
       .hint = "Сохранить как",
       .execute = Execute<&TForm1::FileSaveAsActionExecute>,
       .menu = {.container = "MenuItem1", .item = "MenuItem5", .after = "MenuItem4"}},
      {.action = &TForm1::NewDocAction,
       .name = "NewDocAction",
       .caption = "Новый",
       .hint = "Новый",
       .icon = ":/icons/new.svg",
       .execute = Execute<&TForm1::NewDocActionExecute>,
       .menu = {.container = "MenuItem1", .item = "MenuItem2"},
       .tool_bar = {.container = "ToolBar1", .item = "ToolButton1"}},
      {.action = &TForm1::HelpAction,
       .name = "HelpAction",
       .caption = "Помощь",
       .shortcut = QKeySequence(Qt::Key_F1),
       .execute = Execute<&TForm1::HelpActionExecute>,
       .menu = {.container = "MenuItem6", .item = "MenuItem7", .after = "MenuItem10"}},
      {.action = &TForm1::RedrawAction,
       .name = "RedrawAction",
       .caption = "Перерисовать",
       .hint = "Перерисовать",
       .icon = ":/icons/redraw.svg",
       .shortcut = QKeySequence(Qt::Key_F5),
       .execute = Execute<&TForm1::RedrawActionExecute>,
       .menu = {.container = "MenuItem8",
                .item = "MenuItem9",
                .after = "MenuItem12",
                .separator = "MenuItem13"},
       .tool_bar = {.container = "ToolBar1",
                    .item = "ToolButton3",
                    .after = "ToolButton4",
                    .separator = "ToolButton2"}},
      {.action = &TForm1::AboutAction,
       .name = "AboutAction",
       .caption = "О программе",
       .execute = Execute<&TForm1::AboutActionExecute>,
       .menu = {.container = "MenuItem6", .item = "MenuItem10"}},
      {.action = &TForm1::ZoomInAction,
       .name = "ZoomInAction",
       .caption = "Увеличить",
       .execute = Execute<&TForm1::ZoomInActionExecute>,
       .menu = {.container = "MenuItem8", .item = "MenuItem11"}},
      {.action = &TForm1::ZoomOutAction,
       .name = "ZoomOutAction",
       .caption = "Уменьшить",
       .execute = Execute<&TForm1::ZoomOutActionExecute>,
       .menu = {.container = "MenuItem8", .item = "MenuItem12", .after = "MenuItem11"}},
      {.name = "SavePictureAction",
       .caption = "Сохранить рисунок…",
       .hint = "Сохранить рисунок…",
       .shortcut = QKeySequence(Qt::CTRL | Qt::Key_E),
       .execute = Execute<&TForm1::SavePictureActionExecute>,
       .menu = {.container = "MenuItem1", .item = "MenuItem14", .after = "MenuItem5"}},
  };
  // Callers get a read-only view of the one shared table, valid for later calls too; nothing in it
  // belongs to a particular window, as handlers and actions are named through the class.
  return kCommands;
}
