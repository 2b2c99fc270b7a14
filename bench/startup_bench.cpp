// Start-up to the Vehicle page against the simulated controller paced at 19200 baud: the
// application's own start-up on the headless dialogs (the GUI's code path without Qt), the
// Qt window on the offscreen platform (and on the X display when there is one), and the Win32
// window under wine when its .exe is given. Beside the time: what the line itself takes for the
// connect and the read, the memory once started and the CPU used while idle.
//
//   startup_bench [--idle SECONDS] [--gui PATH | --no-gui] [--win32 EXE --wine-trivial EXE]
//
// The window programs are started with --report-startup: they answer the motor warning
// themselves and say on standard output when the Vehicle page is first shown. Under wine the
// time runs from the `wine` command, and the time wine takes to start and end a trivial
// program (--wine-trivial EXE --help) is given beside it.

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/options.h"
#include "bench/child_process.h"
#include "bench/exchange_model.h"
#include "bench/headless_startup.h"
#include "bench/process_figures.h"
#include "bench/trace_file.h"
#include "link/commands.h"
#include "sim/controller.h"
#include "sim/pty_server.h"

namespace {

using namespace qelvo;
using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;
using namespace std::chrono_literals;

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kDefaultIdleSeconds = 3;
constexpr int kMaxIdleSeconds = 60;

// A start-up takes about a second; one that has not got there by then is stuck.
constexpr auto kStartupDeadline = 20s;
constexpr auto kEndGrace = 2s;
// A window goes on drawing itself for a moment after it says the Vehicle page is shown; its
// memory and its idle time are taken after that.
constexpr auto kSettleBeforeIdle = 1s;

// Hidden: the benchmark runs the headless start-up as a process of its own.
constexpr std::string_view kHeadlessChild = "--headless-child";
using app::kReportStartupOption;
using app::kVehiclePageShownLine;

// Wine's drive for the Linux root: where a Windows program finds a Linux path.
constexpr std::string_view kWineLinuxDrive = "Z:";
// The trivial program's start under wine is the median of this many runs.
constexpr int kWineTrivialRuns = 5;

// Pauses the start-up takes beside its exchanges: the line settles after the first
// configuration pass of each port tried, and the main window waits after connecting.
constexpr auto kConnectSettlePause = 20ms;
constexpr auto kAfterConnectPause = 100ms;

constexpr double kExcessTargetMs = 250;
constexpr double kQtResidentTargetMb = 60;
constexpr double kWin32ResidentTargetMb = 20;
constexpr double kIdleCpuTargetPercent = 1;
constexpr double kKbPerMb = 1024;
constexpr double kPercent = 100;

#ifdef QELVO_GUI_PROGRAM
constexpr const char* kBuiltGui = QELVO_GUI_PROGRAM;
#else
constexpr const char* kBuiltGui = "";
#endif

// What the line takes for a start-up, from the frames it traced.
struct StartupModel {
  bench::LineTime connect;
  bench::LineTime afterConnect;
  bench::LineTime read;
  // Measured: from the first request to the last reply, and the settle pause before it.
  double firstToLastFrameMs = 0;
  bench::LineTime beforeFirstFrame;

  bench::LineTime Total() const {
    bench::LineTime total = connect;
    total += afterConnect;
    total += read;
    return total;
  }
};

std::optional<StartupModel> ModelFromTrace(const std::string& traceFile) {
  bench::ExchangeRecorder recorder;
  if (!bench::ReadTraceFile(traceFile, recorder) || recorder.exchanges().empty())
    return std::nullopt;
  StartupModel model;
  model.afterConnect = bench::FixedPause(kAfterConnectPause);
  model.firstToLastFrameMs = Millis(*recorder.lastFrame() - *recorder.firstFrame()).count();
  model.beforeFirstFrame = bench::FixedPause(kConnectSettlePause);
  for (const bench::ExchangeRecord& exchange : recorder.exchanges()) {
    if (exchange.command == link::command::kHandshake) {
      model.connect += bench::FixedPause(kConnectSettlePause);
      model.connect += bench::ModelOf(exchange);
    } else {
      model.read += bench::ModelOf(exchange);
    }
  }
  return model;
}

// One program's start-up as measured.
struct Startup {
  std::string what;
  std::string failure;  // empty when it reached the Vehicle page
  double totalMs = 0;
  std::optional<double> toMainMs;
  std::optional<StartupModel> model;
  std::optional<double> residentMb;
  std::optional<double> privateMb;
  std::optional<double> idleCpuPercent;
  // Under wine: its server's CPU while the program idled, and what wine itself takes to start.
  std::optional<double> serverIdleCpuPercent;
  std::optional<double> wineTrivialMs;
};

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("qelvo-startup-bench-" + std::to_string(::getpid()) + "-" + name))
      .string();
}

void RemoveFile(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

// The lines of a report, by name ("name value").
struct Reports {
  std::map<std::string, std::string> values;

  void Add(const bench::ChildProcess::Line& line) {
    const auto space = line.text.find(' ');
    const std::string name = line.text.substr(0, space);
    values[name] = space == std::string::npos ? std::string() : line.text.substr(space + 1);
  }
  std::optional<double> Number(const std::string& name) const {
    const auto found = values.find(name);
    if (found == values.end())
      return std::nullopt;
    double value = 0;
    const std::string& text = found->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
      return std::nullopt;
    return value;
  }
};

// Why a program ended before it got to the Vehicle page.
std::string EndedEarly(bench::ChildProcess& child) {
  const auto status = child.Wait(Clock::now() + kEndGrace);
  if (!status)
    return "no Vehicle page within " + std::to_string(kStartupDeadline.count()) + " s";
  std::string why = "it ended with status " + std::to_string(*status);
  const std::string error = FirstLine(child.errorOutput());
  return error.empty() ? why : why + ": " + error;
}

// From a time of ours to a steady-clock reading of the child's (the same clock).
double MsBetween(Clock::time_point from, double childNanoseconds) {
  const auto to = Clock::time_point(std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double, std::nano>(childNanoseconds)));
  return Millis(to - from).count();
}

Startup RunHeadless(const std::string& port, std::chrono::milliseconds idle) {
  Startup result;
  result.what = "headless";
  const std::string trace = TempPath("headless.trace");
  std::string error;
  auto child = bench::ChildProcess::Start(
      {"/proc/self/exe", std::string(kHeadlessChild), port, trace, std::to_string(idle.count())},
      {}, error);
  if (!child) {
    result.failure = error;
    return result;
  }
  Reports reports;
  const auto deadline = Clock::now() + kStartupDeadline + idle;
  while (const auto line = child->ReadLine(deadline))
    reports.Add(*line);

  const auto shown = reports.Number("shown");
  if (reports.values.contains("failed")) {
    result.failure = reports.values["failed"];
  } else if (!shown) {
    result.failure = EndedEarly(*child);
  } else {
    child->Wait(Clock::now() + kEndGrace);
    result.totalMs = MsBetween(child->startedAt(), *shown);
    if (const auto main = reports.Number("main"))
      result.toMainMs = MsBetween(child->startedAt(), *main);
    if (const auto kb = reports.Number("rss_kb"))
      result.residentMb = *kb / kKbPerMb;
    if (const auto kb = reports.Number("private_kb"))
      result.privateMb = *kb / kKbPerMb;
    const auto cpu = reports.Number("idle_cpu_s");
    const auto wall = reports.Number("idle_wall_s");
    if (cpu && wall && *wall > 0) {
      result.idleCpuPercent = kPercent * *cpu / *wall;
    }
    result.model = ModelFromTrace(trace);
  }
  RemoveFile(trace);
  return result;
}

// How a window program is started for one column of the table.
struct WindowRun {
  std::string what;
  std::vector<std::string> command;  // the program, and before it wine when it runs under wine
  std::string tracePrefix;           // before the trace file's path: wine's drive for Linux
  std::vector<std::string> environment;
  bool underWine = false;
};

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");  // NOLINT(concurrency-mt-unsafe): nothing sets it
  return display != nullptr && *display != '\0';
}

// The program's path as the shell would find it; empty when it is nowhere on $PATH.
std::string FindInPath(const std::string& name) {
  const char* path = std::getenv("PATH");  // NOLINT(concurrency-mt-unsafe): nothing sets it
  std::string_view folders = path != nullptr ? path : "";
  while (!folders.empty()) {
    const auto colon = folders.find(':');
    const std::filesystem::path candidate = std::filesystem::path(folders.substr(0, colon)) / name;
    if (::access(candidate.c_str(), X_OK) == 0)
      return candidate.string();
    folders = colon == std::string_view::npos ? std::string_view{} : folders.substr(colon + 1);
  }
  return {};
}

// The server of the wine prefix the programs run in ($WINEPREFIX).
std::optional<pid_t> WineServer() {
  const char* prefix = std::getenv("WINEPREFIX");  // NOLINT(concurrency-mt-unsafe): nothing sets it
  if (prefix == nullptr)
    return std::nullopt;
  const std::string entry = std::string("WINEPREFIX=") + prefix;
  // Debian's 64-bit wine names its server wineserver64.
  for (const char* name : {"wineserver64", "wineserver"}) {
    if (const auto pid = bench::FindProcess(name, entry))
      return pid;
  }
  return std::nullopt;
}

// CPU seconds a process has used; nothing when there is no such process.
std::optional<double> CpuSecondsOf(std::optional<pid_t> pid) {
  return pid ? bench::CpuSeconds(*pid) : std::nullopt;
}

// Empty with `note` set when the program cannot report its start-up.
std::optional<Startup> RunWindow(const WindowRun& run, std::chrono::milliseconds idle,
                                 std::string& note) {
  Startup result;
  result.what = run.what;
  const std::string trace = TempPath("window.trace");
  // The program still runs when its trace is read: the lines grow in FILE.tmp until it ends.
  const std::string traceSoFar = trace + ".tmp";
  std::vector<std::string> argv = run.command;
  argv.insert(argv.end(), {"--simulate", "--trace", run.tracePrefix + trace,
                           std::string(kReportStartupOption)});
  std::string error;
  auto child = bench::ChildProcess::Start(argv, run.environment, error);
  if (!child) {
    result.failure = error;
    return result;
  }
  std::optional<Clock::time_point> shownAt;
  const auto deadline = Clock::now() + kStartupDeadline;
  while (const auto line = child->ReadLine(deadline)) {
    // A Windows program ends its lines with CR LF.
    std::string_view text = line->text;
    if (text.ends_with('\r'))
      text.remove_suffix(1);
    if (text == kVehiclePageShownLine) {
      shownAt = line->when;
      break;
    }
  }
  if (!shownAt) {
    result.failure = EndedEarly(*child);
    child->End(kEndGrace);
    RemoveFile(trace);
    RemoveFile(traceSoFar);
    const auto status = child->Wait(Clock::now());
    if (status == kExitUsage &&
        child->errorOutput().find(kReportStartupOption) != std::string::npos) {
      note = run.what + ": not timed, " + run.command.back() + " has no " +
             std::string(kReportStartupOption) + " option to report its start-up";
      return std::nullopt;
    }
    return result;
  }
  result.totalMs = Millis(*shownAt - child->startedAt()).count();

  // Under wine the program waits for its messages in wine's server, which counts apart.
  const std::optional<pid_t> server = run.underWine ? WineServer() : std::optional<pid_t>();
  std::this_thread::sleep_for(kSettleBeforeIdle);
  if (const auto kb = bench::ResidentKb(child->pid()))
    result.residentMb = static_cast<double>(*kb) / kKbPerMb;
  if (const auto kb = bench::PrivateKb(child->pid()))
    result.privateMb = static_cast<double>(*kb) / kKbPerMb;
  const auto cpuBefore = bench::CpuSeconds(child->pid());
  const auto serverBefore = CpuSecondsOf(server);
  const auto idleFrom = Clock::now();
  std::this_thread::sleep_for(idle);
  const auto cpuAfter = bench::CpuSeconds(child->pid());
  const auto serverAfter = CpuSecondsOf(server);
  const double wall = std::chrono::duration<double>(Clock::now() - idleFrom).count();
  if (cpuBefore && cpuAfter)
    result.idleCpuPercent = kPercent * std::max(0.0, *cpuAfter - *cpuBefore) / wall;
  if (serverBefore && serverAfter)
    result.serverIdleCpuPercent = kPercent * std::max(0.0, *serverAfter - *serverBefore) / wall;
  result.model = ModelFromTrace(traceSoFar);
  child->End(kEndGrace);
  RemoveFile(trace);
  RemoveFile(traceSoFar);
  return result;
}

// What wine takes to start a trivial program (`EXE --help`) and see it end: the median of a
// few runs, from the `wine` command to the end of the program's output.
std::optional<double> WineTrivialMs(const std::vector<std::string>& command, std::string& note) {
  std::vector<double> runs;
  runs.reserve(kWineTrivialRuns);
  for (int i = 0; i < kWineTrivialRuns; ++i) {
    std::string error;
    auto child = bench::ChildProcess::Start(command, {}, error);
    if (!child) {
      note = "wine: " + error;
      return std::nullopt;
    }
    const auto deadline = Clock::now() + kStartupDeadline;
    while (child->ReadLine(deadline)) {
    }
    const auto endedAt = Clock::now();
    if (child->Wait(deadline) != 0) {
      note = "wine: " + command.back() + " did not end well: " + FirstLine(child->errorOutput());
      return std::nullopt;
    }
    runs.push_back(Millis(endedAt - child->startedAt()).count());
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

// ---- The table ----

using Cell = std::optional<double>;

void PrintRow(const char* what, const char* unit, const std::vector<Cell>& cells,
              const char* target) {
  std::printf("%-44s %-4s", what, unit);
  for (const Cell& cell : cells) {
    if (cell)
      std::printf(" %18.2f", *cell);
    else
      std::printf(" %18s", "-");
  }
  std::printf("   %s\n", target);
}

template <typename Field>
std::vector<Cell> Cells(const std::vector<Startup>& runs, Field field) {
  std::vector<Cell> cells;
  for (const Startup& run : runs)
    cells.push_back(run.failure.empty() ? field(run) : Cell());
  return cells;
}

Cell ModelPart(const Startup& run, bench::LineTime StartupModel::*part) {
  if (!run.model)
    return std::nullopt;
  return ((*run.model).*part).overlappedMs;
}

void PrintTable(const std::vector<Startup>& runs, std::chrono::milliseconds idle) {
  std::printf("start-up to the Vehicle page, simulated controller paced at 19200 baud 8N1\n");
  if (const auto load = bench::LoadAverage())
    std::printf("load average over the last minute: %.2f on %ld cores\n", *load,
                ::sysconf(_SC_NPROCESSORS_ONLN));
  std::printf(
      "line model: frame bytes at 0.5208 ms, the commands' pauses, 5 ms before each "
      "read, +20 ms after\na reply under 19 bytes, pauses running while bytes are on "
      "the wire (link_bench's 'overlapped')\n\n");
  std::printf("%-44s %-4s", "", "");
  for (const Startup& run : runs)
    std::printf(" %18s", run.what.c_str());
  std::printf("   target\n");

  PrintRow("process start to the Vehicle page", "ms",
           Cells(runs, [](const Startup& r) -> Cell { return r.totalMs; }), "");
  PrintRow("  wine starting a trivial program to its end", "ms",
           Cells(runs, [](const Startup& r) { return r.wineTrivialMs; }), "");
  PrintRow("  process start to main()", "ms",
           Cells(runs, [](const Startup& r) { return r.toMainMs; }), "");
  PrintRow("  connect, line model", "ms",
           Cells(runs, [](const Startup& r) { return ModelPart(r, &StartupModel::connect); }), "");
  PrintRow("  pause after connecting", "ms",
           Cells(runs, [](const Startup& r) { return ModelPart(r, &StartupModel::afterConnect); }),
           "");
  PrintRow("  read, line model", "ms",
           Cells(runs, [](const Startup& r) { return ModelPart(r, &StartupModel::read); }), "");
  PrintRow("  line model in all", "ms",
           Cells(runs,
                 [](const Startup& r) -> Cell {
                   if (!r.model)
                     return std::nullopt;
                   return r.model->Total().overlappedMs;
                 }),
           "");
  PrintRow("  line model in all, sequential", "ms",
           Cells(runs,
                 [](const Startup& r) -> Cell {
                   if (!r.model)
                     return std::nullopt;
                   return r.model->Total().sequentialMs;
                 }),
           "");
  PrintRow("  first request to last reply, measured", "ms",
           Cells(runs,
                 [](const Startup& r) -> Cell {
                   if (!r.model)
                     return std::nullopt;
                   return r.model->firstToLastFrameMs;
                 }),
           "");
  PrintRow("  the program's own (all the rest)", "ms",
           Cells(runs,
                 [](const Startup& r) -> Cell {
                   if (!r.model)
                     return std::nullopt;
                   return r.totalMs - r.model->firstToLastFrameMs -
                          r.model->beforeFirstFrame.overlappedMs;
                 }),
           "");
  char excessTarget[32];
  std::snprintf(excessTarget, sizeof excessTarget, "<= +%.0f ms", kExcessTargetMs);
  PrintRow("excess over the line model", "ms",
           Cells(runs,
                 [](const Startup& r) -> Cell {
                   if (!r.model)
                     return std::nullopt;
                   return r.totalMs - r.model->Total().overlappedMs;
                 }),
           excessTarget);
  PrintRow("  less wine starting a trivial program", "ms",
           Cells(runs,
                 [](const Startup& r) -> Cell {
                   if (!r.model || !r.wineTrivialMs)
                     return std::nullopt;
                   return r.totalMs - r.model->Total().overlappedMs - *r.wineTrivialMs;
                 }),
           excessTarget);
  char residentTarget[48];
  std::snprintf(residentTarget, sizeof residentTarget, "< %.0f MB Qt, < %.0f MB Win32",
                kQtResidentTargetMb, kWin32ResidentTargetMb);
  PrintRow("resident memory after start-up", "MB",
           Cells(runs, [](const Startup& r) { return r.residentMb; }), residentTarget);
  PrintRow("  of it private (not shared with others)", "MB",
           Cells(runs, [](const Startup& r) { return r.privateMb; }), "");
  char idleWhat[64];
  std::snprintf(idleWhat, sizeof idleWhat, "CPU while idle for %.1f s (windows: %.0f s on)",
                std::chrono::duration<double>(idle).count(),
                std::chrono::duration<double>(kSettleBeforeIdle).count());
  char idleTarget[32];
  std::snprintf(idleTarget, sizeof idleTarget, "< %.0f %% of a core", kIdleCpuTargetPercent);
  PrintRow(idleWhat, "%", Cells(runs, [](const Startup& r) { return r.idleCpuPercent; }),
           idleTarget);
  PrintRow("  wine's server meanwhile", "%",
           Cells(runs, [](const Startup& r) { return r.serverIdleCpuPercent; }), "");

  const bool anyUnderWine = std::any_of(
      runs.begin(), runs.end(), [](const Startup& r) { return r.wineTrivialMs.has_value(); });
  if (anyUnderWine)
    std::printf(
        "\nunder wine: the time runs from the `wine` command; the resident memory counts the\n"
        "pages of wine's own libraries in the process, 'private' only the pages no other\n"
        "process maps (heaps, stacks, written data: the program's and wine's own); the\n"
        "program waits for its messages in wine's server, whose CPU is counted apart\n");

  for (const Startup& run : runs) {
    if (!run.failure.empty())
      std::printf("%s: did not reach the Vehicle page: %s\n", run.what.c_str(),
                  run.failure.c_str());
  }
}

// ---- Options ----

struct Options {
  std::chrono::milliseconds idle = std::chrono::seconds(kDefaultIdleSeconds);
  std::string gui = kBuiltGui;
  std::string win32;        // qelvo-user-app.exe, run under wine
  std::string wineTrivial;  // a Windows program that has --help, e.g. qelvo.exe
  bool ok = true;
};

bool ParseSeconds(std::string_view text, std::chrono::milliseconds& idle) {
  int seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc{} || end != text.data() + text.size() || seconds < 1 ||
      seconds > kMaxIdleSeconds)
    return false;
  idle = std::chrono::seconds(seconds);
  return true;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc && options.ok; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--idle" && i + 1 < argc) {
      options.ok = ParseSeconds(argv[++i], options.idle);
    } else if (arg == "--gui" && i + 1 < argc) {
      options.gui = argv[++i];
      options.ok = !options.gui.empty();
    } else if (arg == "--no-gui") {
      options.gui.clear();
    } else if (arg == "--win32" && i + 1 < argc) {
      options.win32 = argv[++i];
    } else if (arg == "--wine-trivial" && i + 1 < argc) {
      options.wineTrivial = argv[++i];
    } else {
      options.ok = false;
    }
  }
  options.ok = options.ok && options.win32.empty() == options.wineTrivial.empty();
  return options;
}

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--idle SECONDS] [--gui PATH | --no-gui] [--win32 EXE "
               "--wine-trivial EXE]\n"
               "  --idle          how long to watch the idle program, 1 to %d s (default %d)\n"
               "  --gui           the window program to time (default: the one built here),\n"
               "                  on Qt's offscreen platform and, with $DISPLAY, on X\n"
               "  --win32         the Windows window program, timed under wine on $DISPLAY\n"
               "  --wine-trivial  a Windows program whose --help shows what wine's start takes\n",
               program, kMaxIdleSeconds, kDefaultIdleSeconds);
  return kExitUsage;
}

std::optional<std::chrono::milliseconds> Milliseconds(std::string_view text) {
  long long ms = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
  if (error != std::errc{} || end != text.data() + text.size() || ms < 0)
    return std::nullopt;
  return std::chrono::milliseconds(ms);
}

int Run(const Options& options) {
  sim::SimulatedController controller;
  controller.SetPaced(true);
  auto started = sim::PtyServer::Start(controller);
  if (!started.server) {
    std::fprintf(stderr, "cannot start the simulated controller: %s\n", started.error.c_str());
    return kExitFailed;
  }
  std::vector<Startup> runs;
  runs.push_back(RunHeadless(started.server->PortPath(), options.idle));

  std::vector<std::string> notes;
  const auto time = [&](const WindowRun& run, std::optional<double> wineTrivialMs = {}) {
    std::string note;
    if (auto startup = RunWindow(run, options.idle, note)) {
      startup->wineTrivialMs = wineTrivialMs;
      runs.push_back(*startup);
    }
    if (!note.empty())
      notes.push_back(note);
  };

  if (options.gui.empty()) {
    notes.emplace_back("Qt: not timed (no window program built, or --no-gui)");
  } else if (::access(options.gui.c_str(), X_OK) != 0) {
    notes.push_back("Qt: not timed, " + options.gui + " is not there");
  } else {
    time({"Qt (offscreen)", {options.gui}, "", {"QT_QPA_PLATFORM=offscreen"}, false});
    if (HasDisplay())
      time({"Qt (X, xcb)", {options.gui}, "", {"QT_QPA_PLATFORM=xcb"}, false});
    else
      notes.emplace_back("Qt on X: not timed, no $DISPLAY");
  }

  if (!options.win32.empty()) {
    const std::string wine = FindInPath("wine");
    if (::access(options.win32.c_str(), R_OK) != 0) {
      notes.push_back("Win32: not timed, " + options.win32 + " is not there");
    } else if (wine.empty()) {
      notes.emplace_back("Win32: not timed, no wine on $PATH");
    } else if (!HasDisplay()) {
      notes.emplace_back("Win32: not timed, no $DISPLAY for wine's windows");
    } else {
      std::string note;
      const auto trivialMs = WineTrivialMs({wine, options.wineTrivial, "--help"}, note);
      if (!note.empty())
        notes.push_back(note);
      time({"Win32 (wine, X)", {wine, options.win32}, std::string(kWineLinuxDrive), {}, true},
           trivialMs);
    }
  }
  PrintTable(runs, options.idle);
  for (const std::string& note : notes)
    std::printf("%s\n", note.c_str());

  bool allReached = true;
  for (const Startup& run : runs)
    allReached = allReached && run.failure.empty();
  return allReached ? 0 : kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && argv[1] == kHeadlessChild) {
    const auto idle = Milliseconds(argv[4]);
    if (!idle)
      return kExitUsage;
    return bench::RunHeadlessStartup(argv[2], argv[3], *idle);
  }
  const Options options = ParseOptions(argc, argv);
  if (!options.ok)
    return Usage(argv[0]);
  return Run(options);
}
