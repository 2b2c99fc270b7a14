/*
 * Tests the monitor command: its per-tick lines, the CSV log, fault names, silent or vanished
 * controllers, stopping by SIGINT or SIGTERM, and the terminal frame that lays items out on
 * screen. Most tests run qelvo against the fixture's simulated controller, then compare the
 * printed lines with the CSV rows read back after the run. While a run goes on, the log grows in a
 * .tmp file beside the CSV path, and that file must not be left behind. MonitorRun puts a run on
 * its own thread, so a test can signal the process or make the port vanish while ticks go on.
 */
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/tables.h"
#include "cli/cli_fixture.h"
#include "cli/stop_signals.h"
#include "cli/views/monitor_render.h"
#include "monitor/monitor_tick.h"
#include "monitor/monitor_view.h"

namespace qelvo::cli::test {
namespace {

using namespace std::chrono_literals;

// getline drops each newline, so a final newline gives no empty last line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);)
    lines.push_back(line);
  return lines;
}

std::vector<std::string> FileLines(const std::filesystem::path& path) {
  std::ifstream file(path);
  // A file that cannot be opened reads as no lines, which WaitForLines takes as "not yet".
  return Lines({std::istreambuf_iterator<char>(file), {}});
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

using MonitorCommand = CliWithController;

TEST_F(MonitorCommand, ThreeTicksGiveThreeLinesAndACsvOfThreeRows) {
  const auto csv = File("ticks.csv");
  // --count 3 ends the run after three ticks; each tick sends one Monitor block 1 request, which
  // is checked below.
  const Outcome run = Qelvo({"monitor", "--port", port(), "--count", "3", "--csv", csv.string()});
  ASSERT_EQ(run.status, 0) << run.err;

  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  for (const std::string& line : lines) {
    EXPECT_TRUE(Contains(line, " Success! | TPS Pedal=")) << line;
    EXPECT_TRUE(Contains(line, " | Faults: ")) << line;
  }
  EXPECT_EQ(RequestsSeen(link::command::kMonitorBlock1), 3u);

  const auto rows = FileLines(csv);
  // One header row plus one row for each tick.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[0].starts_with("time,ms,status,TPS Pedal,Brake Pedal,")) << rows[0];
  EXPECT_TRUE(
      rows[0].ends_with(",Fault,Motor Speed,Phase current,Reserved,Reserved,Reserved,"
                        "Reserved,Reserved,Reserved,Reserved,Reserved,Reserved,Reserved,"
                        "Reserved,Reserved,Reserved,active faults"))
      << rows[0];
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // Every row has as many commas as the header, so no field is missing or split; the active
    // faults are joined with "; " in the CSV, which keeps this true.
    EXPECT_EQ(std::count(rows[i].begin(), rows[i].end(), ','),
              std::count(rows[0].begin(), rows[0].end(), ','))
        << rows[i];
    EXPECT_TRUE(Contains(rows[i], "Z,")) << rows[i];  // an ISO time in UTC
    EXPECT_TRUE(Contains(rows[i], ",Success!,")) << rows[i];
  }
  EXPECT_FALSE(std::filesystem::exists(csv.string() + ".tmp"));
}

TEST_F(MonitorCommand, NamesEveryActiveFault) {
  struct Case {
    std::uint16_t word;
    std::string value;      // of the fault item
    std::string names;      // on each line
    std::string csvFaults;  // in the last CSV column
  };
  // 0x0812 sets three bits, and their names come in this order. A word of zero gives "none" on the
  // line but an empty last CSV field.
  for (const Case& c : {Case{0x0000, "0x0000", "none", ""},
                        Case{0x0812, "0x0812", "Over Voltage, Blocked, Hall Err",
                             "Over Voltage; Blocked; Hall Err"}}) {
    // The fault word is pinned before the run, so the ticks report it.
    controller_.PinFaultWord(c.word);
    const auto csv = File("faults.csv");
    const Outcome run = Qelvo({"monitor", "--port", port(), "--count", "2", "--csv", csv.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string& line : Lines(run.out)) {
      EXPECT_TRUE(Contains(line, " | Fault=" + c.value + " | ")) << line;
      EXPECT_TRUE(line.ends_with(" | Faults: " + c.names)) << line;
    }
    const auto rows = FileLines(csv);
    // Two ticks give a header and two rows.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[1].ends_with("," + c.csvFaults)) << rows[1];
  }
}

TEST_F(MonitorCommand, UnansweredMonitorBlocksGiveFailureLines) {
  sim::Faults faults;
  faults.silent = true;
  faults.onlyCommand = link::command::kMonitorBlock1;
  // Only Monitor block 1 goes unanswered, so the handshake still succeeds and the run ticks,
  // printing failure lines.
  controller_.SetFaults(faults);

  const Outcome run = Qelvo({"monitor", "--port", port(), "--count", "2"});
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  for (const std::string& line : lines)
    EXPECT_TRUE(Contains(line, "ms Failure! | TPS Pedal=")) << line;
  // No tick answered: the run is no success.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Controller no power or RS232 cable disconnect.\n");
}

TEST_F(MonitorCommand, ASilentControllerIsToldBeforeAnyTickAndLeavesNoLog) {
  sim::Faults faults;
  faults.silent = true;
  // Silent to every command, so the handshake itself fails and the run ends before any tick or log
  // file.
  controller_.SetFaults(faults);
  const auto csv = File("never.csv");
  const Outcome run = Qelvo({"monitor", "--port", port(), "--count", "2", "--csv", csv.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(Contains(run.err, "Controller no power or RS232 cable disconnect.")) << run.err;
  EXPECT_FALSE(std::filesystem::exists(csv));
  EXPECT_FALSE(std::filesystem::exists(csv.string() + ".tmp"));
}

// A run on a thread of its own, so that the test can act while it ticks.
class MonitorRun {
 public:
  // outcome_ is declared before thread_, so it is built before the thread starts and writes to it.
  explicit MonitorRun(std::vector<std::string> args)
      : thread_([this, args = std::move(args)] { outcome_ = Qelvo(args); }) {}
  // Joins a run that Finish did not join, such as after a failed ASSERT, because destroying a
  // joinable std::thread calls std::terminate.
  ~MonitorRun() {
    if (thread_.joinable())
      thread_.join();
  }
  // Call this at most once, since joining a thread that was already joined throws.
  Outcome Finish() {
    thread_.join();
    return outcome_;
  }

 private:
  Outcome outcome_;
  std::thread thread_;
};

bool WaitForLines(const std::filesystem::path& path, std::size_t lines) {
  // Polls every 20 ms for up to 10 s; false means the file never reached that many lines.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (FileLines(path).size() < lines) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// A stop signal that found no run to stop would stop the next one at once.
void DrainStopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  // With a zero timeout, sigtimedwait either takes a pending SIGINT or SIGTERM or fails at once,
  // so the loop ends as soon as neither is pending.
  const timespec now{0, 0};
  while (sigtimedwait(&set, nullptr, &now) > 0) {
  }
}

// Stop signals sent to the process reach only the run's watcher: every thread of the test,
// the simulated controller's too, blocks them from before it starts.
class MonitorStopSignal : public CliWithController {
 protected:
  // A run stopped in the middle of a tick leaves the controller sending the rest of its reply;
  // the next run's handshake must not meet those bytes.
  void WaitForTheLineToFallQuiet() {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Waits while the controller still has output due, for at most 5 s.
    while (controller_.NextOutputDue() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(20ms);  // the last bytes leave the simulator's own buffer
  }

  // Held for the whole test, so the stop signals are blocked before SetUp starts the port.
  const BlockedStopSignals blocked_;
};

TEST_F(MonitorStopSignal, EndsTheRunCleanlyWithTheLogInPlace) {
  struct Case {
    int signal;
    bool silent;  // the controller leaves Monitor block 1 unanswered: the tick waits
  };
  // In the silent case the signal arrives while a tick waits for an answer; since no tick
  // succeeded, the run ends with status 1.
  for (const Case& c : {Case{SIGINT, false}, Case{SIGTERM, false}, Case{SIGINT, true}}) {
    WaitForTheLineToFallQuiet();
    sim::Faults faults;
    faults.silent = c.silent;
    faults.onlyCommand = link::command::kMonitorBlock1;
    controller_.SetFaults(faults);
    const auto csv = File("stopped.csv");
    // Removed so that rows left by the previous case cannot pass the checks.
    std::filesystem::remove(csv);
    MonitorRun run({"monitor", "--port", port(), "--csv", csv.string()});
    // Three lines in the .tmp log mean the header and two ticks, so the run is in its tick loop
    // when the signal comes.
    const bool ticking = WaitForLines(csv.string() + ".tmp", 3);
    // Sent whatever happened, so that the run cannot go on past the test.
    ASSERT_EQ(::kill(::getpid(), c.signal), 0);
    const Outcome outcome = run.Finish();
    // A signal the run's watcher did not take would stay pending and stop the next case's run at
    // once.
    DrainStopSignals();
    ASSERT_TRUE(ticking) << outcome.err;

    EXPECT_EQ(outcome.status, c.silent ? 1 : 0) << outcome.err;
    const auto rows = FileLines(csv);
    ASSERT_GE(rows.size(), 3u) << c.signal;
    // Every printed line has its CSV row, so the log is complete up to the last tick.
    EXPECT_EQ(rows.size() - 1, Lines(outcome.out).size());
    EXPECT_TRUE(rows[0].starts_with("time,ms,status,"));
    for (std::size_t i = 1; i < rows.size(); ++i)
      EXPECT_TRUE(Contains(rows[i], c.silent ? ",Failure!," : ",Success!,")) << rows[i];
    EXPECT_FALSE(std::filesystem::exists(csv.string() + ".tmp"));
  }
}

TEST_F(MonitorCommand, AVanishedPortGivesFailureLinesNotAHang) {
  const auto csv = File("vanish.csv");
  // Enough ticks that the vanish lands well before the last one even on a loaded machine.
  MonitorRun run({"monitor", "--port", port(), "--count", "25", "--csv", csv.string()});
  const bool ticking = WaitForLines(csv.string() + ".tmp", 2);
  // The port vanishes only once ticks are seen, so the loss hits the tick loop and not the
  // handshake.
  const bool vanished = ticking && port_->server().Vanish();
  const Outcome outcome = run.Finish();
  ASSERT_TRUE(ticking) << outcome.err;
  ASSERT_TRUE(vanished);

  EXPECT_EQ(outcome.status, 0) << outcome.err;  // the first ticks were answered
  const auto lines = Lines(outcome.out);
  // All 25 ticks still print a line: after the port vanishes the ticks fail, but the run does not
  // end.
  ASSERT_EQ(lines.size(), 25u) << outcome.out << outcome.err;
  EXPECT_TRUE(Contains(lines.front(), " Success! ")) << lines.front();
  EXPECT_TRUE(Contains(lines.back(), " Failure! ")) << lines.back();
  // The header plus 25 rows.
  EXPECT_EQ(FileLines(csv).size(), 26u);
}

// A monitor table of `count` one-byte items named "Item 0", "Item 1", ...
std::unique_ptr<catalogue::DescriptionTables> ItemTable(int count) {
  auto tables = std::make_unique<catalogue::DescriptionTables>();
  for (int i = 0; i < count; ++i) {
    // Item i sits at address i; count must stay within the size of monitor.
    catalogue::MonitorItem& item = tables->monitor[i];
    item.address = i;
    item.layout = catalogue::ItemLayout(1, 0, u"uo");
    const std::string name = "Item " + std::to_string(i);
    // Each char is widened to a char16_t, which holds for these ASCII names.
    item.name = std::u16string(name.begin(), name.end());
  }
  tables->monitorCount = count;
  return tables;
}

TEST(MonitorTerminalFrame, KeepsTheItemsOnOneScreenInColumnsThatFit) {
  struct Case {
    TerminalSize size;
    int items;
    std::size_t columns;  // of items on the widest line
    bool fitsTheScreen;
  };
  for (const Case& c : {Case{{24, 80}, 10, 1, true}, Case{{24, 80}, 32, 2, true},
                        Case{{12, 80}, 24, 4, true}, Case{{12, 40}, 32, 2, false}}) {
    const auto tables = ItemTable(c.items);
    monitor::MonitorView view(*tables);
    monitor::TickTexts texts;
    texts.status = u"Success!";
    // A default buffer is used, since only the layout is under test, not the values.
    view.Update(texts, link::MonitorBuffer{});

    const std::string frame = TerminalFrame(view, {"2024-05-01T10:00:00.200Z", 200}, c.size, true);
    // A full frame clears the screen and homes the cursor first, and clears below the cursor at
    // the end.
    EXPECT_TRUE(frame.starts_with("\x1b[2J\x1b[H")) << c.items;
    EXPECT_TRUE(frame.ends_with("\x1b[J"));
    const auto lines = Lines(frame);
    std::size_t widest = 0;
    for (const std::string& line : lines)
      widest = std::max<std::size_t>(widest, std::count(line.begin(), line.end(), 'I'));
    EXPECT_EQ(widest, c.columns) << c.size.rows << "x" << c.size.columns << ", " << c.items;
    // The cursor rests below the last line, so nothing scrolls when the screen holds it all.
    if (c.fitsTheScreen) {
      EXPECT_LT(std::count(frame.begin(), frame.end(), '\n'), c.size.rows) << c.items;
    }
  }
  const auto tables = ItemTable(2);
  monitor::MonitorView view(*tables);
  // With the last argument false, the frame only homes the cursor and does not clear the screen;
  // the time and size are defaults here.
  EXPECT_TRUE(TerminalFrame(view, {}, {}, false).starts_with("\x1b[H"));
}

// This RefusedCase sits in this file's unnamed namespace, apart from the one in the usage test.
struct RefusedCase {
  std::vector<std::string> args;
  std::string message;
};

TEST(MonitorCommandLine, RefusesWrongWords) {
  // "3x" shows that the whole word must be a number; a missing value gets the same message.
  for (const RefusedCase& c :
       {RefusedCase{{"monitor", "--count", "0"}, "--count needs a positive whole number"},
        RefusedCase{{"monitor", "--count", "3x"}, "--count needs a positive whole number"},
        RefusedCase{{"monitor", "--count"}, "--count needs a positive whole number"},
        RefusedCase{{"monitor", "--csv"}, "--csv needs a FILE"},
        RefusedCase{{"monitor", "extra"}, "unexpected 'extra'"}}) {
    const Outcome run = Qelvo(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
  }
}

}  // namespace
}  // namespace qelvo::cli::test
