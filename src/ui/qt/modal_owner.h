#pragma once

#include <QApplication>
#include <QWidget>

namespace qelvo::ui {

// The window a modal box or dialog of the program opens over: the modal one in front, or else
// the active window; nullptr when there is neither.
inline QWidget* ModalOwner() {
  QWidget* over = QApplication::activeModalWidget();
  return over ? over : QApplication::activeWindow();
}

}  // namespace qelvo::ui
