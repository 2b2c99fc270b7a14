/*
 * On POSIX the arguments are copied as given, without the program name.
 */
#include "cli/program_arguments.h"

namespace qelvo::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return {argv + 1, argv + argc};
}

}  // namespace qelvo::cli
