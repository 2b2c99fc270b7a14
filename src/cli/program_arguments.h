#pragma once

#include <string>
#include <vector>

namespace qelvo::cli {

// The words a program was started with, after its name, in UTF-8: POSIX hands them over as
// they are; on Windows they are read from the UTF-16 command line, never in the local code
// page, which cannot hold every file name.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace qelvo::cli
