// The commands against their own --simulate controller: on a pseudo-terminal on POSIX, inside
// the program on Windows. Both must give the same frames, outcomes and exit statuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "link/commands.h"
#include "sim/default_image.h"
#include "support/temp_dir.h"

namespace qelvo::cli {
namespace {

using test::Outcome;
using test::Qelvo;

// The byte of Current Percent in the block; the set tests name the same byte as @37.
constexpr std::size_t kCurrentPercent = 37;

// The command byte of every frame the trace shows as sent, in order, as hex.
std::vector<std::string> SentCommands(const std::filesystem::path& trace) {
  // A trace line is a sent frame when it contains " >  ", and the two characters after that are
  // its command byte in hex. A missing trace file gives an empty list.
  std::ifstream file(trace);
  std::vector<std::string> commands;
  for (std::string line; std::getline(file, line);) {
    const auto sent = line.find(" >  ");
    if (sent != std::string::npos)
      commands.push_back(line.substr(sent + 4, 2));
  }
  return commands;
}

std::vector<std::string> Repeated(const std::string& command, int times) {
  return std::vector<std::string>(static_cast<std::size_t>(times), command);
}

struct SimulateTest : ::testing::Test {
  // A path under the test's own temporary directory.
  std::string File(const std::string& name) const { return (dir.path() / name).string(); }

  // The simulated controller's own block with Current Percent changed.
  std::string ChangedImage() {
    // The simulated controller starts from this block, where Current Percent is 100. Storing 77
    // makes the write a real change.
    link::CalibrationImage image = sim::DefaultImage({});
    image[kCurrentPercent] = 77;
    test::WriteFile(File("changed.bin"), image);
    return File("changed.bin");
  }

  test_support::TempDir dir;
};

// The expected frames are 11, F1, F1, F2, F1, then 40 F3 and one F4: 46 in all.
TEST_F(SimulateTest, WriteSendsExactlyTheFramesOfAWrite) {
  const Outcome run =
      Qelvo({"write", ChangedImage(), "--simulate", "--unpaced", "--trace", File("trace.txt")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Written to success.\n");
  // The handshake; the model check (Prepare, Prepare, Read block at 0); Prepare, the 40 Write
  // blocks and the Commit.
  std::vector<std::string> expected{"11", "F1", "F1", "F2", "F1"};
  const std::vector<std::string> writeBlocks = Repeated("F3", 40);
  expected.insert(expected.end(), writeBlocks.begin(), writeBlocks.end());
  expected.push_back("F4");
  EXPECT_EQ(SentCommands(File("trace.txt")), expected);
}

// The commands run one after another, each with its own --simulate controller.
TEST_F(SimulateTest, EveryCommandServesAgainstItsSimulatedController) {
  const std::vector<std::string> simulate{"--simulate", "--unpaced"};
  const auto with = [&simulate](std::vector<std::string> args) {
    args.insert(args.end(), simulate.begin(), simulate.end());
    return Qelvo(args);
  };

  Outcome run = with({"read", "-o", File("image.bin")});
  ASSERT_EQ(run.status, 0) << run.err;
  const link::CalibrationImage stored = sim::DefaultImage({});
  EXPECT_EQ(test::ReadFile(File("image.bin")),
            std::vector<std::uint8_t>(stored.begin(), stored.end()));

  // Only the change line is checked, because --verify may print more.
  run = with({"set", "Current Percent=50", "--verify"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Current Percent: 100 → 50\n"), std::string::npos) << run.out;

  run = with({"backup", "-o", File("before.qbk")});
  ASSERT_EQ(run.status, 0) << run.err;
  // Edits the backup file itself with no controller, so the restore below carries Current Percent
  // 60.
  run = Qelvo({"set", "--image", File("before.qbk"), "Current Percent=60"});
  ASSERT_EQ(run.status, 0) << run.err;
  run = with({"restore", File("before.qbk"), "--yes", "--verify"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The diff exits 1 and names Current Percent, so the run's controller holds a block that differs
  // from the edited backup there.
  run = with({"diff", File("before.qbk"), "controller"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.out.find("Current Percent"), std::string::npos) << run.out;

  run = with({"monitor", "--count", "3"});
  EXPECT_EQ(run.status, 0) << run.err;
  // --count 3 gives exactly three lines, one per tick, and none of them reports a failure.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3) << run.out;
  EXPECT_EQ(run.out.find("Failure!"), std::string::npos) << run.out;

  run = with({"zero"});
  EXPECT_EQ(run.status, 0) << run.err;
}

// `faults` are the extra options that make the simulated controller misbehave; `message` must
// appear somewhere in standard error.
struct FaultCase {
  const char* name;
  std::vector<std::string> faults;
  std::string message;
  bool writesSomething = false;  // Write blocks went out before the write broke off
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const FaultCase& fault, std::ostream* out) {
  *out << fault.name;
}

class SimulatedFault : public SimulateTest, public ::testing::WithParamInterface<FaultCase> {};

// Each fault must end the write with status 1, and no Commit (F4) may be sent. Whether any Write
// block (F3) went out must match `writesSomething`.
TEST_P(SimulatedFault, EndsTheWriteAsOnAPort) {
  std::vector<std::string> args{"write",     ChangedImage(), "--simulate",
                                "--unpaced", "--trace",      File("trace.txt")};
  args.insert(args.end(), GetParam().faults.begin(), GetParam().faults.end());
  const Outcome run = Qelvo(args);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
  const std::vector<std::string> sent = SentCommands(File("trace.txt"));
  // Silence, a wrong checksum and another module all stop the write before any Write block. The
  // port vanishing after five blocks stops it after some have been sent.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "F3") > 0, GetParam().writesSomething);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "F4"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatedFault,
    ::testing::Values(
        FaultCase{"Silence", {"--silent"}, "Controller no power or RS232 cable disconnect."},
        FaultCase{
            "WrongChecksum", {"--bad-checksum"}, "Controller no power or RS232 cable disconnect."},
        FaultCase{"AnotherModule",
                  {"--other-module-after", "0"},
                  "the control's Module Name is not match with the writing data."},
        FaultCase{"PortVanishesMidWrite",
                  {"--vanish-after-blocks", "5", "--vanish-for", "0"},
                  "Error writing data.",
                  true}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qelvo::cli
