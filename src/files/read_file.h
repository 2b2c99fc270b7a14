#pragma once

#include <cstddef>
#include <string>

namespace qelvo::files {

// Reads the file at `path` into `bytes`, at most its first `limit` bytes: a file longer than
// what the caller takes is told apart by asking for one byte more, and a device or a huge
// file cannot fill the memory. False with "Cannot read PATH: reason" when it cannot be read.
bool ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string& error);

}  // namespace qelvo::files
