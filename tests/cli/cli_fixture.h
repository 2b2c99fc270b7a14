#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "link/commands.h"
#include "sim/controller.h"
#include "support/simulated_port.h"
#include "support/temp_dir.h"

namespace qelvo::cli::test {

// What one run of `qelvo` gave.
struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
};

inline Outcome Qelvo(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  std::istringstream in;
  Outcome run;
  run.status = RunCli(args, out, err, in);
  run.out = out.str();
  run.err = err.str();
  return run;
}

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

inline void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The offsets at which two images differ.
inline std::vector<std::size_t> ChangedOffsets(std::span<const std::uint8_t> before,
                                               std::span<const std::uint8_t> after) {
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
    if (before[i] != after[i])
      offsets.push_back(i);
  return offsets;
}

// A simulated controller, unpaced, on a pty of the test's own, reached with --port; and a
// folder for the test's files.
class CliWithController : public ::testing::Test {
 protected:
  // The port starts here, after a derived fixture has blocked the signals its threads must not
  // take.
  void SetUp() override {
    controller_.SetPaced(false);
    port_.emplace(controller_);
    ASSERT_FALSE(port().empty());
  }

  std::string port() const { return port_->path(); }
  std::filesystem::path File(const std::string& name) const { return dir_.path() / name; }
  std::size_t RequestsSeen(std::uint8_t command) const {
    std::size_t count = 0;
    for (const auto& request : controller_.RequestLog())
      if (request.command() == command)
        ++count;
    return count;
  }

  test_support::TempDir dir_;
  sim::SimulatedController controller_;
  std::optional<test_support::SimulatedPort> port_;
};

}  // namespace qelvo::cli::test
