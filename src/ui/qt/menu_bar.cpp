/*
 * Builds an in-window QMenuBar from the menu templates, one QMenu per template and one QAction per
 * command item, and keeps each action with its command id so Action can find it later.
 */
#include "ui/qt/menu_bar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "ui/qt/qt_text.h"

namespace qelvo::ui {

MenuBarWidgets::MenuBarWidgets(std::span<const MenuTemplate> menus, QWidget* window,
                               const std::function<void(int commandId)>& chosen)
    : bar_(new QMenuBar(window)) {
  bar_->setNativeMenuBar(false);
  for (const MenuTemplate& menuTemplate : menus) {
    QMenu* menu = bar_->addMenu(WithoutMnemonics(ToQString(menuTemplate.title)));
    for (const MenuItemTemplate& item : menuTemplate.items) {
      if (item.IsSeparator()) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(WithoutMnemonics(ToQString(item.text)));
      if (item.shortcut) {
        // Qt's letter key codes are consecutive, so 'C', two past 'A', becomes Qt::Key_A + 2,
        // which is Qt::Key_C.
        const auto letter = static_cast<Qt::Key>(Qt::Key_A + (item.shortcut->letter - 'A'));
        action->setShortcut(QKeySequence(Qt::CTRL | letter));
        action->setShortcutContext(Qt::WindowShortcut);
      }
      // The lambda holds its own copies of the callback and the id, and the bar is its context
      // object, so it stops firing once the bar is destroyed.
      QObject::connect(action, &QAction::triggered, bar_, [chosen, id = item.id] { chosen(id); });
      actions_.emplace_back(item.id, action);
    }
  }
}

int MenuBarWidgets::Height() const {
  return bar_ ? bar_->sizeHint().height() : 0;
}

QMenuBar* MenuBarWidgets::Bar() const {
  return bar_;
}

QAction* MenuBarWidgets::Action(int commandId) const {
  for (const auto& [id, action] : actions_)
    if (id == commandId)
      return action;
  return nullptr;
}

}  // namespace qelvo::ui
