/*
 * Runs a table of argument lists through ParseOptions, then checks the help text. A case with a
 * null error must parse and match the expected Options field by field. A case with an error must
 * fail with a message that contains that fragment. The help test requires every public option to
 * be listed, the text to begin with the usage line, and the start-up report option to be left out.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qelvo::app {
namespace {

// The brace-initialised Options below fill, in order: ports, simulate, traceFile, help and
// reportStartup.
struct OptionsCase {
  const char* name;
  std::vector<std::string_view> args;
  Options expected;             // on success
  const char* error = nullptr;  // on failure: a part of the message
};

OptionsCase Accepts(const char* name, std::vector<std::string_view> args, Options expected) {
  return {name, std::move(args), std::move(expected), nullptr};
}
// A refused case carries default Options that are never compared.
OptionsCase Refuses(const char* name, std::vector<std::string_view> args, const char* error) {
  return {name, std::move(args), Options{}, error};
}

TEST(Options, Parse) {
  const OptionsCase kCases[] = {
      Accepts("none", {}, {}),
      Accepts("ports in order", {"--port", "/dev/ttyUSB1", "--port=/dev/ttyS0"},
              {{"/dev/ttyUSB1", "/dev/ttyS0"}, std::nullopt, "", false}),
      Accepts("simulate with defaults", {"--simulate"}, {{}, "", "", false}),
      Accepts("simulate a controller", {"--simulate=RN:0x0102"}, {{}, "RN:0x0102", "", false}),
      Accepts("trace", {"--trace", "frames.txt"}, {{}, std::nullopt, "frames.txt", false}),
      Accepts("trace with =", {"--trace=frames.txt"}, {{}, std::nullopt, "frames.txt", false}),
      Accepts("trace to standard output", {"--trace", "-"}, {{}, std::nullopt, "-", false}),
      Accepts("help", {"--help"}, {{}, std::nullopt, "", true}),
      Accepts("short help", {"-h"}, {{}, std::nullopt, "", true}),
      Accepts("start-up report", {"--simulate", "--report-startup"}, {{}, "", "", false, true}),
      Refuses("port without path", {"--port"}, "--port needs a device path"),
      Refuses("port with empty path", {"--port="}, "--port needs a device path"),
      Refuses("port followed by an option", {"--port", "--trace", "x"},
              "--port needs a device path"),
      Refuses("trace without file", {"--trace"}, "--trace needs a file name"),
      Refuses("trace twice", {"--trace", "a", "--trace", "b"}, "--trace is given twice"),
      Refuses("simulate with empty value", {"--simulate="}, "--simulate= needs FAMILY:VERSION"),
      Refuses("simulate twice", {"--simulate", "--simulate"}, "--simulate is given twice"),
      Refuses("simulate and port", {"--simulate", "--port", "/dev/ttyS0"},
              "cannot be used together"),
      Refuses("unknown option", {"--baud", "9600"}, "unknown option '--baud'"),
      Refuses("stray word", {"COM1"}, "unexpected argument 'COM1'"),
      Refuses("help with a value", {"--help=yes"}, "--help takes no value"),
      Refuses("start-up report with a value", {"--report-startup=1"},
              "--report-startup takes no value"),
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto result = ParseOptions(c.args);
    if (c.error) {
      EXPECT_FALSE(result.ok);
      // The error only needs to contain the fragment, so message wording around it may change.
      EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
      continue;
    }
    ASSERT_TRUE(result.ok) << result.error;
    // Options are compared field by field rather than as a whole struct.
    EXPECT_EQ(result.options.ports, c.expected.ports);
    EXPECT_EQ(result.options.simulate, c.expected.simulate);
    EXPECT_EQ(result.options.traceFile, c.expected.traceFile);
    EXPECT_EQ(result.options.help, c.expected.help);
    EXPECT_EQ(result.options.reportStartup, c.expected.reportStartup);
  }
}

TEST(Options, HelpListsEveryOption) {
  const std::string help = HelpText("qelvo-user-app");
  for (const char* option :
       {"--port PATH", "--simulate[=FAMILY:VERSION]", "--trace FILE", "--help"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  // rfind with position 0 matches only at the start, so this checks that the text begins with the
  // usage line.
  EXPECT_EQ(help.rfind("Usage: qelvo-user-app", 0), 0u);
  // Only the start-up benchmark uses it.
  EXPECT_EQ(help.find(kReportStartupOption), std::string::npos);
}

}  // namespace
}  // namespace qelvo::app
