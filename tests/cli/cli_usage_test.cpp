/*
 * Checks that qelvo refuses bad command lines and impossible requests with the right status and
 * message, and that the table command prints the built-in description tables. CliRefuses is a
 * parameterised suite in which each RefusedCase holds arguments, the expected status and a part
 * the error text must contain. The lambda at the end names each test after its case. In the cases
 * shown, status 2 goes with malformed usage and 1 with a request that could not be carried out.
 * The table tests count printed lines and match single rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/builtin_tables.h"
#include "cli/cli_run.h"

namespace qelvo::cli {
namespace {

using test::Outcome;
using test::Qelvo;

// name becomes the test's name, so it must be unique and made only of letters, digits and
// underscores, as gtest requires.
struct RefusedCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string message;
};

// gtest prints a failing parameter through PrintTo; printing only the name gives a short label
// instead of a dump of the struct's bytes.
void PrintTo(const RefusedCase& refused, std::ostream* out) {
  *out << refused.name;
}

class CliRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CliRefuses, WithAClearMessage) {
  const Outcome run = Qelvo(GetParam().args);
  EXPECT_EQ(run.status, GetParam().status);
  // A substring match, so the error text may hold more around the expected part, such as a path or
  // a reason.
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliRefuses,
    ::testing::Values(
        RefusedCase{"NoCommand", {}, 2, "Usage: qelvo"},
        RefusedCase{"UnknownCommand", {"frobnicate"}, 2, "unknown command 'frobnicate'"},
        RefusedCase{"NoSuchPort",
                    {"read", "--port", "/nonexistent/tty"},
                    1,
                    "Controller no power or RS232 cable disconnect."},
        RefusedCase{"SilentController",
                    {"read", "--simulate", "--unpaced", "--silent"},
                    1,
                    "Controller no power or RS232 cable disconnect."},
        // The file is refused before any port is tried.
        RefusedCase{"WrongFileSize",
                    {"write", "/etc/hostname", "--port", "/nonexistent/tty"},
                    1,
                    "it must be exactly 512 bytes"},
        RefusedCase{"MissingFile",
                    {"write", "/nonexistent/image.bin"},
                    1,
                    "Cannot read /nonexistent/image.bin"},
        RefusedCase{"SimulatorOptionAlone", {"read", "--silent"}, 2, "add --simulate"},
        // A forgotten path, not a port called "--trace".
        RefusedCase{"PortFollowedByAnOption",
                    {"read", "--port", "--trace", "x"},
                    2,
                    "--port needs a value"},
        RefusedCase{"OutputInAMissingFolder",
                    {"read", "--simulate", "--unpaced", "-o", "/nonexistent/folder/image.bin"},
                    1,
                    "Cannot write /nonexistent/folder/image.bin: No such file or directory\n"},
        // Standard output carries the command's own output.
        RefusedCase{"TraceToStandardOutput",
                    {"read", "--simulate", "--unpaced", "--trace", "-"},
                    2,
                    "--trace needs a FILE"},
        RefusedCase{"CsvToStandardOutput",
                    {"monitor", "--simulate", "--unpaced", "--csv", "-"},
                    2,
                    "--csv needs a FILE"},
        RefusedCase{"SetImageOnStandardOutput",
                    {"set", "Max Speed=6000", "--image", "-"},
                    2,
                    "--image needs the FILE"},
        RefusedCase{"OldSoftware",
                    {"show", "--simulate=QV:0x0103", "--unpaced"},
                    1,
                    "Software version does not match, please use the latest software."},
        RefusedCase{"OtherFamily",
                    {"show", "--simulate", "--unpaced", "--module-name", "AXX48S01"},
                    1,
                    "Does not support this model, please choose the right software."},
        RefusedCase{
            "UnknownTable", {"table", "999"}, 1, "There is no built-in description table 999"},
        RefusedCase{"VoltageOnMonitorTable",
                    {"table", "137", "--voltage", "48"},
                    2,
                    "calibration tables only"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// Each count is every line the table command prints, the header included; a row added to or taken
// from a built-in table changes it.
TEST(CliTable, PrintsEveryRowWithAHeader) {
  struct Expected {
    std::string id;
    std::size_t lines;
  };
  for (const Expected& table :
       {Expected{"165", 444}, Expected{"140", 448}, Expected{"158", 441}, Expected{"137", 49}}) {
    const Outcome run = Qelvo({"table", table.id});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(static_cast<std::size_t>(std::count(run.out.begin(), run.out.end(), '\n')),
              table.lines)
        << table.id;
  }
  const Outcome monitor = Qelvo({"table", "137"});
  // Columns are tab-separated, and the empty fields of a monitor row still keep their tabs.
  EXPECT_NE(monitor.out.find("err\t15\t15\t\t\t\tCurrent Meter Err\t\t\t\t\t\n"),
            std::string::npos);
}

TEST(CliTable, VoltageClassFitsTheVoltageRows) {
  // The voltage options change the Low Volt row's upper bound: 120 here against 180 in the plain
  // table.
  const Outcome run = Qelvo({"table", "165", "--voltage", "80", "--controller-voltage", "96"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\n22\t25\t2\t1\t1\t1\tuo\tLow Volt\t18\t120\t"), std::string::npos);
  const Outcome plain = Qelvo({"table", "165"});
  EXPECT_NE(plain.out.find("\n22\t25\t2\t1\t1\t1\tuo\tLow Volt\t18\t180\t"), std::string::npos);
}

TEST(CliTable, NamesAndPrintsEveryBuiltInTable) {
  // The help text and the unknown-table message must each name every built-in table, so a table
  // added to the catalogue without being listed in them fails here.
  const Outcome help = Qelvo({"--help"});
  const Outcome unknown = Qelvo({"table", "999"});
  for (const catalogue::BuiltinTable& table : catalogue::BuiltinTables()) {
    const std::string id = std::to_string(table.id);
    EXPECT_NE(help.out.find(id), std::string::npos) << id;
    EXPECT_NE(unknown.err.find(id), std::string::npos) << id;
    const Outcome run = Qelvo({"table", id});
    EXPECT_EQ(run.status, 0) << id << ": " << run.err;
  }
}

}  // namespace
}  // namespace qelvo::cli
