/*
 * Collects the UTF-8 arguments, keeps a TerminalSession alive for the run, and returns RunCli's
 * exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/program_arguments.h"
#include "cli/terminal.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args = qelvo::cli::ProgramArguments(argc, argv);
  const qelvo::cli::TerminalSession terminal;
  return qelvo::cli::RunCli(args, std::cout, std::cerr, std::cin);
}
