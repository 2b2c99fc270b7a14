/*
 * Pairs each shared message text with the buttons, and optionally the icon, that the window shows
 * it with, and shows it through the backend. A compile-time check ties this catalogue to
 * text::kMessages, so MessageOf can dereference the lookup without testing for null.
 */
#include "app/messages.h"

#include <array>

namespace qelvo::app {

namespace {

using ui::Buttons;
using ui::Icon;

// A message box: the shared text of `id` with the window's buttons and icon.
constexpr Message Box(MessageId id, Buttons buttons, std::optional<Icon> icon = std::nullopt) {
  return {id, text::MessageText(id), buttons, icon};
}

constexpr auto kCatalogue = std::to_array<Message>({
    Box(MessageId::kSettingError, Buttons::Ok),
    Box(MessageId::kNoController, Buttons::RetryCancel),
    Box(MessageId::kReadError, Buttons::RetryCancel),
    Box(MessageId::kWriteError, Buttons::RetryCancel),
    Box(MessageId::kWriteSuccess, Buttons::Ok),
    Box(MessageId::kConfirmExit, Buttons::OkCancel, Icon::Question),
    Box(MessageId::kVersionNotSupported, Buttons::Ok),
    Box(MessageId::kModelNotSupported, Buttons::Ok),
    Box(MessageId::kMotorWarning, Buttons::YesNo),
    Box(MessageId::kModuleNameMismatch, Buttons::Ok),
    Box(MessageId::kModuleNameUnreadable, Buttons::Ok),
});
// True only when every entry of text::kMessages has a row here and the two lists have the same
// length. Given distinct ids, this rules out both missing and extra rows.
constexpr bool EveryMessageHasItsBox() {
  for (const text::MessageWords& words : text::kMessages) {
    bool boxed = false;
    for (const Message& box : kCatalogue)
      boxed = boxed || box.id == words.id;
    if (!boxed)
      return false;
  }
  return kCatalogue.size() == text::kMessages.size();
}
static_assert(EveryMessageHasItsBox(), "every numbered message needs its buttons here, once");

}  // namespace

// A linear search in which the first row with this id wins; an unknown id gives nullptr.
const Message* FindMessage(unsigned id) {
  for (const Message& m : kCatalogue)
    if (static_cast<unsigned>(m.id) == id)
      return &m;
  return nullptr;
}

const Message& MessageOf(MessageId id) {
  // Every MessageId has its row; the catalogue test walks them all.
  return *FindMessage(static_cast<unsigned>(id));
}

ui::Icon IconOf(const Message& message) {
  if (message.icon)
    return *message.icon;
  // Reached only when the row names no icon. kConfirmExit, for one, names Question, where its
  // OK/Cancel buttons would otherwise give Exclamation.
  switch (message.buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
      return Icon::Exclamation;
    case Buttons::YesNo:
      return Icon::Question;
    case Buttons::RetryCancel:
      return Icon::None;
  }
  return Icon::None;
}

ui::Answer ShowMessage(ui::Backend& backend, MessageId id) {
  const Message& m = MessageOf(id);
  return backend.ShowMessage(m.text, m.buttons, IconOf(m));
}

}  // namespace qelvo::app
