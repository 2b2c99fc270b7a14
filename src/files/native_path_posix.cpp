/*
 * On POSIX the UTF-8 bytes pass to the system unchanged.
 */
#include "files/native_path.h"

namespace qelvo::files {

std::filesystem::path NativePath(std::string_view path) {
  return {path};
}

}  // namespace qelvo::files
