#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/option_parser.h"

namespace qelvo::cli {

// What a command gets: the words after its name, and the three standard streams.
struct CommandContext {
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

// Reports a usage error of `command` and returns the usage exit status.
int UsageError(CommandContext& context, std::string_view command, std::string_view problem);

// "unexpected 'WORD'": how qelvo refuses a word it does not know.
std::string Unexpected(std::string_view word);

// Reads the command's words by the rows of `parser`, in qelvo's words for an option it does not
// know; what is no option goes to `operands`. False with a message when a word is wrong.
bool ParseCommandWords(const CommandContext& context, command_line::OptionParser& parser,
                       std::vector<std::string>& operands, std::string& error);
// For a command that takes no operands: false with a message naming the first one.
bool NoOperands(const std::vector<std::string>& operands, std::string& error);

// -o FILE, --output FILE: where a command writes what it read; "-" is standard output.
command_line::Option OutputOption(std::string& path);

}  // namespace qelvo::cli
