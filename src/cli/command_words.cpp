/*
 * Shared helpers by which qelvo's commands read their words and report usage errors.
 * ReadCommandLine runs an OptionParser that reports unknown words through Unexpected, and sends
 * any parse error to UsageError, which writes it to the error stream and returns kExitUsage. The
 * overload without operands also refuses the first leftover operand. OutputOption and FileOption
 * build parser rows that fill a caller's path string, and FileOption refuses the standard-output
 * path.
 */
#include "cli/command_words.h"

#include <ostream>

#include "cli/exit_status.h"
#include "files/output_target.h"

namespace qelvo::cli {
namespace {

// The value placeholder shared by the --output row and every FileOption row, both in the help and
// in their error text.
constexpr std::string_view kFile = "a FILE";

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
            // An empty value and the standard-output path are both refused, but only the latter
            // gets `why` appended, since an empty value has no reason beyond needing a FILE.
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

}  // namespace qelvo::cli
