/*
 * Reads at most limit bytes of a file in binary mode, and keeps only what was read.
 */
#include "files/read_file.h"

#include <cerrno>
#include <fstream>

#include "files/native_path.h"
#include "text/system_error.h"

namespace qelvo::files {

bool ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string& error) {
  std::ifstream file(NativePath(path), std::ios::binary);
  if (!file) {
    error = text::SystemErrorText("Cannot read " + path, errno);
    return false;
  }
  bytes.assign(limit, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than limit sets only eofbit and failbit, so it is no error here.
  if (file.bad()) {
    error = text::SystemErrorText("Cannot read " + path, errno);
    return false;
  }
  // gcount gives the bytes read: limit 4097 on a 10-byte file leaves 10.
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return true;
}

}  // namespace qelvo::files
