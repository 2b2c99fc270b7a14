/*
 * On Windows, both `qelvo sim` and `--simulate --link` need a pseudo-terminal, which the platform
 * lacks. Each exits with status 1 and explains why. `sim` also points to a virtual COM port driver
 * and prints nothing on standard output.
 */
#include <gtest/gtest.h>

#include "cli/cli_run.h"

namespace qelvo::cli {
namespace {

TEST(SimCommand, SaysWindowsHasNoPseudoTerminalAndFails) {
  const test::Outcome run = test::Qelvo({"sim", "--link", "COM7"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("qelvo sim needs a pseudo-terminal, which Windows does not have"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("virtual COM port driver"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(SimCommand, SimulateRefusesALinkOnWindows) {
  const test::Outcome run = test::Qelvo({"read", "--simulate", "--link", "COM7"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("--link needs a pseudo-terminal"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace qelvo::cli
