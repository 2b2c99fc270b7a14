#pragma once

#include <string>

#include "ui/dialog.h"

namespace qelvo::ui {

// A template row: where a control stands, what it is, and its placeholder caption.
inline ControlTemplate MakeControl(int id, ControlKind kind, int x, int y, int width, int height,
                                   std::u16string caption = {}, bool visible = true) {
  ControlTemplate c;
  c.id = id;
  c.kind = kind;
  c.x = x;
  c.y = y;
  c.width = width;
  c.height = height;
  c.visible = visible;
  c.caption = std::move(caption);
  return c;
}

}  // namespace qelvo::ui
