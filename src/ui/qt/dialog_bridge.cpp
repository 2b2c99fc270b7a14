/*
 * Passes clicks, menu choices and selected widget events on to the owning QtDialog while attached;
 * once detached, every entry point does nothing.
 */
#include "ui/qt/dialog_bridge.h"

#include <QEvent>
#include <QLineEdit>

#include "ui/qt/qt_dialog.h"

namespace qelvo::ui {

void DialogBridge::Clicked(int id) {
  if (owner_)
    owner_->ButtonClicked(id);
}

void DialogBridge::MenuChosen(int commandId) {
  if (owner_)
    owner_->MenuItemChosen(commandId);
}

bool DialogBridge::eventFilter(QObject* watched, QEvent* event) {
  if (!owner_)
    return false;
  switch (event->type()) {
    case QEvent::FocusIn:
      // Only line edits report focus, so focus moving into a button or check box tells the dialog
      // nothing.
      if (qobject_cast<QLineEdit*>(watched))
        owner_->EditFocused(watched);
      break;
    case QEvent::Show:
    case QEvent::Hide:
      if (watched == owner_->Widget())
        owner_->WindowShownOrHidden();
      break;
    case QEvent::Resize:
      if (watched == owner_->Widget())
        owner_->WindowResized();
      break;
    default:
      break;
  }
  // Returning false lets every event reach its widget as usual; the filter only observes.
  return false;
}

}  // namespace qelvo::ui
