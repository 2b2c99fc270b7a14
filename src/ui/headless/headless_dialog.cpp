/*
 * Holds a dialog's state in memory, with one ControlState per control copied from the dialog's own
 * template. Setters and getters find controls by id with a linear scan. User actions go through
 * Usable, so only a visible, enabled control of a Reachable dialog reacts, and each action ends in
 * the owner's DialogEvents. A headless parent lists its children: destroying a dialog hides its
 * children, then itself, then unlinks it from its parent and the backend. RunModal reads the
 * shared alive_ flag after each notification, because the owner may destroy the dialog inside one.
 */
#include "ui/headless/headless_dialog.h"

#include <algorithm>

#include "ui/control_traits.h"
#include "ui/headless/headless_backend.h"

namespace qelvo::ui {

HeadlessDialog::HeadlessDialog(HeadlessBackend& backend, const DialogTemplate& tmpl,
                               DialogEvents& events, Dialog* parent, std::optional<Rect> place)
    : backend_(&backend),
      template_(tmpl),
      events_(events),
      parent_(parent),
      headlessParent_(dynamic_cast<HeadlessDialog*>(parent)),
      place_(parent ? place : std::nullopt),
      caption_(tmpl.caption) {
  controls_.reserve(template_.controls.size());
  for (const auto& c : template_.controls) {
    ControlState state;
    // Points into this dialog's own copy of the template, so it stays valid as long as the dialog
    // lives.
    state.tmpl = &c;
    state.text = c.caption;
    state.visible = c.visible;
    controls_.push_back(std::move(state));
  }
  if (headlessParent_)
    headlessParent_->children_.push_back(this);
}

HeadlessDialog::~HeadlessDialog() {
  *alive_ = false;
  // Children vanish with their window: each gets its hide while this one is still whole.
  for (HeadlessDialog* child : std::vector(children_))
    child->ParentGone();
  Hide();
  if (headlessParent_)
    headlessParent_->ChildGone(this);
  // Null when the backend was destroyed first.
  if (backend_)
    backend_->Forget(this);
}

void HeadlessDialog::ParentGone() {
  // Afterwards Reachable and KeyWindow stop at this dialog.
  Hide();
  parent_ = nullptr;
  headlessParent_ = nullptr;
}

void HeadlessDialog::ChildGone(HeadlessDialog* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

HeadlessDialog::ControlState* HeadlessDialog::Find(int id) {
  // kNoId matches no control, so a focused_ of kNoId finds nothing.
  if (id == kNoId)
    return nullptr;
  for (auto& c : controls_)
    if (c.tmpl->id == id)
      return &c;
  return nullptr;
}

const HeadlessDialog::ControlState* HeadlessDialog::Find(int id) const {
  return const_cast<HeadlessDialog*>(this)->Find(id);
}

void HeadlessDialog::SetText(int id, std::u16string_view text) {
  if (auto* c = Find(id))
    c->text = text;
}

std::u16string HeadlessDialog::Text(int id) const {
  const auto* c = Find(id);
  return c ? c->text : std::u16string();
}

void HeadlessDialog::SetControlVisible(int id, bool visible) {
  auto* c = Find(id);
  if (!c)
    return;
  c->visible = visible;
  // Hiding or disabling the focused control leaves no focus; the focus does not move to another
  // control.
  if (!visible)
    DropFocusFrom(id);
}

bool HeadlessDialog::ControlVisible(int id) const {
  const auto* c = Find(id);
  return c != nullptr && c->visible;
}

void HeadlessDialog::SetEnabled(int id, bool enabled) {
  auto* c = Find(id);
  if (!c)
    return;
  c->enabled = enabled;
  if (!enabled)
    DropFocusFrom(id);
}

bool HeadlessDialog::Enabled(int id) const {
  const auto* c = Find(id);
  return c != nullptr && c->enabled;
}

void HeadlessDialog::SetChecked(int id, bool checked) {
  auto* c = Find(id);
  // Ignored for every kind except check boxes.
  if (c && c->tmpl->kind == ControlKind::CheckBox)
    c->checked = checked;
}

bool HeadlessDialog::Checked(int id) const {
  const auto* c = Find(id);
  return c != nullptr && c->checked;
}

void HeadlessDialog::SetTextColor(int id, std::optional<Rgb> colour) {
  if (auto* c = Find(id))
    c->colour = colour;
}

std::optional<Rgb> HeadlessDialog::TextColor(int id) const {
  const auto* c = Find(id);
  return c ? c->colour : std::nullopt;
}

void HeadlessDialog::SetBold(int id) {
  if (auto* c = Find(id))
    c->bold = true;
}

bool HeadlessDialog::Bold(int id) const {
  const auto* c = Find(id);
  return c != nullptr && c->bold;
}

void HeadlessDialog::SetAccessibleName(int id, std::u16string_view name) {
  if (auto* c = Find(id))
    c->accessibleName = name;
}

std::u16string HeadlessDialog::AccessibleName(int id) const {
  const auto* c = Find(id);
  return c ? c->accessibleName : std::u16string();
}

void HeadlessDialog::SetFocus(int id) {
  auto* c = Find(id);
  // Same checks as Focus, but the dialog need not be Reachable.
  if (c && c->visible && c->enabled && TakesFocus(c->tmpl->kind))
    MoveFocus(*c);
}

Rect HeadlessDialog::ControlRect(int id) const {
  const auto* c = Find(id);
  if (!c)
    return {};
  // Taken from the template as it is, whether or not the control is visible.
  return {c->tmpl->x, c->tmpl->y, c->tmpl->width, c->tmpl->height};
}

void HeadlessDialog::SetTrend(int id, const TrendPlot& plot) {
  auto* c = Find(id);
  if (c && c->tmpl->kind == ControlKind::Trend)
    c->trend = plot;
}

const TrendPlot* HeadlessDialog::Trend(int id) const {
  const auto* c = Find(id);
  return c != nullptr && c->tmpl->kind == ControlKind::Trend ? &c->trend : nullptr;
}

void HeadlessDialog::SetCaption(std::u16string_view caption) {
  caption_ = caption;
}

void HeadlessDialog::SetMenuItemEnabled(int commandId, bool enabled) {
  // Commands missing from the menu bar are not stored, so MenuItemEnabled stays false for them.
  if (FindMenuItem(template_.menuBar, commandId) == nullptr)
    return;
  if (enabled)
    disabledMenuItems_.erase(commandId);
  else
    disabledMenuItems_.insert(commandId);
}

bool HeadlessDialog::MenuItemEnabled(int commandId) const {
  return FindMenuItem(template_.menuBar, commandId) != nullptr &&
         !disabledMenuItems_.contains(commandId);
}

void HeadlessDialog::Show() {
  // OnShown fires only when the state really changes.
  if (shown_)
    return;
  shown_ = true;
  events_.OnShown(true);
}

void HeadlessDialog::Hide() {
  if (!shown_)
    return;
  shown_ = false;
  focused_ = kNoId;
  events_.OnShown(false);
}

int HeadlessDialog::RunModal() {
  // A dialog already running cannot run again inside itself.
  if (modal_.running)
    return kResultCancel;
  // The owner may destroy the dialog from one of its notifications.
  const auto alive = alive_;
  // Kept in locals, because the dialog may be destroyed during OnInit or during the handler.
  const int templateId = template_.id;
  HeadlessBackend* backend = backend_;
  modal_ = {true, false, kResultCancel};
  bool everShown = false;
  events_.OnInit();
  // An EndModal inside OnInit sets ended, so the dialog is never shown and the record says shown =
  // false.
  if (*alive && !modal_.ended) {
    Show();
    everShown = true;
    // A copy: the handler may register another for this template while it runs.
    const ModalHandler handler = backend ? backend->ModalHandlerFor(templateId) : ModalHandler();
    if (*alive && handler)
      handler(*this);
  }
  int result = kResultCancel;
  // If the dialog died during the run, the result stays kResultCancel whatever EndModal set.
  if (*alive) {
    Hide();
    result = modal_.result;
    modal_ = {};
    // Read again, so a backend that went during the run gets no record.
    backend = backend_;
  }
  if (backend)
    backend->RecordModalRun({templateId, everShown, result});
  return result;
}

void HeadlessDialog::EndModal(int result) {
  // Only the first EndModal counts: EndModal(1) followed by EndModal(2) returns 1.
  if (!modal_.running || modal_.ended)
    return;
  modal_.ended = true;
  modal_.result = result;
  Hide();
}

bool HeadlessDialog::Reachable() const {
  // Walks up through headless parents only.
  for (const HeadlessDialog* d = this; d; d = d->headlessParent_)
    if (!d->shown_)
      return false;
  return true;
}

HeadlessDialog::ControlState* HeadlessDialog::Usable(int id) {
  if (!Reachable())
    return nullptr;
  auto* c = Find(id);
  return c != nullptr && c->visible && c->enabled ? c : nullptr;
}

bool HeadlessDialog::MoveFocus(ControlState& control) {
  const int id = control.tmpl->id;
  // Focusing the control that already has the focus sends no event.
  if (focused_ == id)
    return true;
  focused_ = id;
  if (control.tmpl->kind == ControlKind::Edit)
    events_.OnEditFocus(id);
  return true;
}

void HeadlessDialog::DropFocusFrom(int id) {
  if (focused_ == id)
    focused_ = kNoId;
}

bool HeadlessDialog::Click(int id) {
  auto* c = Usable(id);
  if (!c || !IsClickable(c->tmpl->kind))
    return false;
  MoveFocus(*c);
  // Toggles before OnClicked, so the handler reads the new state.
  if (c->tmpl->kind == ControlKind::CheckBox)
    c->checked = !c->checked;
  events_.OnClicked(id);
  return true;
}

bool HeadlessDialog::Type(int id, std::u16string_view text) {
  auto* c = Usable(id);
  if (!c || c->tmpl->kind != ControlKind::Edit)
    return false;
  MoveFocus(*c);
  // The focus handler may have hidden or disabled the edit; a user could not type then.
  c = Usable(id);
  if (!c)
    return false;
  c->text = text;
  return true;
}

bool HeadlessDialog::Focus(int id) {
  auto* c = Usable(id);
  if (!c || !TakesFocus(c->tmpl->kind))
    return false;
  return MoveFocus(*c);
}

bool HeadlessDialog::PressTab() {
  if (!Reachable() || controls_.empty())
    return false;
  const auto count = controls_.size();
  // With no focus, start is the last index, so the first step tries index 0. Example: count 5 and
  // focus at 2 tries 3, 4, 0, 1 and then 2 itself.
  std::size_t start = count - 1;
  for (std::size_t i = 0; i < count; ++i)
    if (controls_[i].tmpl->id == focused_ && focused_ != kNoId)
      start = i;
  for (std::size_t step = 1; step <= count; ++step) {
    auto& c = controls_[(start + step) % count];
    if (c.visible && c.enabled && TakesFocus(c.tmpl->kind))
      return MoveFocus(c);
  }
  return false;
}

bool HeadlessDialog::PressSpace() {
  // Null when nothing has the focus.
  auto* c = Usable(focused_);
  if (!c || !IsClickable(c->tmpl->kind))
    return false;
  return Click(focused_);
}

HeadlessDialog& HeadlessDialog::KeyWindow() {
  HeadlessDialog* d = this;
  // Climbs only from a child page that has a place; the first window without a place ends the
  // climb.
  while (d->place_ && d->headlessParent_)
    d = d->headlessParent_;
  return *d;
}

bool HeadlessDialog::PressEnter() {
  if (!Reachable())
    return false;
  // A focused check box or edit does not take Enter; the key goes to OnOkKey.
  if (auto* c = Usable(focused_); c && IsPushButton(c->tmpl->kind))
    return Click(focused_);
  KeyWindow().events_.OnOkKey();
  return true;
}

bool HeadlessDialog::PressEscape() {
  if (!Reachable())
    return false;
  KeyWindow().events_.OnCancelKey();
  return true;
}

bool HeadlessDialog::RequestClose() {
  // A child page with a place has no close box.
  if (!Reachable() || place_)
    return false;
  events_.OnCloseRequested();
  return true;
}

bool HeadlessDialog::ChooseMenuItem(int commandId) {
  if (!Reachable() || !MenuItemEnabled(commandId))
    return false;
  events_.OnMenuCommand(commandId);
  return true;
}

bool HeadlessDialog::PressShortcut(Shortcut key) {
  // False when no item has this shortcut, or the item is disabled, or the dialog is not Reachable.
  const MenuItemTemplate* item = FindMenuShortcut(template_.menuBar, key);
  return item != nullptr && ChooseMenuItem(item->id);
}

}  // namespace qelvo::ui
