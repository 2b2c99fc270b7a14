#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qelvo::app {

// The program's command line. With none of these the program finds its controller among
// the machine's serial ports.
struct Options {
  std::vector<std::string> ports;       // --port PATH, repeatable: replaces the port list
  std::optional<std::string> simulate;  // --simulate[=FAMILY:VERSION]; "" for the defaults
  std::string traceFile;                // --trace FILE
  bool help = false;                    // --help
  // Not in the help: for a program that times the start-up. The motor warning is answered
  // Yes without a box, and kVehiclePageShownLine goes to standard output when the main window
  // is first shown with the Vehicle page.
  bool reportStartup = false;  // kReportStartupOption
};

inline constexpr std::string_view kReportStartupOption = "--report-startup";
inline constexpr std::string_view kVehiclePageShownLine = "Vehicle page shown";

struct OptionsResult {
  bool ok = false;
  Options options;
  std::string error;  // what is wrong, when !ok
};

// Parses the arguments after the program name.
OptionsResult ParseOptions(std::span<const std::string_view> args);

// What --help prints.
std::string HelpText(std::string_view programName);

}  // namespace qelvo::app
