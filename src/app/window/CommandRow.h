#pragma once

#include <QKeySequence>
#include <span>
#include <vector>

class QAction;
class QMenu;
class QObject;
class QToolBar;
class QWidget;
class TForm1;

namespace konturin::app {

// Where a command shows besides its key: in which menu or tool bar, under which name, and after
// which item. Items are chained by `after`, so a new command names the item it follows and
// nothing else in the table moves.
struct Placement {
  const char* container = nullptr;  // the menu's or tool bar's objectName; null: not shown there
  const char* item = nullptr;       // the menu item's or tool button's own objectName
  const char* after = nullptr;      // the item it follows; null: the first one
  const char* separator = nullptr;  // objectName of a separator just before it; null: none
};

// One command of the main window: the action, how it looks, what it runs and where it shows.
struct CommandRow {
  // The window's field that keeps it; null when no code of the window needs to reach it.
  QAction* TForm1::*action = nullptr;
  const char* name = nullptr;  // the action's objectName
  const char* caption = nullptr;
  const char* hint = nullptr;  // the tooltip; null: none (the caption is not shown in its place)
  const char* icon = nullptr;  // a resource path; null: none
  QKeySequence shortcut = {};
  // A command that is on or off, as its menu item's tick shows; its handler reads which.
  bool checkable = false;
  void (*execute)(TForm1& form, QObject* Sender) = nullptr;  // the `…Execute` handler
  Placement menu = {};
  Placement tool_bar = {};
};

// A menu of the menu bar, in the order of the bar.
struct MenuRow {
  const char* name;
  const char* caption;
};

// Calls one of the window's `…Execute(QObject* Sender)` handlers, whatever it returns.
template <auto handler>
void Execute(TForm1& form, QObject* Sender) {
  (form.*handler)(Sender);
}

// The action of a row, owned by and bound to `owner`; its triggering runs nothing yet.
QAction* CreateAction(QWidget* owner, const CommandRow& row);

// The rows shown in `container`, in the order their `after` links give. A row that no chain
// reaches is a broken table, which stops the program at once.
std::vector<const CommandRow*> RowsIn(std::span<const CommandRow> rows, const char* container,
                                      Placement CommandRow::*where);

// A menu item of its own name that shows and runs `action`. The shortcut is only shown here:
// the action on the window owns it, so the key is not bound twice.
void AddMenuItem(QMenu* menu, const Placement& place, QAction* action);

// A tool button of its own name for `action`, `size` pixels square.
void AddToolButton(QToolBar* bar, const Placement& place, QAction* action, int size);

}  // namespace konturin::app
