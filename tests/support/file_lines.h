#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qelvo::test_support {

// The lines of a text file without their line breaks; none when it cannot be read.
std::vector<std::string> FileLines(const std::filesystem::path& path);

}  // namespace qelvo::test_support
