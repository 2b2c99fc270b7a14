#include "cli/cli.h"

#include <array>
#include <istream>
#include <ostream>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "files/output_target.h"
#include "sim/options.h"

namespace qelvo::cli {
namespace {

constexpr std::string_view kFile = "a FILE";

struct CommandEntry {
  std::string_view name;
  int (*run)(CommandContext&);
  std::string_view synopsis;
};

constexpr auto kCommands = std::to_array<CommandEntry>({
    {"ports", RunPorts, "ports                      the serial ports of this machine"},
    {"read", RunRead, "read [-o FILE]             read the controller's 512-byte block"},
    {"write", RunWrite, "write FILE                 check the module name, write FILE, commit"},
    {"show", RunShow,
     "show [--image FILE]        the controller's identity and every shown setting"},
    {"table", RunTable,
     "table ID [--voltage CLASS] [--controller-voltage V]  a description table as TSV"},
    {"sim", RunSim, "sim [--link PATH] [options] serve a simulated controller on a pty"},
    {"monitor", RunMonitor,
     "monitor [--count N] [--csv FILE]  live values, status and faults every 200 ms"},
    {"zero", RunZero,
     "zero [--store]              read the zero points three times; --store writes the lowest"},
    {"set", RunSet,
     "set NAME=VALUE... [--image FILE]  change settings with the pages' range checks, write"},
    {"backup", RunBackup,
     "backup [-o FILE]           the controller's block in a checked text file"},
    {"restore", RunRestore,
     "restore FILE [--yes]       list what a backup changes, ask, check the model, write"},
    {"diff", RunDiff,
     "diff A B                   the rows that differ; A, B: files or 'controller'"},
});

void PrintUsage(std::ostream& out) {
  out << "Usage: qelvo COMMAND [options]\n\nCommands:\n";
  for (const CommandEntry& command : kCommands)
    out << "  " << command.synopsis << "\n";
  out << "\n--verify (write, restore, set, zero --store): after the Commit, read the block\n"
         "back and compare it with what was written.\n"
         "-o - (read, backup): write to standard output instead of a FILE.\n";
  out << "\nWhere the controller is (every command that talks to one):\n"
         "  --port PATH                a serial port to try (repeatable; replaces the list)\n"
         "  --simulate[=FAMILY:VERSION] an in-process simulated controller\n"
         "  --trace FILE               every frame sent and received, with times\n"
         "\nSimulated controller options:\n"
      << sim::SimOptionsHelp();
}

}  // namespace

int UsageError(const CommandContext& context, std::string_view problem) {
  context.err << "qelvo " << context.name << ": " << problem << "\n"
              << "Try 'qelvo --help'.\n";
  return kExitUsage;
}

std::string Unexpected(std::string_view word) {
  return "unexpected '" + std::string(word) + "'";
}

bool ReadCommandLine(const CommandContext& context, command_line::OptionParser& parser,
                     std::vector<std::string>& operands) {
  std::string error;
  if (parser.TellUnknownAs(Unexpected).Parse(context.words, operands, error))
    return true;
  UsageError(context, error);
  return false;
}

bool ReadCommandLine(const CommandContext& context, command_line::OptionParser& parser) {
  std::vector<std::string> operands;
  if (!ReadCommandLine(context, parser, operands))
    return false;
  if (operands.empty())
    return true;
  UsageError(context, Unexpected(operands.front()));
  return false;
}

command_line::Option OutputOption(std::string& path) {
  command_line::Option row = command_line::TextOption("--output", kFile, path);
  row.shortName = "-o";
  return row;
}

command_line::Option FileOption(std::string_view name, std::string_view why, std::string& path) {
  return {.name = name,
          .takes = command_line::Takes::Value,
          .needs = kFile,
          .set = [name, why, &path](std::string_view file, std::string& error) {
            if (file.empty() || file == files::kStandardOutputPath) {
              error = command_line::NeedsValue(name, kFile);
              if (!file.empty())
                error += ": " + std::string(why);
              return false;
            }
            path = file;
            return true;
          }};
}

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           std::istream& in) {
  if (args.empty()) {
    PrintUsage(err);
    return kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintUsage(out);
    return kExitSuccess;
  }
  for (const CommandEntry& command : kCommands) {
    if (args[0] != command.name)
      continue;
    CommandContext context{command.name, {args.begin() + 1, args.end()}, out, err, in};
    return command.run(context);
  }
  err << "qelvo: unknown command '" << args[0] << "'. Try 'qelvo --help'.\n";
  return kExitUsage;
}

}  // namespace qelvo::cli
