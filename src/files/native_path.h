#pragma once

#include <filesystem>
#include <string_view>

namespace qelvo::files {

// The path the system opens for a path the programs were given. Paths are UTF-8 in the
// programs; POSIX takes their bytes as they are, Windows their UTF-16 (never its local code
// page). Bytes that are no UTF-8 become U+FFFD there.
std::filesystem::path NativePath(std::string_view path);

}  // namespace qelvo::files
