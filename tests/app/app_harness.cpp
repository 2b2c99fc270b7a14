/*
 * Test doubles for running the main window on headless dialogs. FakePage makes its window as a
 * child dialog of the page host on the real page template and logs when it is shown or hidden,
 * while FakePageFactory picks that template by page index. FakeConnection succeeds from a chosen
 * attempt onward, and SimulatedLine reads the command bytes from the simulated controller's
 * request log. AppHarness joins the backend, run state, pages and connection, then runs the main
 * window modally with a test callback bound to its template.
 */
#include "app/app_harness.h"

#include <gtest/gtest.h>

#include "app/main_window_controls.h"
#include "monitor/monitor_template.h"
#include "pages/page_templates.h"

namespace qelvo::app::testing {

void FakePage::CreateWindow(ui::Backend& backend, ui::Dialog& parent, ui::Rect place) {
  record_.templateId = template_.id;
  record_.place = place;
  window_ = backend.CreateDialog(template_, *this, &parent, place);
}

void FakePage::OnShown(bool shown) {
  // Page 3 hidden, for example, logs "3-".
  log_.push_back(std::to_string(index_) + (shown ? "+" : "-"));
}

namespace {

const ui::DialogTemplate& RealTemplateOf(int pageIndex) {
  switch (pageIndex) {
    case kControlPage:
      return pages::PageTemplate(pages::PageKind::Control);
    case kMotorPage:
      return pages::PageTemplate(pages::PageKind::Motor);
    case kMonitorPage:
      return monitor::MonitorPageTemplate();
    case kComPage:
      return pages::PageTemplate(pages::PageKind::Com);
    // Any index not listed above gets the Vehicle page's template.
    default:
      return pages::PageTemplate(pages::PageKind::Vehicle);
  }
}

}  // namespace

std::unique_ptr<ui::PageWindow> FakePageFactory::MakePage(int pageIndex) {
  const ui::DialogTemplate& tmpl = RealTemplateOf(pageIndex);
  templateIds.push_back(tmpl.id);
  // records.at throws std::out_of_range for an index above 5; the array has 6 entries so that
  // indices 1..5 can be used directly.
  return std::make_unique<FakePage>(pageIndex, tmpl, records.at(pageIndex), log);
}

bool FakeConnection::ConnectController() {
  ++calls;
  // Every attempt reports each bad port again, but only when onSettingError is set.
  for (const auto& port : badSettingPorts)
    if (onSettingError)
      onSettingError(port);
  // With answersFromCall 3, calls 1 and 2 fail and every call from 3 on succeeds; 0 never
  // succeeds.
  return answersFromCall != 0 && calls >= answersFromCall;
}

int SimulatedLine::Count(std::uint8_t command) const {
  int n = 0;
  for (const auto& r : port_.controller().RequestLog())
    if (r.command() == command)
      ++n;
  return n;
}

std::vector<std::uint8_t> SimulatedLine::Commands() const {
  std::vector<std::uint8_t> commands;
  for (const auto& r : port_.controller().RequestLog())
    commands.push_back(r.command());
  return commands;
}

AppHarness::AppHarness() : state(std::make_unique<RunState>()) {}

void AppHarness::UseSimulator(const sim::Identity& identity) {
  line = std::make_unique<SimulatedLine>(identity);
  // The serial connection is offered only the simulated line's path, and connection() returns it
  // from here on instead of the fake.
  serialConnection =
      std::make_unique<SerialConnection>(state->link, std::vector<std::string>{line->path()});
}

ControllerConnection& AppHarness::connection() {
  if (serialConnection)
    return *serialConnection;
  return fakeConnection;
}

ui::ModalRecord AppHarness::RunMainWindow(
    const std::function<void(ui::HeadlessDialog&)>& whileShown) {
  mainWindow = std::make_unique<CQelvoUserAppDlg>(backend, *state, connection(), pages);
  // The callback is bound only for this run and cleared afterwards, so later main-window runs do
  // not call it.
  backend.OnModal(kMainWindowTemplateId, whileShown);
  mainWindow->DoModal();
  backend.OnModal(kMainWindowTemplateId, nullptr);
  const auto& runs = backend.ModalRuns();
  // A default record when no modal run was recorded.
  return runs.empty() ? ui::ModalRecord{} : runs.back();
}

std::vector<std::u16string> AppHarness::MessageTexts() const {
  std::vector<std::u16string> texts;
  for (const auto& m : backend.Messages())
    texts.push_back(m.text);
  return texts;
}

}  // namespace qelvo::app::testing
