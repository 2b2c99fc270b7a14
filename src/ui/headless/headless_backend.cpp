/*
 * Keeps the dialog layer in memory for tests. CreateDialog adds each HeadlessDialog to live_, and
 * a dialog removes itself through Forget when it is destroyed. The destructor tells every dialog
 * still alive that the backend is gone, so none of them calls back into it. Message boxes, file
 * dialogs and list dialogs take their replies from their scripts, and modal handlers are kept per
 * template id.
 */
#include "ui/headless/headless_backend.h"

#include <algorithm>
#include <utility>

namespace qelvo::ui {

HeadlessBackend::~HeadlessBackend() {
  for (HeadlessDialog* dialog : live_)
    dialog->BackendGone();
}

std::unique_ptr<Dialog> HeadlessBackend::CreateDialog(const DialogTemplate& tmpl,
                                                      DialogEvents& events, Dialog* parent,
                                                      std::optional<Rect> place) {
  auto dialog = std::make_unique<HeadlessDialog>(*this, tmpl, events, parent, place);
  live_.push_back(dialog.get());
  return dialog;
}

Answer HeadlessBackend::ShowMessage(std::u16string_view text, Buttons buttons, Icon icon) {
  return script_.AnswerBox(text, buttons, icon);
}

std::optional<std::u16string> HeadlessBackend::AskFilePath(const FileDialogRequest& request) {
  // No fits check, so any queued entry is used as it is, including a queued nullopt; an empty
  // script gives up with nullopt.
  return files_.Answer(request, std::nullopt);
}

Answer HeadlessBackend::ShowList(const ListDialogRequest& request) {
  // Example: a list offering only OK that meets a scripted Cancel; fits rejects it, Misfit is set
  // and the reply is Ok.
  const Answer givingUp = request.offerCancel ? Answer::Cancel : Answer::Ok;
  // A user can only press OK, or Cancel where the list offers it.
  return lists_.Answer(request, givingUp, [&](const Answer& answer) {
    return answer == Answer::Ok || (answer == Answer::Cancel && request.offerCancel);
  });
}

void HeadlessBackend::QueueFilePaths(const std::vector<std::optional<std::u16string>>& paths) {
  for (const auto& path : paths)
    files_.Queue(path);
}

void HeadlessBackend::QueueListAnswers(const std::vector<Answer>& answers) {
  for (Answer answer : answers)
    lists_.Queue(answer);
}

void HeadlessBackend::ClearDialogRecords() {
  files_.ClearRecord();
  lists_.ClearRecord();
}

void HeadlessBackend::Post(std::function<void()> task) {
  posted_.Post(std::move(task));
}

void HeadlessBackend::OnModal(int templateId, ModalHandler handler) {
  if (handler)
    modalHandlers_[templateId] = std::move(handler);
  else
    modalHandlers_.erase(templateId);
}

ModalHandler HeadlessBackend::ModalHandlerFor(int templateId) const {
  const auto it = modalHandlers_.find(templateId);
  // Returns a copy of the handler, or an empty one when none is registered for the id.
  return it == modalHandlers_.end() ? ModalHandler() : it->second;
}

HeadlessDialog* HeadlessBackend::FindDialog(int templateId) const {
  // Searches from the back, so the dialog made last from that template wins.
  for (auto it = live_.rbegin(); it != live_.rend(); ++it)
    if ((*it)->Template().id == templateId)
      return *it;
  return nullptr;
}

void HeadlessBackend::Forget(HeadlessDialog* dialog) {
  live_.erase(std::remove(live_.begin(), live_.end(), dialog), live_.end());
}

}  // namespace qelvo::ui
