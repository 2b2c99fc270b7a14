#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qelvo::ui {

// A key that chooses a menu item from anywhere in its window: Ctrl and a letter.
struct Shortcut {
  char letter = 'A';  // 'A'..'Z'
  friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

// One line of a menu: a command with its id, or a separator.
struct MenuItemTemplate {
  // Command ids share the space of the window's control ids on some platforms: keep them
  // apart from every control id.
  int id = 0;  // 0 for a separator
  std::u16string text;
  std::optional<Shortcut> shortcut;

  bool IsSeparator() const { return id == 0; }
};

// A menu of the menu bar: its title and its items in order.
struct MenuTemplate {
  std::u16string title;
  std::vector<MenuItemTemplate> items;
};

inline MenuItemTemplate MenuCommand(int id, std::u16string text,
                                    std::optional<Shortcut> shortcut = std::nullopt) {
  return {id, std::move(text), shortcut};
}

inline MenuItemTemplate MenuSeparator() {
  return {};
}

// The command item with this id; nullptr when the menus have none.
inline const MenuItemTemplate* FindMenuItem(std::span<const MenuTemplate> menus, int id) {
  if (id == 0)
    return nullptr;
  for (const MenuTemplate& menu : menus)
    for (const MenuItemTemplate& item : menu.items)
      if (item.id == id)
        return &item;
  return nullptr;
}

// The command item that this key chooses; nullptr when none does.
inline const MenuItemTemplate* FindMenuShortcut(std::span<const MenuTemplate> menus, Shortcut key) {
  for (const MenuTemplate& menu : menus)
    for (const MenuItemTemplate& item : menu.items)
      if (item.shortcut == key)
        return &item;
  return nullptr;
}

}  // namespace qelvo::ui
