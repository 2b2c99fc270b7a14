/*
 * Runs the whole window program end to end on the headless dialog backend so that tests can act at
 * its main window. The constructor starts the program with one port and keeps a pointer to its run
 * state. Run queues a Yes for the first box, then the caller's answers, and hooks the main
 * window's modal to record that it showed and to pass it to the user callback. PageDialog maps a
 * page number to its dialog by template id. MessageIdOf and MessageIds turn the texts of the
 * recorded boxes back into catalogue ids, so tests can compare box sequences as numbers.
 */
#include "e2e/whole_program.h"

#include <gtest/gtest.h>

#include <array>

#include "app/main_window_controls.h"
#include "app/messages.h"
#include "app/options.h"
#include "monitor/monitor_controls.h"
#include "pages/page_controls.h"

namespace qelvo::e2e {

namespace {

// These are the messages MessageIdOf searches. A text that matches none of them maps to 0, so an
// id that is missing here reads as 0 in the tests.
constexpr std::array<app::MessageId, 11> kCatalogue = {
    app::MessageId::kSettingError,
    app::MessageId::kNoController,
    app::MessageId::kReadError,
    app::MessageId::kWriteError,
    app::MessageId::kWriteSuccess,
    app::MessageId::kConfirmExit,
    app::MessageId::kVersionNotSupported,
    app::MessageId::kModelNotSupported,
    app::MessageId::kMotorWarning,
    app::MessageId::kModuleNameMismatch,
    app::MessageId::kModuleNameUnreadable,
};

// Each entry is indexed by page number minus one: page 1 is the vehicle page and page 5 is the COM
// page.
constexpr std::array<int, 5> kPageTemplates = {
    pages::kVehiclePageTemplateId,   pages::kControlPageTemplateId, pages::kMotorPageTemplateId,
    monitor::kMonitorPageTemplateId, pages::kComPageTemplateId,
};

}  // namespace

WholeProgram::WholeProgram(const std::string& portPath) {
  app::Options options;
  options.ports = {portPath};
  app::WindowProgram::Started started = app::WindowProgram::Start(options);
  // The failure is non-fatal, so construction still finishes with program_ and state null. A test
  // must stop here, because Run dereferences program_.
  if (!started.program) {
    ADD_FAILURE() << started.error;
    return;
  }
  program_ = std::move(started.program);
  state = &program_->state();
}

app::RunEnd WholeProgram::Run(const std::vector<ui::Answer>& startAnswers, const User& user) {
  windowShown_ = false;
  // This Yes is queued before startAnswers, so it answers the first box the program shows.
  headless.QueueAnswers({ui::Answer::Yes});
  headless.QueueAnswers(startAnswers);
  headless.OnModal(app::kMainWindowTemplateId, [&](ui::HeadlessDialog& window) {
    windowShown_ = true;
    if (user)
      user(window);
  });
  const app::RunEnd end = program_->Run(backend);
  // The handler captures `user` by reference, so it is removed before Run returns and can never be
  // called after `user` has gone.
  headless.OnModal(app::kMainWindowTemplateId, nullptr);
  return end;
}

ui::HeadlessDialog* WholeProgram::PageDialog(int pageIndex) const {
  // Page numbers are 1-based. Both 0 and 6 give nullptr rather than reading outside
  // kPageTemplates.
  if (pageIndex < 1 || pageIndex > static_cast<int>(kPageTemplates.size()))
    return nullptr;
  return headless.FindDialog(kPageTemplates[pageIndex - 1]);
}

// Whole texts are compared, and the first catalogue entry whose text is equal wins.
unsigned MessageIdOf(std::u16string_view text) {
  for (app::MessageId id : kCatalogue)
    if (app::MessageOf(id).text == text)
      return static_cast<unsigned>(id);
  return 0;
}

std::vector<unsigned> MessageIds(const ui::HeadlessBackend& headless) {
  std::vector<unsigned> ids;
  // There is one entry per recorded box, in the order shown, with 0 for a text outside the
  // catalogue.
  for (const ui::MessageRecord& box : headless.Messages())
    ids.push_back(MessageIdOf(box.text));
  return ids;
}

}  // namespace qelvo::e2e
