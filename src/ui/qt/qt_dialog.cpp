/*
 * Builds a Dialog from a DialogTemplate on Qt Widgets: the constructor makes either a DialogWindow
 * or, for a child given a place, a framed page on its parent's window, then one widget per
 * template control in template order, then pairs labels with the edits after them. Controls are
 * looked up by template id in controls_, each entry holding its template, widget, last text and
 * colour. Widget events arrive through a DialogBridge and leave through DialogEvents, with
 * toldShown_ keeping OnShown(true) and OnShown(false) paired. RunModal spins a local event loop
 * that EndModal or destruction quits, and the shared alive_ flag tells it whether this object
 * still exists.
 */
#include "ui/qt/qt_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

#include "ui/control_traits.h"
#include "ui/qt/control_widgets.h"
#include "ui/qt/dialog_bridge.h"
#include "ui/qt/dialog_window.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/trend_widget.h"

namespace qelvo::ui {

namespace {

constexpr int kChildBorderWidth = 1;

Qt::WindowFlags WindowFlagsOf(WindowStyle style) {
  const Qt::WindowFlags dialogFrame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style == WindowStyle::TopLevel)
    return Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
  return dialogFrame;
}

// Text colours live in three palette roles: labels and check boxes draw in WindowText, edits
// in Text, push buttons in ButtonText. A disabled control stays grey.
void ApplyTextColour(QWidget* widget, std::optional<Rgb> colour) {
  if (!colour) {
    widget->setPalette(QPalette());
    return;
  }
  QPalette palette = widget->palette();
  const QColor qcolour(colour->r, colour->g, colour->b);
  for (const auto group : {QPalette::Active, QPalette::Inactive})
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(group, role, qcolour);
  widget->setPalette(palette);
}

}  // namespace

QtDialog::QtDialog(const DialogTemplate& tmpl, DialogEvents& events, Dialog* parent,
                   std::optional<Rect> place)
    : template_(tmpl), events_(events), units_(DialogFont(tmpl.font)) {
  // The bridge comes first: making the window installs it as an event filter, and making the
  // controls connects their signals to it.
  bridge_ = new DialogBridge(*this);
  CreateWindowWidget(parent, place);
  CreateControls();
  LinkLabelsToEdits();
}

// Clearing *alive_ first lets a RunModal further up the stack see, once its loop returns, that
// this object is gone; the quit at the end wakes that loop.
QtDialog::~QtDialog() {
  *alive_ = false;
  // Children vanish with this window: each is told first, while it is whole.
  for (QtDialog* child : std::vector(children_))
    child->ParentGone();
  // Pairs with an earlier OnShown(true), so the events see the dialog hidden before it goes.
  if (toldShown_) {
    toldShown_ = false;
    events_.OnShown(false);
  }
  // Detach cuts the bridge before hiding the window, so the hide event that causes reaches no
  // handler.
  Detach();
  if (parent_)
    parent_->children_.erase(
        std::remove(parent_->children_.begin(), parent_->children_.end(), this),
        parent_->children_.end());
  if (loop_)
    loop_->quit();
}

void QtDialog::CreateWindowWidget(Dialog* parent, std::optional<Rect> place) {
  // A parent that is not a QtDialog, or one whose window has already gone, counts as no parent.
  parent_ = dynamic_cast<QtDialog*>(parent);
  if (parent_ && !parent_->window_)
    parent_ = nullptr;
  if (parent_)
    parent_->children_.push_back(this);

  // A child given a place becomes a framed page at that place on its parent's window, in the
  // parent's units and shifted by the parent's clientOrigin_; with the 1-pixel plain box the
  // page's own clientOrigin_ is (1, 1), just inside the border.
  if (place && parent_) {
    auto* frame = new QFrame(parent_->window_);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(kChildBorderWidth);
    // A page hides whatever of its parent lies under it.
    frame->setAutoFillBackground(true);
    frame->setGeometry(parent_->units_.ToPixels(*place).translated(parent_->clientOrigin_));
    clientOrigin_ = QPoint(frame->frameWidth(), frame->frameWidth());
    frame->hide();
    window_ = frame;
  } else {
    QWidget* owner = parent_ ? parent_->window_->window() : nullptr;
    auto* window = new DialogWindow(owner, WindowFlagsOf(template_.style), events_);
    window->setWindowTitle(ToQString(template_.caption));
    const QSize size(units_.X(template_.width), units_.Y(template_.height));
    // A pop-up has a fixed size and is centred on its owner's screen, or on the primary screen
    // without an owner: a 400 by 300 pop-up on an available area of 1920 by 1040 at the origin has
    // centre (959, 519) and lands at (759, 369).
    if (template_.style == WindowStyle::Popup) {
      window->setFixedSize(size);
      const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
      if (screen)
        window->move(screen->availableGeometry().center() -
                     QPoint(size.width() / 2, size.height() / 2));
    } else {
      window->resize(size);
    }
    QPixmap icon;
    if (!template_.icon.empty() &&
        icon.loadFromData(template_.icon.data(), static_cast<uint>(template_.icon.size())))
      window->setWindowIcon(QIcon(icon));
    window_ = window;
  }
  window_->setFont(DialogFont(template_.font));
  window_->installEventFilter(bridge_);
  if (window_->isWindow() && !template_.menuBar.empty())
    AddMenuBar();
}

void QtDialog::AddMenuBar() {
  // The callback holds a QPointer to the bridge, so a menu choice made after the bridge is deleted
  // does nothing.
  menuBar_ = std::make_unique<MenuBarWidgets>(template_.menuBar, window_,
                                              [bridge = QPointer<DialogBridge>(bridge_)](int id) {
                                                if (bridge)
                                                  bridge->MenuChosen(id);
                                              });
  const int height = menuBar_->Height();
  // Controls start below the bar: with a 20-pixel bar and a 300-pixel client height the window
  // becomes 320 pixels high and clientOrigin_ is (0, 20).
  clientOrigin_ = QPoint(0, height);
  // The client area keeps the template's size below the bar.
  const QSize client(units_.X(template_.width), units_.Y(template_.height));
  const QSize window(client.width(), client.height() + height);
  if (template_.style == WindowStyle::Popup) {
    window_->setFixedSize(window);
    // The pop-up was centred at its height without the bar; moving it up by half the bar, 10
    // pixels for a 20-pixel bar, keeps it centred.
    window_->move(window_->pos() - QPoint(0, height / 2));
  } else {
    window_->resize(window);
  }
  menuBar_->Bar()->setGeometry(0, 0, window.width(), height);
}

void QtDialog::CreateControls() {
  controls_.reserve(template_.controls.size());
  QWidget* previousInTabOrder = nullptr;
  for (const auto& c : template_.controls) {
    // Template rectangles are in dialog units; they become pixels, then move by clientOrigin_ past
    // a menu bar or a page border.
    const QRect pixels = units_.ToPixels({c.x, c.y, c.width, c.height}).translated(clientOrigin_);
    QWidget* widget = CreateControlWidget(c, window_, pixels);
    controls_.push_back({&c, widget, c.caption, std::nullopt});

    if (c.kind == ControlKind::Edit)
      widget->installEventFilter(bridge_);
    // Only clickable controls with an id report clicks; the bridge is the connection's context, so
    // the connection ends when the bridge is deleted.
    if (IsClickable(c.kind) && c.id != kNoId) {
      QObject::connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, bridge_,
                       [bridge = bridge_, id = c.id] { bridge->Clicked(id); });
    }
    // Group boxes frame the controls over them and must not catch their clicks.
    if (c.kind == ControlKind::GroupBox)
      widget->lower();
    if (TakesFocus(c.kind)) {
      if (previousInTabOrder)
        QWidget::setTabOrder(previousInTabOrder, widget);
      previousInTabOrder = widget;
    }
  }
}

void QtDialog::LinkLabelsToEdits() {
  // The item slots pair a label with the edit whose id follows its own; screen readers and
  // the label's shortcut then lead to the edit.
  for (auto& c : controls_) {
    if (c.tmpl->kind != ControlKind::Label || c.tmpl->id == kNoId)
      continue;
    // For example, a label with id 120 is linked only when the control with id 121 is an edit.
    const Control* edit = Find(c.tmpl->id + 1);
    if (!edit || edit->tmpl->kind != ControlKind::Edit)
      continue;
    static_cast<QLabel*>(c.widget.data())->setBuddy(edit->widget);
    // Setting the caption again now that the buddy exists makes SetControlCaption strip the
    // mnemonic marks from it.
    SetControlCaption(c.widget, ControlKind::Label, ToQString(c.text));
  }
}

// Returns the first control with this id; when that control's widget has already been destroyed,
// or once the window is gone, the answer is nullptr, so callers check only for null.
QtDialog::Control* QtDialog::Find(int id) {
  if (id == kNoId || !window_)
    return nullptr;
  for (auto& c : controls_)
    if (c.tmpl->id == id)
      return c.widget ? &c : nullptr;
  return nullptr;
}

const QtDialog::Control* QtDialog::Find(int id) const {
  return const_cast<QtDialog*>(this)->Find(id);
}

QWidget* QtDialog::ControlWidget(int id) const {
  const Control* c = Find(id);
  return c ? c->widget.data() : nullptr;
}

void QtDialog::SetText(int id, std::u16string_view text) {
  Control* c = Find(id);
  if (!c)
    return;
  // The latest text is kept because only an edit can report its text back from its widget; Text
  // returns this copy for every other kind.
  c->text = text;
  SetControlCaption(c->widget, c->tmpl->kind, ToQString(text));
}

std::u16string QtDialog::Text(int id) const {
  const Control* c = Find(id);
  if (!c)
    return {};
  if (c->tmpl->kind == ControlKind::Edit)
    return ToU16String(static_cast<const QLineEdit*>(c->widget.data())->text());
  return c->text;
}

void QtDialog::SetControlVisible(int id, bool visible) {
  if (Control* c = Find(id))
    c->widget->setVisible(visible);
}

bool QtDialog::ControlVisible(int id) const {
  const Control* c = Find(id);
  // isHidden reflects the control's own state, so a control set visible reads as visible even
  // while its window is hidden.
  return c != nullptr && !c->widget->isHidden();
}

void QtDialog::SetEnabled(int id, bool enabled) {
  if (Control* c = Find(id))
    c->widget->setEnabled(enabled);
}

bool QtDialog::Enabled(int id) const {
  const Control* c = Find(id);
  // WA_ForceDisabled is set only by the control's own setEnabled(false), so a control disabled
  // merely through a disabled parent still reads as enabled.
  return c != nullptr && !c->widget->testAttribute(Qt::WA_ForceDisabled);
}

void QtDialog::SetChecked(int id, bool checked) {
  Control* c = Find(id);
  if (c && c->tmpl->kind == ControlKind::CheckBox)
    static_cast<QCheckBox*>(c->widget.data())->setChecked(checked);
}

bool QtDialog::Checked(int id) const {
  const Control* c = Find(id);
  return c != nullptr && c->tmpl->kind == ControlKind::CheckBox &&
         static_cast<const QCheckBox*>(c->widget.data())->isChecked();
}

void QtDialog::SetTextColor(int id, std::optional<Rgb> colour) {
  Control* c = Find(id);
  if (!c)
    return;
  c->colour = colour;
  ApplyTextColour(c->widget, colour);
}

std::optional<Rgb> QtDialog::TextColor(int id) const {
  const Control* c = Find(id);
  return c ? c->colour : std::nullopt;
}

void QtDialog::SetBold(int id) {
  Control* c = Find(id);
  if (!c)
    return;
  QFont bold = c->widget->font();
  bold.setWeight(QFont::Bold);
  c->widget->setFont(bold);
}

void QtDialog::SetAccessibleName(int id, std::u16string_view name) {
  if (Control* c = Find(id))
    c->widget->setAccessibleName(ToQString(name));
}

std::u16string QtDialog::AccessibleName(int id) const {
  const Control* c = Find(id);
  return c ? ToU16String(c->widget->accessibleName()) : std::u16string();
}

void QtDialog::SetFocus(int id) {
  Control* c = Find(id);
  if (c && TakesFocus(c->tmpl->kind))
    c->widget->setFocus(Qt::OtherFocusReason);
}

Rect QtDialog::ControlRect(int id) const {
  // Answered from the template in dialog units, so it works even when the control's widget is
  // gone; an unknown id gives a default Rect.
  const ControlTemplate* c = template_.Find(id);
  return c ? Rect{c->x, c->y, c->width, c->height} : Rect{};
}

void QtDialog::SetTrend(int id, const TrendPlot& plot) {
  Control* c = Find(id);
  if (c && c->tmpl->kind == ControlKind::Trend)
    static_cast<TrendWidget*>(c->widget.data())->SetPlot(plot);
}

void QtDialog::SetCaption(std::u16string_view caption) {
  if (window_ && window_->isWindow())
    window_->setWindowTitle(ToQString(caption));
}

void QtDialog::SetMenuItemEnabled(int commandId, bool enabled) {
  if (QAction* action = MenuAction(commandId))
    action->setEnabled(enabled);
}

bool QtDialog::MenuItemEnabled(int commandId) const {
  const QAction* action = MenuAction(commandId);
  return action != nullptr && action->isEnabled();
}

QAction* QtDialog::MenuAction(int commandId) const {
  return menuBar_ && window_ ? menuBar_->Action(commandId) : nullptr;
}

QMenuBar* QtDialog::MenuBar() const {
  return menuBar_ && window_ ? menuBar_->Bar() : nullptr;
}

void QtDialog::Show() {
  if (!window_)
    return;
  // changingVisibility_ keeps the bridge's show and hide events from calling SyncShown midway;
  // SyncShown runs once the change is complete.
  changingVisibility_ = true;
  window_->show();
  if (window_ && window_->isWindow()) {
    window_->activateWindow();
  }
  changingVisibility_ = false;
  SyncShown();
}

void QtDialog::Hide() {
  if (!window_)
    return;
  changingVisibility_ = true;
  window_->hide();
  changingVisibility_ = false;
  SyncShown();
}

bool QtDialog::IsShown() const {
  return window_ != nullptr && !window_->isHidden();
}

// OnShown is called only when the state differs from the last one reported, so repeated Show or
// Hide calls and Qt's own show and hide events report each change once.
void QtDialog::SyncShown() {
  const bool shown = IsShown();
  if (shown == toldShown_)
    return;
  toldShown_ = shown;
  events_.OnShown(shown);
}

void QtDialog::WindowShownOrHidden() {
  if (!changingVisibility_)
    SyncShown();
}

int QtDialog::RunModal() {
  if (!window_ || modal_.running)
    return kResultCancel;
  const auto alive = alive_;
  // running makes a nested RunModal return kResultCancel at once; the result stays kResultCancel
  // unless EndModal sets another.
  modal_ = {true, false, kResultCancel};
  events_.OnInit();
  if (!*alive)
    return kResultCancel;
  if (!modal_.ended && window_) {
    // Qt applies modality only when a window shows, so it is set while the window is still hidden;
    // a page gets no modality of its own.
    if (window_->isWindow() && window_->isHidden())
      window_->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    loop_ = &loop;
    Show();
    // Handlers run by Show may already have ended the run or destroyed the dialog, so the loop is
    // entered only when neither happened.
    if (*alive && !modal_.ended)
      loop.exec(QEventLoop::DialogExec);
    if (!*alive)
      return kResultCancel;
    loop_ = nullptr;
  }
  Hide();
  if (window_ && window_->isWindow())
    window_->setWindowModality(Qt::NonModal);
  const int result = modal_.result;
  modal_ = {};
  return result;
}

void QtDialog::EndModal(int result) {
  // Ignored outside RunModal and after the first call, so the first result wins: EndModal(2)
  // followed by EndModal(1) makes RunModal return 2.
  if (!modal_.running || modal_.ended)
    return;
  modal_.ended = true;
  modal_.result = result;
  Hide();
  // loop_ is null when EndModal runs from OnInit, before any loop exists; RunModal then skips the
  // loop entirely.
  if (loop_)
    loop_->quit();
}

void QtDialog::EditFocused(QObject* edit) {
  for (const auto& c : controls_)
    if (c.widget == edit) {
      if (c.tmpl->id != kNoId)
        events_.OnEditFocus(c.tmpl->id);
      return;
    }
}

void QtDialog::ButtonClicked(int id) {
  events_.OnClicked(id);
}

void QtDialog::MenuItemChosen(int commandId) {
  events_.OnMenuCommand(commandId);
}

void QtDialog::WindowResized() {
  if (QMenuBar* bar = MenuBar())
    bar->resize(window_->width(), bar->height());
}

void QtDialog::ParentGone() {
  // Called while the parent is being destroyed; the hidden report comes first, so the events still
  // see this dialog whole.
  if (toldShown_) {
    toldShown_ = false;
    events_.OnShown(false);
  }
  // The widgets go with the parent's; only the bridge is this dialog's to let go.
  if (bridge_) {
    bridge_->Detach();
    bridge_->deleteLater();
    bridge_ = nullptr;
  }
  // Clearing parent_ keeps this dialog's own destructor from editing the destroyed parent's list
  // of children.
  window_ = nullptr;
  parent_ = nullptr;
}

void QtDialog::Detach() {
  if (bridge_) {
    // The bridge is detached before its deferred deletion, so any signals or events reaching it in
    // the meantime are dropped.
    bridge_->Detach();
    bridge_->deleteLater();
    bridge_ = nullptr;
  }
  if (auto* window = dynamic_cast<DialogWindow*>(window_.data()))
    window->Detach();
  if (window_) {
    window_->hide();
    // Later, not now: the destruction may come from inside one of the window's own events.
    window_->deleteLater();
  }
  window_ = nullptr;
}

}  // namespace qelvo::ui
