/*
 * Helpers that run the qelvo command line in-process and move image bytes for the tests. Qelvo
 * hands RunCli the arguments with string streams for output, error and input, and gathers the
 * status and both texts into an Outcome. ReadFile and WriteFile copy raw bytes between a path and
 * memory, and ChangedOffsets compares two images byte by byte.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace qelvo::cli::test {

// What one run of `qelvo` gave.
struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
};

inline Outcome Qelvo(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  // The input stream is empty, so a run that reads from it meets end of input at once.
  std::istringstream in;
  Outcome run;
  run.status = RunCli(args, out, err, in);
  run.out = out.str();
  run.err = err.str();
  return run;
}

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened reads as an empty vector.
  return {std::istreambuf_iterator<char>(file), {}};
}

inline void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The offsets at which two images differ.
inline std::vector<std::size_t> ChangedOffsets(std::span<const std::uint8_t> before,
                                               std::span<const std::uint8_t> after) {
  std::vector<std::size_t> offsets;
  // Only the common length is compared, so images that differ in length alone give no offsets.
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
    if (before[i] != after[i])
      offsets.push_back(i);
  return offsets;
}

}  // namespace qelvo::cli::test
