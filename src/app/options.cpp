/*
 * Parses the program's command line into Options and supplies the --help text. ParseOptions
 * declares each option to the command-line parser, forbids using --port together with --simulate,
 * and rejects any argument left over as an operand. result.ok is set only when the parse and that
 * check both pass.
 */
#include "app/options.h"

#include "command_line/option_parser.h"

namespace qelvo::app {

namespace {

constexpr std::string_view kPort = "--port";
constexpr std::string_view kSimulate = "--simulate";

}  // namespace

OptionsResult ParseOptions(std::span<const std::string_view> args) {
  OptionsResult result;
  Options& o = result.options;
  // --port fills o.ports in the order given. --simulate takes its value only in the equals form,
  // and its setter stores the value unchecked and always accepts it.
  command_line::OptionParser parser({
      command_line::ListOption(kPort, "a device path, e.g. --port /dev/ttyUSB0", o.ports),
      {.name = kSimulate,
       .takes = command_line::Takes::EqualsValue,
       .needs = "FAMILY:VERSION, e.g. --simulate=QV:0x0109",
       .set =
           [&o](std::string_view familyVersion, std::string&) {
             o.simulate = std::string(familyVersion);
             return true;
           }},
      // "-" is standard output.
      command_line::TextOption("--trace", "a file name, e.g. --trace frames.txt", o.traceFile),
      command_line::FlagOption("--help", o.help, "-h"),
      command_line::FlagOption(kReportStartupOption, o.reportStartup),
  });
  parser.Exclude(kPort, kSimulate, "the simulated controller is the only port");

  // Arguments that are not options collect here; the program accepts none.
  std::vector<std::string> operands;
  if (!parser.Parse(args, operands, result.error))
    return result;
  // Only the first stray operand is named in the error, e.g. unexpected argument 'foo'.
  if (!operands.empty()) {
    result.error = "unexpected argument '" + operands.front() + "'";
    return result;
  }
  result.ok = true;
  return result;
}

// --report-startup does not appear in this text, as the note on Options.reportStartup says.
std::string HelpText(std::string_view programName) {
  std::string text = "Usage: ";
  text += programName;
  text +=
      " [options]\n"
      "Configures and monitors a motor controller on a serial port.\n"
      "With no options it tries every serial port of this machine.\n"
      "\n"
      "Options:\n"
      "  --port PATH                 use this serial device instead of the discovered\n"
      "                              ports; repeat it to try several in order\n"
      "  --simulate[=FAMILY:VERSION] use a simulated controller (e.g. RN:0x0102)\n"
      "                              on a pseudo-terminal, paced at 19200 baud\n"
      "  --trace FILE                write every frame sent and received to FILE, in hex,\n"
      "                              with its time; - for standard output\n"
      "  --help                      show this text\n";
  return text;
}

}  // namespace qelvo::app
