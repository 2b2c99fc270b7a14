#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace qelvo::cli {

// What a command gets: its name, the words after it, and the three standard streams.
struct CommandContext {
  std::string_view name;
  std::vector<std::string> words;
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
};

int RunPorts(CommandContext& context);
int RunRead(CommandContext& context);
int RunWrite(CommandContext& context);
int RunSim(CommandContext& context);
int RunTable(CommandContext& context);
int RunShow(CommandContext& context);
int RunMonitor(CommandContext& context);
int RunZero(CommandContext& context);
int RunSet(CommandContext& context);
int RunBackup(CommandContext& context);
int RunRestore(CommandContext& context);
int RunDiff(CommandContext& context);

// The ids of the built-in description tables, "137, 140, ...", for the help and `table`.
std::string BuiltinTableIds();

}  // namespace qelvo::cli
