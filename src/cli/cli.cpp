/*
 * Dispatches the qelvo command line. The first argument is matched exactly, case included, against
 * a fixed command table, and the remaining arguments, with the three streams, go to that command's
 * handler in a CommandContext; the handler's return value becomes the exit status. With no
 * arguments the usage goes to the error stream with a usage status, while the help forms print it
 * to standard output with success. The same table supplies the usage synopses, so commands appear
 * in help in table order.
 */
#include "cli/cli.h"

#include <array>
#include <istream>
#include <ostream>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "sim/options.h"

namespace qelvo::cli {
namespace {

struct CommandEntry {
  std::string_view name;
  int (*run)(CommandContext&);
  std::string_view synopsis;
};

// Each synopsis carries the command's options and is padded by hand to line up in the usage text.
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
  // The table ids are listed from BuiltinTableIds, so the help follows whatever tables are built
  // in.
  out << "\nBuilt-in description tables (table ID): " << BuiltinTableIds() << ".\n";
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
  // A linear scan; the first entry whose name equals args[0] runs, and later entries are never
  // consulted.
  for (const CommandEntry& command : kCommands) {
    if (args[0] != command.name)
      continue;
    // The handler receives its own name and only the arguments after it.
    CommandContext context{command.name, {args.begin() + 1, args.end()}, out, err, in};
    return command.run(context);
  }
  // Any other first argument, including an unknown option, ends here with the usage status.
  err << "qelvo: unknown command '" << args[0] << "'. Try 'qelvo --help'.\n";
  return kExitUsage;
}

}  // namespace qelvo::cli
