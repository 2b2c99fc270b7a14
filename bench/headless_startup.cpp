/*
 * Runs the program's start-up against one port on the headless dialogs and prints its figures as
 * "name value" lines on standard output. It reports the steady-clock time first, then starts the
 * window program from options and queues a Yes answer for the motor warning. It also registers a
 * handler for the main window's modal. That handler checks that the Vehicle page is shown, reports
 * the time, memory and idle CPU, and ends the modal so the run can finish. If the handler never
 * got that far, the messages shown are added to the failure line.
 */
#include "bench/headless_startup.h"

#include <cstdio>
#include <memory>
#include <thread>

#include "app/main_window_controls.h"
#include "app/options.h"
#include "app/window_program.h"
#include "bench/process_figures.h"
#include "pages/page_controls.h"
#include "ui/headless/headless_backend.h"

namespace qelvo::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kExitFailed = 1;
// Message texts are shown in the failure line up to this many characters.
constexpr std::size_t kShownMessageLength = 60;

// Flushes after each line so a reader of standard output sees it at once, even when stdout is a
// fully buffered pipe.
void Report(const char* name, const std::string& value) {
  std::printf("%s %s\n", name, value.c_str());
  std::fflush(stdout);
}

// Latin text as it is; anything else as '?', which is enough to tell a message.
std::string Narrow(std::u16string_view text) {
  std::string narrow;
  for (char16_t c : text.substr(0, kShownMessageLength))
    narrow.push_back(c < 0x80 && c >= 0x20 ? static_cast<char>(c) : '?');
  return narrow;
}

}  // namespace

// Counts from the steady clock's own epoch, so a parent reading the same clock can turn the number
// back into a time point and subtract.
long long SteadyNanoseconds(Clock::time_point when) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
}

int RunHeadlessStartup(const std::string& port, const std::string& traceFile,
                       std::chrono::milliseconds idle) {
  // Reported before anything else, so that process start to main() leaves out the program's own
  // start-up.
  Report("main", std::to_string(SteadyNanoseconds(Clock::now())));

  app::Options options;
  options.ports = {port};
  options.traceFile = traceFile;
  const app::WindowProgram::Started started = app::WindowProgram::Start(options);
  // A null program means Start failed; its error becomes the failed line and no other figure is
  // printed.
  if (!started.program) {
    Report("failed", started.error);
    return kExitFailed;
  }

  ui::HeadlessBackend backend;
  // Queued before Run, so the first message box the start-up raises is answered Yes without a
  // user.
  backend.QueueAnswers({ui::Answer::Yes});  // the motor warning

  // Set only by the handler during Run and read only after Run has returned.
  bool reached = false;
  backend.OnModal(app::kMainWindowTemplateId, [&](ui::HeadlessDialog& mainWindow) {
    const auto shownAt = Clock::now();
    const ui::HeadlessDialog* vehicle = backend.FindDialog(pages::kVehiclePageTemplateId);
    // A missing or hidden Vehicle page counts as failure: reached stays false and the modal still
    // ends.
    if (vehicle == nullptr || !vehicle->IsShown()) {
      Report("failed", "the main window came up without the Vehicle page");
      mainWindow.EndModal(ui::kResultCancel);
      return;
    }
    reached = true;
    Report("shown", std::to_string(SteadyNanoseconds(shownAt)));
    // -1 stands for a figure /proc could not give.
    Report("rss_kb", std::to_string(OwnResidentKb().value_or(-1)));
    Report("private_kb", std::to_string(OwnPrivateKb().value_or(-1)));

    // The user-interface thread waits here as in its event loop; any other thread runs on.
    const double cpuBefore = OwnCpuSeconds();
    const auto idleFrom = Clock::now();
    // The sleep keeps the user-interface thread out of its event loop. OwnCpuSeconds counts every
    // thread, so CPU used by other threads during this time is included.
    std::this_thread::sleep_for(idle);
    const double wall = std::chrono::duration<double>(Clock::now() - idleFrom).count();
    Report("idle_cpu_s", std::to_string(OwnCpuSeconds() - cpuBefore));
    Report("idle_wall_s", std::to_string(wall));
    mainWindow.EndModal(ui::kResultCancel);
  });

  started.program->Run(backend);
  if (reached)
    return 0;
  std::string why = "the start-up ended before the main window came up";
  // Each message box shown during the start-up adds its text, narrowed.
  for (const ui::MessageRecord& message : backend.Messages())
    why += "; message \"" + Narrow(message.text) + "\"";
  Report("failed", why);
  return kExitFailed;
}

}  // namespace qelvo::bench
