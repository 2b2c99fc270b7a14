#include "ui/qt/dialog_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace qelvo::ui {

DialogWindow::DialogWindow(QWidget* parent, Qt::WindowFlags flags, DialogEvents& events)
    : QDialog(parent, flags), events_(&events) {}

void DialogWindow::setVisible(bool visible) {
  QWidget* const focusedBefore = focusWidget();
  const bool opening = visible && isHidden();
  QDialog::setVisible(visible);
  // QDialog would hand the focus to a default button, and activating the window would hand
  // it to the first control in the tab order; Enter would then press that button. The window
  // itself takes the keys instead, until the user moves into a control.
  if (opening && focusedBefore == nullptr)
    setFocus(Qt::OtherFocusReason);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  // A focused push button has taken Space before it arrives here; Enter it leaves to us.
  switch (event->key()) {
    case Qt::Key_Escape:
      if (!plain)
        break;
      event->accept();
      if (events_)
        events_->OnCancelKey();
      return;
    case Qt::Key_Enter:
    case Qt::Key_Return:
      if (!plain)
        break;
      event->accept();
      if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
        button->click();
        return;
      }
      if (events_)
        events_->OnOkKey();
      return;
    default:
      break;
  }
  // Past QDialog's own handling, which would reject or press the default button.
  QWidget::keyPressEvent(event);  // NOLINT(bugprone-parent-virtual-call)
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (events_)
    events_->OnCloseRequested();
}

}  // namespace qelvo::ui
