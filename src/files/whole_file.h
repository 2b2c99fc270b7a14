#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace qelvo::files {

// Writes `bytes` as the whole content of `path`:
// - a regular file, new or old, is written to a temporary file beside it, put on the disk and
//   renamed over it, so an interrupted run never leaves half a file; an old file keeps its
//   permissions, a new one gets what the system gives a new file;
// - a link is followed to its end, and the file there is replaced; the link stays;
// - a device, a FIFO or a terminal is written into as it is, never replaced;
// - "-" is the program's standard output, written past any stream's buffer.
// False with a one-line message naming the path and the reason; then nothing has changed
// but what a device or standard output took.
bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                    std::string& error);

}  // namespace qelvo::files
