/*
 * Turns rows of a command table into actions, menu items and tool buttons. CreateAction builds the
 * action that holds a command's state, RowsIn picks and orders the rows of one menu or tool bar,
 * and AddMenuItem and AddToolButton show the action there. A tool button shows the action itself,
 * while a menu item is a separate QAction kept in step through signals.
 */
#include "app/window/CommandRow.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <cstring>

namespace konturin::app {
namespace {

bool SameName(const char* a, const char* b) {
  // Two nulls match, which is how RowsIn finds the first item: its `after` is null, as `previous`
  // is at the start.
  if (a == nullptr || b == nullptr) return a == b;
  return std::strcmp(a, b) == 0;
}

// Separators carry their own names, so that they can be found like any other item.
QAction* AddNamedSeparator(QMenu* menu, const char* name) {
  QAction* separator = menu->addSeparator();
  separator->setObjectName(QString::fromLatin1(name));
  return separator;
}

}  // namespace

QAction* CreateAction(QWidget* owner, const CommandRow& row) {
  auto* action = new QAction(QString::fromUtf8(row.caption), owner);
  action->setObjectName(QString::fromLatin1(row.name));
  // An action without a hint of its own would show its caption as a tooltip.
  action->setToolTip(row.hint == nullptr ? QString() : QString::fromUtf8(row.hint));
  if (row.icon != nullptr) action->setIcon(QIcon(QString::fromLatin1(row.icon)));
  action->setShortcut(row.shortcut);
  action->setCheckable(row.checkable);
  owner->addAction(action);
  return action;
}

std::vector<const CommandRow*> RowsIn(std::span<const CommandRow> rows, const char* container,
                                      Placement CommandRow::*where) {
  std::vector<const CommandRow*> shown;
  for (const CommandRow& row : rows) {
    if (SameName((row.*where).container, container)) shown.push_back(&row);
  }
  std::vector<const CommandRow*> ordered;
  const char* previous = nullptr;
  // Each round takes the row whose `after` names the item placed last, so rows C after B, A after
  // null, B after A come out as A, B, C. If two rows follow the same item, the later one wins and
  // the chain, given distinct item names, runs short and ends in qFatal.
  while (ordered.size() < shown.size()) {
    const CommandRow* next = nullptr;
    for (const CommandRow* row : shown) {
      if (SameName((row->*where).after, previous)) next = row;
    }
    if (next == nullptr) {
      qFatal("the command table does not say what follows %s in %s",
             previous == nullptr ? "the start" : previous, container);
    }
    ordered.push_back(next);
    previous = (next->*where).item;
  }
  return ordered;
}

void AddMenuItem(QMenu* menu, const Placement& place, QAction* action) {
  if (place.separator != nullptr) AddNamedSeparator(menu, place.separator);
  auto* item = new QAction(menu);
  item->setObjectName(QString::fromLatin1(place.item));
  const auto follow = [item, action] {
    QString text = action->text();
    if (!action->shortcut().isEmpty()) {
      text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    }
    item->setText(text);
    item->setIcon(action->icon());
    item->setEnabled(action->isEnabled());
    item->setCheckable(action->isCheckable());
    item->setChecked(action->isChecked());
  };
  follow();
  QObject::connect(action, &QAction::changed, item, follow);
  // A click on a checkable item ticks the item first; the action then toggles, and `follow` copies
  // its state back. setChecked does not emit triggered, so the two connections cannot loop.
  QObject::connect(item, &QAction::triggered, action, [action] { action->trigger(); });
  menu->addAction(item);
}

void AddToolButton(QToolBar* bar, const Placement& place, QAction* action, int size) {
  if (place.separator != nullptr) {
    QAction* separator = bar->addSeparator();
    separator->setObjectName(QString::fromLatin1(place.separator));
    if (QWidget* widget = bar->widgetForAction(separator)) {
      widget->setObjectName(QString::fromLatin1(place.separator));
      widget->setFixedWidth(8);
    }
  }
  bar->addAction(action);
  // The bar makes the button while adding the action, so it can be looked up only afterwards.
  QWidget* button = bar->widgetForAction(action);
  button->setObjectName(QString::fromLatin1(place.item));
  button->setFixedSize(size, size);
}

}  // namespace konturin::app
