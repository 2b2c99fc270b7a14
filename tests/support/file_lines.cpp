/*
 * Reads the file with std::getline into a vector, one entry per line, so a file that cannot be
 * opened yields an empty vector.
 */
#include "support/file_lines.h"

#include <fstream>

namespace qelvo::test_support {

std::vector<std::string> FileLines(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);)
    lines.push_back(line);
  return lines;
}

}  // namespace qelvo::test_support
