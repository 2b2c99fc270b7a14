#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "command_line/option_parser.h"

namespace qelvo::cli {

// How qelvo's commands read their words and tell what is wrong with them.

// Reports a usage error of the command and returns the usage exit status.
int UsageError(const CommandContext& context, std::string_view problem);

// "unexpected 'WORD'": how qelvo refuses a word it does not know.
std::string Unexpected(std::string_view word);

// Reads the command's words by the rows of `parser`, in qelvo's words for an option it does
// not know; what is no option goes to `operands`. False once a wrong word is reported as a
// usage error; the command then ends with kExitUsage.
bool ReadCommandLine(const CommandContext& context, command_line::OptionParser& parser,
                     std::vector<std::string>& operands);
// The same for a command that takes no operands.
bool ReadCommandLine(const CommandContext& context, command_line::OptionParser& parser);

// -o FILE, --output FILE: where a command writes what it read; "-" is standard output.
command_line::Option OutputOption(std::string& path);
// A FILE the command writes beside its own output: standard output is refused with `why`.
command_line::Option FileOption(std::string_view name, std::string_view why, std::string& path);

}  // namespace qelvo::cli
