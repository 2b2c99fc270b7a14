#pragma once

#include <QPointer>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "ui/menu.h"

class QAction;
class QMenuBar;
class QWidget;

namespace qelvo::ui {

// A window's menu bar built from its template, in the window rather than the desktop's
// global menu: one QAction per command item, its shortcut working anywhere in the window.
class MenuBarWidgets {
 public:
  // `chosen` is told the command id of an item triggered, with the mouse or its shortcut.
  MenuBarWidgets(std::span<const MenuTemplate> menus, QWidget* window,
                 const std::function<void(int commandId)>& chosen);

  // Its height in pixels, at the top of the window.
  int Height() const;
  // Nullptr for an id the menus lack, or once the window has gone.
  QAction* Action(int commandId) const;
  QMenuBar* Bar() const;

 private:
  QPointer<QMenuBar> bar_;
  std::vector<std::pair<int, QPointer<QAction>>> actions_;
};

}  // namespace qelvo::ui
